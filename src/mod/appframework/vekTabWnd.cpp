/*
 * Measures, paints and hit-tests the tabs of a splitter's pages. Labels and the current page are
 * asked from the owner each time; only widths, height and per-tab states are kept here, with fonts
 * and background colour shared by all strips. SetOwner and Relayout measure at once and make the
 * owner lay itself out, while Invalidate leaves the measuring to the next paint. Clicks go through
 * HitTest to the owner's SelectPage, and the strip changes its look only when the owner
 * invalidates it.
 */
#include "vekTabWnd.h"

#include "vekTabbedSplitter.h"

#include "plDeviceContext.h"
#include "plFont.h"

#include <algorithm>

namespace {

constexpr int WEIGHT_SEMIBOLD = 600;

// System colours of the tab shapes.
constexpr uint32_t COLOUR_HIGHLIGHT = platform::MakeColor(255, 255, 255);
constexpr uint32_t COLOUR_FACE = platform::MakeColor(240, 240, 240);
constexpr uint32_t COLOUR_SHADOW = platform::MakeColor(160, 160, 160);
constexpr uint32_t COLOUR_DARK_SHADOW = platform::MakeColor(105, 105, 105);
constexpr uint32_t COLOUR_GREY_TEXT = platform::MakeColor(109, 109, 109);
constexpr uint32_t COLOUR_BLACK = platform::MakeColor(0, 0, 0);

struct TabFonts
{
    bool made = false;
    platform::Font current;
    platform::Font other;
    int pixelHeight = 0;
    uint32_t background = vekTabWnd::DEFAULT_BACKGROUND;
};

// One set serves every strip, so SetFonts called for one splitter changes the fonts of the others
// too, though their tabs keep the old widths until they are measured again.
TabFonts& Shared()
{
    static TabFonts fonts;
    return fonts;
}

void EnsureFonts()
{
    if (!Shared().made)
        vekTabWnd::SetFonts(1.0f);
}

void SelectTabFont(platform::DeviceContext& dc, bool current)
{
    // GetTabFont has to run before pixelHeight is read, because it makes the fonts, and with them
    // the height, on first use.
    const platform::FontDescription& description = vekTabWnd::GetTabFont(current).GetDescription();
    dc.SetFont(description.faceName, Shared().pixelHeight, current);
}

} // namespace

const char* const vekTabWnd::ClassName = "vekTabWnd";

vekTabWnd::vekTabWnd()
{
    // Room set aside to avoid early reallocations, not a limit on the number of tabs.
    m_tabWidths.reserve(32);
    m_tabStates.reserve(32);
}

vekTabWnd::~vekTabWnd() = default;

void vekTabWnd::SetFonts(float scale)
{
    const platform::Font system = platform::Font::GetSystemFont();
    platform::FontDescription description = system.GetDescription();
    // A negative height is the character height itself; otherwise it is derived from the line, so
    // a line of 16 with a descent of 3 gives 13. With -12 and scale 2.0 the result is 24, stored
    // as -24 again. The lower bound of 1 keeps a tiny scale from producing height 0, which would
    // ask for a default size.
    const int height = description.height < 0 ? -description.height : system.GetLineHeight() - system.GetDescent();
    const int scaled = std::max(1, static_cast<int>(static_cast<float>(height) * scale));
    description.height = -scaled;
    description.weight = WEIGHT_SEMIBOLD;
    Shared().current = platform::Font(description);
    description.weight = platform::FontDescription::WeightNormal;
    Shared().other = platform::Font(description);
    Shared().pixelHeight = scaled;
    Shared().made = true;
}

const platform::Font& vekTabWnd::GetTabFont(bool current)
{
    EnsureFonts();
    return current ? Shared().current : Shared().other;
}

void vekTabWnd::SetBackgroundColour(uint32_t colour)
{
    Shared().background = colour;
}

uint32_t vekTabWnd::GetBackgroundColour()
{
    return Shared().background;
}

void vekTabWnd::SetOwner(vekTabbedSplitter* owner)
{
    m_owner = owner;
    Relayout();
}

