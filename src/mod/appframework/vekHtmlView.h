#pragma once
// The report view: navigates synchronously (NavigateAndWait pumps messages, keyboard and mouse
// input held back and timers running, until the document is shown), lets one listener veto navigations, refuses the Backspace
// "go back" while a document is shown, applies its host handler's menu and key rules, reads
// the document back as HTML and saves it without "css3-container" elements.
// A navigation that is refused ends the wait too (the document shown stays), so
// NavigateAndWait always returns.

#include "vekHtmlViewBase.h"
#include "vekIDocHostUIHandler.h"
#include "vekString.h"

class vekHtmlNavigationListener;

class vekHtmlView : public vekHtmlViewBase
{
public:
    // Called with (command, enabled) for command 1 (forward) and 2 (back).
    using NavigationStateCallback = void (*)(int command, int enabled);

    vekHtmlView();
    ~vekHtmlView() override;

    // "file:" (exactly, in lower case) is dropped before the rest is navigated to. Answers 0.
    int NavigateAndWait(const vekString& url);
    int ShowBlankPage() { return NavigateAndWait(vekString("about:blank")); }
    // Not owned; null: navigations are not vetoed.
    void SetNavigationListener(vekHtmlNavigationListener* listener) { m_listener = listener; }
    static void SetNavigationStateCallback(NavigationStateCallback callback);

    // The document's HTML element with its content; empty without a document.
    vekString GetDocumentHtml() const;
    vekString GetSelectedHtml() const;
    bool HasSelection() const { return !GetSelectedHtml().IsEmpty(); }
    // Each style sheet of the document, of its <style> elements and of the local files its
    // <link rel="stylesheet"> elements name (relative to the page's folder), in document
    // order and imported ones first, as "<style type="text/css">" + its text + "</style>".
    vekString GetStyleSheets() const;
    // Replaces the file by "<!DOCTYPE html>" and the document without its css3-container
    // elements. False when the file cannot be written.
    bool SaveDocumentStripped(const vekString& path) const;
    // The stripping on a text.
    static vekString StripCss3Containers(const vekString& html);

    // The view does not touch the offline property.
    void OnInitialUpdate() override {}

    bool IsDocumentComplete() const { return m_documentComplete; }
    int GetViewReadyState() const { return m_readyState; }
    vekIDocHostUIHandler& GetHostHandler() { return m_handler; }

protected:
    bool OnBeforeNavigate(const std::string& url) override;
    void OnNavigateComplete(const std::string& url) override;
    void OnDocumentComplete(const std::string& url) override;
    void OnNavigateCancelled(const std::string& url) override;
    void OnCommandStateChange(int command, bool enabled) override;
    bool OnTranslateKey(uint32_t message, int virtualKey, bool repeat, bool control, bool alt, bool f5Down) override;
    bool OnBrowserContextMenu(int kind) override;

private:
    bool m_documentComplete = true;
    int m_readyState = 0;
    vekIDocHostUIHandler m_handler;
    vekHtmlNavigationListener* m_listener = nullptr;
};
