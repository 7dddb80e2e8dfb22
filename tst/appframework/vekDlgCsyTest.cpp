// The coordinate-system dialog run as a user runs it: adding a system with a name, origin and
// rotation typed in; a taken or blank name keeps OK disabled; editing shows the system's values
// with the name fixed; Cancel leaves the system as it was; an emptied field keeps its value.

#include "vekAppFrameworkFixture.h"
#include "vekCoordinateSystem.h"
#include "vekDlgCsy.h"
#include "vekDlgCsyTPL.h"
#include "vekLayoutCheck.h"
#include "vekStringArray.h"
#include "vekUTest.h"

#include "plInput.h"
#include "plMessageLoop.h"

#include <cmath>
#include <string>

namespace {

// Replaces the field's whole text in one step, without key strokes. The pointer comes straight
// from GetValueField and must not be null. An empty text is a case of its own, used by TestEdit.
void Enter(vekEdit* field, const char* text)
{
    field->SetText(vekString(text), true);
}

// The tolerance is absolute, not relative: 90 and 90.0000005 match, 90 and 90.00001 do not. NaN
// matches nothing, so a broken result fails the check.
bool Near(double a, double b)
{
    return std::fabs(a - b) <= 1e-6;
}

} // namespace

// Each test makes a system, a description holding its address and a dialog over that description,
// in this order. The steps a user would take are handed to a driver before DoModal, because
// DoModal returns only once a button has ended the dialog. The steps store what they see in
// locals, and the assertions follow after the dialog has closed. Assertion numbers go by tens, one
// ten for each test.
class vekDlgCsyTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        // Declared before the configuration file that is made in it, so it is destroyed after that
        // file.
        vekUTestScratchFolder scratch("vekDlgCsyTest");
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        // Lives until Run returns, so all four tests run against this configuration.
        vekTestConfigFile file(scratch, "[DEFAULT]\n");
        TestAdd();
        TestTakenName();
        TestEdit();
        TestCancel();
        // The tests return nothing and go on after a failed assertion; the outcome is gathered
        // here.
        return HasPassed();
    }

