// The command log under a machine link's load: 1,000,000 mixed I++ log entries (40 to 5000
// bytes of text: commands, acknowledgements, events, long scan data) fed as fast as they come
// into the command-log list with trimming at 10,000 rows (2,000 removed per trim), the message
// loop pumped every 1,000 entries as a running program does; then the rows saved as a log and
// as a DME file. Reports entries and rows per second, save times and the resident memory
// after 100,000 entries and at the end (bounded by the rows kept, not by the entries fed).
// "--echo" writes every entry to /dev/null as the offscreen log does to standard output.

#include "vekCommandListCtrl.h"
#include "vekCommandWindowEntry.h"
#include "vekFile.h"
#include "vekListHeadingCO.h"

#include "plListView.h"
#include "plMessageLoop.h"
#include "vekUTestScratchFolder.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

long StatusKiB(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(std::strlen(key)));
    }
    return -1;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A text of the given length in the shape of I++ traffic.
std::string MakeText(int kind, int length, unsigned& seed)
{
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % 100000;
    };
    std::string text;
    switch (kind % 5) {
    case 0: text = "GoTo(X(" + std::to_string(next()) + ".125),Y(" + std::to_string(next()) + ".5),Z(40.000))"; break;
    case 1: text = "&"; break;
    case 2: text = "# GoTo(X(1.000), Y(2.000), Z(3.000), IJK(0,0,1))"; break;
    case 3: text = "PtMeas(X(12.500),Y(-3.250),Z(40.000),IJK(0.000,0.000,1.000))"; break;
    default: text = "X(" + std::to_string(next()) + "), Y(" + std::to_string(next()) + "), Z(1.0)"; break;
    }
    while (static_cast<int>(text.size()) < length)
        text += ", " + std::to_string(next()) + "." + std::to_string(next() % 1000);
    text.resize(static_cast<size_t>(length));
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    platform::MessageLoop::Initialise(argc, argv);
    int entries = 1000000;
    bool echo = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--echo") == 0)
            echo = true;
        else
            entries = std::atoi(argv[i]);
    }
    // A folder of this run's own, private to the user: no other account can have put a file
    // or a link under the names written there.
    const std::string folder = vekUTestScratchFolder::GetProcessFolder().GetPath().GetString();

    platform::Window dialog;
    dialog.Create(platform::DialogClassName, "Log", platform::StylePopup | platform::StyleVisible,
                  platform::Rect{0, 0, 800, 600}, nullptr);
    vekCommandListCtrl list;
    list.Create(platform::ListView::ListReport | platform::ListView::ListOwnerData | platform::StyleChild
                    | platform::StyleVisible,
                platform::Rect{0, 0, 800, 600}, &dialog, 1003);
    vekListHeadingCO headings;
    for (const char* title : {"Kind", "Tag", "Text", "Time"})
        headings.Add(vekListHeading(vekString(title), nullptr, 150));
    list.SetHeadings(headings);
    list.SetLineLimits(10000, 2000);
    std::FILE* sink = echo ? std::fopen("/dev/null", "w") : nullptr;
    list.SetEchoStream(sink);
    platform::MessageLoop::PumpPending();

    // A pool of entries made beforehand: lengths spread over 40 to 5000 bytes, most short.
    // Texts only: every entry fed is made fresh, as a machine interface makes each row, so
    // the rows kept share no text with each other.
    struct Line
    {
        std::string kind;
        std::string tag;
        std::string text;
        int rows;
    };
    std::vector<Line> pool;
    unsigned seed = 7;
    long long poolBytes = 0;
    for (int i = 0; i < 1000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int length = (i % 10 == 9) ? 40 + static_cast<int>((seed >> 8) % 4961) : 40 + static_cast<int>((seed >> 8) % 160);
        const int kind = i % 5;
        char tag[8];
        std::snprintf(tag, sizeof(tag), "%05d", i % 10000);
        poolBytes += length;
        pool.push_back(Line{kind == 1 || kind == 2 ? "Sent" : "Received", kind == 2 ? "E0000" : tag,
                            MakeText(kind, length, seed),
                            (length + vekCommandListCtrl::ROW_TEXT - 1) / vekCommandListCtrl::ROW_TEXT});
    }

    const long before = StatusKiB("VmRSS:");
    long at100k = -1;
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    long long rows = 0;
    for (int i = 0; i < entries; ++i) {
        const Line& line = pool[static_cast<size_t>(i % 1000)];
        vekCommandWindowEntry entry(true);
        entry.Add(vekString(line.kind.c_str()));
        entry.Add(vekString(line.tag.c_str()));
        entry.Add(vekString(line.text.c_str()));
        entry.Add(vekString("12:00:00.000"));
        list.AddEntry(entry);
        rows += line.rows;
        if (i % 1000 == 999)
            platform::MessageLoop::PumpPending();
        if (i == 99999)
            at100k = StatusKiB("VmRSS:");
    }
    platform::MessageLoop::PumpFor(20);
    const double seconds = Seconds(start);
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const long after = StatusKiB("VmRSS:");

    const std::string logName = folder + "/vekCommandLogBench.log";
    const std::string dmeName = folder + "/vekCommandLogBench.dme";
    auto save = [&list](const std::string& name, bool dme, double& took) {
        const auto begin = std::chrono::steady_clock::now();
        vekFile file(name.c_str(), 'w');
        const bool written = dme ? list.SaveAsDME(&file) : list.SaveAsLog(&file);
        file.Close();
        took = Seconds(begin);
        return written;
    };
    double logSeconds = 0;
    double dmeSeconds = 0;
    const bool logWritten = save(logName, false, logSeconds);
    const bool dmeWritten = save(dmeName, true, dmeSeconds);
    std::ifstream logFile(logName, std::ios::binary | std::ios::ate);
    std::ifstream dmeFile(dmeName, std::ios::binary | std::ios::ate);

    std::printf("entries: %d (pool of 1000, %.0f bytes of text on average), echo %s\n", entries,
                static_cast<double>(poolBytes) / 1000.0, echo ? "to /dev/null" : "off");
    std::printf("fed in %.3f s (processor %.3f s): %.0f entries/s, %.0f rows/s (%lld rows made)\n", seconds, cpu,
                entries / seconds, rows / seconds, rows);
    std::printf("rows held at the end: %d (MaxLineCount 10000, LinesToRemove 2000)\n", list.GetVirtualRowCount());
    std::printf("saved: log %s %.3f s (%lld bytes), DME %s %.3f s (%lld bytes)\n", logWritten ? "ok" : "FAILED",
                logSeconds, static_cast<long long>(logFile.tellg()), dmeWritten ? "ok" : "FAILED", dmeSeconds,
                static_cast<long long>(dmeFile.tellg()));
    std::printf("resident memory: %ld KiB before, %ld KiB after 100,000 entries, %ld KiB at the end, peak %ld KiB\n",
                before, at100k, after, StatusKiB("VmHWM:"));
    std::remove(logName.c_str());
    std::remove(dmeName.c_str());
    if (sink != nullptr)
        std::fclose(sink);
    return 0;
}
