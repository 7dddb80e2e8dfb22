/*
 * Looks up processors and serial ports in the text files and folders that Linux keeps under /proc,
 * /sys and /dev. Questions about a processor go to /proc/cpuinfo first and fall back on the
 * processor's folder in /sys. The serial list starts from /sys/class/tty, where ports without a
 * device are dropped, and is then extended by the links under /dev/serial. Nothing is cached, so
 * each call reads the system anew.
 */
#include "plSystemKeys.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool Exists(const std::string& path)
{
    struct stat st{};
    // lstat does not follow a link, so a link counts as existing even when its target is gone.
    return lstat(path.c_str(), &st) == 0;
}

// The first line of a small system file, without its line end.
bool ReadFirstLine(const std::string& path, std::string& line)
{
    FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr)
        return false;
    // A line of more than 255 characters is cut to what fits here.
    char buffer[256];
    const bool read = std::fgets(buffer, sizeof buffer, file) != nullptr;
    std::fclose(file);
    if (!read)
        return false;
    line = buffer;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return true;
}

// "2599.998" as 2600, without the locale's decimal separator.
bool RoundedNumber(const char* text, uint32_t& value)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    if (*text < '0' || *text > '9')
        return false;
    unsigned long long whole = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        whole = whole * 10 + static_cast<unsigned>(*text - '0');
        // Tested after each digit, so the 64-bit sum stays far from overflowing however long the
        // row of digits is.
        if (whole > UINT32_MAX)
            return false;
    }
    // Only the first decimal digit decides: "2599.49" gives 2599, "2599.5" gives 2600. When the
    // text ends at the point, text[1] is the terminator and nothing is added.
    if (*text == '.' && text[1] >= '5' && text[1] <= '9')
        ++whole;
    // Rounding up may step one past the 32-bit range, as with "4294967295.5"; the value then stays
    // at the maximum.
    value = static_cast<uint32_t>(std::min<unsigned long long>(whole, UINT32_MAX));
    return true;
}

// Walks the "name : value" lines of /proc/cpuinfo for the processor: true when it is
// listed; `mhz` is set when its block gives "cpu MHz".
bool ReadCpuInfo(int index, uint32_t* mhz, bool& speedFound)
{
    speedFound = false;
    FILE* file = std::fopen("/proc/cpuinfo", "r");
    if (file == nullptr)
        return false;
    char line[512];
    bool listed = false;
    bool inBlock = false;
    while (std::fgets(line, sizeof line, file) != nullptr) {
        const char* colon = std::strchr(line, ':');
        // Blank lines between the blocks have no colon. A line longer than the buffer arrives in
        // pieces, and the pieces without a colon are passed over as well.
        if (colon == nullptr)
            continue;
        std::string name(line, static_cast<size_t>(colon - line));
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
            name.pop_back();
        if (name == "processor") {
            uint32_t number = 0;
            // Each "processor" line opens or closes the wanted block, so the speed of another
            // processor is never taken. The cast is sound because the callers turn negative
            // indexes away first.
            inBlock = RoundedNumber(colon + 1, number) && number == static_cast<uint32_t>(index);
            listed = listed || inBlock;
        } else if (inBlock && name == "cpu MHz" && mhz != nullptr) {
            speedFound = RoundedNumber(colon + 1, *mhz);
        }
    }
    std::fclose(file);
    return listed;
}

std::string CpuFolder(int index)
{
    return "/sys/devices/system/cpu/cpu" + std::to_string(index);
}

// The number after a name's prefix ("ttyS12" with "ttyS" gives 12); false when the rest is
// not a number.
bool NumberAfter(const std::string& name, const char* prefix, int& number)
{
    const size_t length = std::strlen(prefix);
    if (name.size() <= length || name.compare(0, length, prefix) != 0)
        return false;
    number = 0;
    for (size_t i = length; i < name.size(); ++i) {
        // The limit is tested before the next digit is added, so the number reaches 999999 at most
        // and cannot overflow an int. A name such as "ttySAC0" fails at its first letter.
        if (name[i] < '0' || name[i] > '9' || number > 99999)
            return false;
        number = number * 10 + (name[i] - '0');
    }
    return true;
}

std::vector<std::string> ListNames(const char* folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder)) {
        while (dirent* entry = readdir(dir)) {
            // Leaves out "." and ".." along with hidden names.
            if (entry->d_name[0] != '.')
                names.emplace_back(entry->d_name);
        }
        closedir(dir);
    }
    // readdir promises no order; sorting makes the result repeatable. It compares characters, so
    // "ttyS10" comes before "ttyS2". A folder that cannot be opened gives an empty list.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

bool SystemKeys::HasProcessor(int index)
{
    if (index < 0)
        return false;
    bool speedFound = false;
    return ReadCpuInfo(index, nullptr, speedFound) || Exists(CpuFolder(index));
}

bool SystemKeys::GetProcessorMHz(int index, uint32_t& mhz)
{
    if (index < 0)
        return false;
    bool speedFound = false;
    uint32_t value = 0;
    const bool listed = ReadCpuInfo(index, &value, speedFound);
    // The speed is read into a local value first, so the caller's variable is left alone whenever
    // the answer is false.
    if (speedFound) {
        mhz = value;
        return true;
    }
    if (!listed && !Exists(CpuFolder(index)))
        return false;
    std::string line;
    uint32_t khz = 0;
    if (!ReadFirstLine(CpuFolder(index) + "/cpufreq/cpuinfo_max_freq", line) || !RoundedNumber(line.c_str(), khz))
        return false;
    // The driver's file gives kHz, rounded here to the nearest MHz: 2599600 + 500 = 2600100, which
    // gives 2600.
    mhz = (khz + 500) / 1000;
    return true;
}

std::vector<std::pair<std::string, std::string>> SystemKeys::GetSerialDevices()
{
    std::vector<std::pair<std::string, std::string>> devices;
    for (const std::string& name : ListNames("/sys/class/tty")) {
        const std::string folder = "/sys/class/tty/" + name;
        // Virtual terminals and pseudo-terminals have no device behind them.
        if (!Exists(folder + "/device"))
            continue;
        // A legacy port slot without a UART reads type 0.
        std::string type;
        // A port that has no readable type file is kept; only a type that reads exactly 0 drops
        // it.
        if (ReadFirstLine(folder + "/type", type) && type == "0")
            continue;
        const std::string path = "/dev/" + name;
        if (!Exists(path))
            continue;
        devices.emplace_back(name, path);
        int number = 0;
        if (NumberAfter(name, "ttyS", number)) {
            // The same path is listed a second time under this name, so one port may appear in
            // several pairs.
            devices.emplace_back("\\Device\\Serial" + std::to_string(number), path);
        } else if (NumberAfter(name, "ttyACM", number)) {
            char original[32];
            // The number is padded to three digits: ttyACM7 becomes USBSER007. With the six digits
            // NumberAfter lets through at most, the name still fits the buffer.
            std::snprintf(original, sizeof original, "\\Device\\USBSER%03d", number);
            devices.emplace_back(original, path);
        }
    }
    for (const char* folder : {"/dev/serial/by-id/", "/dev/serial/by-path/"}) {
        for (const std::string& name : ListNames(folder)) {
            const std::string link = folder + name;
            char target[PATH_MAX];
            // realpath follows the link to the device itself; a link whose target is gone is left
            // out.
            if (realpath(link.c_str(), target) != nullptr)
                devices.emplace_back(link, target);
        }
    }
    return devices;
}

} // namespace platform
