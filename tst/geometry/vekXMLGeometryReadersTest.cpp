// The XML readers and writers that need geometric types, defined in the geometry module:
// elements holding a length in the current unit, coordinates and vectors read from child
// elements, and a catalogue element's coordinates, vectors and connector systems.

#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekErrorHandler.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekUnits.h"
#include "vekVector.h"
#include "vekXMLCatalog.h"
#include "vekXMLCatalogElement.h"
#include "vekXMLDoc.h"
#include "vekXMLElement.h"
#include "vekXMLErrorRep.h"

#include <cmath>

namespace
{
bool XMLGeometryReadersNear(double a, double b)
{
    return std::fabs(a - b) <= 1e-9;
}

bool SameCoordinate(const vekCoordinate& c, double x, double y, double z)
{
    return XMLGeometryReadersNear(c.GetX(), x) && XMLGeometryReadersNear(c.GetY(), y) && XMLGeometryReadersNear(c.GetZ(), z);
}

bool SameVector(const vekVector& v, double i, double j, double k)
{
    return XMLGeometryReadersNear(v.GetI(), i) && XMLGeometryReadersNear(v.GetJ(), j) && XMLGeometryReadersNear(v.GetK(), k);
}
} // namespace

// Checks the reading and writing of geometry in three independent groups: lengths written as text,
// values read from an element built in memory, and values read from catalogue files. Each group
// makes its own documents, and what they share is the reporter that Run registers around them.
class vekXMLGeometryReadersTest : public vekUTest
{
public:
    bool Run() override
    {
        vekErrorHandler reporter;
        // The reporter is registered by address and is a local of Run, so it has to be removed
        // before Run returns.
        vekXMLErrorRep::SetReporter(&reporter);
        TestLengths();
        TestElementReaders();
        TestCatalogueReaders();
        vekXMLErrorRep::RemoveReporter(&reporter);
        return HasPassed();
    }

private:
    void TestLengths()
    {
        vekXMLDoc document("Lengths");
        // The unit is global and the loop changes it, so it is saved here and set again before the
        // last check.
        const int unit = vekUnits::GetLengthUnit();
        struct Case
        {
            int unit;
            double mm;
            int decimals;
            const char* text;
        };
        // Unit 1 writes the millimetres as they are, rounded: 12.3456 with 3 decimals gives
        // 12.346. Unit 2 divides by 25.4, so 50.8 with 4 decimals gives 2.0000.
        const Case cases[] = {{1, 12.3456, 3, "12.346"}, {1, 0.0, 1, "0.0"}, {2, 25.4, 2, "1.00"}, {2, 50.8, 4, "2.0000"}};
        for (const Case& c : cases)
        {
            // The unit must be set before the element is built, because the constructor turns the
            // millimetres into text.
            vekUnits::SetLengthUnit(c.unit);
            vekXMLElement length("Length", c.mm, c.decimals, document);
            document.GetRootElement()->AddChild(length); // the document frees it
            Assert(1, SameText(length.GetName(), "Length") && SameText(length.GetText(), c.text), c.text);
        }
        vekUnits::SetLengthUnit(unit);
        // An XML name cannot hold spaces. The constructor reports this through a null node, so a
        // caller has to test GetNode before using the element.
        vekXMLElement refused("Not a name", 1.0, 2, document);
        Assert(2, refused.GetNode() == nullptr, "A length element with an invalid name should have no node");
    }

    void TestElementReaders()
    {
        vekXMLDoc document("Root");
        vekXMLElement point("Point", document);
        point.AddChild(vekXMLElement("X", "1.5", document));
        point.AddChild(vekXMLElement("Y", "-2", document));
        point.AddChild(vekXMLElement("Z", "3e2", document));
        point.AddChild(vekXMLElement("I", "3", document));
        point.AddChild(vekXMLElement("J", "4", document));
        document.GetRootElement()->AddChild(point);
        Assert(10, SameCoordinate(point.GetCoordinate(), 1.5, -2.0, 300.0), "The coordinate was not read from X, Y and Z");
        Assert(11, SameVector(point.GetVector(), 3.0, 4.0, 0.0), "The vector should be read as it stands, a missing K as 0");
        // A default-constructed wrapper refers to no node, and both readers must cope with that.
        vekXMLElement none;
        Assert(12, SameCoordinate(none.GetCoordinate(), 0, 0, 0) && SameVector(none.GetVector(), 0, 0, 0),
               "A wrapper without node should read zeros");
    }

