#pragma once
// Drawing onto a picture or, inside a window's paint notification, onto the window. Pixels
// are not blended: what is drawn can be checked pixel by pixel.

#include "plRect.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Font;
class Image;

class DeviceContext
{
public:
    // Text placement in a rectangle: one horizontal and one vertical choice, or-ed.
    enum TextAlign
    {
        AlignLeft = 0x0,
        AlignCenter = 0x1,
        AlignRight = 0x2,
        AlignTop = 0x0,
        AlignMiddle = 0x4,
        AlignBottom = 0x8,
        WordBreak = 0x10,   // breaks lines between words; otherwise one line
        // "&x" marks the mnemonic x, drawn without the "&" (underlined where the style
        // underlines mnemonics); "&&" is one "&".
        Mnemonic = 0x20,
    };

    // Draws onto the picture for the life of this object; not valid for a null picture.
    explicit DeviceContext(Image& image);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    bool IsValid() const;

    // Outlines: colour and width in pixels (black, 1 at first).
    void SetPen(uint32_t color, int width = 1);
    void SetNoPen();
    // Areas of DrawRect, DrawEllipse and DrawPolygon (none at first).
    void SetBrush(uint32_t color);
    void SetNoBrush();
    // Text colour (black at first) and background (transparent at first; opaque fills the
    // text's cell with the background colour first).
    void SetTextColor(uint32_t color);
    void SetBackColor(uint32_t color);
    void SetBackOpaque(bool opaque);
    // The font of the texts; the height is the pixel height of its characters.
    void SetFont(const std::string& family, int pixelHeight, bool bold = false, bool italic = false);
    void SetFont(const Font& font);
    // The font in use now.
    Font GetFont() const;

    // Keeps pen, brush, text and background settings, font, clip and origin on a stack;
    // RestoreState takes the last kept back (nothing when none was kept).
    void SaveState();
    void RestoreState();
    // Drawing at (x, y) lands at (x - origin.x, y - origin.y) on the target (in the page's
    // units, for a page whose logical size is stretched over its paper).
    void SetOrigin(Point origin);

    void FillRect(const Rect& rect, uint32_t color);
    void SetPixel(int x, int y, uint32_t color);
    // A horizontal line from x1 to x2 (both included) with every other pixel set.
    void DrawDottedLine(int x1, int x2, int y, uint32_t color);
    // Fills with the brush, then draws the pen's outline inside the rectangle.
    void DrawRect(const Rect& rect);
    // A line with the pen, both end points included.
    void DrawLine(int x1, int y1, int x2, int y2);
    void DrawEllipse(const Rect& rect);
    void DrawPolygon(const std::vector<Point>& points);
    // One line of text whose cell starts at the top-left point (x, y).
    void DrawText(int x, int y, const std::string& text);
    // Text placed in a rectangle by the TextAlign flags, cut at its edges.
    void DrawText(const Rect& rect, const std::string& text, int align);
    // The width and height of one line of text in the current font.
    Size GetTextExtent(const std::string& text) const;
    // Draws the picture with its top-left corner at (x, y): a picture with transparency is
    // blended over what is there; with `copy`, its pixels replace what is there.
    void DrawImage(int x, int y, const Image& image, bool copy = false);
    // The whole picture scaled to fill the rectangle; its pixels replace what is there.
    void StretchImage(const Rect& target, const Image& image);

    // Drawing outside the rectangle is left out until ClearClip.
    void SetClip(const Rect& rect);
    void ClearClip();

private:
    friend struct DeviceContextAccess;   // the window layer paints through its own painter
    struct Painter;

    DeviceContext();
    std::unique_ptr<Painter> m_painter;
};

} // namespace platform
