#pragma once
// A slider with its own edit field above it, whose value display the slider shows its value
// in (the page toolbar builds its sliders this way).

#include "vekSlider.h"

#include "plRect.h"

#include <memory>

class vekEdit;
class vekFont;

class vekEditSlider : public vekSlider
{
public:
    vekEditSlider();
    ~vekEditSlider() override;

    // The slider (marks at the top, no ticks) over sliderRect, then the edit (sunken, scrolling
    // sideways) over editRect, both children of the parent with the id. False when either
    // cannot be made.
    bool Create(platform::Window* parent, int id, const platform::Rect& editRect, const platform::Rect& sliderRect,
                bool enabled);
    // The edit and the slider.
    void Enable(bool enable) override;
    // The edit goes to the point, the slider below it.
    void MoveTo(platform::Point point);
    // The wider of edit and slider; the sum of their heights.
    platform::Size GetSize() const;
    // A font of the dialog font's face at that size for the edit.
    void SetEditFont(int size);
    // The slider shows its value in its own edit.
    void AttachOwnEdit();
    // Takes the place of the parent's slider and edit controls (their rectangles and ids) and
    // uses the edit as the display. False when the parent lacks either.
    bool AttachToDialog(int sliderId, int editId, platform::Window* parent);
    vekEdit* GetEdit() const { return m_edit.get(); }

private:
    std::unique_ptr<vekEdit> m_edit;
    std::unique_ptr<vekFont> m_font;
    platform::Size m_size;
    platform::Window* m_parent = nullptr;
};