void vekTabWnd::Measure()
{
    m_tabWidths.clear();
    // Every tab is measured in the semibold font, even though only the current one is drawn in it,
    // so widths stay the same when the selection moves.
    const platform::Font& font = GetTabFont(true);
    int tallest = 0;
    const int pages = m_owner != nullptr ? m_owner->GetPageCount() : 0;
    for (int i = 0; i < pages; ++i) {
        const platform::Size size = font.MeasureText(m_owner->GetTranslatedLabel(i).GetString());
        // The margin counts on both sides: a label 40 wide makes a tab of 60.
        m_tabWidths.push_back(size.width + 2 * m_labelMargin);
        tallest = std::max(tallest, size.height);
    }
    // With a tallest label of 15 and a descent of 3 the height is 26. Without pages it is still
    // descent plus 8, never the -1 that means unmeasured.
    m_tabHeight = tallest + font.GetDescent() + 8;
    m_layoutNeeded = false;
}

void vekTabWnd::Relayout()
{
    m_tabHeight = -1;
    Measure();
    // Comes after measuring because the owner's layout reads GetTabHeight to place the strip.
    if (m_owner != nullptr)
        m_owner->RecalcLayout();
}

// Hides the base method of the same name; a repaint requested through a platform::Window pointer
// would not mark the tabs for measuring, unless the base method is virtual.
void vekTabWnd::Invalidate()
{
    m_layoutNeeded = true;
    platform::Window::Invalidate();
}

void vekTabWnd::AddTabStates(int count)
{
    for (int i = 0; i < count; ++i)
        m_tabStates.push_back(TAB_NORMAL);
}

void vekTabWnd::SetTabState(int index, int state)
{
    if (index < 0 || index >= static_cast<int>(m_tabStates.size()) || state < TAB_NORMAL || state > TAB_HIDDEN)
        return;
    m_tabStates[static_cast<size_t>(index)] = state;
}

int vekTabWnd::GetTabState(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_tabStates.size()))
        return TAB_NORMAL;
    return m_tabStates[static_cast<size_t>(index)];
}

int vekTabWnd::GetTabWidth(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_tabWidths.size()))
        return 0;
    return m_tabWidths[static_cast<size_t>(index)];
}

int vekTabWnd::GetTabHeight()
{
    if (m_tabHeight < 0)
        Measure();
    return m_tabHeight;
}

int vekTabWnd::TabStart(int index) const
{
    int x = m_leftMargin;
    for (int i = 0; i < index && i < static_cast<int>(m_tabWidths.size()); ++i)
        x += m_tabWidths[static_cast<size_t>(i)];
    return x;
}

int vekTabWnd::HitTest(int x) const
{
    int start = m_leftMargin;
    for (size_t i = 0; i < m_tabWidths.size(); ++i) {
        // Neighbouring ranges overlap by a few pixels and the left tab wins. With margin 23 and
        // widths 60 and 50, tab 0 takes x 22 to 83 and tab 1 takes 84 to 133.
        if (x >= start - 1 && x <= start + m_tabWidths[i])
            return static_cast<int>(i);
        start += m_tabWidths[i];
    }
    return -1;
}

void vekTabWnd::DrawTab(platform::DeviceContext& dc, int x, int top, int width, int bottom) const
{
    // The last pixel column inside the tab: x 23 and width 60 give 82.
    const int right = x + width - 1;
    dc.FillRect(platform::Rect{x + 1, top, right, bottom}, COLOUR_FACE);
    // Soft raised edges left and right, the bottom inset by 3 pixels, corners cut.
    dc.SetPen(COLOUR_HIGHLIGHT);
    dc.DrawLine(x, top, x, bottom - 3);
    dc.SetPen(COLOUR_SHADOW);
    dc.DrawLine(right - 1, top, right - 1, bottom - 3);
    dc.DrawLine(x + 3, bottom - 2, right - 3, bottom - 2);
    dc.SetPen(COLOUR_DARK_SHADOW);
    dc.DrawLine(right, top, right, bottom - 3);
    dc.DrawLine(x + 3, bottom - 1, right - 3, bottom - 1);
    dc.SetPen(COLOUR_FACE);
    dc.DrawLine(x + 1, bottom - 2, x + 2, bottom - 1);
    dc.SetPen(COLOUR_DARK_SHADOW);
    dc.DrawLine(right - 2, bottom - 1, right, bottom - 3);
}

