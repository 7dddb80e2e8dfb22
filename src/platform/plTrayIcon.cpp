/*
 * Shows a QSystemTrayIcon and turns its activation signal into messages posted to a window. Add
 * makes the icon, sets picture and tip and shows it; SetIcon and SetToolTip fail without one, and
 * Remove destroys it, which also ends the posting.
 */
#include "plTrayIcon.h"

#include "plImage.h"
#include "plMessageLoop.h"
#include "plQtBridge.h"
#include "plWindow.h"

#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace platform {

struct TrayIcon::Native
{
    std::unique_ptr<QSystemTrayIcon> icon;
};

TrayIcon::TrayIcon() : m_native(std::make_unique<Native>())
{
}

TrayIcon::~TrayIcon()
{
    Remove();
}

bool TrayIcon::IsAvailable()
{
    MessageLoop::Initialise();
    return !MessageLoop::IsOffscreen() && QSystemTrayIcon::isSystemTrayAvailable();
}

bool TrayIcon::Add(Window* target, unsigned message, int id, const Image& icon, const std::string& toolTip)
{
    if (!IsAvailable())
        return false;
    if (!m_native->icon) {
        m_native->icon = std::make_unique<QSystemTrayIcon>();   // owned by m_native
        // The handler keeps the plain target pointer, so the window must exist for as long as the
        // icon does, or the icon be removed first. Reasons other than Context and DoubleClick,
        // such as a middle click, count as a left press: a context click posts 0x204 in lParam, a
        // plain click 0x201.
        QObject::connect(m_native->icon.get(), &QSystemTrayIcon::activated,
                         [target, message, id](QSystemTrayIcon::ActivationReason reason) {
                             int mouse = MouseLeftDown;
                             if (reason == QSystemTrayIcon::Context)
                                 mouse = MouseRightDown;
                             else if (reason == QSystemTrayIcon::DoubleClick)
                                 mouse = MouseLeftDoubleClick;
                             if (target != nullptr)
                                 target->PostMessage(message, static_cast<uintptr_t>(id), mouse);
                         });
    }
    SetIcon(icon);
    SetToolTip(toolTip);
    m_native->icon->show();
    return true;
}

bool TrayIcon::SetIcon(const Image& icon)
{
    if (!m_native->icon)
        return false;
    // A null image gives an empty QIcon and skips the conversion.
    m_native->icon->setIcon(icon.IsNull() ? QIcon() : QIcon(QPixmap::fromImage(NativeImage(icon))));
    return true;
}

bool TrayIcon::SetToolTip(const std::string& toolTip)
{
    if (!m_native->icon)
        return false;
    m_native->icon->setToolTip(ToQString(toolTip));
    return true;
}

void TrayIcon::Remove()
{
    if (m_native->icon) {
        m_native->icon->hide();
        m_native->icon.reset();
    }
}

bool TrayIcon::IsShown() const
{
    return m_native->icon && m_native->icon->isVisible();
}

} // namespace platform
