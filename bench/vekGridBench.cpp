// A grid of 100,000 rows x 20 columns beside Qt's table view over a standard item model of the
// same content, in the same run: filling it, scrolling through it page by page (each page
// painted), and repainting one visible page. Reports times, the grid's time as a ratio of the
// table's, and the heap bytes each keeps per cell. Then sorting 100,000 rows by a text column
// and by a number column, the grid beside QSortFilterProxyModel over a standard item model of
// the same rows. Runs offscreen unless a platform is set.

#include "vekCompareFunctions.h"
#include "vekGridCtrl.h"

#include "plMessageLoop.h"
#include "plWindow.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTableView>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int ROWS = 100000;
constexpr int COLUMNS = 20;
constexpr int PAGES = 300;
constexpr int REPAINTS = 200;

// Both in milliseconds. Measure fills the fields by position, so their order must stay wall time
// first, then processor time.
struct Timing
{
    double wallMs = 0;
    double cpuMs = 0;
};

Timing Measure(const std::function<void()>& step)
{
    const auto start = std::chrono::steady_clock::now();
    // clock() counts processor time of the whole process, so work on several threads can make it
    // exceed the wall time, and waiting makes it fall below.
    const std::clock_t cpuStart = std::clock();
    step();
    const double cpu = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return Timing{wall, cpu};
}

// Bytes currently allocated, by glibc's own count. The difference of two readings is what a step
// left allocated; memory it took and gave back cancels out.
size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

// CellText(1, 1) is "R1C1". The grid passes its own indices, which start at 1 behind the heading
// row and column; the table passes row + 1 and column + 1, so both hold the same texts.
std::string CellText(int row, int column)
{
    return "R" + std::to_string(row) + "C" + std::to_string(column);
}

// The ratio compares wall times, grid over table: 50 ms against 200 ms prints 0.25, and below 1
// the grid was faster. A table time of 0 prints 0.00 instead of dividing by it.
void Report(const char* what, const Timing& grid, const Timing& table)
{
    std::printf("%-34s grid %9.1f ms (cpu %9.1f)   table %9.1f ms (cpu %9.1f)   ratio %.2f\n", what, grid.wallMs,
                grid.cpuMs, table.wallMs, table.cpuMs, table.wallMs > 0 ? grid.wallMs / table.wallMs : 0.0);
}

} // namespace

