// The tab control with a disabled tab, driven as a user drives it: arrows stop at the ends and
// step over the disabled tab, Ctrl+Tab and Ctrl+Shift+Tab wrap round past it, and neither a
// click, nor the keys, nor the program selects the disabled tab. The parent hears of changes
// and may refuse them; a control attached with its first tab disabled starts on the next one.

#include "vekControlsFixture.h"
#include "vekTabCtrlWithDisable.h"
#include "vekUTest.h"

#include "plDesktop.h"
#include "plImage.h"
#include "plInput.h"

#include <string>

using namespace platform;

namespace {

// A dialog that may refuse tab changes.
class RefusingDialog : public vekTestDialog
{
public:
    bool refuse = false;

protected:
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override
    {
        vekTestDialog::OnMessage(message, wParam, lParam);
        if (message == MessageCommand && (wParam >> 16) == vekTabCtrlWithDisable::NOTIFY_SELECTION_CHANGING)
            return refuse ? 1 : 0;
        return 0;
    }
};

} // namespace

class vekTabCtrlWithDisableTest : public vekUTest
{
public:
    bool Run() override
    {
        if (!Assert(1, m_dialog.Open(400, 200), "the dialog was not created"))
            return false;
        vekTabCtrlWithDisable tabs;
        if (!Assert(2, tabs.Create(Rect{10, 10, 390, 40}, &m_dialog, 200), "the tab control was not created"))
            return false;
        for (int i = 0; i < 4; ++i)
            tabs.InsertTab(i, "Page " + std::to_string(i));
        tabs.EnableTab(false, 2);
        Assert(3, !tabs.IsTabEnabled(2) && !tabs.platform::TabControl::IsTabEnabled(2), "tab 2 is not disabled");
        tabs.SetFocus();

        struct KeyRow
        {
            int start;
            bool control;
            bool shift;
            int key;
            int expected;
            const char* what;
        };
        const KeyRow rows[] = {
            {1, false, false, KeyRight, 3, "the right arrow on tab 1 did not step over the disabled tab"},
            {3, false, false, KeyRight, 3, "the right arrow on the last tab moved"},
            {3, false, false, KeyLeft, 1, "the left arrow on tab 3 did not step over the disabled tab"},
            {0, false, false, KeyLeft, 0, "the left arrow on the first tab moved"},
            {3, true, false, KeyTab, 0, "Ctrl+Tab on the last tab did not go on at the first"},
            {1, true, false, KeyTab, 3, "Ctrl+Tab on tab 1 did not step over the disabled tab"},
            {0, true, true, KeyTab, 3, "Ctrl+Shift+Tab on the first tab did not go to the last enabled tab"},
            {3, true, true, KeyTab, 1, "Ctrl+Shift+Tab on tab 3 did not step over the disabled tab"},
            {1, true, false, KeyPageDown, 3, "Ctrl+Page Down did not select the next enabled tab"},
            {3, true, false, KeyPageUp, 1, "Ctrl+Page Up did not select the previous enabled tab"},
        };
        for (const KeyRow& row : rows) {
            tabs.SetCurSel(row.start);
            if (row.control)
                Input::KeyDown(tabs, KeyControl);
            if (row.shift)
                Input::KeyDown(tabs, KeyShift);
            Input::PressKey(tabs, row.key);
            if (row.shift)
                Input::KeyUp(tabs, KeyShift);
            if (row.control)
                Input::KeyUp(tabs, KeyControl);
            Assert(10, tabs.GetCurSel() == row.expected,
                   (std::string(row.what) + ": tab " + std::to_string(tabs.GetCurSel())).c_str());
        }

        // The disabled tab's text is drawn in the grey-text colour, the others' in the button
        // text colour.
        Image picture;
        tabs.Render(picture);
        const uint32_t grey = Desktop::GetSystemColor(Desktop::ColorGrayText) & 0xFFFFFF;
        const uint32_t dark = Desktop::GetSystemColor(Desktop::ColorButtonText) & 0xFFFFFF;
        Assert(4, HasColour(tabs, picture, 2, grey) && !HasColour(tabs, picture, 2, dark), "the disabled tab's text is not greyed");
        Assert(5, HasColour(tabs, picture, 1, dark) && !HasColour(tabs, picture, 1, grey), "an enabled tab's text is not in the text colour");

        // Neither the mouse nor the program selects the disabled tab.
        tabs.SetCurSel(1);
        Rect rect;
        tabs.GetTabRect(2, rect);
        Input::Click(tabs, MouseLeft, Point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        Assert(20, tabs.GetCurSel() == 1, "a click selected the disabled tab");
        Assert(21, !tabs.SelectTab(2) && tabs.GetCurSel() == 1, "SelectTab selected the disabled tab");
        Assert(22, !tabs.SetCurSel(2) && tabs.GetCurSel() == 1, "the platform made the disabled tab current");
        Assert(23, !tabs.SelectTab(7) && !tabs.SelectTab(-1), "SelectTab took a tab that does not exist");

        // A click on an enabled tab selects it and tells the parent before and after.
        m_dialog.commands.clear();
        tabs.GetTabRect(3, rect);
        Input::Click(tabs, MouseLeft, Point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        Assert(24, tabs.GetCurSel() == 3, "a click on an enabled tab did not select it");
        Assert(25, m_dialog.commands.size() == 2 && m_dialog.commands[0].code == vekTabCtrlWithDisable::NOTIFY_SELECTION_CHANGING
                       && m_dialog.commands[1].code == vekTabCtrlWithDisable::NOTIFY_SELECTION_CHANGED,
               "the parent did not hear of the change before and after it");

        // The parent refuses: the tab stays.
        m_dialog.refuse = true;
        Assert(26, !tabs.SelectTab(0) && tabs.GetCurSel() == 3, "a refused change was made");
        m_dialog.refuse = false;

        // Enabling a tab that is not disabled changes nothing; enabling the disabled one lets it
        // be chosen.
        tabs.EnableTab(true, 1);
        Assert(27, tabs.GetDisabledTabs().GetCount() == 1, "enabling an enabled tab changed the disabled tabs");
        tabs.EnableTab(true, 2);
        Assert(28, tabs.SelectTab(2) && tabs.GetCurSel() == 2, "a tab enabled again could not be selected");

        // A control attached over a dialog's tab control with tab 0 disabled starts on tab 1.
        TabControl plain;
        plain.Create(StyleChild | StyleVisible, Rect{10, 60, 390, 90}, &m_dialog, 201);
        for (int i = 0; i < 3; ++i)
            plain.InsertTab(i, "Tab " + std::to_string(i));
        vekTabCtrlWithDisable attached;
        attached.EnableTab(false, 0);
        Assert(30, attached.Attach(201, &m_dialog), "the control did not take over the dialog's tab control");
        Assert(31, attached.GetTabCount() == 3 && attached.GetCurSel() == 1, "the attached control did not start on tab 1");
        Assert(32, !attached.Attach(999, &m_dialog), "attaching to a missing control answered true");
        return true;
    }

private:
    RefusingDialog m_dialog;

    static bool HasColour(const vekTabCtrlWithDisable& tabs, const Image& picture, int tab, uint32_t colour)
    {
        Rect rect;
        tabs.GetTabRect(tab, rect);
        for (int y = rect.top; y < rect.bottom && y < picture.GetHeight(); ++y)
            for (int x = rect.left; x < rect.right && x < picture.GetWidth(); ++x)
                if ((picture.GetPixel(x, y) & 0xFFFFFF) == colour)
                    return true;
        return false;
    }
};

VEK_REGISTER_UTEST(vekTabCtrlWithDisableTest);
