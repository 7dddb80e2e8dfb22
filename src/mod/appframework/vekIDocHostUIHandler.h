#pragma once
// The report view's rules for its browser: which context menus the browser may show, which
// keys it may handle itself (F1 goes to the main window as a help request instead), and the
// host flags. It lives inside its view: reference counting never deletes it.

#include "plRect.h"

#include <cstdint>

namespace platform {
class Window;
}
class vekHtmlView;

class vekIDocHostUIHandler
{
public:
    // Results of the original platform's interface.
    static constexpr int32_t RESULT_OK = 0;
    static constexpr int32_t RESULT_FALSE = 1;
    static constexpr int32_t RESULT_NOT_IMPLEMENTED = static_cast<int32_t>(0x80004001u);
    static constexpr int32_t RESULT_NO_INTERFACE = static_cast<int32_t>(0x80004002u);
    static constexpr int32_t RESULT_FAIL = static_cast<int32_t>(0x80004005u);
    // Context-menu mask bits and menu ids.
    static constexpr int MENU_BIT_DEFAULT = 1;
    static constexpr int MENU_BIT_ANCHOR = 2;
    static constexpr int MENU_BIT_IMAGE = 4;
    // Accelerator mask bits.
    static constexpr int KEYS_SPECIAL = 0x200;
    static constexpr int KEYS_TYPING = 0x400;
    static constexpr int KEYS_ALL = 0x600;
    // Host flags.
    static constexpr uint32_t HOST_DISABLE_HELP_MENU = 0x2;
    static constexpr uint32_t HOST_THEME = 0x40000;
    // The help request sent to the main window for F1.
    static constexpr uint32_t MESSAGE_HELP = 0x0053;
    static constexpr int HELP_CONTROL_ID = 0xE900;

    struct HelpInfo
    {
        int size = 28;
        int contextType = 1;   // a window
        int controlId = HELP_CONTROL_ID;
        platform::Window* item = nullptr;
        platform::Point mousePosition;
    };

    struct KeyMessage
    {
        uint32_t message = 0;   // platform::HtmlView::MESSAGE_KEY_DOWN or MESSAGE_SYS_KEY_DOWN
        int key = 0;            // virtual-key code
        bool repeat = false;
        bool control = false;
        bool alt = false;
        bool f5Down = false;    // F5 is held (the key itself included)
        platform::Window* window = nullptr;
        platform::Point point;
    };

    vekIDocHostUIHandler() = default;
    ~vekIDocHostUIHandler() = default;
    vekIDocHostUIHandler(const vekIDocHostUIHandler&) = delete;
    vekIDocHostUIHandler& operator=(const vekIDocHostUIHandler&) = delete;

    // Installs the handler for the view's document (false without a document), or removes it.
    bool Attach(vekHtmlView* view, bool enable);
    bool IsAttached() const { return m_view != nullptr; }

    // Answers "IUnknown" and "IDocHostUIHandler" with itself (a reference added).
    int32_t QueryInterface(const char* name, vekIDocHostUIHandler** out);
    int AddRef() { return ++m_refCount; }
    int Release() { return --m_refCount; }
    int GetRefCount() const { return m_refCount; }
    // RESULT_FALSE lets the browser show its own menu for the menu id, RESULT_OK suppresses it.
    int32_t ShowContextMenu(int menuId) const;
    int32_t GetHostInfo(uint32_t& flags, int& doubleClick) const;
    // RESULT_FALSE lets the browser handle the key itself.
    int32_t TranslateAccelerator(const KeyMessage& message) const;
    int32_t GetExternal(void** out) const;
    int32_t ShowUI() const { return RESULT_NOT_IMPLEMENTED; }
    int32_t HideUI() const { return RESULT_NOT_IMPLEMENTED; }
    int32_t UpdateUI() const { return RESULT_OK; }
    int32_t EnableModeless(bool) const { return RESULT_NOT_IMPLEMENTED; }
    int32_t OnDocWindowActivate(bool) const { return RESULT_NOT_IMPLEMENTED; }
    int32_t OnFrameWindowActivate(bool) const { return RESULT_NOT_IMPLEMENTED; }
    int32_t ResizeBorder() const { return RESULT_NOT_IMPLEMENTED; }
    int32_t GetOptionKeyPath() const { return RESULT_NOT_IMPLEMENTED; }
    int32_t GetDropTarget(void** out) const;
    int32_t TranslateUrl(void** out) const;
    int32_t FilterDataObject(void** out) const;

    // Mode < 0 replaces the mask by the bits, mode > 0 sets the bits, mode 0 clears them.
    void SetContextMenuFlags(int bits, int mode) { m_contextMenuMask = Apply(m_contextMenuMask, bits, mode); }
    int GetContextMenuFlags() const { return m_contextMenuMask; }
    void SetAcceleratorFlags(int bits, int mode) { m_acceleratorMask = Apply(m_acceleratorMask, bits, mode); }
    int GetAcceleratorFlags() const { return m_acceleratorMask; }

private:
    int m_refCount = 0;
    int m_contextMenuMask = MENU_BIT_DEFAULT | MENU_BIT_ANCHOR | MENU_BIT_IMAGE;
    int m_acceleratorMask = KEYS_TYPING;
    vekHtmlView* m_view = nullptr;

    static int Apply(int mask, int bits, int mode) { return mode < 0 ? bits : (mode > 0 ? mask | bits : mask & ~bits); }
};
