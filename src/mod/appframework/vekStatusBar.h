#pragma once
// The main frame's status bar: a row of panes along the bottom of the frame, described by two
// arrays (pane ids and widths). It shows every text translated, can carry a language button
// (pane 999, opens the language dialog through the frame's language callback) and the
// edition's logo (pane 998), and hosts the progress bar that runs inside it: while a progress
// bar runs, status texts that are not forced are dropped.

#include "vekButton.h"
#include "vekLabelReporter.h"
#include "vekPicture.h"
#include "vekString.h"
#include "vekWnd.h"

#include "plWindow.h"

#include <memory>
#include <vector>

class vekCallbackInfo;
class vekIntArray;
class vekLabel;
class vekProgressBar;

// The frame's language callback: receives the status bar's button commands.
using vekStatusBarCallback = int (*)(vekCallbackInfo* info);

// Optional formatting of pane texts: true when `out` replaces the text.
class vekStatusTextFormatter
{
public:
    virtual ~vekStatusTextFormatter() = default;
    virtual bool Format(int pane, const vekString& text, vekString& out) = 0;
};

class vekStatusBar : public platform::Window, public vekWnd, public vekLabelReporter
{
public:
    static constexpr int LANGUAGE_PANE_ID = 999;
    static constexpr int LOGO_PANE_ID = 998;
    static constexpr int CANCEL_COMMAND = 993;
    static constexpr int STATUS_BAR_ID = 59393;
    static constexpr int LANGUAGE_IMAGE = 739;
    // Pane styles.
    static constexpr int STYLE_NONE = 0;
    static constexpr int STYLE_NOBORDERS = 0x0100;
    static constexpr int STYLE_STRETCH = 0x0800;
    static constexpr int STYLE_OWNERDRAW = 0x1000;
    // Callback ids of the button commands.
    static constexpr int CALLBACK_LANGUAGE = 15;
    static constexpr int CALLBACK_COMMAND = 139;

    // Width per pane: 0 stretches, positive is a bordered pane of that width, negative an
    // owner-drawn pane without borders of the absolute width.
    vekStatusBar(const vekIntArray& ids, const vekIntArray& widths);
    ~vekStatusBar() override;

    platform::Window* GetWnd() override { return this; }

    // Makes the bar along the bottom of the parent; a callback adds the language button.
    bool Create(platform::Window* parent, vekStatusBarCallback callback);

    // vekLabelReporter: pane texts and the status text of pane 0.
    void SetLabelText(int pane, const vekString& text) override { Report(pane, text); }
    void SetText(const vekString& text, bool force) override { ReportStatus(text, force); }
    void GetText(vekString& text) override;
    void Report(int pane, const vekString& text);
    void ReportStatus(const vekString& text, bool force);

    virtual void RepositionProgress();
    // Shows the flag of the language on the language button and renews its tooltip.
    virtual void SetLanguage(const vekString& language);
    virtual void UpdateToolTip();
    virtual vekString GetStatusText();
    virtual void ShowStatus(const vekString& text) { ReportStatus(text, true); }

    // The progress bar running in the status bar, null when none.
    static vekProgressBar* SetProgressOwner(vekProgressBar* owner);
    static vekProgressBar* GetProgressOwner();
    // Pane 1's rectangle and pane 0's shrunk by 1 on every side (pane 0's when there is one pane).
    void GetPaneRects(platform::Rect& pane1, platform::Rect& pane0) const;
    void SetTextFormatter(vekStatusTextFormatter* formatter) { m_formatter = formatter; }

    int GetPaneCount() const { return static_cast<int>(m_ids.size()); }
    int GetPaneId(int index) const;
    int GetPaneStyle(int index) const;
    int GetPaneWidth(int index) const;
    platform::Rect GetPaneRect(int index) const;
    vekString GetPaneText(int index) const;
    vekButton& GetLanguageButton() { return m_languageButton; }
    vekPicture& GetLogo() { return m_logo; }
    // Where the flag of the language button came from: a file path, or empty for image 739.
    const vekString& GetFlagFile() const { return m_flagFile; }
    int GetMinimumHeight() const { return m_minHeight; }
    // Places the bar along the bottom of its parent and lays the panes out again.
    void PlaceInParent();

protected:
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void OnSize(int width, int height) override;
    // Owner-drawn panes: the logo or the language button centred in the pane.
    virtual void DrawItem(int index, const platform::Rect& rect);

private:
    std::vector<int> m_ids;
    std::vector<int> m_widths;
    std::vector<int> m_styles;
    std::vector<std::unique_ptr<vekLabel>> m_panes;   // text panes; null for owner-drawn ones
    vekButton m_languageButton;
    vekPicture m_logo;
    vekStatusBarCallback m_callback = nullptr;
    vekStatusTextFormatter* m_formatter = nullptr;
    vekString m_flagFile;
    int m_minHeight = 0;

    void LoadLogo();
    void LayoutPanes();
    void WritePane(int index, const vekString& text);
    vekString FormatText(int pane, const vekString& text);
    void OnButtonCommand(int id);
};
