/*
 * Finds label printer queues and prints a one-page label made of a picture, with or without text
 * below it. Both public print methods end in Print, which composes the whole page in memory at 300
 * dots per inch and sends it as the last step. A failure before that step therefore sends nothing
 * to the queue.
 */
#include "vekPrinter.h"

#include "vekDIB.h"

#include "plDesktop.h"
#include "plDeviceContext.h"
#include "plImage.h"
#include "plPrinters.h"

#include <string>
#include <vector>

namespace
{
constexpr const char* DOCUMENT_NAME = "DYMO LabelWriter";
constexpr const char* FONT_FACE = "Tahoma";
constexpr double UPPER_PART = 1.5;   // the picture takes the page height / 1.5
} // namespace

vekPrinter::vekPrinter() = default;

vekPrinter::~vekPrinter() = default;

bool vekPrinter::IsLabelPrinterName(const vekString& name)
{
    // Works on a copy with underscores turned into blanks. The label name may stand anywhere in
    // the queue name, but upper and lower case must match.
    std::string spaced(name.GetString());
    for (char& c : spaced)
        if (c == '_')
            c = ' ';
    return spaced.find(LABEL_WRITER) != std::string::npos;
}

bool vekPrinter::FindLabelPrinters()
{
    std::vector<platform::PrinterInfo> printers;
    if (!platform::Printers::List(printers))
        return false;
    bool online = false;
    for (const platform::PrinterInfo& printer : printers) {
        if (!IsLabelPrinterName(printer.name.c_str()))
            continue;
        m_printerNames.Add(printer.name.c_str());
        // One online queue is enough for true; the loop goes on so that the remaining names are
        // listed too.
        online = online || !printer.isOffline;
    }
    return online;
}

bool vekPrinter::SetPrinter(const vekString& printerName)
{
    platform::PrinterInfo printer;
    if (!platform::Printers::Find(printerName.GetString(), printer))
        return false;
    m_portName = printer.port.c_str();
    return true;
}

bool vekPrinter::PrintBitmap(const vekString& printerName, const vekString& bitmapFile)
{
    return Print(printerName, bitmapFile, nullptr);
}

bool vekPrinter::PrintBitmapWithText(const vekString& printerName, const vekString& bitmapFile, const vekString& text)
{
    return Print(printerName, bitmapFile, &text);
}

// A null text gives the picture the full page height. An empty text is not null and still leaves
// the lower part of the page free.
bool vekPrinter::Print(const vekString& printerName, const vekString& bitmapFile, const vekString* text)
{
    if (!SetPrinter(printerName))
        return false;
    int width = 0;
    int height = 0;
    if (!platform::Printers::GetPageSize(printerName.GetString(), DOTS_PER_INCH, width, height))
        return false;
    m_pageWidth = width;
    m_pageHeight = height;
    vekDIB picture;
    if (!picture.LoadFileMasked(bitmapFile, platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonFace)))
        return false;   // the job is given up before anything is sent
    // With a page 1200 pixels high the picture gets 1200 / 1.5 = 800 rows. The text area below
    // starts at the same value, so the two meet without overlap.
    const int pictureHeight = text != nullptr ? static_cast<int>(height / UPPER_PART) : height;
    if (!picture.Resize(width, pictureHeight, false))
        return false;
    const vekBitmap bitmap = picture.Detach();
    if (!bitmap)
        return false;
    // Paper has no transparency: a picture without its own keeps every pixel as it is.
    std::vector<uint32_t> pixels(static_cast<size_t>(bitmap->GetWidth()) * static_cast<size_t>(bitmap->GetHeight()));
    bitmap->GetPixels(pixels.data());
    const platform::Image opaque = platform::Image::FromPixels(bitmap->GetWidth(), bitmap->GetHeight(), pixels.data(), false);
    platform::Image page(width, height);
    {
        // The inner block ends the device context before the page is handed to the printer.
        platform::DeviceContext dc(page);
        dc.DrawImage(0, 0, opaque, true);
        if (text != nullptr) {
            // Converts points to pixels, 72 points being an inch: 12 * 300 / 72 = 50.
            dc.SetFont(FONT_FACE, TEXT_POINTS * DOTS_PER_INCH / 72);
            platform::Rect area;
            area.left = 0;
            area.top = static_cast<int>(height / UPPER_PART);
            area.right = width;
            area.bottom = height;
            dc.DrawText(area, text->GetString(), platform::DeviceContext::AlignCenter | platform::DeviceContext::WordBreak);
        }
    }
    return platform::Printers::PrintPage(printerName.GetString(), DOCUMENT_NAME, page, DOTS_PER_INCH);
}
