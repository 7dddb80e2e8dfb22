#pragma once
// A picture control: one bitmap drawn over a background colour (magenta: the parent's own
// background shows through), placed by the alignment flags (ALIGN_RIGHT, ALIGN_CENTRE
// across, ALIGN_BOTTOM, ALIGN_MIDDLE down; otherwise left and top). Magenta pixels of loaded pictures are
// transparent.

#include "vekString.h"
#include "vekWnd.h"

#include "plImage.h"
#include "plWindow.h"

class vekPicture : public platform::Window, public vekWnd
{
public:
    static constexpr int ALIGN_RIGHT = 1;
    static constexpr int ALIGN_CENTRE = 2;
    static constexpr int ALIGN_MIDDLE = 4;
    static constexpr int ALIGN_BOTTOM = 0x10;
    static constexpr uint32_t PARENT_BACKGROUND = 16711935;

    vekPicture();
    ~vekPicture() override;

    platform::Window* GetWnd() override { return this; }

    // A visible child with the static controls' id (vekLabel::STATIC_ID).
    bool Create(const vekString& text, platform::Window* parent, const platform::Rect& rect);
    bool SetBitmapFromResource(int id);
    bool SetBitmapFromResourceName(const vekString& name);
    // Only when the file exists.
    bool SetBitmapFromFile(const vekString& path);
    void SetBitmap(const platform::Image& bitmap);
    const platform::Image& GetBitmap() const { return m_bitmap; }
    platform::Size GetBitmapSize() const { return platform::Size{m_bitmap.GetWidth(), m_bitmap.GetHeight()}; }
    virtual void SetBackground(uint32_t colour);
    void SetAlignment(int flags);

protected:
    void OnPaint(platform::DeviceContext& dc) override;

private:
    platform::Image m_bitmap;
    uint32_t m_background;
    int m_alignment = 8;

    bool Load(const vekString& path);
};
