/*
 * Finds HID devices through sysfs and exchanges reports with them through their device files.
 * FindDevices gives paths, Open turns one into a channel that owns its descriptor, and Transfer
 * writes a report and, when asked, polls for and reads one answer. Callers get the bus from
 * Current, which reads one atomic pointer shared by the process and falls back to the built-in bus
 * while it is null.
 */
#include "plHidBus.h"

#include "plClock.h"
#include "plHidChannel.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace platform {

namespace {

// How long a device may take to answer one report.
constexpr int REPLY_MILLISECONDS = 100;

class HidrawChannel : public HidChannel
{
public:
    explicit HidrawChannel(int fd) : m_fd(fd) {}
    ~HidrawChannel() override { ::close(m_fd); }

    int Transfer(const unsigned char* report, int length, unsigned char* reply, int replySize) override
    {
        // A signal that interrupts a call (the stop signals do not restart them) is no answer
        // of the device: the call is made again, the wait for the reply with the time left.
        ssize_t written;
        do
            written = ::write(m_fd, report, static_cast<size_t>(length));
        while (written < 0 && errno == EINTR);
        // Only errors that mean a lost device give -1; others count as no answer.
        if (written < 0)
            return errno == ENODEV || errno == EIO ? -1 : 0;
        if (replySize <= 0)
            return static_cast<int>(written);
        pollfd waiting{m_fd, POLLIN, 0};
        // The deadline is fixed once: a signal after 30 ms leaves 70 ms, not a fresh 100.
        const uint64_t deadline = Clock::TickCount64() + REPLY_MILLISECONDS;
        int ready;
        for (;;)
        {
            const uint64_t now = Clock::TickCount64();
            const int left = now >= deadline ? 0 : static_cast<int>(deadline - now);
            ready = ::poll(&waiting, 1, left);
            if (ready >= 0 || errno != EINTR)
                break;
        }
        if (ready <= 0)
            return 0;
        // Tested before reading, so a hang-up gives -1 even when input is waiting.
        if ((waiting.revents & (POLLHUP | POLLERR)) != 0)
            return -1;
        ssize_t got;
        do
            got = ::read(m_fd, reply, static_cast<size_t>(replySize));
        while (got < 0 && errno == EINTR);
        return got < 0 ? (errno == ENODEV ? -1 : 0) : static_cast<int>(got);
    }

private:
    int m_fd;
};

class HidrawBus : public HidBus
{
public:
    std::vector<std::string> FindDevices(uint16_t vendor, uint16_t product) override
    {
        char wanted[32];
        // Vendor 0x1234 and product 0xABCD give ":00001234:0000ABCD", the 18 characters compared
        // with the line's end; the bus number before them is not compared.
        std::snprintf(wanted, sizeof wanted, ":%08X:%08X", vendor, product);
        std::vector<std::string> paths;
        std::error_code error;
        for (fs::directory_iterator it("/sys/class/hidraw", error), end; !error && it != end; it.increment(error)) {
            std::ifstream uevent(it->path() / "device" / "uevent");
            std::string line;
            while (std::getline(uevent, line)) {
                if (line.compare(0, 7, "HID_ID=") == 0 && line.size() >= 7 + 4 + 18 &&
                    line.compare(line.size() - 18, 18, wanted) == 0)
                    paths.push_back("/dev/" + it->path().filename().string());
            }
        }
        // Directory order is unspecified. The sort is by text, so hidraw10 comes before hidraw2.
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    std::unique_ptr<HidChannel> Open(const std::string& path) override
    {
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return nullptr;
        return std::make_unique<HidrawChannel>(fd);
    }
};

HidrawBus& Hidraw()
{
    static HidrawBus bus;
    return bus;
}

std::atomic<HidBus*>& Installed()
{
    static std::atomic<HidBus*> installed{nullptr};
    return installed;
}

} // namespace

HidBus& HidBus::Current()
{
    HidBus* bus = Installed().load();
    return bus != nullptr ? *bus : Hidraw();
}

void HidBus::SetCurrent(HidBus* bus)
{
    Installed().store(bus);
}

} // namespace platform
