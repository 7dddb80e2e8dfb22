/*
 * Drives one Qt printer and one painter through a print job. ChoosePrinter or SetPrinter must
 * succeed first, which sets m_chosen; Begin then opens the painter on that printer, NewPage hands
 * out a drawing context on it page by page, and End or Abort closes it. m_open guards NewPage, End
 * and Abort, so out of turn they do nothing. A file-wide pointer names the job whose print dialog
 * is running, so that other code can answer it.
 */
#include "plPrintJob.h"

#include "plDeviceContext.h"
#include "plMessageLoop.h"
#include "plPrinters.h"
#include "plQtBridge.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cstdio>

namespace platform {

// Qt's printer at its high resolution: the page is the printable area of the paper, and the
// document goes to the print system when the painter ends.
struct PrintJob::Native
{
    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;
    // Draws through painter, so it is declared after it: members are destroyed in reverse order,
    // the context first and the printer last.
    std::unique_ptr<DeviceContext> dc;
    QPrintDialog* dialog = nullptr;   // while ChoosePrinter shows it
};

namespace {
PrintJob* g_active = nullptr;
} // namespace

PrintJob::PrintJob()
    : m_native(std::make_unique<Native>())
{
}

PrintJob::~PrintJob()
{
    // Drops a job that is still open; after End this does nothing.
    Abort();
}

bool PrintJob::ChoosePrinter()
{
    MessageLoop::Initialise();
    if (MessageLoop::IsOffscreen()) {
        std::fprintf(stderr, "Print: could not ask for a printer without a display; answered Cancel\n");
        std::fflush(stderr);
        return false;
    }
    QPrintDialog dialog(&m_native->printer, nullptr);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    // Kept and put back afterwards, so a dialog opened while another one runs does not lose the
    // outer one.
    PrintJob* const outer = g_active;
    g_active = this;
    // Points at a local object, so it is cleared as soon as exec returns; Accept and Reject do
    // nothing while it is null.
    m_native->dialog = &dialog;
    const int answer = dialog.exec();
    m_native->dialog = nullptr;
    g_active = outer;
    // Cancelling also drops an earlier choice. A confirmed dialog counts only with native output
    // and a named printer.
    m_chosen = answer == QDialog::Accepted && m_native->printer.outputFormat() == QPrinter::NativeFormat
               && !m_native->printer.printerName().isEmpty();
    return m_chosen;
}

PrintJob* PrintJob::GetActive()
{
    return g_active;
}

void PrintJob::Accept()
{
    if (m_native->dialog != nullptr)
        m_native->dialog->accept();
}

void PrintJob::Reject()
{
    if (m_native->dialog != nullptr)
        m_native->dialog->reject();
}

bool PrintJob::SetPrinter(const std::string& queue)
{
    MessageLoop::Initialise();
    const QPrinterInfo info = QPrinterInfo::printerInfo(ToQString(queue));
    // An unknown or empty name drops an earlier choice too.
    if (info.isNull() || queue.empty()) {
        std::fprintf(stderr, "Print: there is no printer %s\n", queue.c_str());
        m_chosen = false;
        return false;
    }
    m_native->printer.setPrinterName(info.printerName());
    m_chosen = m_native->printer.outputFormat() == QPrinter::NativeFormat;
    return m_chosen;
}

std::string PrintJob::GetPrinterName() const
{
    return m_chosen ? FromQString(m_native->printer.printerName()) : std::string();
}

bool PrintJob::Begin(const std::string& title)
{
    if (m_open || !m_chosen) {
        std::fprintf(stderr, "Print: %s\n", m_open ? "a job is open already" : "no printer was chosen");
        return false;
    }
    const std::string name = GetPrinterName();
    PrinterInfo queue;
    // A queue that Find does not list is not refused here; opening the painter decides then.
    if (Printers::Find(name, queue) && !queue.isAccepting) {
        std::fprintf(stderr, "Print: printer %s takes no jobs now\n", name.c_str());
        return false;
    }
    m_native->printer.setDocName(ToQString(title));
    m_native->printer.setCreator(ToQString(title));
    if (!m_native->painter.begin(&m_native->printer)) {
        std::fprintf(stderr, "Print: printer %s could not be opened\n", name.c_str());
        return false;
    }
    // Set only after the painter has begun, so a failed Begin leaves the job closed.
    m_open = true;
    m_pages = 0;
    return true;
}

DeviceContext* PrintJob::NewPage(int width, int height)
{
    if (!m_open)
        return nullptr;
    m_native->dc.reset();
    // Beginning the painter already opened the first page, so a page break is needed from the
    // second one on.
    if (m_pages > 0 && !m_native->printer.newPage())
        return nullptr;
    ++m_pages;
    QPainter& painter = m_native->painter;
    painter.resetTransform();
    painter.setViewport(0, 0, m_native->printer.width(), m_native->printer.height());
    // The window is stretched over the viewport: 1000 units on 4000 pixels give 4 pixels a unit,
    // each axis on its own. A size of 0 or less becomes 1, since the scale divides by it.
    painter.setWindow(0, 0, width > 0 ? width : 1, height > 0 ? height : 1);
    m_native->dc = MakeDeviceContext(painter);
    return m_native->dc.get();
}

bool PrintJob::End()
{
    if (!m_open)
        return false;
    // Cleared before anything can fail, so the job counts as closed whatever the result.
    m_open = false;
    m_native->dc.reset();
    const std::string name = GetPrinterName();
    if (!m_native->painter.end()) {
        std::fprintf(stderr, "Print: the job for printer %s could not be finished\n", name.c_str());
        return false;
    }
    std::string why;
    // The painter can end well although the print system refused the job, so its last answer is
    // asked for too, on the same thread.
    if (Printers::LastRequestFailed(why)) {
        std::fprintf(stderr, "Print: printer %s refused the job (%s)\n", name.c_str(), why.c_str());
        return false;
    }
    return true;
}

void PrintJob::Abort()
{
    if (!m_open)
        return;
    m_open = false;
    m_native->dc.reset();
    // Aborted before the painter ends, because ending the painter is what hands the job over.
    m_native->printer.abort();
    m_native->painter.end();
}

Size PrintJob::GetPaperPixels() const
{
    // The same pixels that NewPage uses as its viewport.
    return Size{m_native->printer.width(), m_native->printer.height()};
}

Size PrintJob::GetPixelsPerInch() const
{
    return Size{m_native->printer.logicalDpiX(), m_native->printer.logicalDpiY()};
}

} // namespace platform