int main()
{
    // Has to precede Initialise, since Qt reads the variable when its application object is
    // created. A platform or display already chosen in the environment is left alone.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr
        && std::getenv("WAYLAND_DISPLAY") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::MessageLoop::Initialise();
    platform::Window host;
    host.Create(platform::DialogClassName, "grid bench", platform::StylePopup | platform::StyleVisible,
                platform::Rect{0, 0, 820, 620});

    // Filling: the cells made and their texts set.
    const size_t heapBeforeGrid = HeapInUse();
    std::unique_ptr<vekGridCtrl> grid;
    const Timing gridFill = Measure([&] {
        // One row and one column more than the data, for the headings. Construction is inside the
        // timing, as it is for the table's model.
        grid = std::make_unique<vekGridCtrl>(ROWS + 1, COLUMNS + 1, 1, 1);
        for (int row = 1; row <= ROWS; ++row) {
            for (int column = 1; column <= COLUMNS; ++column)
                grid->SetItemText(vekCellID(row, column), vekString(CellText(row, column).c_str()));
        }
    });
    // Read before Create, so the figure covers the cells and their texts but not the grid's
    // window. The table's bytes are likewise read before its view exists.
    const size_t gridBytes = HeapInUse() - heapBeforeGrid;

    // The grid is still alive here, but it is in this reading as well as the later one, so it
    // drops out of the table's figure.
    const size_t heapBeforeTable = HeapInUse();
    std::unique_ptr<QStandardItemModel> model;
    const Timing tableFill = Measure([&] {
        model = std::make_unique<QStandardItemModel>(ROWS, COLUMNS);
        for (int row = 0; row < ROWS; ++row) {
            // setItem hands the item to the model, which deletes it; nothing here has to free it.
            for (int column = 0; column < COLUMNS; ++column)
                model->setItem(row, column, new QStandardItem(QString::fromStdString(CellText(row + 1, column + 1))));
        }
    });
    const size_t tableBytes = HeapInUse() - heapBeforeTable;

    grid->Create(platform::Rect{0, 0, 800, 600}, &host, 1);
    QTableView table;
    table.setModel(model.get());
    table.resize(800, 600);
    // A fixed height for all rows, taken from the grid together with the column width, so both
    // views show about the same number of cells and paint comparable pages.
    table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table.verticalHeader()->setDefaultSectionSize(grid->GetRowHeight(1));
    table.horizontalHeader()->setDefaultSectionSize(grid->GetColumnWidth(1));
    table.show();
    // Handles the events left from creating and showing the windows, so that work does not fall
    // into the first scroll measurement.
    platform::MessageLoop::PumpPending();

    // Page by page from the top, each page painted at once.
    const Timing gridScroll = Measure([&] {
        // The heading row stays in view while the data scrolls, so a page is the view height
        // without it.
        const int page = grid->GetViewRect().Height() - grid->GetRowHeight(0);
        for (int i = 1; i <= PAGES; ++i) {
            grid->SetScrollPos(platform::ScrollView::Vertical, i * page);
            grid->UpdateView();
        }
    });
    const Timing tableScroll = Measure([&] {
        QScrollBar* bar = table.verticalScrollBar();
        for (int i = 1; i <= PAGES; ++i) {
            // Moves on from the bar's current value by Qt's own page step, whereas the grid is
            // given a position computed from its page height.
            bar->setValue(bar->value() + bar->pageStep());
            // repaint() paints before it returns; update() would only queue a request, and several
            // pages could merge into one painting.
            table.viewport()->repaint();
        }
    });

    // One visible page painted again and again.
    const Timing gridRepaint = Measure([&] {
        for (int i = 0; i < REPAINTS; ++i)
            grid->UpdateView();
    });
    const Timing tableRepaint = Measure([&] {
        for (int i = 0; i < REPAINTS; ++i)
            table.viewport()->repaint();
    });

    std::printf("Grid of %d rows x %d columns beside QTableView over QStandardItemModel\n", ROWS, COLUMNS);
    Report("fill", gridFill, tableFill);
    char what[64];
    std::snprintf(what, sizeof what, "scroll %d pages", PAGES);
    Report(what, gridScroll, tableScroll);
    std::snprintf(what, sizeof what, "repaint one page x %d", REPAINTS);
    Report(what, gridRepaint, tableRepaint);
    // Data cells only, 2,000,000 on both sides; the grid's headings add to its bytes but not to
    // this divisor.
    const double cells = static_cast<double>(ROWS) * COLUMNS;
    std::printf("%-34s grid %9.1f B          table %9.1f B            ratio %.2f\n", "heap per cell",
                static_cast<double>(gridBytes) / cells, static_cast<double>(tableBytes) / cells,
                tableBytes ? static_cast<double>(gridBytes) / static_cast<double>(tableBytes) : 0.0);

    // Sorting: one text and one number column of shuffled rows, the same in both.
    grid.reset();
    // A fixed seed makes the same words and numbers in every run.
    std::mt19937 random(12345);
    std::vector<std::string> words(ROWS);
    std::vector<double> numbers(ROWS);
    for (int row = 0; row < ROWS; ++row) {
        words[static_cast<size_t>(row)] = "Item" + std::to_string(random() % 1000000);
        // Whole hundredths from 0.00 to 99999.99, for example 1234567 becomes 12345.67, so the
        // "%.2f" text given to the grid loses no digits.
        numbers[static_cast<size_t>(row)] = static_cast<double>(random() % 10000000) / 100.0;
    }
    auto sortGrid = std::make_unique<vekGridCtrl>(ROWS + 1, 3, 1, 1);
    // Added in the order of the column indices, heading column included, so DoubleCmp belongs to
    // column 2, the one later sorted as numbers.
    sortGrid->GetColumns().Add(vekGridColumn(vekString("heading"), nullptr));
    sortGrid->GetColumns().Add(vekGridColumn(vekString("text"), nullptr));
    sortGrid->GetColumns().Add(vekGridColumn(vekString("number"), &DoubleCmp));
    QStandardItemModel sortModel(ROWS, 2);
    for (int row = 0; row < ROWS; ++row) {
        char number[32];
        std::snprintf(number, sizeof number, "%.2f", numbers[static_cast<size_t>(row)]);
        sortGrid->SetItemText(vekCellID(row + 1, 1), vekString(words[static_cast<size_t>(row)].c_str()));
        sortGrid->SetItemText(vekCellID(row + 1, 2), vekString(number));
        sortModel.setItem(row, 0, new QStandardItem(QString::fromStdString(words[static_cast<size_t>(row)])));
        // The pointer owns the item while its data is set; release() then passes it to the model,
        // so it is deleted once.
        auto item = std::make_unique<QStandardItem>(QString::fromLatin1(number));
        // The number itself is stored beside the shown text, so that the proxy can compare
        // doubles; by the text, "10.00" would come before "9.00".
        item->setData(numbers[static_cast<size_t>(row)], Qt::UserRole);
        sortModel.setItem(row, 1, item.release());
    }
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&sortModel);
    proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
    const Timing gridText = Measure([&] { sortGrid->SortTextItems(1, true); });
    const Timing proxyText = Measure([&] { proxy.sort(0, Qt::AscendingOrder); });
    // Changed between the two measurements, so whatever the proxy does on a new sort role is
    // counted in neither. The text sort before it used the displayed strings.
    proxy.setSortRole(Qt::UserRole);
    const Timing gridNumber = Measure([&] { sortGrid->SortTextItems(2, true); });
    const Timing proxyNumber = Measure([&] { proxy.sort(1, Qt::AscendingOrder); });
    std::printf("Sorting %d rows, the grid beside QSortFilterProxyModel over QStandardItemModel\n", ROWS);
    Report("sort by a text column", gridText, proxyText);
    Report("sort by a number column", gridNumber, proxyNumber);
    return 0;
}
