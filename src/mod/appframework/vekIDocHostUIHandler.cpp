/*
 * Decides which context menus and keys the browser view may act on, from a menu mask and a key
 * mask. RESULT_FALSE leaves the menu or key to the browser and RESULT_OK keeps it from it;
 * vekHtmlView turns these answers into booleans. F1 is taken out before the key mask is consulted
 * and goes to the outermost window as a help request.
 */
#include "vekIDocHostUIHandler.h"

#include "vekHtmlView.h"

#include <cstring>

namespace {

bool IsSpecialKey(int key)
{
    return (key >= 0 && key <= 31 && key != platform::KeyBack && key != platform::KeyTab)
        || (key >= 128 && key <= 161);
}

// Backspace and Tab lie below 32 but belong here, which is why IsSpecialKey excludes them; 13 is
// special, 65 is typing.
bool IsTypingKey(int key)
{
    return key == platform::KeyBack || key == platform::KeyTab || (key >= 32 && key <= 127)
        || (key >= 162 && key <= 255);
}

} // namespace

bool vekIDocHostUIHandler::Attach(vekHtmlView* view, bool enable)
{
    if (!enable) {
        // Detaching ignores the view argument, so it works from the view's destructor.
        m_view = nullptr;
        return true;
    }
    // A refusal leaves an earlier attachment in place.
    if (view == nullptr || !view->IsCreated() || !view->HasDocument())
        return false;
    m_view = view;
    return true;
}

int32_t vekIDocHostUIHandler::QueryInterface(const char* name, vekIDocHostUIHandler** out)
{
    if (out == nullptr)
        return RESULT_FAIL;
    if (name != nullptr && (std::strcmp(name, "IUnknown") == 0 || std::strcmp(name, "IDocHostUIHandler") == 0)) {
        *out = this;
        // The caller receives a counted reference and has to release it.
        AddRef();
        return RESULT_OK;
    }
    *out = nullptr;
    return RESULT_NO_INTERFACE;
}

int32_t vekIDocHostUIHandler::ShowContextMenu(int menuId) const
{
    // With only MENU_BIT_IMAGE set, menu 1 goes to the browser while 0 and 5 are suppressed; 7 and
    // 9 ignore the mask.
    switch (menuId) {
    case 0:
        return (m_contextMenuMask & MENU_BIT_DEFAULT) != 0 ? RESULT_FALSE : RESULT_OK;
    case 1:
        return (m_contextMenuMask & MENU_BIT_IMAGE) != 0 ? RESULT_FALSE : RESULT_OK;
    case 5:
        return (m_contextMenuMask & MENU_BIT_ANCHOR) != 0 ? RESULT_FALSE : RESULT_OK;
    case 7:
    case 9:
        return RESULT_FALSE;
    default:
        return RESULT_OK;
    }
}

int32_t vekIDocHostUIHandler::GetHostInfo(uint32_t& flags, int& doubleClick) const
{
    doubleClick = 0;
    // Flags are added to what the caller passed in, so it must be initialised beforehand.
    if (m_contextMenuMask == 0)
        flags |= HOST_DISABLE_HELP_MENU;
    flags |= HOST_THEME;
    return RESULT_OK;
}

int32_t vekIDocHostUIHandler::TranslateAccelerator(const KeyMessage& message) const
{
    constexpr uint32_t KEY_DOWN = platform::HtmlView::MESSAGE_KEY_DOWN;
    // Tested ahead of KEYS_ALL so that help works under every mask; a repeated or modified F1
    // falls through to the mask rules.
    if (message.message == KEY_DOWN && message.key == platform::KeyF1 && !message.repeat && !message.control
        && !message.alt) {
        platform::Window* main = message.window;
        while (main != nullptr && main->GetParent() != nullptr)
            main = main->GetParent();
        if (main != nullptr) {
            // This lives on the stack, so the receiver must not keep its address.
            HelpInfo info;
            info.item = message.window;
            info.mousePosition = message.point;
            main->SendMessage(MESSAGE_HELP, 0, reinterpret_cast<intptr_t>(&info));
        }
        return RESULT_OK;
    }
    if (m_acceleratorMask == KEYS_ALL)
        return RESULT_FALSE;
    if (message.message == KEY_DOWN) {
        // F5 is tested before the typing range, so even code 65 follows KEYS_SPECIAL while f5Down
        // is set.
        if (IsSpecialKey(message.key) || message.f5Down)
            return (m_acceleratorMask & KEYS_SPECIAL) != 0 ? RESULT_FALSE : RESULT_OK;
        if (IsTypingKey(message.key))
            return (m_acceleratorMask & KEYS_TYPING) != 0 ? RESULT_FALSE : RESULT_OK;
        return RESULT_FALSE;
    }
    if (message.message == platform::HtmlView::MESSAGE_SYS_KEY_DOWN)
        return (m_acceleratorMask & KEYS_SPECIAL) != 0 ? RESULT_FALSE : RESULT_OK;
    return RESULT_FALSE;
}

int32_t vekIDocHostUIHandler::GetExternal(void** out) const
{
    // No document of the main frame is offered to scripts.
    if (out != nullptr)
        *out = nullptr;
    return RESULT_FAIL;
}

int32_t vekIDocHostUIHandler::GetDropTarget(void** out) const
{
    // Cleared so that a caller overlooking the result finds null, not a stale pointer.
    if (out != nullptr)
        *out = nullptr;
    return RESULT_NOT_IMPLEMENTED;
}

int32_t vekIDocHostUIHandler::TranslateUrl(void** out) const
{
    if (out != nullptr)
        *out = nullptr;
    return RESULT_NOT_IMPLEMENTED;
}

int32_t vekIDocHostUIHandler::FilterDataObject(void** out) const
{
    if (out != nullptr)
        *out = nullptr;
    return RESULT_NOT_IMPLEMENTED;
}
