// The configuration accessor's vectors and coordinates: their text form, reading back,
// defaults for empty and unreadable values, and two-dimensional points.

#include "vekConfig.h"
#include "vekCoordinate.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekVector.h"

#include <cstring>

// Writes coordinates and vectors to a configuration file in a scratch folder and reads them back
// through the same accessor. The tests go from exact round trips in the current section, through
// values that must give way to the caller's default, to a named section and two-number points.
// Three-number values are taken whole or not at all, whereas a point takes its default number by
// number.
class vekConfigGeometryTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestScratchFolder scratch("vekConfigGeometryTest");
        if (!Assert(1, scratch.IsValid(), "No scratch folder could be made"))
            return HasPassed();
        vekConfig config(scratch / "geometry.cfg", "RotaryTable");
        const vekCoordinate centre(1.25, -2.5, 1e-7);
        const vekVector axis(0.0, 0.6, 0.8);
        config.WriteCoordinate("BottomCentre", centre);
        config.WriteVector("Axis", axis);
        // 1e-7 has no exact double, hence 9.9999999999999995e-08. Seventeen significant digits
        // identify a double uniquely, which is why the checks below can compare with ==.
        AssertText(2, config.ReadString("BottomCentre", ""), "1.2500000000000000e+00 -2.5000000000000000e+00 9.9999999999999995e-08",
               "A coordinate is not written as three \"%.16e\" numbers");

        const vekCoordinate fallback(0.1, 0.1, 0.1);
        const vekCoordinate& read = config.ReadCoordinate("BottomCentre", fallback);
        Assert(3, read.GetX() == 1.25 && read.GetY() == -2.5 && read.GetZ() == 1e-7, "A coordinate did not read back exactly");
        const vekVector& direction = config.ReadVector("Axis", vekVector(0, 0, 1));
        Assert(4, direction.GetI() == 0.0 && direction.GetJ() == 0.6 && direction.GetK() == 0.8, "A vector did not read back exactly");

        config.WriteString("Empty", "");
        // Two numbers are one too few. The default's x of 0.1 must come back, not the 1 that could
        // be read.
        config.WriteString("Bad", "1 2");
        const char* const unreadable[] = {"Empty", "Bad", "Missing"};
        int check = 5;
        for (const char* key : unreadable)
        {
            const vekCoordinate& c = config.ReadCoordinate(key, fallback);
            const vekVector& v = config.ReadVector(key, vekVector(0, 0, 1));
            // The key serves as the message, so a failure names the unreadable entry.
            Assert(check++, c.GetX() == 0.1 && c.GetZ() == 0.1 && v.GetK() == 1.0 && v.GetI() == 0.0, key);
        }

        config.WriteSectionCoordinate("Other", "Point", vekCoordinate(3, 4, 5));
        Assert(10, std::strcmp(config.GetSectionName(), "RotaryTable") == 0, "A named-section write lost the current section");
        const vekCoordinate& other = config.ReadSectionCoordinate("Other", "Point", fallback);
        Assert(11, other.GetX() == 3 && other.GetY() == 4 && other.GetZ() == 5, "A coordinate of a named section did not read back");

        struct Case
        {
            const char* value;
            double x;
            double y;
        };
        // "7" sets x and leaves y at the default 0.1, but "a,b" gives 0 and 0: text that is
        // present and not numeric does not fall back. In "1,2,3" the third number is ignored.
        const Case points[] = {{"1.5,2.5", 1.5, 2.5}, {"7", 7, 0.1}, {"", 0.1, 0.1}, {"a,b", 0, 0}, {"1,2,3", 1, 2}};
        check = 12;
        for (const Case& p : points)
        {
            config.WriteString("Point2D", p.value);
            // The text carries no z, so the 9 can come only from the default.
            const vekCoordinate& point = config.ReadPoint2D("Point2D", vekCoordinate(0.1, 0.1, 9));
            Assert(check++, point.GetX() == p.x && point.GetY() == p.y && point.GetZ() == 9, p.value);
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekConfigGeometryTest);
