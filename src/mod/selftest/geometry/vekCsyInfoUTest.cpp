// The summary of a coordinate system: name, translation and three angles.

#include "vekCoordinate.h"
#include "vekCsyInfo.h"
#include "vekGeometryUTestTools.h"
#include "vekUTest.h"

using namespace vekGeometryUTestTools;

// Checks that a coordinate system summary starts out blank and gives back what is stored in it.
// Run first examines a fresh object, then fills the same object and reads each value again, so the
// check of the defaults has to come before the setters.
class vekCsyInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        int check = 1;
        vekCsyInfo info;
        Assert(1001, info.GetName().IsEmpty() && info.GetTranslation() == vekCoordinate() && info.GetTheta() == 0 &&
                         info.GetPsi() == 0 && info.GetPhi() == 0,
               "A new summary should be empty with zero translation and angles");
        const vekCoordinate t(10, 20, 30);
        info.SetName("TestCsy");
        // The translation is written through what GetTranslation returns, so the later comparison
        // holds only if that refers to the stored point and not to a temporary copy.
        info.GetTranslation().SetX(t.GetX());
        info.GetTranslation().SetY(t.GetY());
        info.GetTranslation().SetZ(t.GetZ());
        // Three different values, so that angles stored or returned in each other's place would
        // fail the checks below.
        info.SetTheta(10);
        info.SetPsi(20);
        info.SetPhi(30);
        AssertText(check++, info.GetName(), "TestCsy", "Name returned from info differs from that expected");
        Assert(check++, t == info.GetTranslation(), "Translation returned from info differs from that expected");
        Assert(check++, Near(info.GetTheta(), 10), "Theta returned from info differs from that expected");
        Assert(check++, Near(info.GetPsi(), 20), "Psi returned from info differs from that expected");
        Assert(check++, Near(info.GetPhi(), 30), "Phi returned from info differs from that expected");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekCsyInfoUTest);
