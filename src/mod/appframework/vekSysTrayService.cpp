/*
 * Runs the tray side of the program, with one hidden window as the mode switch: Attach makes that
 * window when the configuration asks for it, and IsServiceMode is simply whether it exists. The
 * methods that change the icon do nothing without it. Attach therefore comes first, since it also
 * stores the frame that receives the icon's messages, and AddIcon follows, before tooltip or state
 * changes. The record keeps what was last handed to the tray, and SetIconState compares against
 * it.
 */
#include "vekSysTrayService.h"

#include "vekCallbackInfo.h"
#include "vekConfig.h"
#include "vekMenuDef.h"
#include "vekPopupMenu.h"
#include "vekRollingLog.h"
#include "vekWndUtils.h"

#include "plCursor.h"

#include <cstring>

const char* const vekSysTrayService::MENU_NAME = "TREEPOPUPS";

namespace {

// Shared by all instances, so repeated AddIcon calls log the missing tray once per program run.
bool s_noTraySaid = false;

const char* const SECTION = "SYSTEMTRAY";

} // namespace

vekSysTrayService::vekSysTrayService() = default;

vekSysTrayService::~vekSysTrayService()
{
    RemoveIcon();
}

bool vekSysTrayService::Attach(platform::Window* frame, uint32_t& frameStyle)
{
    m_frame = frame;
    m_record = IconRecord();
    vekConfig config;
    // The keys are written back into an existing configuration only: a file made for them
    // alone would stand in for the configuration the program would otherwise be given.
    const bool writable = config.IsValid();
    const bool service = config.ReadSectionBool(SECTION, "Service", false);
    if (service) {
        const bool altTab = config.ReadSectionBool(SECTION, "AltTab", true);
        if (writable)
            config.WriteSectionBool(SECTION, "AltTab", altTab);
        // Only stored here; the frame's creation has to fetch it through GetExtendedStyle. AltTab
        // false gives 0x80, true gives 0.
        m_extendedStyle = altTab ? 0 : EX_TOOLWINDOW;
        if (!IsCreated())
            platform::Window::Create("vekSysTrayService", "", platform::StylePopup, platform::Rect{0, 0, 1, 1}, nullptr);
        // Tied to the window, not to the key: if the window could not be made, the frame keeps its
        // visible style and still appears.
        if (IsCreated())
            frameStyle &= ~static_cast<uint32_t>(platform::StyleVisible);
    } else if (writable) {
        config.WriteSectionBool(SECTION, "Service", false);
        config.WriteSectionBool(SECTION, "AltTab", true);
    }
    return service;
}

void vekSysTrayService::GetParentWindow(platform::Window*& parent)
{
    if (IsServiceMode())
        parent = this;
}

void vekSysTrayService::AddIcon()
{
    if (!IsServiceMode())
        return;
    // Tray messages go to the frame, not to this hidden window. The record is filled even without
    // a tray, so GetIconRecord and SetIconState have values to work with.
    m_record.window = m_frame;
    m_record.flags = FLAG_TIP | FLAG_ICON | FLAG_MESSAGE;
    m_record.icon = &GetProgramIcon();
    std::strncpy(m_record.tip, "No tooltip - call vekSysTrayService::SetToolTip", TIP_ROOM - 1);
    m_record.tip[TIP_ROOM - 1] = '\0';
    if (platform::TrayIcon::IsAvailable()) {
        m_trayIcon.Add(m_frame, m_record.callbackMessage, m_record.id, *m_record.icon, m_record.tip);
    } else if (!s_noTraySaid) {
        s_noTraySaid = true;
        vekRollingLog::GetInstance().Print("The desktop has no system tray: the tray service runs without an icon");
    }
}

void vekSysTrayService::SetToolTip(const vekString& text)
{
    if (!IsServiceMode())
        return;
    m_record.flags = FLAG_TIP;
    std::strncpy(m_record.tip, text.GetString(), TIP_ROOM - 1);
    // strncpy leaves no terminator when the text fills the room: of a 200-character text, 127 are
    // copied and index 127 gets the zero.
    m_record.tip[TIP_ROOM - 1] = '\0';
    m_trayIcon.SetToolTip(m_record.tip);
}

void vekSysTrayService::SetIconState(bool error)
{
    if (!IsServiceMode())
        return;
    const platform::Image* wanted = error ? &GetSecondIcon() : &GetProgramIcon();
    // Compares image addresses, not pixels, so repeating a state costs no call to the tray.
    if (wanted == m_record.icon)
        return;
    m_record.flags = FLAG_ICON;
    m_record.icon = wanted;
    m_trayIcon.SetIcon(*wanted);
}

void vekSysTrayService::RemoveIcon()
{
    m_trayIcon.Remove();
}

void vekSysTrayService::ShowMainWindow()
{
    if (m_frame == nullptr || IsServiceMode())
        return;   // in service mode the main window stays hidden until brought back
    m_frame->Show(true);
    m_frame->Update();
}

void vekSysTrayService::RestorePlacement()
{
    if (m_frame == nullptr || !m_frame->IsCreated())
        return;
    vekConfig config;
    // A missing key reads as 9, which is not 0, so the frame is shown by default.
    const int state = config.ReadSectionInt("DESKTOP", "State", 9);
    m_frame->Show(state != 0);   // 0 hides; every other show state shows the frame
}

void vekSysTrayService::OnTrayMessage(uintptr_t, intptr_t lParam)
{
    if (lParam == platform::TrayIcon::MouseRightDown)
        ShowTrayMenu();
}

void vekSysTrayService::ShowTrayMenu()
{
    vekMenuDef items;
    items.AddItem("Help...", ID_HELP, true, false, 0);
    items.AddItem("About...", ID_APP_ABOUT, true, false, 0);
    items.AddSeparator();
    items.AddItem("Close", ID_APP_EXIT, true, false, 0);
    vekPopupMenu menu;
    if (!menu.LoadFromDefinition(vekString(MENU_NAME), items, m_frame))
        return;
    if (m_frame != nullptr) {
        m_frame->Activate();
        m_frame->PostMessage(0);   // WM_NULL: the menu closes when the user clicks elsewhere
    }
    menu.TrackAt(platform::Cursor::GetPosition(), false);
}

void vekSysTrayService::OnNotify(vekCallbackInfo& info)
{
    // The data pointer carries a plain number and is never dereferenced; a value other than 8
    // brings the program icon back.
    if (info.GetId() == CALLBACK_ICON_STATE)
        SetIconState(reinterpret_cast<intptr_t>(info.GetData()) == 8);
}
