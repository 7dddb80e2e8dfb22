#pragma once
// A document printed on a printer of the print system (CUPS) through the toolkit's printing.
// The printer is chosen by the user in the standard print dialog, or named by the caller. The
// pages are drawn on the printer's printable area at its own resolution; the job goes to the
// printer when the document ends.

#include "plPagedOutput.h"

#include <memory>
#include <string>

namespace platform {

class PrintJob : public PagedOutput
{
public:
    PrintJob();
    ~PrintJob() override;
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // The standard print dialog, modal, for the whole document (no page range, no selection,
    // no printing to a file); true when the user chose a printer and confirmed. Offscreen
    // nobody can choose: the dialog answers as cancelled at once and says so on standard error.
    bool ChoosePrinter();
    // The printer queue of that name, without asking; false (with a line on standard error)
    // when the print system has no such queue.
    bool SetPrinter(const std::string& queue);
    // The print dialog running modally now, or null. While it runs: Accept is its Print
    // button (the printer it shows is chosen), Reject its Cancel button.
    static PrintJob* GetActive();
    void Accept();
    void Reject();
    // The chosen printer's name; empty before one was chosen.
    std::string GetPrinterName() const;

    // Opens the job, named title, on the chosen printer; false (with a line on standard error)
    // when no printer was chosen, the printer takes no jobs or cannot be opened.
    bool Begin(const std::string& title);
    DeviceContext* NewPage(int width, int height) override;
    // Hands the job to the print system: false (with a line on standard error) when the job
    // was not open or the print system refused it.
    bool End() override;
    void Abort() override;
    int GetPageCount() const { return m_pages; }
    Size GetPaperPixels() const override;
    Size GetPixelsPerInch() const override;

private:
    struct Native;
    std::unique_ptr<Native> m_native;
    bool m_chosen = false;
    bool m_open = false;
    int m_pages = 0;
};

} // namespace platform
