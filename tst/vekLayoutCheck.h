#pragma once
// Layout checks of a created window's child controls, as a person looking at it would make
// them: no two visible controls lie on each other (a group box may hold the controls inside
// it, below its caption and clear of its frame), a label's text is not wider than the label, no control lies outside its window (unless
// the window scrolls it) and every button paints something. Beyond each parent, every control and
// every list column lies in the area the operator sees: the window's client area as each
// window around the control cuts it, with the page at rest (a page that scrolls up and down
// may hold more below; nothing may lie beyond its sides). A button's caption shows its mnemonic
// as an underline, never as a literal "&". Each function answers a description of every fault
// found, empty when none.

#include "plButton.h"
#include "plDesktop.h"
#include "plFont.h"
#include "plImage.h"
#include "plListView.h"
#include "plRect.h"
#include "plScrollBar.h"
#include "plWindow.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vekLayoutCheck {

inline std::string RectText(const platform::Rect& rect)
{
    return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + ","
        + std::to_string(rect.bottom) + ")";
}

inline bool Overlap(const platform::Rect& a, const platform::Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

inline bool Inside(const platform::Rect& outer, const platform::Rect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

inline bool IsGroupBox(const platform::Window& window)
{
    return window.GetClassName() == "BUTTON"
        && (window.GetStyle() & platform::Button::ButtonTypeMask) == platform::Button::ButtonGroupBox;
}

inline std::string Name(const platform::Window& window)
{
    return window.GetClassName() + " " + std::to_string(window.GetId()) + " \"" + window.GetText() + "\" "
        + RectText(window.GetRect());
}

inline std::vector<const platform::Window*> VisibleChildren(const platform::Window& parent)
{
    std::vector<const platform::Window*> children;
    for (const platform::Window* child : parent.GetChildren()) {
        if (child->IsVisible() && !child->GetRect().IsEmpty())
            children.push_back(child);
    }
    return children;
}

// The parent's visible scroll bar of that direction, or null.
inline const platform::ScrollBar* ShownBar(const platform::Window& parent, bool vertical)
{
    for (const platform::Window* child : VisibleChildren(parent)) {
        const auto* bar = dynamic_cast<const platform::ScrollBar*>(child);
        if (bar != nullptr && bar->IsVertical() == vertical)
            return bar;
    }
    return nullptr;
}

// A child that passes its parent's side in a direction is scrolled there when the parent
// shows a bar of that direction whose range is the child's length, at the child's place.
inline bool ScrolledWithin(const platform::Window& parent, const platform::Window& child)
{
    const platform::Rect client = parent.GetClientRect();
    const platform::Rect rect = child.GetRect();
    for (const bool vertical : {false, true}) {
        const bool passes = vertical ? rect.top < client.top || rect.bottom > client.bottom
                                     : rect.left < client.left || rect.right > client.right;
        if (!passes)
            continue;
        const platform::ScrollBar* bar = ShownBar(parent, vertical);
        const int length = vertical ? rect.Height() : rect.Width();
        const int start = vertical ? rect.top : rect.left;
        if (bar == nullptr || bar->GetMaximum() < length || start != -bar->GetPos())
            return false;
    }
    return true;
}

// A group box, or a STATIC without text (an area, as a toolbar's band), holding the other
// control wholly.
inline bool Holds(const platform::Window& outer, const platform::Window& inner)
{
    const bool area = IsGroupBox(outer) || (outer.GetClassName() == "STATIC" && outer.GetText().empty());
    return area && Inside(outer.GetRect(), inner.GetRect());
}

// Pairs of visible children whose rectangles overlap, except a group box or an empty STATIC
// with a control wholly inside it.
inline std::string Overlaps(const platform::Window& parent)
{
    const std::vector<const platform::Window*> children = VisibleChildren(parent);
    std::string faults;
    for (size_t i = 0; i < children.size(); ++i) {
        for (size_t j = i + 1; j < children.size(); ++j) {
            const platform::Window& a = *children[i];
            const platform::Window& b = *children[j];
            if (!Overlap(a.GetRect(), b.GetRect()))
                continue;
            if (Holds(a, b) || Holds(b, a))
                continue;
            // A scroll bar lies over the part of a scrolled child that is out of view.
            const bool aBar = dynamic_cast<const platform::ScrollBar*>(&a) != nullptr;
            const bool bBar = dynamic_cast<const platform::ScrollBar*>(&b) != nullptr;
            if ((aBar && !Inside(parent.GetClientRect(), b.GetRect()) && ScrolledWithin(parent, b))
                || (bBar && !Inside(parent.GetClientRect(), a.GetRect()) && ScrolledWithin(parent, a)))
                continue;
            faults += " [" + Name(a) + " on " + Name(b) + "]";
        }
    }
    return faults;
}

// Controls held by a group box that reach into its caption's line (where its frame is drawn
// below the caption) or onto its frame's bottom edge: drawn across the frame.
inline std::string CrossedFrames(const platform::Window& parent)
{
    const std::vector<const platform::Window*> children = VisibleChildren(parent);
    std::string faults;
    for (const platform::Window* group : children) {
        if (!IsGroupBox(*group))
            continue;
        const platform::Rect frame = group->GetRect();
        const int caption = group->GetText().empty() ? 0 : group->GetFont().MeasureText(group->GetText()).height;
        for (const platform::Window* inner : children) {
            if (inner == group || !Holds(*group, *inner))
                continue;
            const platform::Rect rect = inner->GetRect();
            // The frame's top line lies a little below the caption's line.
            if (rect.top < frame.top + caption + 3 || rect.bottom > frame.bottom - 2)
                faults += " [" + Name(*inner) + " crosses the frame of " + Name(*group) + ", whose caption is "
                    + std::to_string(caption) + " px high]";
        }
    }
    return faults;
}

// Labels (and group box captions) whose text, in their own font, is wider than they are.
inline std::string CutTexts(const platform::Window& parent)
{
    std::string faults;
    for (const platform::Window* child : VisibleChildren(parent)) {
        if (child->GetClassName() != "STATIC" && !IsGroupBox(*child))
            continue;
        const std::string text = child->GetText();
        if (text.empty() || text.find('\n') != std::string::npos)
            continue;
        const int needed = child->GetFont().MeasureText(text).width;
        if (needed > child->GetRect().Width())
            faults += " [" + Name(*child) + " needs " + std::to_string(needed) + " px]";
    }
    return faults;
}

// Push and owner-drawn buttons whose caption (the text before a tab), in their own font, is
// wider than they are (a picture button whose picture is missing draws its caption).
inline std::string CutCaptions(const platform::Window& parent)
{
    std::string faults;
    for (const platform::Window* child : VisibleChildren(parent)) {
        const uint32_t type = child->GetStyle() & platform::Button::ButtonTypeMask;
        if (child->GetClassName() != "BUTTON"
            || (type != platform::Button::ButtonPush && type != platform::Button::ButtonDefaultPush
                && type != platform::Button::ButtonOwnerDraw))
            continue;
        std::string caption = child->GetText().substr(0, child->GetText().find('\t'));
        caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
        if (caption.empty())
            continue;
        const int needed = child->GetFont().MeasureText(caption).width;
        if (needed > child->GetRect().Width())
            faults += " [" + Name(*child) + " needs " + std::to_string(needed) + " px]";
    }
    return faults;
}

// Visible children not wholly inside the parent's client area.
inline std::string Outside(const platform::Window& parent)
{
    std::string faults;
    for (const platform::Window* child : VisibleChildren(parent)) {
        if (!Inside(parent.GetClientRect(), child->GetRect()) && !ScrolledWithin(parent, *child))
            faults += " [" + Name(*child) + " outside " + RectText(parent.GetClientRect()) + "]";
    }
    return faults;
}

// Pixels of the window's drawing darker than the button face by a clear margin: text, frames,
// pictures. 0 when it cannot be drawn.
inline int CountInk(platform::Window& window)
{
    platform::Image image;
    if (!window.Render(image) || image.IsNull())
        return 0;
    const uint32_t face = platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonFace);
    const int faceLevel = platform::RedOf(face) + platform::GreenOf(face) + platform::BlueOf(face);
    int ink = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const uint32_t pixel = image.GetPixel(x, y);
            if (platform::RedOf(pixel) + platform::GreenOf(pixel) + platform::BlueOf(pixel) + 60 < faceLevel)
                ++ink;
        }
    }
    return ink;
}

