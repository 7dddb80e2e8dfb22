// The grid printed on a real printer: a private print scheduler of the test with a queue that
// writes each job's document to a file, read back with poppler (pdfinfo, pdftotext). A grid
// several pages wide (laid out at screen scale) and several pages long: the document has the
// pages the layout counted; pages run across first; every page has the window's text in its
// header, the column headings of its columns, the row headings of its rows and its footer
// "Page n of m"; the fixed corner shows only on pages of the first page column; every cell is
// on exactly one page. Laid out to fit the paper's width, every page holds all columns.
// Without a display the print dialog cannot ask: the job is cancelled and nothing is printed;
// with one (a private X server) the job goes to the printer the dialog shows when its Print
// button is pressed.
// A printer that takes no jobs makes the job fail. Where cupsd cannot start, the test says why
// and passes.

#include "vekGridCtrl.h"
#include "vekGridPrinter.h"
#include "vekUTest.h"
#include "vekUTestPrintServer.h"
#include "vekUTestWaitFor.h"
#include "vekUTestXServer.h"
#include "vekPathUtils.h"

#include "plFileSystem.h"
#include "plMessageLoop.h"
#include "plPrintJob.h"
#include "plPrinters.h"
#include "plProcess.h"
#include "plWindow.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace platform;

namespace {

const char* const kQueue = "Grid_Printer";
const char* const kDialogVariable = "ORVANE_GRID_PRINT_DIALOG";   // set for the child that uses the dialog
const char* const kWindowText = "Head angles";
constexpr int kRows = 121;
constexpr int kColumns = 13;

std::string GridPrintJobCellText(int row, int column)
{
    return "r" + std::to_string(row) + "c" + std::to_string(column);
}

// The cells "rNcM" a page's text holds, as (row, column) pairs.
std::set<std::pair<int, int>> CellsOn(const std::string& text)
{
    std::set<std::pair<int, int>> cells;
    size_t at = 0;
    while ((at = text.find('r', at)) != std::string::npos) {
        const bool starts = at == 0 || std::isspace(static_cast<unsigned char>(text[at - 1]));
        int row = 0;
        int column = 0;
        int used = 0;
        if (starts && std::sscanf(text.c_str() + at, "r%dc%d%n", &row, &column, &used) == 2) {
            const size_t end = at + static_cast<size_t>(used);
            if (end == text.size() || std::isspace(static_cast<unsigned char>(text[end])))
                cells.insert({row, column});
        }
        ++at;
    }
    return cells;
}

// Where a word lies on a page, in points, from pdftotext's word boxes: the page's size and
// the first box of the word (false when the word is not on the page).
struct WordBox
{
    double pageWidth = 0;
    double pageHeight = 0;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

bool FindWord(const std::string& boxes, const std::string& word, WordBox& box)
{
    const size_t page = boxes.find("<page ");
    if (page == std::string::npos
        || std::sscanf(boxes.c_str() + page, "<page width=\"%lf\" height=\"%lf\"", &box.pageWidth, &box.pageHeight) != 2)
        return false;
    for (size_t at = boxes.find("<word ", page); at != std::string::npos; at = boxes.find("<word ", at + 1)) {
        const size_t close = boxes.find('>', at);
        const size_t end = boxes.find("</word>", at);
        if (close == std::string::npos || end == std::string::npos || boxes.substr(close + 1, end - close - 1) != word)
            continue;
        return std::sscanf(boxes.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &box.left, &box.top,
                           &box.right, &box.bottom)
               == 4;
    }
    return false;
}

// The grid every job prints, in a window with the header's text.
void FillGrid(Window& host, vekGridCtrl& grid)
{
    host.Create(DialogClassName, kWindowText, StylePopup | StyleVisible, Rect{40, 40, 640, 440}, nullptr);
    grid.Create(Rect{10, 10, 410, 260}, &host, 1);
    for (int row = 0; row < kRows; ++row) {
        grid.SetRowHeight(row, 24);
        for (int column = 0; column < kColumns; ++column)
            grid.SetItemText(vekCellID(row, column), vekString(GridPrintJobCellText(row, column).c_str()));
    }
    for (int column = 0; column < kColumns; ++column)
        grid.SetColumnWidth(column, 90);
}

// Presses the print dialog's Print button as soon as the dialog runs.
class DialogDriver : public Window
{
public:
    void Start()
    {
        Create("Driver", "", 0, Rect{0, 0, 1, 1});
        SetTimer(1, 100);
    }
    bool HasAccepted() const { return m_accepted; }

protected:
    void OnTimer(int id) override
    {
        PrintJob* job = PrintJob::GetActive();
        if (job == nullptr)
            return;
        KillTimer(id);
        m_accepted = true;
        job->Accept();
    }

private:
    bool m_accepted = false;
};

std::string Range(const std::set<int>& values)
{
    return values.empty() ? std::string("none")
                          : std::to_string(*values.begin()) + ".." + std::to_string(*values.rbegin()) + " ("
                                + std::to_string(values.size()) + ")";
}

} // namespace

class vekGridPrintJobTest : public vekUTest
{
public:
    bool Run() override
    {
        if (std::getenv(kDialogVariable) != nullptr)
            return RunDialogChild();
        MessageLoop::Initialise();
        vekUTestPrintServer server;
        if (!server.IsReady()) {
            AddNote(("No print scheduler: " + server.Why()).c_str());
            return HasPassed();
        }
        std::string probe;
        if (!Assert(1, vekUTestPrintServer::RunTool({"pdftotext", "-v"}, &probe) == 0,
                    "pdftotext is not installed (package poppler-utils)"))
            return HasPassed();
        Assert(2, server.AddQueue(kQueue), "the printer queue could not be made");
        Printers::SetServer(server.Server());

        Window host;
        vekGridCtrl grid(kRows, kColumns, 1, 1);
        FillGrid(host, grid);

        // Nobody can choose a printer offscreen: nothing reaches the queue.
        grid.Print();
        std::string jobs;
        vekUTestPrintServer::RunTool({"lpstat", "-h", server.Server(), "-W", "all", "-o", kQueue}, &jobs);
        Assert(3, jobs.empty() && !FileSystem::Exists(server.Output(kQueue)),
               ("the print dialog that could not ask still printed: " + jobs).c_str());

        CheckJob(server, grid, true, 10);
        CheckJob(server, grid, false, 30);
        CheckDialog(server, grid.GetPrinter().GetPageCount());

        // A printer that takes no jobs: the job fails and says so.
        server.Admin({"cupsreject", kQueue});
        std::remove(server.Output(kQueue).c_str());
        Assert(50, grid.PrintOn(kQueue) == 0, "a printer that takes no jobs reads as having printed");
        Assert(51, grid.PrintOn("No_Such_Printer") == 0, "a printer that does not exist reads as having printed");
        return HasPassed();
    }

private:
    // With a display the standard print dialog chooses the printer: a child of this test on a
    // private X server prints the grid through the dialog, whose Print button it presses as a
    // user would; the dialog shows the default printer, the test's queue.
    void CheckDialog(vekUTestPrintServer& server, int pages)
    {
        const std::string xvfb = vekUTestXServer::FindProgram("Xvfb");
        if (xvfb.empty()) {
            AddNote("The print dialog is not tried: Xvfb is not installed");
            return;
        }
        vekUTestXServer display;
        if (!Assert(40, display.Start(xvfb), "Xvfb did not start on any free display number from :90 to :189"))
            return;
        Assert(41, server.Admin({"lpadmin", "-d", kQueue}) == 0, "the queue could not be made the default printer");
        const std::string output = server.Output(kQueue);
        std::remove(output.c_str());
        setenv("DISPLAY", display.GetDisplay().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("CUPS_SERVER", server.Server().c_str(), 1);
        setenv(kDialogVariable, "1", 1);
        platform::Process child;
        const bool started = child.Start({GetProgramPath().GetString(), "vekGridPrintJobTest"}, "", platform::Process::Mode::Pipes);
        unsetenv(kDialogVariable);
        unsetenv("CUPS_SERVER");
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        unsetenv("DISPLAY");
        std::string said;
        char buffer[4096];
        const bool ended = started && vekUTestWaitFor([&] {
            for (int got = child.Read(buffer, sizeof buffer); got > 0; got = child.Read(buffer, sizeof buffer))
                said.append(buffer, static_cast<size_t>(got));
            return child.GetState() == platform::Process::State::Ended;
        }, 120.0);
        if (started && !ended)
            child.Kill(124);
        if (!Assert(42, ended && child.GetExitCode() == 0,
                    ("printing through the dialog failed (exit " + std::to_string(child.GetExitCode()) + "):\n" + said).c_str()))
            return;
        std::string info;
        const bool arrived = vekUTestWaitFor([&] {
            return vekUTestPrintServer::RunTool({"pdfinfo", output}, &info) == 0 && info.find("Pages:") != std::string::npos;
        });
        const int got = arrived ? std::atoi(info.c_str() + info.find("Pages:") + 6) : 0;
        std::string text;
        vekUTestPrintServer::RunTool({"pdftotext", "-layout", "-f", "1", "-l", "1", output, "-"}, &text);
        const std::string footer = "Page 1 of " + std::to_string(pages);
        Assert(43, got == pages && text.find(footer) != std::string::npos && text.find(kWindowText) != std::string::npos,
               ("the job chosen in the dialog has " + std::to_string(got) + " pages of " + std::to_string(pages)
                + "; its first page reads:\n" + text)
                   .c_str());
    }

    bool RunDialogChild()
    {
        MessageLoop::Initialise();
        Window host;
        vekGridCtrl grid(kRows, kColumns, 1, 1);
        FillGrid(host, grid);
        DialogDriver driver;
        driver.Start();
        grid.Print();
        Assert(1, driver.HasAccepted(), "the print dialog never ran");
        return HasPassed();
    }

    // One job on the queue, laid out at screen scale (pages across) or to the paper's width.
    void CheckJob(vekUTestPrintServer& server, vekGridCtrl& grid, bool screenScale, int check)
    {
        const std::string what = screenScale ? "at screen scale: " : "to the paper's width: ";
        const std::string output = server.Output(kQueue);
        std::remove(output.c_str());
        grid.SetPrintAtScreenScale(screenScale);
        const int printed = grid.PrintOn(kQueue);
        const int count = grid.GetPrinter().GetPageCount();
        const int across = grid.GetPrinter().GetPagesAcross();
        if (!Assert(check, printed > 0 && printed == count,
                    (what + "the job printed " + std::to_string(printed) + " pages, the layout has " + std::to_string(count)
                     + "; scheduler log: " + server.LogTail())
                        .c_str()))
            return;
        Assert(check + 1, screenScale ? across >= 2 && count / across >= 2 : across == 1 && count >= 2,
               (what + std::to_string(count) + " pages, " + std::to_string(across) + " across").c_str());
        std::string info;
        const bool arrived = vekUTestWaitFor([&] {
            return vekUTestPrintServer::RunTool({"pdfinfo", output}, &info) == 0 && info.find("Pages:") != std::string::npos;
        });
        if (!Assert(check + 2, arrived, (what + "no document reached the printer: " + server.LogTail()).c_str()))
            return;
        const int pages = std::atoi(info.c_str() + info.find("Pages:") + 6);
        Assert(check + 3, pages == count,
               (what + "the printer got " + std::to_string(pages) + " pages of " + std::to_string(count)).c_str());

        std::map<std::pair<int, int>, int> seen;   // each non-fixed cell: the pages it is on
        std::vector<std::set<int>> pageRows(static_cast<size_t>(pages) + 1);
        std::vector<std::set<int>> pageColumns(static_cast<size_t>(pages) + 1);
        for (int page = 1; page <= pages; ++page) {
            std::string text;
            vekUTestPrintServer::RunTool(
                {"pdftotext", "-layout", "-f", std::to_string(page), "-l", std::to_string(page), output, "-"}, &text);
            const std::set<std::pair<int, int>> cells = CellsOn(text);
            std::set<int>& rows = pageRows[static_cast<size_t>(page)];
            std::set<int>& columns = pageColumns[static_cast<size_t>(page)];
            for (const auto& [row, column] : cells) {
                if (row > 0 && column > 0) {
                    ++seen[{row, column}];
                    rows.insert(row);
                    columns.insert(column);
                }
            }
            const std::string where = what + "page " + std::to_string(page) + " of " + std::to_string(pages) + " (rows "
                                      + Range(rows) + ", columns " + Range(columns) + ")";
            // The page holds a whole block: each of its rows in each of its columns.
            bool block = !rows.empty() && !columns.empty();
            bool headings = true;
            for (int row : rows) {
                headings = headings && cells.count({row, 0}) == 1;
                for (int column : columns)
                    block = block && cells.count({row, column}) == 1;
            }
            for (int column : columns)
                headings = headings && cells.count({0, column}) == 1;
            Assert(check + 4, block, (where + ": its cells are not a whole block of rows and columns").c_str());
            Assert(check + 5, headings, (where + ": a row or column heading is missing").c_str());
            const bool firstColumns = columns.count(1) == 1;
            Assert(check + 6, cells.count({0, 0}) == (firstColumns ? 1u : 0u),
                   (where + (firstColumns ? ": the fixed corner is missing" : ": the fixed corner is printed")).c_str());
            Assert(check + 7, text.find(kWindowText) != std::string::npos, (where + ": no window text in the header").c_str());
            const std::string footer = "Page " + std::to_string(page) + " of " + std::to_string(pages);
            Assert(check + 8, text.find(footer) != std::string::npos, (where + ": no footer \"" + footer + "\"").c_str());
            // The page fills the paper: the header centred at the top, the footer at the foot.
            std::string boxes;
            vekUTestPrintServer::RunTool(
                {"pdftotext", "-bbox", "-f", std::to_string(page), "-l", std::to_string(page), output, "-"}, &boxes);
            WordBox head;
            WordBox angles;
            WordBox foot;
            const bool placed = FindWord(boxes, "Head", head) && FindWord(boxes, "angles", angles) && FindWord(boxes, "Page", foot);
            const double centre = (head.left + angles.right) / 2;
            Assert(check + 11,
                   placed && std::abs(centre - head.pageWidth / 2) < head.pageWidth / 10 && head.bottom < head.pageHeight / 10
                       && foot.top > foot.pageHeight * 0.9,
                   (where + ": the page does not fill the paper (header centred at x " + std::to_string(centre) + " y "
                    + std::to_string(head.bottom) + ", footer at y " + std::to_string(foot.top) + ", paper "
                    + std::to_string(head.pageWidth) + " x " + std::to_string(head.pageHeight) + ")")
                       .c_str());
            // Pages run across first: the pages of one page row share their rows.
            if (page > 1 && (page - 1) % across != 0)
                Assert(check + 9, rows == pageRows[static_cast<size_t>(page - 1)] && *columns.begin() > *pageColumns[static_cast<size_t>(page - 1)].rbegin(),
                       (where + ": not the next columns of the rows of the page before").c_str());
        }
        int missing = 0;
        int repeated = 0;
        for (int row = 1; row < kRows; ++row) {
            for (int column = 1; column < kColumns; ++column) {
                const auto found = seen.find({row, column});
                missing += found == seen.end() ? 1 : 0;
                repeated += found != seen.end() && found->second > 1 ? 1 : 0;
            }
        }
        Assert(check + 10, missing == 0 && repeated == 0,
               (what + std::to_string(missing) + " cells on no page, " + std::to_string(repeated) + " on several").c_str());
    }
};

VEK_REGISTER_UTEST(vekGridPrintJobTest);
