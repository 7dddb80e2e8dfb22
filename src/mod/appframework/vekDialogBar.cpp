/*
 * Makes a bar window with its controls from a dialog template and turns their clicks into calls of
 * one virtual operation. OnMessage picks out clicks, ExecuteCommand checks the id, and
 * OnBarCommand gets a zero-based index. State queries take the same route with another action
 * code, so a derived bar overrides one method for both.
 */
#include "vekDialogBar.h"

#include "vekDialogResource.h"

namespace {

// One counter serves all bars; the reference lets Create advance it and PeekNextBarId read it.
int& NextBarId()
{
    static int next = vekDialogBar::FIRST_BAR_ID;
    return next;
}

bool IsBarCommand(int id)
{
    return id >= vekDialogBar::FIRST_COMMAND && id < vekDialogBar::FIRST_COMMAND + vekDialogBar::COMMAND_COUNT;
}

} // namespace

vekDialogBar::vekDialogBar(platform::Window* owner) : m_owner(owner) {}

vekDialogBar::~vekDialogBar()
{
    // The controls go before the window that holds them.
    for (auto& control : m_controls)
        control->Destroy();
}

int vekDialogBar::PeekNextBarId()
{
    return NextBarId();
}

bool vekDialogBar::Create(int templateId)
{
    // The id is taken before the checks, so a failed Create uses one up as well.
    m_barId = NextBarId()++;
    const vekDialogResource* resource = vekDialogResource::Find(templateId);
    if (resource == nullptr || m_owner == nullptr || !m_owner->IsCreated() || IsCreated())
        return false;
    const platform::Rect rect{0, 0, resource->GetWidth(), resource->GetHeight()};
    if (!platform::Window::Create("vekDialogBar", std::string(), platform::StyleChild | platform::StyleVisible, rect,
                                  m_owner, m_barId))
        return false;
    for (const vekDialogItem& item : resource->GetItems()) {
        auto control = std::make_unique<platform::Window>();
        const uint32_t style = item.style | platform::StyleChild | platform::StyleVisible | platform::StyleTabStop;
        // A control that cannot be made is left out; the bar is still created.
        if (control->Create(item.className.GetString(), item.text.GetString(), style, item.rect, this, item.id))
            m_controls.push_back(std::move(control));
    }
    m_barStyle = BAR_STYLE;
    // This replaces sides set earlier, so EnableDocking has to be called after Create to last.
    m_dockingSides = DOCK_ANY;
    platform::Window::Show(true);
    // A false answer makes Create report failure, but the window and its controls stay in being.
    return OnCreated();
}

int vekDialogBar::OnBarCommand(int /*index*/, int /*action*/)
{
    return STATE_ENABLED;
}

bool vekDialogBar::OnCreated()
{
    return true;
}

bool vekDialogBar::GetCommandState(int id, bool& checked, bool& enabled)
{
    // For a foreign id the two output flags are left untouched.
    if (!IsBarCommand(id))
        return false;
    // Id 2005 asks for index 4; an answer of 10 (2 + 8) means checked and enabled.
    const int state = OnBarCommand(id - FIRST_COMMAND, ACTION_STATE);
    checked = (state & STATE_CHECKED) != 0;
    enabled = (state & STATE_ENABLED) != 0;
    return true;
}

bool vekDialogBar::ExecuteCommand(int id)
{
    if (!IsBarCommand(id))
        return false;
    if (IsCreated())
        SetFocus();
    OnBarCommand(id - FIRST_COMMAND, ACTION_EXECUTE);
    return true;
}

// The high half of wParam is the notification code and the low half the control id, so 0x7D5 is a
// click of 2005. Commands outside the bar's range go on to the base window.
intptr_t vekDialogBar::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // A click (notification code 0) of a control with a bar command id.
    if (message == platform::MessageCommand && (wParam >> 16) == 0 && ExecuteCommand(static_cast<int>(wParam & 0xFFFF)))
        return 0;
    return platform::Window::OnMessage(message, wParam, lParam);
}
