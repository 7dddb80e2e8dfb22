// The tip dialog run as a user runs it: adding starts from the default tip and OK writes it;
// editing shows the list's values, and OK writes what was typed with the direction normalised
// and the disc flag of the check box; Cancel leaves the list unchanged.

#include "vekAppFrameworkFixture.h"
#include "vekDlgTemplate.h"
#include "vekDlgTip.h"
#include "vekParameterList.h"
#include "vekUTest.h"

#include "plInput.h"
#include "plMessageLoop.h"

#include <cmath>
#include <string>

// Runs the tip dialog over a parameter list, once each for adding, editing and cancelling, and
// judges it by what the list holds afterwards. A driver callback, started before DoModal, types
// into the fields and clicks the button that ends the dialog. Each group makes its own list,
// template and dialog, so no values pass between them; the template's mode is set before the
// dialog is built from it.
class vekDlgTipTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekUTestScratchFolder scratch("vekDlgTipTest");
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        vekTestConfigFile file(scratch, "[DEFAULT]\n");
        TestAdd();
        TestEdit();
        TestCancel();
        return HasPassed();
    }

private:
    void TestAdd()
    {
        // The list starts empty, so the values checked below can only come from the default tip.
        vekParameterList list;
        vekDlgTemplate description(vekString(), vekString("Add Tip"));
        description.SetMode(0);
        vekDlgTip dialog(nullptr, description, &list);
        vekTestDriver driver;
        driver.Start([&dialog] { ClickControl(dialog, vekDlgBase::IDOK); });
        dialog.DoModal();
        // The fallback values, 0 for numbers and true for the flag, differ from the expected ones,
        // so an entry that was not written fails the check.
        Assert(10, list.GetDouble("Radius", 0) == 1.0 && list.GetDouble("Length", 0) == 21.0 && list.GetDouble("VectorK", 0) == -1.0
                       && list.HasParameter("IsDisc") && !list.GetBool("IsDisc", true),
               "accepting a new tip did not write Radius 1, Length 21, VectorK -1 and IsDisc false");
    }

    void TestEdit()
    {
        vekParameterList list;
        list.SetDouble("Radius", 2.5);
        list.SetDouble("Length", 40.0);
        list.SetDouble("OffsetX", 1.0);
        list.SetDouble("OffsetY", 2.0);
        list.SetDouble("OffsetZ", 3.0);
        list.SetDouble("VectorI", 0.0);
        list.SetDouble("VectorJ", 0.0);
        list.SetDouble("VectorK", -1.0);
        list.SetBool("IsDisc", false);
        vekDlgTemplate description(vekString(), vekString("Edit Tip"));
        // Editing uses mode 1, where the add and cancel groups use mode 0.
        description.SetMode(1);
        vekDlgTip dialog(nullptr, description, &list);
        std::string shownRadius;
        vekTestDriver driver;
        driver.Start([&] {
            // Read while the dialog runs and kept in a local for the check after it has closed.
            shownRadius = Str(dialog.GetValueField(vekDlgTip::IDC_RADIUS)->GetText());
            // The direction (3, 0, 4) has length 5, so OK must write 0.6, 0 and 0.8.
            dialog.GetValueField(vekDlgTip::IDC_I)->SetText(vekString("3"), true);
            dialog.GetValueField(vekDlgTip::IDC_J)->SetText(vekString("0"), true);
            dialog.GetValueField(vekDlgTip::IDC_K)->SetText(vekString("4"), true);
            // An emptied field must not write 0; the list keeps its 40.
            dialog.GetValueField(vekDlgTip::IDC_LENGTH)->SetText(vekString(""), true);
            // IsDisc starts false in the list, so a single click ticks the box.
            ClickControl(dialog, vekDlgTip::IDC_DISC);
            ClickControl(dialog, vekDlgBase::IDOK);
        });
        dialog.DoModal();
        // The text is tested for being empty first, because std::stod throws on it. Comparing
        // numbers accepts "2.5" and "2.500" alike.
        Assert(20, !shownRadius.empty() && std::stod(shownRadius) == 2.5, ("the radius field showed \"" + shownRadius + "\"").c_str());
        Assert(21, std::fabs(list.GetDouble("VectorI", 0) - 0.6) < 1e-9 && std::fabs(list.GetDouble("VectorK", 0) - 0.8) < 1e-9,
               "the typed direction was not written normalised");
        Assert(22, list.GetDouble("Length", 0) == 40.0 && list.GetDouble("OffsetZ", 0) == 3.0,
               "an emptied length or an untouched offset changed");
        Assert(23, list.GetBool("IsDisc", false), "the ticked disc box was not written");
    }

    void TestCancel()
    {
        vekParameterList list;
        // With Radius as the only entry, a count of 1 after Cancel shows that none of the other
        // tip values was added.
        list.SetDouble("Radius", 2.5);
        vekDlgTemplate description(vekString(), vekString("Add Tip"));
        description.SetMode(0);
        vekDlgTip dialog(nullptr, description, &list);
        vekTestDriver driver;
        driver.Start([&dialog] {
            dialog.GetValueField(vekDlgTip::IDC_RADIUS)->SetText(vekString("9"), true);
            ClickControl(dialog, vekDlgBase::IDCANCEL);
        });
        dialog.DoModal();
        Assert(30, list.GetCount() == 1 && list.GetDouble("Radius", 0) == 2.5, "Cancel changed the parameter list");
        // The dialog's own tip ends with radius 0, neither the typed 9 nor the list's 2.5, and
        // with its direction pointing along negative K.
        Assert(31, dialog.GetRadius() == 0.0 && dialog.GetVector()[2] == -1.0, "Cancel did not reset the dialog's tip");
    }
};

VEK_REGISTER_UTEST(vekDlgTipTest);
