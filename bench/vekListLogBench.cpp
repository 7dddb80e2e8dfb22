// The command log's load on the report list: 1,000,000 log rows appended to a virtual list
// with trimming on (limit 10,000 rows, 2,000 dropped per trim), the message loop pumped every
// 1,000 rows as a running program does. Reports rows per second and the resident memory
// before and after.

#include "vekListCtrl.h"
#include "vekStringArray.h"

#include "plListView.h"
#include "plMessageLoop.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    platform::MessageLoop::Initialise(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    platform::Window dialog;
    dialog.Create(platform::DialogClassName, "Log", platform::StylePopup | platform::StyleVisible,
                  platform::Rect{0, 0, 800, 600}, nullptr);
    vekListCtrl list;
    list.Create(platform::ListView::ListReport | platform::ListView::ListOwnerData | platform::StyleChild
                    | platform::StyleVisible,
                platform::Rect{0, 0, 800, 600}, &dialog, 1);
    vekListHeadingCO headings;
    for (const char* title : {"Kind", "Tag", "Text", "Time"})
        headings.Add(vekListHeading(vekString(title), nullptr, 150));
    list.SetHeadings(headings);
    list.SetVirtualLimits(10000, 2000);
    platform::MessageLoop::PumpPending();

    const long before = ResidentKiB();
    vekStringArray texts;
    texts.Add(vekString("Sent"));
    texts.Add(vekString("00001"));
    texts.Add(vekString("PtMeas(X(12.500),Y(-3.250),Z(40.000),IJK(0.000,0.000,1.000))"));
    texts.Add(vekString("12:00:00.000"));
    char tag[16];
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    for (int i = 0; i < rows; ++i) {
        std::snprintf(tag, sizeof(tag), "%05d", i % 10000);
        *texts[1] = vekString(tag);
        list.AddVirtualRow(texts);
        if (i % 1000 == 999)
            platform::MessageLoop::PumpPending();
    }
    // The view's last update (within a display frame) belongs to the run.
    platform::MessageLoop::PumpFor(20);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const long after = ResidentKiB();
    std::printf("rows: %d in %.3f s (processor %.3f s): %.0f rows/s\n", rows, seconds, cpu, rows / seconds);
    std::printf("rows held at the end: %d (limit 10000, 2000 dropped per trim)\n", list.GetVirtualRowCount());
    std::printf("resident memory: %ld KiB before, %ld KiB after (%+ld KiB)\n", before, after, after - before);
    return 0;
}
