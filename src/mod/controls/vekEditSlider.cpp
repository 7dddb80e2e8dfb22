/*
 * Pairs a slider, which is this object's own window, with an edit it owns, and treats them as one
 * control. Create makes both new, while AttachToDialog puts them in the place of two controls
 * already in a dialog. The edit's value displayer is handed to the slider by AttachDisplay, so
 * values the slider writes there arrive in vekEdit::SetValue. m_edit is set only after its window
 * has been created, and the other methods test it before use.
 */
#include "vekEditSlider.h"

#include "vekEdit.h"
#include "vekFont.h"
#include "vekWndUtils.h"

#include "plFont.h"

#include <algorithm>

namespace {

// The edit of an edit slider: sunken, scrolling sideways.
const uint32_t kEditStyle = platform::StyleChild | platform::StyleVisible | platform::StyleBorder | platform::StyleTabStop;

} // namespace

vekEditSlider::vekEditSlider() = default;

vekEditSlider::~vekEditSlider()
{
    // The edit goes first; m_font is released only after this body, so the edit never outlives the
    // font it was given.
    m_edit.reset();
    Destroy();
}

bool vekEditSlider::Create(platform::Window* parent, int id, const platform::Rect& editRect,
                           const platform::Rect& sliderRect, bool enabled)
{
    if (!platform::Slider::Create(platform::StyleChild | platform::StyleVisible | SliderTop | SliderNoTicks, sliderRect,
                                  parent, id))
        return false;
    auto edit = std::make_unique<vekEdit>();
    if (!edit->Create(kEditStyle, editRect, parent, id))
        return false;
    m_edit = std::move(edit);
    m_parent = parent;
    // Must follow the assignment of m_edit, or the edit would be left out of the enabling.
    Enable(enabled);
    return true;
}

void vekEditSlider::Enable(bool enable)
{
    if (m_edit)
        m_edit->platform::Window::Enable(enable);
    // The qualified name is needed: a plain Enable call would come back to this override and never
    // end.
    platform::Window::Enable(enable);
}

void vekEditSlider::MoveTo(platform::Point point)
{
    if (!m_edit)
        return;
    platform::Rect edit = m_edit->GetRect();
    const int editWidth = edit.Width();
    const int editHeight = edit.Height();
    edit = platform::Rect{point.x, point.y, point.x + editWidth, point.y + editHeight};
    m_edit->SetRect(edit);
    platform::Rect slider = GetRect();
    const int width = slider.Width();
    const int height = slider.Height();
    // The slider starts where the edit ends. Moving to (10, 20) with an edit of 60 by 18 and a
    // slider of 80 by 24 gives the edit 10, 20, 70, 38 and the slider 10, 38, 90, 62; GetSize then
    // answers 80 by 42.
    SetRect(platform::Rect{point.x, edit.bottom, point.x + width, edit.bottom + height});
}

platform::Size vekEditSlider::GetSize() const
{
    const platform::Rect slider = GetRect();
    const platform::Rect edit = m_edit ? m_edit->GetRect() : platform::Rect{};
    return platform::Size{std::max(slider.Width(), edit.Width()), slider.Height() + edit.Height()};
}

void vekEditSlider::SetEditFont(int size)
{
    if (!m_edit)
        return;
    platform::FontDescription description;
    BuildLogFont(description, size, false);
    auto font = std::make_unique<vekFont>();
    if (!font->CreateIndirect(description))
        return;
    // The edit keeps the font as long as this slider lives; a new font replaces it only after
    // the edit has taken it.
    m_edit->SetFont(font->GetFont());
    m_font = std::move(font);
}

void vekEditSlider::AttachOwnEdit()
{
    if (m_edit)
        AttachDisplay(&m_edit->GetValueDisplayer(), nullptr, nullptr, true);
}

bool vekEditSlider::AttachToDialog(int sliderId, int editId, platform::Window* parent)
{
    if (parent == nullptr || IsCreated())
        return false;
    platform::Window* oldSlider = parent->FindChild(sliderId);
    platform::Window* oldEdit = parent->FindChild(editId);
    // Equal pointers mean both ids lead to the same control, which cannot serve as slider and edit
    // at once. These refusals come before the first Destroy, so they leave the dialog as it was.
    if (oldSlider == nullptr || oldEdit == nullptr || oldSlider == oldEdit)
        return false;
    // Rectangles, styles and the edit's text are copied now because the old windows are destroyed
    // before the new ones are created under the same ids.
    const platform::Rect sliderRect = oldSlider->GetRect();
    const uint32_t sliderStyle = oldSlider->GetStyle();
    const platform::Rect editRect = oldEdit->GetRect();
    const uint32_t editStyle = oldEdit->GetStyle();
    const std::string editText = oldEdit->GetText();
    oldSlider->Destroy();
    oldEdit->Destroy();
    if (!platform::Slider::Create(sliderStyle, sliderRect, parent, sliderId))
        return false;
    auto edit = std::make_unique<vekEdit>();
    if (!edit->Create(editStyle, editRect, parent, editId, editText))
        return false;
    m_edit = std::move(edit);
    m_parent = parent;
    AttachDisplay(&m_edit->GetValueDisplayer(), nullptr, nullptr, true);
    return true;
}
