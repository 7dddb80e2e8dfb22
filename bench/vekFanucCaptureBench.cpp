// Captures 10,000 probing points through the Fanuc16i link as a probing cycle would hand them over:
// per point the simulated control gets its twelve macro values and the strobe bit, the link polls
// (rising edge: the point is read from the control and its G800/G801 lines appended to the capture
// file, five log rows made), the bit is cleared and the link polls again. Beside it, the same
// 20,000 lines formatted and appended with the C library alone, one open and flush per point as
// the link does. Reports points per second of both, best of three runs each, and the ratio.
//   vekFanucCaptureBench

#include "OrvaneFrameIF.h"
#include "OrvaneLogIF.h"
#include "plFanucControl.h"
#include "vekCommandWindowEntry.h"
#include "vekConfig.h"
#include "vekFanucInterface.h"
#include "vekFileUtils.h"
#include "vekUTestScratchFolder.h"
#include "vekUnits.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int kPoints = 10000;

class Frame : public OrvaneFrameIF
{
public:
    void SetTimer(int, int) override {}
    void KillTimer(int) override {}
    void ShowReport(const vekString&, const char*) override {}
    vekString AskOpenFile(const char*, const char*, const char*, const char*, bool) override { return vekString(); }
};

// The command log keeps its rows; here they are counted.
class Log : public OrvaneLogIF
{
public:
    long rows = 0;
    void AddEntry(const vekCommandWindowEntry&) override { ++rows; }
    void Clear() override {}
};

void SetValue(int16_t number, double value)
{
    platform::FanucControl::Get().SetMacro(number, static_cast<int32_t>(std::llround(value * 10000.0)), 4);
}

// The values of point n: a ring of points on a bore, probed from the inside.
void PointValues(int n, double values[12])
{
    const double angle = n * 0.001;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double values0[12] = {40 * c, 40 * s, -5, 2, 50.003 * c, 50.003 * s, -5, 50 * c, 50 * s, -5, 0, 0};
    std::copy(values0, values0 + 12, values);
}

void SetPoint(int n)
{
    double v[12];
    PointValues(n, v);
    SetValue(850, n);
    SetValue(851, v[0]);
    SetValue(852, v[1]);
    SetValue(853, v[2]);
    SetValue(854, v[3]);
    SetValue(855, v[4]);
    SetValue(856, v[5]);
    SetValue(857, v[6]);
    SetValue(890, v[7]);
    SetValue(891, v[8]);
    SetValue(892, v[9]);
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long CountLines(const std::string& path)
{
    std::ifstream file(path);
    return static_cast<long>(std::count(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>(), '\n'));
}

// One sequence through the link; seconds, or -1 when the capture is not complete.
double ThroughTheLink(const std::string& folder)
{
    platform::FanucControl& control = platform::FanucControl::Get();
    control.Reset();
    control.SetPmcBit('F', 1, 3, true);
    Frame frame;
    Log log;
    vekFanucInterface machine("Fanuc16i", 1);
    machine.Initialise(&frame, &log, false, nullptr);
    const auto start = std::chrono::steady_clock::now();
    for (int n = 1; n <= kPoints; ++n)
    {
        SetPoint(n);
        control.SetPmcBit('R', vekFanucInterface::STROBE_ADDRESS, vekFanucInterface::STROBE_BIT, true);
        machine.OnTimer(1);
        control.SetPmcBit('R', vekFanucInterface::STROBE_ADDRESS, vekFanucInterface::STROBE_BIT, false);
        machine.OnTimer(1);
    }
    const double took = Seconds(start);
    const std::string capture = machine.GetCaptureFile().GetString();
    const long lines = CountLines(capture);
    std::remove(capture.c_str());
    return lines == 2L * kPoints ? took : -1.0;
}

// The same lines with the C library alone.
double Plain(const std::string& folder)
{
    const std::string path = folder + "/plain.msr";
    const auto start = std::chrono::steady_clock::now();
    for (int n = 1; n <= kPoints; ++n)
    {
        double v[12];
        PointValues(n, v);
        FILE* file = std::fopen(path.c_str(), n == 1 ? "w" : "a");
        if (file == nullptr)
            return -1.0;
        const double dx = v[0] - v[7], dy = v[1] - v[8], dz = v[2] - v[9];
        const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
        const double i = dx / length, j = dy / length, k = dz / length;
        std::fprintf(file, "G800 N%d X%.*f Y%.*f Z%.*f I%.*f J%.*f K%.*f O%.*f  U%.*f  L%.*f W%.*f\r\n", n, 3, v[7], 3,
                     v[8], 3, v[9], 6, i, 6, j, 6, k, 3, 0.0, 3, 2.0, 3, -2.0, 3, 1.0);
        std::fflush(file);
        std::fprintf(file, "G801 N%d X%.*f Y%.*f Z%.*f R%.*f\r\n", n, 3, v[4] + i * v[3], 3, v[5] + j * v[3], 3,
                     v[6] + k * v[3], 3, v[3]);
        std::fflush(file);
        std::fclose(file);
    }
    const double took = Seconds(start);
    const long lines = CountLines(path);
    std::remove(path.c_str());
    return lines == 2L * kPoints ? took : -1.0;
}

} // namespace

int main()
{
    // Inside this run's own folder, private to the user.
    const std::string folder = (vekUTestScratchFolder::GetProcessFolder() / "orvane-fanuc-bench").GetString();
    MakeDirPath(folder.c_str(), 8);
    const std::string config = folder + "/bench.cfg";
    {
        std::ofstream file(config, std::ios::trunc);
        file << "[Fanuc16i]\r\nPollTime=100\r\n[Capture]\r\nLocalPath=" << folder << "\r\n";
    }
    vekConfig::SetDefaultFile(config.c_str());
    vekUnits::SetLengthDecimals(3);
    vekUnits::SetEditDecimals(6);

    double link = 1e9;
    double plain = 1e9;
    for (int round = 0; round < 3; ++round)
    {
        const double l = ThroughTheLink(folder);
        const double p = Plain(folder);
        if (l < 0 || p < 0)
        {
            std::fprintf(stderr, "a capture was incomplete (link %.3f s, plain %.3f s)\n", l, p);
            DeleteDirectoryTree(folder.c_str());
            return 1;
        }
        link = std::min(link, l);
        plain = std::min(plain, p);
    }
    std::printf("%d probing points captured and written, best of 3:\n", kPoints);
    std::printf("  through the Fanuc16i link and the simulated control: %.3f s, %.0f points/s (%.1f us a point)\n",
                link, kPoints / link, link / kPoints * 1e6);
    std::printf("  the same lines with the C library alone:             %.3f s, %.0f points/s (%.1f us a point)\n",
                plain, kPoints / plain, plain / kPoints * 1e6);
    std::printf("  link / plain time: %.2fx\n", link / plain);
    DeleteDirectoryTree(folder.c_str());
    return 0;
}
