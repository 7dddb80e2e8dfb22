#pragma once
// An HTML view of the program: the platform's browser of local documents with the text size
// remembered and the browser's edit, save, zoom and shortcut operations as plain calls.
// The view never goes to the network, so it always starts offline. Operations the browser
// here does not offer (find, source, options, favourites, opening a browser window)
// answer false.

#include "vekString.h"

#include "plHtmlView.h"

class vekHtmlViewBase : public platform::HtmlView
{
public:
    static constexpr int TEXT_SMALLEST = 0;
    static constexpr int TEXT_MEDIUM = 2;
    static constexpr int TEXT_LARGEST = 4;

    vekHtmlViewBase() = default;
    ~vekHtmlViewBase() override = default;

    // Called once the view exists: the offline property follows IsGlobalOffline.
    virtual void OnInitialUpdate();

    bool Copy() { return platform::HtmlView::Copy(); }
    // The document is read-only: nothing to cut, paste or undo.
    bool Cut() { return false; }
    bool Paste() { return false; }
    bool Undo() { return false; }
    bool SelectAll();
    bool ShowProperties() { return false; }
    // Asks for a file and saves the document there; false when cancelled or not written.
    bool SaveAsPrompt();
    // Writes the document's HTML to the path; false when it cannot be written.
    bool SaveAs(const vekString& path, bool prompt);

    // Level 0 (smallest) to 4 (largest), remembered; others are clamped.
    void SetTextSize(int level);
    void SetTextSmallest() { SetTextSize(0); }
    void SetTextSmaller() { SetTextSize(1); }
    void SetTextMedium() { SetTextSize(2); }
    void SetTextLarger() { SetTextSize(3); }
    void SetTextLargest() { SetTextSize(4); }
    int GetTextSize() const { return m_textSize; }
    bool IsTextSmallest() const { return m_textSize == 0; }
    bool IsTextSmaller() const { return m_textSize == 1; }
    bool IsTextMedium() const { return m_textSize == 2; }
    bool IsTextLarger() const { return m_textSize == 3; }
    bool IsTextLargest() const { return m_textSize == 4; }

    bool ShowFindDialog() { return false; }
    bool ViewSource() { return false; }
    bool ShowInternetOptions() { return false; }
    // Always true: nothing is fetched from the network.
    static bool IsGlobalOffline() { return true; }
    void ToggleOffline() { m_offline = !m_offline; }
    bool GetOffline() const { return m_offline; }
    bool AddToFavorites() { return false; }
    // Writes an Internet shortcut file ("[InternetShortcut]" with URL, icon and description);
    // false when it cannot be written.
    static bool CreateUrlShortcut(const vekString& file, const vekString& url, const vekString& description,
                                  const vekString& iconFile, int iconIndex);
    static bool OpenBlankBrowserWindow() { return false; }

private:
    int m_textSize = TEXT_MEDIUM;
    bool m_offline = false;
};
