#pragma once
// A view of HTML documents: the toolkit's rich-text browser showing local files only.
// Nothing is ever fetched from the network: a URL that is not a local file (or
// "about:blank") shows a short page saying so. Navigation runs from the message loop, as a
// browser's does: Navigate returns at once; OnBeforeNavigate may refuse the target
// (OnNavigateCancelled follows), otherwise OnNavigateComplete and OnDocumentComplete follow
// once the document is shown. Links of a document are followed the same way; Backspace goes
// back a page (through OnBeforeNavigate, with IsBackspaceDown true meanwhile).
// Keys reach OnTranslateKey first, with the codes and messages of the original platform;
// a key it withholds does nothing in the browser. A right click asks OnBrowserContextMenu
// with the kind of place clicked whether the browser shows its own menu.
// A local file is read on a thread of its own; one of more table rows than a page holds is
// shown a page at a time (whole blocks, a measurement's title and headings with its rows: see
// HtmlPages), with links to the other pages above and below them; Return on a focused page
// link turns to its page, as a click does. The same file
// shown again is read again. The text of the document before is let go on a thread of its
// own, so that replacing a large document never holds the loop.
// Text breaks only between words, and never inside a table cell (numbers and headings stay
// whole); a table wider than the view makes the document wider, and the view scrolls sideways.

#include "plWindow.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class HtmlView : public Window
{
public:
    static const char* const ClassName;   // "HtmlView"
    // Commands of OnCommandStateChange.
    static constexpr int COMMAND_FORWARD = 1;
    static constexpr int COMMAND_BACK = 2;
    // Kinds of place for OnBrowserContextMenu.
    static constexpr int MENU_DEFAULT = 0;
    static constexpr int MENU_IMAGE = 1;
    static constexpr int MENU_TEXT_SELECTION = 4;
    static constexpr int MENU_ANCHOR = 5;
    // Key messages of OnTranslateKey.
    static constexpr uint32_t MESSAGE_KEY_DOWN = 0x100;
    static constexpr uint32_t MESSAGE_SYS_KEY_DOWN = 0x104;
    // Ready states.
    static constexpr int READY_UNINITIALISED = 0;
    static constexpr int READY_LOADING = 1;
    static constexpr int READY_COMPLETE = 4;

    HtmlView();
    ~HtmlView() override;

    bool Create(uint32_t style, const Rect& rect, Window* parent, int id);

    // Starts showing the URL: a local path, a "file:" URL or "about:blank".
    void Navigate(const std::string& url);
    int GetReadyState() const { return m_readyState; }
    // The URL of the document shown (empty before the first).
    const std::string& GetLocation() const { return m_location; }
    // The document's text as it was loaded; empty without a document.
    const std::string& GetDocumentSource() const;
    bool HasDocument() const { return m_hasDocument; }
    // How many documents were shown (each Navigate that completed, the same file again among them).
    int GetDocumentsShown() const { return m_documentsShown; }
    // The text the view shows (of the page shown, for a document shown in pages).
    std::string GetDocumentText() const;
    // The selection as an HTML fragment; empty without one.
    std::string GetSelectionHtml() const;
    std::string GetSelectedText() const;
    void SelectAll();
    // Copies the selection to the clipboard; false without one.
    bool Copy();
    // Text size 0 (smallest) to 4 (largest); 2 is the normal size.
    void SetZoom(int level);
    bool CanGoBack() const;
    bool CanGoForward() const;
    bool IsBackspaceDown() const { return m_backspaceDown; }
    // Menus the browser showed on right clicks.
    int GetContextMenusShown() const { return m_menusShown; }
    // The lines the first paragraph or table cell holding the text is laid out on; 0 when none
    // holds it.
    int GetLinesOf(const std::string& text) const;
    // The width the document is laid out to: wider than the view when a table is wider than
    // the pane, which then scrolls sideways.
    int GetContentWidth() const;
    // Whether the view shows its sideways scroll bar.
    bool IsScrollableSideways() const;

    // Called by the widget; not for other callers.
    void BrowserNavigate(const std::string& url, bool byBackspace);
    // Takes the text of the document shown and hands back, in `source`, that of the one before.
    void BrowserLoaded(const std::string& url, std::shared_ptr<const std::string>& source);
    void BrowserHistoryChanged(int command, bool enabled) { OnCommandStateChange(command, enabled); }
    bool BrowserTranslateKey(uint32_t message, int virtualKey, bool repeat, bool control, bool alt, bool f5Down)
    {
        return OnTranslateKey(message, virtualKey, repeat, control, alt, f5Down);
    }
    bool BrowserContextMenu(int kind)
    {
        const bool show = OnBrowserContextMenu(kind);
        if (show)
            ++m_menusShown;
        return show;
    }

protected:
    // A right click (or the menu key) at the point: the browser's menu as OnBrowserContextMenu decides.
    bool OnContextMenu(Point screenPoint) override;
    // True refuses the navigation.
    virtual bool OnBeforeNavigate(const std::string& url);
    virtual void OnNavigateComplete(const std::string& url);
    virtual void OnDocumentComplete(const std::string& url);
    virtual void OnNavigateCancelled(const std::string& url);
    virtual void OnCommandStateChange(int command, bool enabled);
    // False withholds the key from the browser (f5Down: F5 is held, itself included). The
    // base lets every key through.
    virtual bool OnTranslateKey(uint32_t message, int virtualKey, bool repeat, bool control, bool alt, bool f5Down);
    // True lets the browser show its menu. The base answers true.
    virtual bool OnBrowserContextMenu(int kind);

private:
    int m_readyState = READY_UNINITIALISED;
    std::string m_location;
    std::shared_ptr<const std::string> m_source;
    bool m_hasDocument = false;
    bool m_backspaceDown = false;
    int m_menusShown = 0;
    int m_documentsShown = 0;
    int m_baseFontSize = 0;
};

} // namespace platform
