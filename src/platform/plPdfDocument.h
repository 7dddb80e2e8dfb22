#pragma once
// A document printed to a PDF file through the toolkit's printing: pages of one paper size,
// each drawn through a device context whose logical page (any size in the caller's units) is
// stretched over the whole paper.

#include "plPagedOutput.h"

#include <memory>
#include <string>

namespace platform {

class PdfDocument : public PagedOutput
{
public:
    PdfDocument();
    ~PdfDocument() override;
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Opens the file for the document named title, with pages of the paper size in points
    // (1/72 inch); false when it cannot be written (nothing is open then).
    bool Begin(const std::string& path, const std::string& title, int paperWidth, int paperHeight);
    // Starts the next page (the first one after Begin) and answers its context, valid until
    // the next page or End; null when the document is not open. The logical page is
    // width x height units.
    DeviceContext* NewPage(int width, int height) override;
    // Finishes the file; false when it was not open or could not be finished.
    bool End() override;
    // Closes the file and removes it.
    void Abort() override;
    int GetPageCount() const { return m_pages; }
    // The whole paper (no margins) in the document's pixels; 0 x 0 while not open.
    Size GetPaperPixels() const override;
    Size GetPixelsPerInch() const override;

private:
    struct Printer;
    std::unique_ptr<Printer> m_printer;
    std::string m_path;
    int m_pages = 0;
};

} // namespace platform
