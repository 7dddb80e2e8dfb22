// The grid printed to a real PDF file through the toolkit's printing, read back with poppler's
// pdfinfo and pdftotext: a grid longer than a page gives several pages, each with the column
// headings, its own run of rows (every row on exactly one page, in order) and its footer
// "Page n of m". A grid of headings alone prints one page without a footer.

#include "vekGridCtrl.h"
#include "vekGridPrinter.h"
#include "vekUTest.h"

#include "plMessageLoop.h"
#include "plPagedOutput.h"
#include "plWindow.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The command's standard output and its exit code (-1 when it could not run).
int Capture(const std::string& command, std::string& output)
{
    output.clear();
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string CellLabel(int row, int column)
{
    return "r" + std::to_string(row) + "c" + std::to_string(column);
}

// Whole words of the text only: "r1c1" must not be found inside "r11c1".
bool HasWord(const std::string& text, const std::string& word)
{
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool startOk = at == 0 || std::isspace(static_cast<unsigned char>(text[at - 1]));
        const size_t end = at + word.size();
        const bool endOk = end == text.size() || std::isspace(static_cast<unsigned char>(text[end]));
        if (startOk && endOk)
            return true;
    }
    return false;
}

} // namespace

class vekGridPrintTest : public vekUTest
{
public:
    bool Run() override
    {
        MessageLoop::Initialise();
        std::string probe;
        if (!Assert(1, Capture("pdfinfo -v", probe) != 127 && Capture("pdftotext -v", probe) != 127,
                    "pdfinfo and pdftotext are not installed (package poppler-utils)"))
            return HasPassed();
        Window host;
        host.Create(DialogClassName, "Grid print-out", StylePopup | StyleVisible, Rect{40, 40, 640, 440}, nullptr);
        const int rows = 121;
        const int columns = 4;
        vekGridCtrl grid(rows, columns, 1, 1);
        grid.Create(Rect{10, 10, 410, 260}, &host, 1);
        for (int row = 0; row < rows; ++row) {
            grid.SetRowHeight(row, 20);
            for (int column = 0; column < columns; ++column)
                grid.SetItemText(vekCellID(row, column), vekString(CellLabel(row, column).c_str()));
        }
        for (int column = 0; column < columns; ++column)
            grid.SetColumnWidth(column, 70);

        const std::string path = GetScratchFilePath("vekGridPrintTest.pdf").GetString();
        const int pages = grid.PrintToPdf(path, vekString("Orvane grid"));
        if (!Assert(2, pages > 1, ("printing a grid of 120 rows gave " + std::to_string(pages) + " pages").c_str())) {
            std::remove(path.c_str());
            return HasPassed();
        }
        std::string info;
        Capture("pdfinfo '" + path + "'", info);
        const std::string count = "Pages:";
        const size_t at = info.find(count);
        const int filePages = at == std::string::npos ? -1 : std::atoi(info.c_str() + at + count.size());
        Assert(3, filePages == pages,
               ("the file has " + std::to_string(filePages) + " pages, printing said " + std::to_string(pages)).c_str());

        int nextRow = 1;
        bool headings = true;
        bool footers = true;
        bool ordered = true;
        for (int page = 1; page <= filePages; ++page) {
            std::string text;
            Capture("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + path + "' -", text);
            headings = headings && HasWord(text, CellLabel(0, 1)) && HasWord(text, CellLabel(0, 3))
                && text.find("Grid print-out") != std::string::npos && text.find("Orvane grid") != std::string::npos;
            footers = footers && text.find("Page " + std::to_string(page) + " of " + std::to_string(pages)) != std::string::npos;
            // This page's rows: the next ones in order, each with all its cells.
            const int first = nextRow;
            while (nextRow < rows && HasWord(text, CellLabel(nextRow, 1))) {
                for (int column = 0; column < columns; ++column)
                    ordered = ordered && HasWord(text, CellLabel(nextRow, column));
                ++nextRow;
            }
            ordered = ordered && nextRow > first && (nextRow == rows || !HasWord(text, CellLabel(nextRow + 1, 1)));
        }
        Assert(4, headings, "a page lacks the window's text and the title in its header, or the column headings");
        Assert(5, footers, "a page lacks its footer \"Page n of m\"");
        Assert(6, ordered && nextRow == rows,
               ("the rows are not each on one page in order: the pages end at row " + std::to_string(nextRow)).c_str());
        std::remove(path.c_str());

        // Headings alone: one page with the header and the column headings, and no footer.
        vekGridCtrl headingsOnly(1, columns, 1, 1);
        headingsOnly.Create(Rect{10, 10, 410, 260}, &host, 2);
        for (int column = 0; column < columns; ++column)
            headingsOnly.SetItemText(vekCellID(0, column), vekString(CellLabel(0, column).c_str()));
        const int headingPages = headingsOnly.PrintToPdf(path, vekString("Orvane grid"));
        std::string text;
        Capture("pdftotext -layout '" + path + "' -", text);
        Assert(7, headingPages == 1 && HasWord(text, CellLabel(0, 0)) && HasWord(text, CellLabel(0, columns - 1))
                      && text.find("Grid print-out") != std::string::npos && text.find("Page ") == std::string::npos,
               ("a grid of headings alone printed " + std::to_string(headingPages) + " pages reading:\n" + text).c_str());
        std::remove(path.c_str());
        CheckPageSizes(grid, path);
        return HasPassed();
    }

private:
    // The page's size in the grid's pixels on A4 paper (the PDF's pixels at 1200 per inch): at
    // screen scale the paper measured in screen pixels, three quarters of it; else the grid's
    // whole width plus the margins, as tall as the paper's shape makes it.
    void CheckPageSizes(vekGridCtrl& grid, const std::string& path)
    {
        const int paperWidth = 595 * 1200 / 72;
        const int paperHeight = 842 * 1200 / 72;
        const Size screen = PagedOutput::GetScreenPixelsPerInch();
        for (const bool screenScale : {true, false}) {
            grid.SetPrintAtScreenScale(screenScale);
            grid.PrintToPdf(path, vekString("Orvane grid"));
            std::remove(path.c_str());
            const vekGridPrinter& printer = grid.GetPrinter();
            const int margins = (4 + 4) * printer.GetCharacterSize().width;
            int width = screen.width * paperWidth / 1200 * 3 / 4;
            int height = screen.height * paperHeight / 1200 * 3 / 4;
            if (!screenScale) {
                width = 4 * 70 + margins;
                height = static_cast<int>((static_cast<long long>(width) * paperHeight + paperWidth / 2) / paperWidth);
            }
            Assert(screenScale ? 8 : 9, printer.GetPageWidth() == width && printer.GetPageHeight() == height,
                   (std::string(screenScale ? "at screen scale" : "to the paper's width") + " the page is "
                    + std::to_string(printer.GetPageWidth()) + " x " + std::to_string(printer.GetPageHeight())
                    + ", expected " + std::to_string(width) + " x " + std::to_string(height))
                       .c_str());
        }
    }
};

VEK_REGISTER_UTEST(vekGridPrintTest);
