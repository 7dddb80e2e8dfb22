// The page toolbar in a dialog: buttons laid out in a row below a reference window (27 pixels
// apart for 24-pixel buttons, centred in the room below, extent 81) or to its right, and
// registered with the dialog's layout; tooltips as status texts; buttons from a menu (no
// separators, negative ids made positive, enabled and latched as the entries say); the
// separator's default size; removing a control that is not there, one that is, and all.
// Fonts: the toolbar makes its font once for all its combo boxes and edit sliders, every
// control has it, and a font the toolbar replaced stays alive while its controls use it.

#include "vekButton.h"
#include "vekDialogResource.h"
#include "vekDlgBase.h"
#include "vekEdit.h"
#include "vekEditSlider.h"
#include "vekMenuDef.h"
#include "vekPageToolBar.h"
#include "vekStringCombo.h"
#include "vekUTest.h"
#include "vekWndUtils.h"

#include "plFont.h"
#include "plImage.h"
#include "plMessageLoop.h"

#include <cstdio>
#include <memory>
#include <string>

using platform::Rect;

namespace {

enum
{
    IDD_TOOLBAR = 9301,
    IDC_REFERENCE = 1201,
};

// Its controls come from the resource registered under IDD_TOOLBAR, so Run registers that before
// it calls Create.
class ToolDialog : public vekDlgBase
{
public:
    ToolDialog() : vekDlgBase(nullptr, IDD_TOOLBAR, 0, 0) {}
};

// Text of a rectangle for failure messages. Four ints of at most 11 characters, two brackets,
// three commas and the end mark need 50 characters, so 80 are enough.
std::string PageToolBarRectText(const Rect& rect)
{
    char text[80];
    std::snprintf(text, sizeof(text), "(%d,%d,%d,%d)", rect.left, rect.top, rect.right, rect.bottom);
    return text;
}

} // namespace

class vekPageToolBarTest : public vekUTest
{
public:
    // The three tests share one dialog, and each makes its own toolbar on it. They use different
    // id ranges (501, 701 and 601 upwards), so a control is never mistaken for another test's.
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekDialogResource resource(vekString("Commands"), 400, 200);
        // The expected positions in TestLayout are worked out from this rectangle and the dialog
        // height of 200. Changing either means changing those numbers.
        resource.AddControl("STATIC", vekString("Commands"), IDC_REFERENCE, Rect{10, 10, 110, 30});
        vekDialogResource::Register(IDD_TOOLBAR, resource);
        if (!Assert(1, m_dialog.Create(), "the dialog was not built"))
            return false;

        TestLayout();
        TestMenuAndRemoval();
        TestFonts();
        return HasPassed();
    }

