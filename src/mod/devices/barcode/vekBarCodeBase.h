#pragma once
// A one-dimensional barcode: its symbology turns the text into a pattern of bar and space
// elements; the barcode paints the pattern as vertical lines one module wide, adds a
// human-readable line and saves the result as an image or text file.
// Calling order: create (CreateBarcodeByName), SetText, SetDrawRect, SetDeviceContext, then
// optionally SetShowText and SetEnclosingText, Draw, Save.
// A text the symbology cannot encode exactly (a character it has no code for, a wrong length,
// a wrong check digit) is refused: Encode answers false and leaves the pattern empty, so no
// bars are drawn, never bars that would scan as another text.

#include "vekString.h"

#include "plFont.h"
#include "plRect.h"

#include <array>
#include <cstdint>
#include <memory>

class vekBitmapDC;
class vekFileName;

class vekBarCodeBase
{
public:
    // Flags of a pattern element; without BAR the element is a space.
    enum ElementFlag
    {
        BAR = 1,
        WIDE = 2, // as many modules as the wide ratio; otherwise one
        LONG = 4, // a bar reaching down to the long bottom (EAN-13 guard bars)
    };
    static constexpr int MAX_ELEMENTS = 4096;

    virtual ~vekBarCodeBase();
    vekBarCodeBase(const vekBarCodeBase&) = delete;
    vekBarCodeBase& operator=(const vekBarCodeBase&) = delete;

    // The class name, "vekBar" followed by the symbology's short name.
    virtual const char* GetClassName() const = 0;
    // Clears the pattern and fills it with the elements of the text; false (pattern empty)
    // for a text this symbology cannot encode.
    virtual bool Encode(const char* text) = 0;
    // The line under the bars (see the drawer); true when a text was written.
    virtual bool DrawHumanReadable(platform::Rect& bars, platform::Size textSize, int left);
    // A non-empty text makes the enclosed text: text + code text + text; an empty one leaves
    // it as it is.
    virtual void SetEnclosingText(const vekString& text);

    void SetText(const vekString& text) { m_text = text; }
    const vekString& GetText() const { return m_text; }
    // The surface to paint into and save from (not owned).
    void SetDeviceContext(vekBitmapDC* dc) { m_dc = dc; }
    vekBitmapDC* GetDeviceContext() const { return m_dc; }
    // Kept only when its width and height are both above 0.
    void SetDrawRect(const platform::Rect& rect);
    const platform::Rect& GetDrawRect() const { return m_rect; }
    static platform::Size GetRectSize(const platform::Rect& rect);
    void SetShowText(bool show) { m_showText = show; }
    bool GetShowText() const { return m_showText; }
    const vekString& GetEnclosedText() const { return m_enclosedText; }
    // The font of the human-readable line (height in pixels).
    void SetFont(const vekString& face, int weight, int height);
    const platform::Font& GetFont() const { return *m_font; }

    void ClearPattern();
    void CopyPattern(const vekBarCodeBase& other);
    int GetElementCount() const { return m_count; }
    uint8_t GetElement(int index) const { return index >= 0 && index < m_count ? m_pattern[index] : 0; }
    int GetWideRatio() const { return m_wideRatio; }
    // The width of the pattern in modules: elements, wide ones counted as the ratio.
    int GetModuleCount() const;
    // Paints the pattern from x (left at the position after the last module); long bars
    // reach longBottom, the others bottom. False when nothing was painted.
    bool DrawPattern(vekBitmapDC& dc, int& x, int top, int bottom, int longBottom, uint32_t barColour,
                     uint32_t spaceColour, int moduleWidth) const;
    // Draws the enclosed text (or the code text) into the surface and drawing rectangle;
    // false without a surface or when neither bars nor text were drawn.
    bool Draw();
    // "txt" (any case): the enclosed text, else the code text, as bytes; any other suffix the
    // surface's picture (PNG for "png", JPEG for "jpg"/"jpeg", else BMP). False for an empty
    // name or a failed write.
    bool Save(const vekFileName& file) const;

protected:
    vekBarCodeBase(const char* face, int weight, int height);

    // Appends one element; false when the pattern is full (the encoding then fails).
    bool Put(uint8_t element);
    // Ends an encoding: true, or false with an empty pattern.
    bool Finish(bool ok);
    void SetEnclosedText(const vekString& text) { m_enclosedText = text; }

private:
    std::array<uint8_t, MAX_ELEMENTS> m_pattern{};
    int m_count = 0;
    int m_wideRatio = 3;
    std::unique_ptr<platform::Font> m_font;
    platform::Rect m_rect;
    vekString m_text;
    vekBitmapDC* m_dc = nullptr;
    vekString m_enclosedText;
    bool m_showText = true;
};

// The symbology of the short name ("Code39", "Code93", "Code128A", "Code128B", "Code128C",
// "CodeI2of5", "CodeEan13"; case ignored), owned by the caller; null for any other name.
std::unique_ptr<vekBarCodeBase> CreateBarcodeByName(const vekString& name);
