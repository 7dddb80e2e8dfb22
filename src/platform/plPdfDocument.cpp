/*
 * Writes a PDF through one painter that stays active from Begin to End. NewPage replaces the
 * device context and maps the caller's units onto the full sheet. An open document is exactly a
 * non-null m_printer, which the other methods test first.
 */
#include "plPdfDocument.h"

#include "plDeviceContext.h"
#include "plQtBridge.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>

namespace platform {

namespace {
// Dots per inch of the pages' device, as a high-resolution printer has them.
constexpr int kResolution = 1200;
} // namespace

// Qt's PDF writer at a printer's high resolution (Qt's print module, with the print system's
// libraries it needs, is not loaded by a program that only writes PDF files).
struct PdfDocument::Printer
{
    // The member order matters: destruction runs backwards, so the context goes before the painter
    // it draws with, and the painter before its device.
    explicit Printer(const QString& path) : printer(path) {}
    QPdfWriter printer;
    QPainter painter;
    std::unique_ptr<DeviceContext> dc;
};

PdfDocument::PdfDocument() = default;

PdfDocument::~PdfDocument()
{
    End();
}

bool PdfDocument::Begin(const std::string& path, const std::string& title, int paperWidth, int paperHeight)
{
    // A document still open is finished and kept, not thrown away.
    End();
    auto printer = std::make_unique<Printer>(ToQString(path));
    printer->printer.setResolution(kResolution);
    printer->printer.setTitle(ToQString(title));
    printer->printer.setPageLayout(QPageLayout(QPageSize(QSizeF(paperWidth, paperHeight), QPageSize::Point),
                                               QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    if (!printer->painter.begin(&printer->printer))
        return false;
    // Stored only once painting has begun, so a failed Begin leaves no document open.
    m_printer = std::move(printer);
    m_path = path;
    m_pages = 0;
    return true;
}

DeviceContext* PdfDocument::NewPage(int width, int height)
{
    if (!m_printer)
        return nullptr;
    m_printer->dc.reset();
    // Beginning to paint already opened the first page; only later ones are requested.
    if (m_pages > 0 && !m_printer->printer.newPage())
        return nullptr;
    ++m_pages;
    QPainter& painter = m_printer->painter;
    painter.resetTransform();
    painter.setViewport(m_printer->printer.pageLayout().fullRectPixels(m_printer->printer.resolution()));
    // The window is stretched over the viewport: 612 x 792 points are 10200 x 13200 pixels, so a
    // page of 850 x 1100 units is scaled by 12. Sizes below 1 become 1 to keep the scale finite.
    painter.setWindow(0, 0, width > 0 ? width : 1, height > 0 ? height : 1);
    m_printer->dc = MakeDeviceContext(painter);
    return m_printer->dc.get();
}

bool PdfDocument::End()
{
    if (!m_printer)
        return false;
    m_printer->dc.reset();
    const bool ended = m_printer->painter.end();
    m_printer.reset();
    return ended;
}

void PdfDocument::Abort()
{
    if (!m_printer)
        return;
    // Ending closes the file before it is removed. After a successful End, Abort returns early and
    // the finished file stays.
    End();
    std::remove(m_path.c_str());
}

Size PdfDocument::GetPaperPixels() const
{
    if (!m_printer)
        return Size{};
    const QRect paper = m_printer->printer.pageLayout().fullRectPixels(m_printer->printer.resolution());
    return Size{paper.width(), paper.height()};
}

Size PdfDocument::GetPixelsPerInch() const
{
    return Size{kResolution, kResolution};
}

} // namespace platform