private:
    ToolDialog m_dialog;

    void TestLayout()
    {
        vekPageToolBar toolbar(&m_dialog);
        // The 24 by 24 picture gives the buttons the size on which the expected rectangles rest.
        const platform::Image picture(24, 24, platform::MakeColor(0, 0, 128));
        for (int id = 501; id <= 503; ++id) {
            Assert(10, toolbar.AddControl(vekPageToolBar::KIND_BUTTON, id, 0, vekString("Run\tRun the program"), true),
                   "a button was not added");
            // Set before Relayout, since the layout has to work with the final button size.
            toolbar.FindButton(id)->SetImage(picture);
        }
        platform::Window& reference = *m_dialog.GetControl(IDC_REFERENCE);
        toolbar.Relayout(reference, 1);
        // Below the reference (bottom 30) in a dialog 200 high: centred at 30 + (170 - 24) / 2.
        for (int i = 0; i < 3; ++i) {
            // The step of 27 is the button's 24 pixels and a gap of 3, which puts the left edges
            // at 10, 37 and 64.
            const int left = 10 + 27 * i;
            const Rect expected{left, 103, left + 24, 127};
            const Rect actual = toolbar.GetControlWindow(501 + i)->GetRect();
            Assert(11, actual == expected,
                   ("button " + std::to_string(i) + " is at " + PageToolBarRectText(actual) + ", expected " + PageToolBarRectText(expected)).c_str());
            // The position is tested before GetItem is called with it, so a button that is missing
            // from the list fails the check without being looked up.
            const int place = m_dialog.GetLayoutList().IndexOf(toolbar.GetControlWindow(501 + i));
            Assert(12, place >= 0 && m_dialog.GetLayoutList().GetItem(place).flags == vekPageToolBar::LAYOUT_CONTROL,
                   "a button is not registered with the dialog's layout with flags 34");
        }
        // Three steps of 27 make 81, so the gap after the last button counts as part of the
        // extent.
        Assert(13, toolbar.GetExtent() == 81, ("the extent is " + std::to_string(toolbar.GetExtent()) + ", expected 81").c_str());
        // The text given to AddControl was "Run", a tab and "Run the program". Only the part after
        // the tab becomes the status text.
        Assert(14, m_dialog.GetStatusText(502).CompareWithCase("Run the program"), "the tooltip is not the button's status text");

        // Any other mode: to the reference's right, at its top.
        toolbar.Relayout(reference, 0);
        const Rect second = toolbar.GetControlWindow(502)->GetRect();
        // The row starts 6 pixels right of the reference's edge at 110. The second button is one
        // step of 27 further, so it spans 143 to 167, and its top is the reference's top, 10.
        Assert(15, second == Rect{110 + 6 + 27, 10, 110 + 6 + 27 + 24, 34},
               ("the second button is at " + PageToolBarRectText(second) + " beside the reference").c_str());
        toolbar.RemoveAll();
        // The list must be quite empty: the buttons' entries are gone, and the reference window
        // was never entered by being used for the layout.
        Assert(16, m_dialog.GetLayoutList().IndexOf(&reference) < 0 && m_dialog.GetLayoutList().GetCount() == 0,
               "removed buttons stayed in the dialog's layout");
        Assert(17, !toolbar.HasControls() && toolbar.GetExtent() == 0 && m_dialog.GetControl(501) == nullptr,
               "RemoveAll left controls behind");
    }

    void TestMenuAndRemoval()
    {
        // The new toolbar starts empty on the same dialog, so the counts below include only what
        // this test adds.
        vekPageToolBar toolbar(&m_dialog);
        vekMenuDef menu;
        // The two flags are enabled and checked, in that order. The negative id must arrive as
        // 701, which is how the button is looked up below.
        menu.AddItem("Open", -701, true, true, 0);
        menu.AddSeparator();
        menu.AddItem("Save", 702, false, false, 0);
        toolbar.AddButtonsFromMenu(menu);
        Assert(20, toolbar.GetCount() == 2, ("the menu made " + std::to_string(toolbar.GetCount()) + " controls, expected 2").c_str());
        vekButton* open = toolbar.FindButton(701);
        vekButton* save = toolbar.FindButton(702);
        Assert(21, open != nullptr && open->IsChecked() && open->IsEnabled(), "the checked entry is not a latched, enabled button");
        Assert(22, save != nullptr && !save->IsChecked() && !save->IsEnabled(), "the disabled entry is not a disabled button");
        // The separator has no id of its own, so a control made from it would be found under 0.
        Assert(23, toolbar.FindControl(0) == nullptr, "the separator entry made a control");

        // A size of zero asks for the default, which is 10 by 35.
        toolbar.AddSeparator(801, platform::Size{0, 0});
        const Rect separator = toolbar.GetControlWindow(801)->GetRect();
        Assert(24, separator.Width() == 10 && separator.Height() == 35,
               ("a separator of size (0, 0) is " + PageToolBarRectText(separator)).c_str());
        // The toggle is the fourth control, after two menu buttons and the separator.
        Assert(25, toolbar.AddToggle(802, true, vekString("Pause"), true) == 4, "AddToggle did not answer the new count");

        toolbar.RemoveControl(9999);
        Assert(26, toolbar.GetCount() == 4 && toolbar.FindButton(701) != nullptr, "removing a missing id changed the toolbar");
        toolbar.RemoveControl(701);
        Assert(27, toolbar.GetCount() == 3 && toolbar.FindControl(701) == nullptr && m_dialog.GetControl(701) == nullptr,
               "the removed button is still there");
        // The pointer was taken before the removal, so this proves that the same button object is
        // still there and was not made anew.
        Assert(28, toolbar.FindButton(702) == save, "removing one button lost another");
    }

    // Sends a font through a window and returns what the window reports. The tests compare one
    // such reading with another, so a change the window makes to the description affects both
    // sides alike.
    platform::FontDescription ReadBack(int size)
    {
        platform::FontDescription description;
        BuildLogFont(description, size, false);
        platform::Window probe;
        probe.Create("STATIC", "probe", platform::StyleChild, Rect{0, 0, 5, 5}, &m_dialog);
        probe.SetFont(platform::Font(description));
        return probe.GetFont().GetDescription();
    }

    void TestFonts()
    {
        vekPageToolBar toolbar(&m_dialog);
        // What a window given the font of size 13 reads back.
        const platform::FontDescription expected = ReadBack(vekPageToolBar::CONTROL_FONT_SIZE);
        Assert(30, toolbar.AddControl(vekPageToolBar::KIND_STRING_COMBO, 601, 0, vekString("Programs"), true),
               "the combo box was not added");
        // A weak pointer watches the font without keeping it alive. With a shared pointer held
        // here check 36 could never fail.
        const std::weak_ptr<const platform::Font> first = toolbar.GetFontHandle();
        Assert(31, toolbar.AddControl(vekPageToolBar::KIND_STRING_COMBO, 602, 0, vekString(), false),
               "the second combo box was not added");
        Assert(32, toolbar.AddControl(vekPageToolBar::KIND_EDIT_SLIDER, 603, 0, vekString("Feed"), true),
               "the edit slider was not added");
        Assert(33, toolbar.GetFontHandle() == first.lock(), "the toolbar made its font again for the same size");
        auto* slider = dynamic_cast<vekEditSlider*>(toolbar.FindControl(603));
        // The slider's font is checked on its inner edit. If the control is not a slider the entry
        // is null, and check 34 reports it without following the pointer.
        platform::Window* controls[] = {toolbar.GetControlWindow(601), toolbar.GetControlWindow(602),
                                        slider != nullptr ? slider->GetEdit() : nullptr};
        for (platform::Window* control : controls) {
            Assert(34, control != nullptr && control->GetFont().GetDescription() == expected,
                   "a combo box or slider edit does not have the toolbar's font");
        }
        Assert(35, !toolbar.FindControl(602)->GetWnd()->IsEnabled(), "a combo box added disabled is enabled");

        // Fonts of other sizes: the earlier fonts stay alive for the controls that have them.
        platform::Window extra;
        extra.Create("STATIC", "x", platform::StyleChild, Rect{0, 0, 5, 5}, &m_dialog);
        // Two changes of size, 20 and then 9, replace the toolbar's font twice. A toolbar that
        // remembered only the font just before the current one would lose the first at the second
        // change.
        toolbar.SetControlFont(extra, 20);
        toolbar.SetControlFont(extra, 9);
        Assert(36, !first.expired(), "the font of the first controls was deleted while they use it");
        Assert(37, extra.GetFont().GetDescription() == ReadBack(9), "the last font given is not of the size asked");
        for (platform::Window* control : controls) {
            // Checked again after both changes, since making a new font must not alter the
            // controls added earlier.
            Assert(38, control != nullptr && control->GetFont().GetDescription() == expected,
                   "a control lost its font when the toolbar made another");
        }
    }
};

VEK_REGISTER_UTEST(vekPageToolBarTest);