private:
    void TestAdd()
    {
        vekCoordinateSystem system;
        system.SetName(vekString("CoordinateSystem"));
        // With 0 as the second argument the name can be edited. TestEdit passes 1 and expects the
        // name field to be disabled.
        vekDlgCsyTPL description(&system, 0);
        description.SetTitle(vekString("Add Coordinate System"));
        vekDlgCsy dialog(description);
        // The driver's steps write these through references, so they have to outlive DoModal.
        bool okEnabled = false;
        std::string misplaced;
        std::string overlaps;
        std::string cut;
        vekTestDriver driver;
        driver.Start([&dialog, &okEnabled, &misplaced, &overlaps, &cut] {
            // No caption or label lies on another control; every label shows its whole text.
            overlaps = vekLayoutCheck::Overlaps(dialog);
            cut = vekLayoutCheck::CutTexts(dialog);
            // The picture stays in the test's folder for a person to look at.
            dialog.SaveImage("vekDlgCsyTest.png");
            // OK and Cancel (pictures not installed) lie inside the dialog, apart.
            const platform::Rect client = dialog.GetClientRect();
            const platform::Rect ok = dialog.GetOkButton().GetRect();
            const platform::Rect cancel = dialog.GetCancelButton().GetRect();
            // A button edge may lie exactly on the client area's edge; one pixel beyond it is
            // reported with the button's coordinates.
            for (const platform::Rect& r : {ok, cancel}) {
                if (r.Width() < 8 || r.Height() < 8 || r.left < 0 || r.top < 0 || r.right > client.right || r.bottom > client.bottom)
                    misplaced += " (" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + ","
                        + std::to_string(r.bottom) + ")";
            }
            // Rectangles overlap only when both their horizontal and vertical ranges do. The
            // comparisons are strict, so buttons spanning 10 to 50 and 50 to 90 count as apart.
            if (ok.left < cancel.right && cancel.left < ok.right && ok.top < cancel.bottom && cancel.top < ok.bottom)
                misplaced += " overlapping";
            dialog.GetNameField().SetFocus();
            // The field opens with the system's preset name, which must go first or the typed
            // letters would join it.
            dialog.GetNameField().SetText(vekString(), true);
            platform::Input::TypeText(dialog.GetNameField(), "Fixture_1");
            // Read before any value is entered, so that the name alone accounts for the state of
            // OK.
            okEnabled = dialog.GetOkButton().IsEnabled();
            Enter(dialog.GetValueField(vekDlgCsy::IDC_X), "20");
            Enter(dialog.GetValueField(vekDlgCsy::IDC_Y), "30");
            Enter(dialog.GetValueField(vekDlgCsy::IDC_Z), "40");
            Enter(dialog.GetValueField(vekDlgCsy::IDC_THETA), "90");
            ClickControl(dialog, vekDlgBase::IDOK);
        });
        const int answer = dialog.DoModal();
        // The accepted flag belongs to the class, not to this dialog, so it has to be read before
        // another dialog runs. TestTakenName relies on it having been set here.
        Assert(10, answer == vekDlgBase::IDOK && vekDlgCsy::WasAccepted(), "OK did not accept the new system");
        Assert(11, okEnabled, "a free name did not enable OK");
        Assert(15, misplaced.empty(), ("OK and Cancel do not lie apart inside the dialog:" + misplaced).c_str());
        Assert(16, overlaps.empty(), ("controls of the dialog lie on each other:" + overlaps).c_str());
        Assert(17, cut.empty(), ("labels of the dialog cut their texts:" + cut).c_str());
        // CompareWithCase is true for equal texts, unlike strcmp, which gives zero.
        Assert(12, system.GetName().CompareWithCase("Fixture_1"), ("the system is named \"" + Str(system.GetName()) + "\"").c_str());
        Assert(13, Near(system.GetOrigin().GetX(), 20) && Near(system.GetOrigin().GetY(), 30) && Near(system.GetOrigin().GetZ(), 40),
               "the typed origin is not the system's");
        double a = 0, b = 0, c = 0;
        system.GetEulerAngles(a, b, c, vekString("ZXZr"), true);
        // With the middle angle at zero, the first and third turns share one axis and only their
        // sum is defined: 90 and 0 is the same rotation as 30 and 60. The remainder also lets 450
        // count as 90.
        Assert(14, Near(std::fmod(a + c, 360.0), 90.0) && Near(b, 0.0),
               ("the typed rotation gave the angles " + std::to_string(a) + ", " + std::to_string(b) + ", " + std::to_string(c)).c_str());
    }

    void TestTakenName()
    {
        vekCoordinateSystem system;
        system.SetName(vekString("CoordinateSystem"));
        vekDlgCsyTPL description(&system, 0);
        vekStringArray taken;
        taken.Add(vekString("Base"));
        // The taken names go into the description before the dialog is built from it.
        description.SetNames(taken);
        vekDlgCsy dialog(description);
        struct Row
        {
            const char* typed;
            bool enabled;
        };
        // "base" against the taken "Base" shows that case is ignored, and "Base2" that a taken
        // name as a mere beginning does no harm. Refused and free names alternate in one dialog,
        // so OK has to come back on after each refusal.
        const Row rows[] = {{"base", false}, {"Base2", true}, {"", false}, {"Other", true}};
        std::string failures;
        vekTestDriver driver;
        driver.Start([&dialog, &rows, &failures] {
            for (const Row& row : rows) {
                dialog.GetNameField().SetText(vekString(row.typed), true);
                if (dialog.GetOkButton().IsEnabled() != row.enabled)
                    failures += std::string(" \"") + row.typed + "\"";
            }
            ClickControl(dialog, vekDlgBase::IDCANCEL);
        });
        dialog.DoModal();
        Assert(20, failures.empty(), ("OK was enabled wrongly for the names" + failures).c_str());
        Assert(21, !vekDlgCsy::WasAccepted(), "Cancel left the accepted flag set");
    }

    void TestEdit()
    {
        vekCoordinateSystem system;
        system.SetName(vekString("Table"));
        // Three different values, so that a mix-up of the fields would show.
        system.GetOrigin().Set(1, 2, 3);
        system.SetEulerAngles(30, 40, 50, vekString("ZXZr"));
        vekDlgCsyTPL description(&system, 1);
        vekDlgCsy dialog(description);
        bool nameLocked = false;
        std::string shown;
        vekTestDriver driver;
        driver.Start([&] {
            nameLocked = !dialog.GetNameField().IsEnabled() && dialog.GetNameField().GetText().CompareWithCase("Table");
            shown = Str(dialog.GetValueField(vekDlgCsy::IDC_Y)->GetText());
            // An emptied field keeps the value it held.
            Enter(dialog.GetValueField(vekDlgCsy::IDC_X), "");
            // X is expected to stay 1 while Z turns from 3 to 7, which shows that one emptied
            // field does not hold back the others.
            Enter(dialog.GetValueField(vekDlgCsy::IDC_Z), "7");
            ClickControl(dialog, vekDlgBase::IDOK);
        });
        dialog.DoModal();
        Assert(30, nameLocked, "editing did not show the name fixed");
        // The text is compared as a number, so "2" and "2.000" both pass. The "0" stands in for an
        // empty text, on which std::stod would throw, and still fails the check.
        Assert(31, std::stod(shown.empty() ? "0" : shown) == 2.0, ("the Y field showed \"" + shown + "\"").c_str());
        Assert(32, Near(system.GetOrigin().GetX(), 1) && Near(system.GetOrigin().GetZ(), 7),
               ("after editing the origin is " + std::to_string(system.GetOrigin().GetX()) + ", " + std::to_string(system.GetOrigin().GetZ())).c_str());
        double a = 0, b = 0, c = 0;
        system.GetEulerAngles(a, b, c, vekString("ZXZr"), true);
        // The middle angle is 40, not zero, so the three angles can be compared one by one, unlike
        // in TestAdd.
        Assert(33, Near(a, 30) && Near(b, 40) && Near(c, 50),
               ("editing changed the rotation to " + std::to_string(a) + ", " + std::to_string(b) + ", " + std::to_string(c)).c_str());
        Assert(34, system.GetName().CompareWithCase("Table"), "editing changed the name");
    }

    void TestCancel()
    {
        vekCoordinateSystem system;
        system.SetName(vekString("Kept"));
        system.GetOrigin().Set(5, 6, 7);
        vekDlgCsyTPL description(&system, 0);
        vekDlgCsy dialog(description);
        vekTestDriver driver;
        // The new name and value are real changes to the fields, so unchanged values afterwards
        // show that Cancel dropped them.
        driver.Start([&dialog] {
            dialog.GetNameField().SetText(vekString("Changed"), true);
            Enter(dialog.GetValueField(vekDlgCsy::IDC_X), "99");
            ClickControl(dialog, vekDlgBase::IDCANCEL);
        });
        Assert(40, dialog.DoModal() == vekDlgBase::IDCANCEL, "Cancel did not answer Cancel");
        Assert(41, system.GetName().CompareWithCase("Kept") && Near(system.GetOrigin().GetX(), 5), "Cancel changed the system");
    }
};

VEK_REGISTER_UTEST(vekDlgCsyTest);
