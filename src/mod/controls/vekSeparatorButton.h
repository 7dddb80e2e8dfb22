#pragma once
// The separator of a toolbar: an etched 3-pixel line, vertical or across, that takes no
// mouse input.

#include "vekButton.h"

class vekSeparatorButton : public vekButton
{
public:
    explicit vekSeparatorButton(bool vertical);
    ~vekSeparatorButton() override;

    // Stores the rectangle and makes the button over it; its help id is the id.
    bool Create(platform::Window* parent, const platform::Rect& rect, int id);
    bool IsVertical() const { return m_vertical; }

protected:
    void OnPaint(platform::DeviceContext& dc) override;
    bool OnMouseDown(int button, platform::Point point) override;
    bool OnMouseUp(int button, platform::Point point) override;
    bool OnMouseMove(platform::Point point) override;
    bool OnDoubleClick(int button, platform::Point point) override;

private:
    bool m_vertical;
    platform::Rect m_rect;
};
