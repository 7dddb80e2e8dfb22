#pragma once
// Puts the program into the desktop's notification area. In service mode (key Service of
// section SYSTEMTRAY) the service owns a hidden pop-up window that becomes the main frame's
// parent: the main window starts hidden, can be kept out of the Alt+Tab list (AltTab), and is
// brought back from the tray icon. Where the desktop has no tray the service works without an
// icon and says so once in the log.

#include "vekListener.h"
#include "vekString.h"

#include "plImage.h"
#include "plTrayIcon.h"
#include "plWindow.h"

class vekSysTrayService : public platform::Window, public vekListener
{
public:
    static constexpr int ICON_ID = 2000;
    static constexpr uint32_t NOTIFY_MESSAGE = platform::MessageUser + 1;
    static constexpr int RECORD_SIZE = 504;
    static constexpr int RECORD_VERSION = 5;
    static constexpr int TIP_ROOM = 128;   // characters of the tooltip, the terminating zero included
    // Record flags.
    static constexpr int FLAG_MESSAGE = 1;
    static constexpr int FLAG_ICON = 2;
    static constexpr int FLAG_TIP = 4;
    // The extended window style that keeps a window out of the Alt+Tab list.
    static constexpr uint32_t EX_TOOLWINDOW = 0x80;
    // Tray menu commands.
    static constexpr int ID_HELP = 57670;
    static constexpr int ID_APP_ABOUT = 57664;
    static constexpr int ID_APP_EXIT = 57665;
    // Callback id that switches the icon's error state (data 8: error).
    static constexpr int CALLBACK_ICON_STATE = 39;

    // The icon record kept for every call to the tray.
    struct IconRecord
    {
        int size = RECORD_SIZE;
        platform::Window* window = nullptr;
        int id = ICON_ID;
        int flags = 0;
        uint32_t callbackMessage = NOTIFY_MESSAGE;
        const platform::Image* icon = nullptr;
        char tip[TIP_ROOM] = {};
        int version = RECORD_VERSION;
    };

    vekSysTrayService();
    ~vekSysTrayService() override;

    // Called while the frame is made: reads service mode, makes the hidden window in service
    // mode (WS_VISIBLE is then taken off the frame's style) and writes both keys back when the
    // configuration file exists (it is never made for them).
    bool Attach(platform::Window* frame, uint32_t& frameStyle);
    // In service mode the frame's parent becomes the service's window.
    void GetParentWindow(platform::Window*& parent);
    void AddIcon();
    // At most 127 characters are kept.
    void SetToolTip(const vekString& text);
    void SetIconState(bool error);
    void RemoveIcon();
    void ShowMainWindow();
    // Shows the frame again with the stored show state (key State of section DESKTOP).
    void RestorePlacement();
    // A right button press opens the tray menu; everything else is ignored.
    void OnTrayMessage(uintptr_t wParam, intptr_t lParam);
    void OnNotify(vekCallbackInfo& info) override;

    bool IsServiceMode() const { return IsCreated(); }
    bool IsActive() const { return IsServiceMode(); }
    platform::Window* GetFrame() const { return m_frame; }
    platform::Window* GetWindowHandle() { return IsCreated() ? this : nullptr; }
    const IconRecord& GetIconRecord() const { return m_record; }
    uint32_t GetExtendedStyle() const { return m_extendedStyle; }
    // True when the desktop showed the icon.
    bool IsIconShown() const { return m_trayIcon.IsShown(); }
    // The item texts of the tray menu, in order ("" for the separator); built on a right click.
    static const char* const MENU_NAME;

protected:
    // The window's own control notifications stay as the window base has them.
    using platform::Window::OnNotify;

private:
    platform::Window* m_frame = nullptr;
    IconRecord m_record;
    uint32_t m_extendedStyle = 0;
    platform::TrayIcon m_trayIcon;

    void ShowTrayMenu();
};