void vekTabWnd::OnPaint(platform::DeviceContext& dc)
{
    // The background, with a line along the top edge.
    const platform::Rect client = GetClientRect();
    dc.FillRect(client, GetBackgroundColour());
    dc.SetPen(COLOUR_BLACK);
    dc.DrawLine(client.left, client.top, client.right - 1, client.top);
    if (m_owner == nullptr)
        return;
    // The count check catches pages added or dropped since the last measuring, which would
    // otherwise leave widths and pages out of step in the loops below.
    if (m_layoutNeeded || static_cast<int>(m_tabWidths.size()) != m_owner->GetPageCount())
        Measure();

    const int current = m_owner->GetCurrentPage();
    SelectTabFont(dc, false);
    dc.SetBackOpaque(false);
    int x = m_leftMargin;
    for (int i = 0; i < static_cast<int>(m_tabWidths.size()); ++i) {
        const int width = m_tabWidths[static_cast<size_t>(i)];
        // The current tab is skipped here and drawn last, so that its raised shape lies over its
        // neighbours.
        if (i != current && GetTabState(i) != TAB_HIDDEN) {
            dc.SetTextColor(GetTabState(i) == TAB_GREY ? COLOUR_GREY_TEXT : COLOUR_BLACK);
            DrawTab(dc, x, 1, width, m_tabHeight - 4);
            dc.DrawText(platform::Rect{x, 3, x + width, m_tabHeight - 4}, m_owner->GetTranslatedLabel(i).GetString(),
                        platform::DeviceContext::AlignCenter | platform::DeviceContext::AlignTop);
        }
        // Advances for hidden tabs as well: they leave a gap, and the positions keep matching
        // TabStart and HitTest.
        x += width;
    }
    if (current >= 0 && current < static_cast<int>(m_tabWidths.size()) && GetTabState(current) != TAB_HIDDEN) {
        const int start = TabStart(current);
        // One pixel wider, and from top 0 to two pixels lower than the others, which makes the
        // current tab stand out.
        const int width = m_tabWidths[static_cast<size_t>(current)] + 1;
        dc.SetTextColor(COLOUR_BLACK);
        SelectTabFont(dc, true);
        DrawTab(dc, start, 0, width, m_tabHeight - 2);
        dc.DrawText(platform::Rect{start, 3, start + width, m_tabHeight - 2}, m_owner->GetTranslatedLabel(current).GetString(),
                    platform::DeviceContext::AlignCenter | platform::DeviceContext::AlignTop);
    }
}

bool vekTabWnd::OnMouseUp(int button, platform::Point point)
{
    if (button != platform::MouseLeft)
        return false;
    // The release that ends a double-click arrives after OnDoubleClick and is swallowed once
    // through this flag; otherwise it would select the tab again. The first click's release has
    // already selected it.
    const bool doubleClicked = m_doubleClickSeen;
    m_doubleClickSeen = false;
    if (!doubleClicked && m_owner != nullptr)
        m_owner->SelectPage(HitTest(point.x), vekTabbedSplitter::MODE_SELECT);
    return true;
}

bool vekTabWnd::OnDoubleClick(int button, platform::Point point)
{
    if (button != platform::MouseLeft)
        return false;
    if (m_owner != nullptr)
        m_owner->SelectPage(HitTest(point.x), vekTabbedSplitter::MODE_DOUBLE_CLICK);
    m_doubleClickSeen = true;
    return true;
}

void vekTabWnd::OnDestroy()
{
    // Without an owner, painting stops after the background and clicks reach no splitter.
    m_owner = nullptr;
}
