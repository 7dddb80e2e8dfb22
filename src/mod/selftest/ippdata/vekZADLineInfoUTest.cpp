// One line of a surface-profile scan request: every field's value after construction and
// each setter read back, also through a copy.

#include "vekConfig.h"
#include "vekString.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekZADLineInfo.h"

class vekZADLineInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        const vekZADLineInfo fresh;
        // The check numbers skip where one assertion covers several fields: 1 stands for both
        // points and 5 for four numbers, so the next ones are 3 and 9.
        Assert(1, fresh.GetStartPoint() == vekCoordinate(0.0, 0.0, 0.0) && fresh.GetEndPoint() == vekCoordinate(0.0, 0.0, 0.0),
               "Start and end point should start at 0");
        Assert(3, fresh.GetSurfaceNormal() == vekVector(0.0, 0.0, 0.0), "Surface normal should start as a zero vector");
        Assert(4, fresh.GetHeadOrientation().IsEqual(vekHeadOrientation()), "Head orientation should start reset");
        Assert(5, fresh.GetNS() == 0 && fresh.GetLeadIn() == 0.0 && fresh.GetLS() == 0.0 && fresh.GetProbeAngle() == 0.0,
               "NS, LeadIn, LS and ProbeAngle should start at 0");
        Assert(9, fresh.GetTag().CompareWithCase("BADTAG"), "Tag should start as BADTAG");

        // Every field gets a value different from its initial one, negative numbers among them, so
        // a setter or an assignment that missed a field would be noticed.
        vekZADLineInfo info;
        info.SetStartPoint(vekCoordinate(1.23, -4.56, 7.89));
        info.SetEndPoint(vekCoordinate(-12.34, 56.78, -90.12));
        info.SetSurfaceNormal(vekVector(0.5, 0.707, -0.707));
        info.SetHeadOrientation(vekHeadOrientation(23.45, -67.89));
        info.SetNS(5);
        info.SetLeadIn(1.23);
        info.SetLS(-4.56);
        info.SetProbeAngle(70.89);
        info.SetTag("C0002");
        // Built empty first, so that the next line runs the assignment operator and not the copy
        // constructor.
        vekZADLineInfo copy;
        copy = info;
        Assert(18, copy.GetStartPoint() == vekCoordinate(1.23, -4.56, 7.89), "Start point incorrect");
        Assert(19, copy.GetEndPoint() == vekCoordinate(-12.34, 56.78, -90.12), "End point incorrect");
        Assert(20, copy.GetSurfaceNormal() == vekVector(0.5, 0.707, -0.707), "Surface Normal incorrect");
        Assert(21, copy.GetHeadOrientation().IsEqual(vekHeadOrientation(23.45, -67.89)), "Head Orientation incorrect");
        Assert(22, copy.GetNS() == 5, "NS incorrect");
        // Exact comparison of doubles works because the same literal was stored and nothing is
        // computed from it on the way.
        Assert(23, copy.GetLeadIn() == 1.23, "LeadIn incorrect");
        Assert(24, copy.GetLS() == -4.56, "LS incorrect");
        Assert(25, copy.GetProbeAngle() == 70.89, "ProbeAngle incorrect");
        Assert(26, copy.GetTag().CompareWithCase("C0002"), "Tag incorrect");
        CheckLogging();
        return HasPassed();
    }

private:
    // The logging switch follows the program's configuration file; the real default file is
    // put back afterwards.
    void CheckLogging()
    {
        vekUTestScratchFolder folder("vekZADLineInfoUTest");
        // Assert hands back its condition, so a missing folder is reported as check 30 and the
        // cases that need files are skipped.
        if (!Assert(30, folder.IsValid(), "A scratch folder for the configuration file is needed"))
            return;
        // Read before the first case changes it; each pass of the loop restores this value.
        const vekString saved = vekConfig::GetDefaultFile();
        // Log=1 and Log=0 show that the value counts. The third file has Log=1 under another
        // section, so the switch must be looked up in [ZADLogging] and count as off when it is not
        // there.
        const struct
        {
            const char* name;
            const char* text;
            bool on;
        } cases[] = {{"on.ini", "[ZADLogging]\nLog=1\n", true},
                     {"off.ini", "[ZADLogging]\nLog=0\n", false},
                     {"absent.ini", "[Other]\nLog=1\n", false}};
        int check = 31;
        for (const auto& c : cases)
        {
            folder.WriteFile(c.name, c.text);
            vekConfig::SetDefaultFile((folder / c.name).GetString());
            // The answer is taken into a local while the case's file is the default one. The real
            // default is then put back before the assertion, so a failure is reported under the
            // program's own configuration.
            const bool on = vekZADLineInfo::IsLoggingOn();
            vekConfig::SetDefaultFile(saved.GetString());
            vekString message;
            message.Format("The file \"%s\" should turn logging %s", c.text, c.on ? "on" : "off");
            Assert(check++, on == c.on, message.GetString());
        }
    }
};

VEK_REGISTER_UTEST(vekZADLineInfoUTest);
