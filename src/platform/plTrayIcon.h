#pragma once
// An icon in the desktop's notification area (the system tray). Mouse clicks on it are
// posted to a window as a message whose lParam is the mouse message of the original
// platform (MouseLeftDown, MouseLeftDoubleClick, MouseRightDown). Where the desktop
// offers no tray (offscreen, or a desktop without one) nothing is shown.

#include <memory>
#include <string>

namespace platform {

class Image;
class Window;

class TrayIcon
{
public:
    static constexpr int MouseLeftDown = 0x201;
    static constexpr int MouseLeftDoubleClick = 0x203;
    static constexpr int MouseRightDown = 0x204;

    TrayIcon();
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // True when the desktop has a notification area.
    static bool IsAvailable();

    // Shows the icon; clicks are posted to the target as `message` with wParam `id`. False
    // when there is no tray.
    bool Add(Window* target, unsigned message, int id, const Image& icon, const std::string& toolTip);
    bool SetIcon(const Image& icon);
    bool SetToolTip(const std::string& toolTip);
    void Remove();
    bool IsShown() const;

private:
    struct Native;
    std::unique_ptr<Native> m_native;
};

} // namespace platform
