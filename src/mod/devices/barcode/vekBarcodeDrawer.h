#pragma once
// One drawing pass of a barcode: the bars centred in the rectangle's width, from 10 units
// below its top to 10 units above its bottom (long bars to the bottom), one unit a module,
// then the human-readable line when the barcode shows text.

#include "vekString.h"

#include "plRect.h"

class vekBarCodeBase;
class vekBitmapDC;

class vekBarcodeDrawer
{
public:
    // Nothing is owned.
    vekBarcodeDrawer(vekBitmapDC* dc, const platform::Rect& rect, vekBarCodeBase* barcode, const vekString& text);

    // True when the bars or the human-readable line were drawn; false without a surface.
    bool Draw();
    // Encodes and paints the bars from bars.left; bars.right becomes the end of the bars.
    bool DrawBars(platform::Rect& bars);
    // Encodes the text and answers the barcode's module count.
    int GetModuleCount();
    bool DrawHumanReadable(platform::Rect& bars, int left, platform::Size textSize);

private:
    vekBitmapDC* m_dc;
    platform::Rect m_rect;
    vekString m_text;
    vekBarCodeBase* m_barcode;
};
