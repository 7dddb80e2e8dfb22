#pragma once
// Layout checks of a created window's child controls, as a person looking at it would make
// them: no two visible controls lie on each other (a group box may hold the controls inside
// it, below its caption and clear of its frame), a label's text is not wider than the label, no control lies outside its window (unless
// the window scrolls it) and every button paints something. Each function answers a description of every fault found,
// empty when none.

#include "plButton.h"
#include "plDesktop.h"
#include "plFont.h"
#include "plImage.h"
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

// Every check above on the window and each visible window below it.
inline std::string AllFaults(const platform::Window& window)
{
    std::string faults = Overlaps(window) + CrossedFrames(window) + CutTexts(window) + CutCaptions(window) + Outside(window)
        + UnpaintedButtons(window);
    for (const platform::Window* child : VisibleChildren(window))
        faults += AllFaults(*child);
    return faults;
}

} // namespace vekLayoutCheck
