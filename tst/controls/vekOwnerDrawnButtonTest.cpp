// Owner-drawn buttons of a dialog template whose pictures are not installed, as the program's
// dialogs have them: each paints something in its rectangle, lies inside its dialog, and a
// click on it acts. The cases: the dialog's OK button (a picture button laid out in the
// corner), an owner-drawn button that no control class of the dialog draws, and toolbar
// buttons added before the dialog is shown (laid out in a row, none on another).

#include "vekButton.h"
#include "vekDialogResource.h"
#include "vekDlgBase.h"
#include "vekLayoutCheck.h"
#include "vekPageToolBar.h"
#include "vekUTest.h"

#include "plButton.h"
#include "plInput.h"
#include "plMessageLoop.h"

#include <memory>
#include <string>
#include <vector>

using platform::Rect;

namespace {

enum
{
    IDD_BUTTONS = 9311,
    IDC_PLAIN = 1301,
    IDC_GROUP = 1302,
    ID_FIRST_TOOL = 40501,
    // Picture ids that no bitmap folder holds.
    MISSING_OK_PICTURE = 119,
    MISSING_TOOL_PICTURE = 2759,
};

class ButtonDialog : public vekDlgBase
{
public:
    ButtonDialog() : vekDlgBase(nullptr, IDD_BUTTONS, MISSING_OK_PICTURE, 0) {}
    std::vector<int> commands;
    std::unique_ptr<vekPageToolBar> toolBar;

protected:
    bool OnInitDialog() override
    {
        vekDlgBase::OnInitDialog();
        // As the command-log dialogs do: the toolbar is filled and laid out before the dialog shows.
        toolBar = std::make_unique<vekPageToolBar>(this);
        const char* const tips[] = {"Alignment Mode", "Master Mode", "Compare Mode", "Load Master Data"};
        for (int i = 0; i < 4; ++i)
            toolBar->AddControl(vekPageToolBar::KIND_BUTTON, ID_FIRST_TOOL + i, MISSING_TOOL_PICTURE, vekString(tips[i]), true);
        if (platform::Window* group = GetControl(IDC_GROUP))
            toolBar->LayoutIn(*group);
        return true;
    }
    void OnCommand(int id, int code) override
    {
        commands.push_back(id);
        vekDlgBase::OnCommand(id, code);
    }
};

std::string OwnerDrawnButtonRectText(const Rect& rect)
{
    return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + ","
        + std::to_string(rect.bottom) + ")";
}

bool Overlap(const Rect& a, const Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

class vekOwnerDrawnButtonTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekDialogResource resource(vekString("Buttons"), 400, 200);
        resource.AddControl("BUTTON", vekString("OK\tApply and close"), vekDlgBase::IDOK, Rect{300, 160, 360, 184},
                            platform::Button::ButtonOwnerDraw)
            .AddControl("BUTTON", vekString("Plain"), IDC_PLAIN, Rect{10, 160, 70, 184}, platform::Button::ButtonOwnerDraw)
            .AddControl("STATIC", vekString(), IDC_GROUP, Rect{10, 10, 390, 50});
        vekDialogResource::Register(IDD_BUTTONS, resource);
        if (!Assert(1, m_dialog.Create(), "the dialog was not built"))
            return false;
        platform::MessageLoop::PumpPending();

        struct Case
        {
            const char* name;
            int id;
        };
        const Case cases[] = {
            {"the OK button without its picture", vekDlgBase::IDOK},
            {"an owner-drawn button no control class draws", IDC_PLAIN},
            {"the toolbar's first button without its picture", ID_FIRST_TOOL},
            {"the toolbar's last button without its picture", ID_FIRST_TOOL + 3},
        };
        const Rect client = m_dialog.GetClientRect();
        for (const Case& c : cases) {
            platform::Window* button = m_dialog.GetControl(c.id);
            if (!Assert(10, button != nullptr, (std::string(c.name) + ": not made").c_str()))
                continue;
            const Rect rect = button->GetRect();
            Assert(11, rect.Width() > 8 && rect.Height() > 8 && rect.left >= 0 && rect.top >= 0
                           && rect.right <= client.right && rect.bottom <= client.bottom,
                   (std::string(c.name) + " lies at " + OwnerDrawnButtonRectText(rect) + ", not inside the dialog " + OwnerDrawnButtonRectText(client)).c_str());
            Assert(12, vekLayoutCheck::CountInk(*button) > 0, (std::string(c.name) + " paints nothing but its background").c_str());
        }

        // No toolbar button lies on another.
        for (int i = 0; i < 4; ++i) {
            for (int j = i + 1; j < 4; ++j) {
                const Rect a = m_dialog.GetControl(ID_FIRST_TOOL + i)->GetRect();
                const Rect b = m_dialog.GetControl(ID_FIRST_TOOL + j)->GetRect();
                Assert(20, !Overlap(a, b), ("toolbar buttons overlap: " + OwnerDrawnButtonRectText(a) + " and " + OwnerDrawnButtonRectText(b)).c_str());
            }
        }

        // A click on each acts: the dialog hears the command; OK ends the dialog.
        for (const Case& c : cases) {
            if (c.id == vekDlgBase::IDOK)
                continue;
            platform::Window* button = m_dialog.GetControl(c.id);
            const Rect rect = button->GetRect();
            platform::Input::Click(*button, platform::MouseLeft, platform::Point{rect.Width() / 2, rect.Height() / 2});
            platform::MessageLoop::PumpUntil([&] { return Heard(c.id); }, 30000);
            Assert(30, Heard(c.id), (std::string("a click on ") + c.name + " sent no command").c_str());
        }
        platform::Window* ok = m_dialog.GetControl(vekDlgBase::IDOK);
        platform::Input::Click(*ok, platform::MouseLeft, platform::Point{ok->GetRect().Width() / 2, ok->GetRect().Height() / 2});
        platform::MessageLoop::PumpUntil([&] { return !m_dialog.IsVisible(); }, 30000);
        Assert(31, !m_dialog.IsVisible(), "a click on the OK button did not end the dialog");
        m_dialog.toolBar.reset();
        m_dialog.Destroy();
        return HasPassed();
    }

private:
    ButtonDialog m_dialog;

    bool Heard(int id) const
    {
        for (int command : m_dialog.commands) {
            if (command == id)
                return true;
        }
        return false;
    }
};

VEK_REGISTER_UTEST(vekOwnerDrawnButtonTest);