    void TestCatalogueReaders()
    {
        // Declared before the catalogue that uses its file, so it is destroyed after it.
        vekUTestScratchFolder scratch("vekXMLGeometryReadersTest");
        // Half lacks Z, Bad has a J that is no number, and Full holds six good values, so one
        // child can serve as both coordinate and vector.
        scratch.WriteFile("Partial.xml", "<Box><Body><Part><Name>P</Name>"
                                         "<Half><X>1</X><Y>2</Y></Half>"
                                         "<Bad><I>1</I><J>x</J><K>0</K></Bad>"
                                         "<Full><X>1</X><Y>2</Y><Z>3</Z><I>0</I><J>0.6</J><K>0.8</K></Full>"
                                         "</Part></Body></Box>");
        vekXMLCatalog partial(scratch / "Partial.xml", "", false, true);
        vekXMLCatalogElement part(&partial, "/Box/Body/Part");
        Assert(20, SameCoordinate(part.GetChildCoordinate("Full"), 1, 2, 3) && SameVector(part.GetChildVector("Full"), 0, 0.6, 0.8),
               "A coordinate and a vector should be read from the named child");
        // The good X and Y of Half are dropped as well: the answer is (0, 0, 0) and not (1, 2, 0).
        // A caller cannot tell this from a real origin.
        Assert(21, SameCoordinate(part.GetChildCoordinate("Half"), 0, 0, 0) && SameCoordinate(part.GetChildCoordinate("Missing"), 0, 0, 0),
               "A coordinate missing a part should read (0, 0, 0)");
        // The fallback is the unit Z vector, not zero, so the result still has a direction. This
        // differs from GetVector above, which reads a missing part as 0. The last case asks an
        // element that has no catalogue at all.
        Assert(22, SameVector(part.GetChildVector("Bad"), 0, 0, 1) && SameVector(part.GetChildVector("Missing"), 0, 0, 1) &&
                       SameVector(vekXMLCatalogElement().GetChildVector("Full"), 0, 0, 1),
               "A vector that cannot be read should read (0, 0, 1)");

        vekXMLCatalog catalogue(GetDataFilePath("catalogs/TestPartsCatalogOriginal.xml"), "", false, true);
        vekXMLCatalogElement hub(&catalogue, "/PartsBox/Body/Part[Name='HUB M2 5']");
        vekCoordinateSystem system;
        // Connectors are counted from 0, so index 1 is the second one.
        Assert(23, hub.GetLowerConnectorSystem(1, system), "The hub's second connector should give a system");
        vekVector x;
        vekVector y;
        vekVector z;
        system.GetAxes(x, y, z);
        // Z x X is (1, 0, 0) x (0, 1, 0) = (0, 0, 1), which makes the system right-handed.
        Assert(24, SameCoordinate(system.GetOrigin(), 5, 0, -5) && SameVector(x, 0, 1, 0) && SameVector(z, 1, 0, 0) &&
                       SameVector(y, 0, 0, 1),
               "The connector system should have its origin at Position, X along X, Z along Z and Y = Z x X");
        // PointFromCsy changes the point in place from local to outer coordinates: the origin (5,
        // 0, -5) plus one step along Y, (0, 0, 1), gives (5, 0, -4).
        vekCoordinate point(0, 1, 0);
        system.PointFromCsy(point);
        Assert(25, SameCoordinate(point, 5, 0, -4), "A point one along Y of the connector should lie above its origin");
        vekCoordinateSystem untouched;
        // An origin unlike any default makes a stray write visible. Index 5 is refused for the
        // hub, and index 0 for the pin, so the bool has to be tested before the system is used.
        untouched.SetOrigin(vekCoordinate(7, 8, 9));
        vekXMLCatalogElement pin(&catalogue, "/PartsBox/Body/Part[Name='PIN M2 B5 L10 SS']");
        Assert(26, !hub.GetLowerConnectorSystem(5, untouched) && !pin.GetLowerConnectorSystem(0, untouched) &&
                       SameCoordinate(untouched.GetOrigin(), 7, 8, 9),
               "A connector that is not there should leave the system alone");
    }
};

VEK_REGISTER_UTEST(vekXMLGeometryReadersTest);
