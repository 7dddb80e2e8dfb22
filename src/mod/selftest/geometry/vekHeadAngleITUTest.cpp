// Head-angle iterators: an iterator made on an empty collection visits the head angles
// added later, each once and in order, forwards and backwards.

#include "vekCalibration.h"
#include "vekHeadAngle.h"
#include "vekHeadAngleCO.h"
#include "vekHeadAngleIT.h"
#include "vekUTest.h"

class vekHeadAngleITUTest : public vekUTest
{
public:
    bool Run() override
    {
        int check = 1;
        const vekCalibration calibration(0);
        vekHeadAngleCO co;
        // The iterator exists before the first Add, so the six visits show that it looks at the
        // collection as it is when Next is called.
        vekHeadAngleIT it(co);
        for (double a : {1.2, 2.2, 3.2, 4.2, 5.2, 6.2})
            co.Add(vekHeadAngle(a, 3.4, calibration));

        while (it.Next())
        {
            // Position p starts at 0, so A must be p + 1.2: 1.2 at 0 and 6.2 at 5.
            const vekHeadAngle& h = it.GetHeadAngle();
            const int p = it.GetPosition();
            Assert(check++, h == vekHeadAngle(p + 1.2, 3.4, calibration), "head angle not correct");
        }
        // Six visits use the numbers 1 to 6 and leave 7. A loop that stopped early, or never ran,
        // would leave less.
        Assert(7, check == 7, "Not enough iterations");

        vekHeadAngleIT back(co);
        // The first Prev of a new iterator lands on the last position, 5. Six steps bring the
        // expected position to -1.
        int expected = 5;
        bool backwards = true;
        while (back.Prev())
            backwards = backwards && back.GetPosition() == expected-- && back.GetHeadAngle() == co.GetAt(back.GetPosition());
        Assert(1000, backwards && expected == -1, "A backward pass should visit every head angle from the last");

        vekHeadAngleIT first(co);
        first.Next();
        // The change must be visible in the collection, so GetHeadAngle has to answer a reference
        // and not a copy.
        first.GetHeadAngle().SetA(100);
        Assert(1001, co.GetAt(0).GetA() == 100, "The iterator should give the collection's own head angle");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekHeadAngleITUTest);
