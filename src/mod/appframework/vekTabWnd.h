#pragma once
// The tab strip along the bottom of a tabbed splitter: measures the translated labels of its
// owner's pages, paints one tab per page (the current one raised above the others, in the
// semibold font) and turns clicks into page selections: a button release selects the tab
// under the pointer (-1 beside every tab), a double-click reports the tab with mode 1
// without switching.

#include "vekWnd.h"

#include "plWindow.h"

#include <cstdint>
#include <vector>

class vekTabbedSplitter;

namespace platform {
class Font;
}

class vekTabWnd : public platform::Window, public vekWnd
{
public:
    static const char* const ClassName;   // "vekTabWnd"

    // Per-tab states of SetTabState.
    static constexpr int TAB_NORMAL = 0;
    static constexpr int TAB_GREY = 1;
    static constexpr int TAB_HIDDEN = 2;

    static constexpr uint32_t DEFAULT_BACKGROUND = platform::MakeColor(255, 200, 150);

    vekTabWnd();
    ~vekTabWnd() override;

    platform::Window* GetWnd() override { return this; }

    // The splitter whose pages are shown; the tabs are measured at once.
    void SetOwner(vekTabbedSplitter* owner);
    vekTabbedSplitter* GetOwner() const { return m_owner; }
    // Measures the tabs again, then lets the owner lay itself out.
    void Relayout();
    // Marks the tabs for measuring and asks for a repaint.
    void Invalidate();
    // Appends that many tabs in the normal state.
    void AddTabStates(int count);
    // Ignored for a tab that does not exist or a state other than 0, 1 and 2.
    void SetTabState(int index, int state);
    int GetTabState(int index) const;
    // 0 for a tab that does not exist.
    int GetTabWidth(int index) const;
    // Height of the strip's tabs; measured first when needed.
    int GetTabHeight();
    // The tab whose x range holds x, or -1.
    int HitTest(int x) const;
    // Makes the two shared tab fonts from the system font, its height times the scale.
    static void SetFonts(float scale);
    static void SetBackgroundColour(uint32_t colour);
    static uint32_t GetBackgroundColour();
    // The shared fonts: semibold for the current tab, normal for the others.
    static const platform::Font& GetTabFont(bool current);

protected:
    void OnPaint(platform::DeviceContext& dc) override;
    bool OnMouseUp(int button, platform::Point point) override;
    bool OnDoubleClick(int button, platform::Point point) override;
    void OnDestroy() override;

private:
    vekTabbedSplitter* m_owner = nullptr;
    int m_tabHeight = -1;
    int m_leftMargin = 23;
    int m_labelMargin = 10;
    bool m_doubleClickSeen = false;
    bool m_layoutNeeded = true;
    std::vector<int> m_tabWidths;
    std::vector<int> m_tabStates;

    // The tab widths and height from the translated labels.
    void Measure();
    int TabStart(int index) const;
    void DrawTab(platform::DeviceContext& dc, int x, int top, int width, int bottom) const;
};