// Visible buttons (not group boxes) that paint nothing but their background.
inline std::string UnpaintedButtons(const platform::Window& parent)
{
    std::string faults;
    for (const platform::Window* child : VisibleChildren(parent)) {
        if (child->GetClassName() == "BUTTON" && !IsGroupBox(*child) && CountInk(const_cast<platform::Window&>(*child)) == 0)
            faults += " [" + Name(*child) + " paints nothing]";
    }
    return faults;
}

// The caption a button shows: the text before a tab, each mnemonic "&" dropped and "&&" shown
// as one "&".
inline std::string ShownCaption(const std::string& text)
{
    const std::string caption = text.substr(0, text.find('\t'));
    std::string shown;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

// The columns, left to right, where a drawn button shows ink darker than its face inside its
// edges: the width of what it wrote, in the window's own pixels (its picture has the screen's,
// twice as many at 200 %). 0 when it cannot be drawn or shows nothing.
inline int InkSpan(platform::Window& window, int margin)
{
    platform::Image image;
    const int width = window.GetClientRect().Width();
    if (!window.Render(image) || image.IsNull() || width <= 0)
        return 0;
    const double scale = static_cast<double>(image.GetWidth()) / width;
    const int edge = static_cast<int>(margin * scale + 0.5);
    const uint32_t face = platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonFace);
    const int faceLevel = platform::RedOf(face) + platform::GreenOf(face) + platform::BlueOf(face);
    int first = image.GetWidth();
    int last = -1;
    for (int y = edge; y < image.GetHeight() - edge; ++y) {
        for (int x = edge; x < image.GetWidth() - edge; ++x) {
            const uint32_t pixel = image.GetPixel(x, y);
            if (platform::RedOf(pixel) + platform::GreenOf(pixel) + platform::BlueOf(pixel) + 60 < faceLevel) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return last >= first ? static_cast<int>((last - first + 1) / scale + 0.5) : 0;
}

// Owner-drawn buttons with a mnemonic whose drawn caption is wider than the caption without its
// "&" by half an "&" or more: the "&" itself was drawn. (Other buttons are the toolkit's, which
// draws mnemonics as the style does.)
inline std::string LiteralMnemonics(const platform::Window& parent)
{
    std::string faults;
    for (const platform::Window* child : VisibleChildren(parent)) {
        const uint32_t type = child->GetStyle() & platform::Button::ButtonTypeMask;
        const std::string caption = child->GetText().substr(0, child->GetText().find('\t'));
        if (child->GetClassName() != "BUTTON" || type != platform::Button::ButtonOwnerDraw
            || caption.find('&') == std::string::npos)
            continue;
        const int shown = child->GetFont().MeasureText(ShownCaption(caption)).width;
        const int ampersand = child->GetFont().MeasureText("&").width;
        const int drawn = InkSpan(const_cast<platform::Window&>(*child), 2);
        if (drawn >= shown + ampersand / 2)
            faults += " [" + Name(*child) + " shows a literal \"&\": its caption is drawn " + std::to_string(drawn)
                + " px wide, \"" + ShownCaption(caption) + "\" needs " + std::to_string(shown) + " px]";
    }
    return faults;
}

// Whether a visible control at any depth below the window shows the whole text: its own text
// is the text (spaces where its lines break aside), and in its own font each of its lines fits
// its width (less a one-line field's frame and margins) and all its lines fit its height.
inline bool ShowsWhole(const platform::Window& window, const std::string& text)
{
    const auto withoutSpaces = [](std::string value)
    {
        value.erase(std::remove_if(value.begin(), value.end(), [](char c) { return c == ' ' || c == '\n'; }),
                    value.end());
        return value;
    };
    for (const platform::Window* child : VisibleChildren(window))
    {
        if (ShowsWhole(*child, text))
            return true;
        const std::string shown = child->GetText();
        if (shown.empty() || withoutSpaces(shown) != withoutSpaces(text))
            continue;
        const platform::Font font = child->GetFont();
        const int padding = child->GetClassName() == "EDIT" ? 10 : 0;
        bool fits = true;
        int lines = 0;
        for (size_t at = 0; at <= shown.size(); ++lines)
        {
            const size_t end = std::min(shown.find('\n', at), shown.size());
            fits = fits && font.MeasureText(shown.substr(at, end - at)).width + padding <= child->GetRect().Width();
            at = end + 1;
        }
        if (fits && lines * font.GetLineHeight() <= child->GetRect().Height())
            return true;
    }
    return false;
}

// Every check above on the window and each visible window below it.
inline std::string LocalFaults(const platform::Window& window)
{
    std::string faults = Overlaps(window) + CrossedFrames(window) + CutTexts(window) + CutCaptions(window) + Outside(window)
        + UnpaintedButtons(window) + LiteralMnemonics(window);
    for (const platform::Window* child : VisibleChildren(window))
        faults += LocalFaults(*child);
    return faults;
}

// A rectangle of the window's client area in screen coordinates.
inline platform::Rect OnScreen(const platform::Window& window, const platform::Rect& rect)
{
    const platform::Point topLeft = window.ClientToScreen(platform::Point{rect.left, rect.top});
    return {topLeft.x, topLeft.y, topLeft.x + rect.Width(), topLeft.y + rect.Height()};
}

// What the operator sees of a window's client area, on the screen: the area less the scroll
// bars the window shows along its sides.
inline platform::Rect SeenClient(const platform::Window& window)
{
    platform::Rect client = window.GetClientRect();
    if (const platform::ScrollBar* bar = ShownBar(window, true))
        client.right = std::min(client.right, bar->GetRect().left);
    if (const platform::ScrollBar* bar = ShownBar(window, false))
        client.bottom = std::min(client.bottom, bar->GetRect().top);
    return OnScreen(window, client);
}

struct SeenArea
{
    platform::Rect rect;        // on the screen
    platform::Rect withBars;    // the same with the scroll bars of the window itself
    bool scrollsDown = false;   // a page around holds more below (or above) than it shows
};

inline platform::Rect Cut(const platform::Rect& a, const platform::Rect& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Controls, at any depth below the window, reaching beyond what the operator sees, and list
// columns reaching beyond what the operator sees of their list.
inline std::string OutOfSight(const platform::Window& window, const SeenArea& area)
{
    std::string faults;
    for (const platform::Window* child : VisibleChildren(window)) {
        const platform::Rect rect = child->GetScreenRect();
        // A window's own scroll bars lie along its sides, beside what they scroll.
        const platform::Rect seen = dynamic_cast<const platform::ScrollBar*>(child) != nullptr ? area.withBars : area.rect;
        const bool across = rect.left < seen.left || rect.right > seen.right;
        const bool along = !area.scrollsDown && (rect.top < seen.top || rect.bottom > seen.bottom);
        if (across || along)
            faults += " [" + Name(*child) + " lies at " + RectText(rect) + " on the screen, beyond the "
                + RectText(seen) + " the operator sees]";
        SeenArea inner{Cut(area.rect, SeenClient(*child)), Cut(area.rect, OnScreen(*child, child->GetClientRect())),
                       area.scrollsDown};
        // Below a page that scrolls up and down, the rest of the page is reached by scrolling.
        if (ShownBar(*child, true) != nullptr) {
            inner.rect.top = SeenClient(*child).top;
            inner.rect.bottom = SeenClient(*child).bottom;
            inner.scrollsDown = true;
        }
        if (const auto* list = dynamic_cast<const platform::ListView*>(child)) {
            platform::Rect cell{};
            const int count = list->GetColumnCount();
            // Columns wider together than the list are reached with the list's own sideways
            // scroll bar; columns that fit it must all be in sight.
            int columnsWidth = 0;
            for (int column = 0; column < count; ++column)
                columnsWidth += list->IsColumnHidden(column) ? 0 : list->GetColumnWidth(column);
            const bool scrollsSideways = columnsWidth > list->GetClientRect().Width();
            for (int column = 0; column < count && !scrollsSideways; ++column) {
                if (list->IsColumnHidden(column) || list->GetItemCount() == 0 || !list->GetSubItemRect(0, column, cell))
                    continue;
                const platform::Rect seen = OnScreen(*list, cell);
                if (seen.right > inner.rect.right || seen.left < inner.rect.left)
                    faults += " [column " + std::to_string(column) + " \"" + list->GetColumnTitle(column) + "\" of "
                        + Name(*list) + " lies at " + RectText(seen) + " on the screen, beyond the " + RectText(inner.rect)
                        + " the operator sees]";
            }
        }
        faults += OutOfSight(*child, inner);
    }
    return faults;
}

// The local checks on every window, and every control and column against what the operator
// sees of the window.
inline std::string AllFaults(const platform::Window& window)
{
    const platform::Rect client = OnScreen(window, window.GetClientRect());
    return LocalFaults(window) + OutOfSight(window, SeenArea{SeenClient(window), client, false});
}

} // namespace vekLayoutCheck
