#pragma once
// Pages drawn one after another onto paper: a printer's job or a PDF file. Each page is drawn
// through a device context whose logical page (any size in the caller's units) is stretched
// over the paper's printable area, so one page painter serves every kind of output.

#include "plRect.h"

namespace platform {

class DeviceContext;

class PagedOutput
{
public:
    virtual ~PagedOutput();

    // The printable area in the device's pixels, and the device's pixels per inch.
    virtual Size GetPaperPixels() const = 0;
    virtual Size GetPixelsPerInch() const = 0;
    // Starts the next page (the first one after the document began) and answers its context,
    // valid until the next page or the end; null when the document is not open or the device
    // refused the page. The logical page is width x height units.
    virtual DeviceContext* NewPage(int width, int height) = 0;
    // Finishes the document: true when it was handed on whole.
    virtual bool End() = 0;
    // Throws the document away: nothing of it is printed or kept.
    virtual void Abort() = 0;

    // The screen's logical pixels per inch (96 each way without a screen).
    static Size GetScreenPixelsPerInch();
};

} // namespace platform
