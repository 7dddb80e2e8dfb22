/*
 * Stands in for the HID bus with in-memory devices, so that code driving signal lights can be
 * tested without hardware. The constructor makes one device per serial and installs the object as
 * the current bus; callers then get paths from FindDevices and a channel from Open. Transfers
 * record their packets in the device, where TakePackets collects them, and Unplug makes later
 * transfers fail. Bus and channels share each device through a shared_ptr, so a channel may
 * outlive the bus.
 */
#include "vekUTestSignalLights.h"

#include "plFileSystem.h"
#include "plHidChannel.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace
{
constexpr uint16_t VENDOR = 0x0FC5;
constexpr uint16_t PRODUCT = 0xB080;
constexpr int READ_MAJOR = 11;
constexpr int REPLY_SIZE = 8;
} // namespace

// The lock guards present, open and packets, which channels and the test may touch from different
// threads. serial is set before the bus is installed and does not change afterwards, so it is read
// without the lock.
struct vekUTestSignalLights::Device
{
    int32_t serial = 0;
    bool present = true;
    bool open = false;
    std::vector<Packet> packets;
    std::mutex lock;
};

namespace
{
class Channel : public platform::HidChannel
{
public:
    explicit Channel(std::shared_ptr<vekUTestSignalLights::Device> device) : m_device(std::move(device)) {}

    ~Channel() override
    {
        // The guard ends with this body, before the m_device member lets go of the device, so the
        // mutex still exists when it is unlocked. Clearing open allows the device to be opened
        // again.
        std::lock_guard<std::mutex> guard(m_device->lock);
        m_device->open = false;
    }

    int Transfer(const unsigned char* report, int length, unsigned char* reply, int replySize) override
    {
        std::lock_guard<std::mutex> guard(m_device->lock);
        // An absent device fails before the packet is recorded, so TakePackets shows only what
        // reached a present device.
        if (!m_device->present)
            return -1;
        m_device->packets.emplace_back(report, report + length);
        if (replySize <= 0)
            return length;
        unsigned char answer[REPLY_SIZE];
        // The reply starts as an echo of the report, so a report that asks for a reply must hold
        // at least REPLY_SIZE bytes.
        std::memcpy(answer, report, REPLY_SIZE);
        if (length >= 3 && report[2] == READ_MAJOR) {
            const auto serial = static_cast<uint32_t>(m_device->serial);
            // The serial replaces the first four bytes, lowest byte first: 0x01020304 becomes 04
            // 03 02 01, and bytes 4 to 7 stay the echo. The unsigned copy keeps the shifts well
            // defined for negative serials.
            for (int i = 0; i < 4; ++i)
                answer[i] = static_cast<unsigned char>(serial >> (8 * i));
        }
        const int size = std::min(replySize, REPLY_SIZE);
        std::memcpy(reply, answer, static_cast<size_t>(size));
        return size;
    }

private:
    std::shared_ptr<vekUTestSignalLights::Device> m_device;
};
} // namespace

vekUTestSignalLights::vekUTestSignalLights(const std::vector<int32_t>& serials)
{
    for (int32_t serial : serials) {
        auto device = std::make_shared<Device>();
        device->serial = serial;
        m_devices.push_back(std::move(device));
    }
    platform::HidBus::SetCurrent(this);
}

vekUTestSignalLights::~vekUTestSignalLights()
{
    // Taken off the bus first, so that no new lookup goes through this object while its devices
    // are being marked as gone.
    platform::HidBus::SetCurrent(nullptr);
    // Controllers that outlive the test hold channels to these devices: they now find them gone.
    for (const auto& device : m_devices) {
        std::lock_guard<std::mutex> guard(device->lock);
        device->present = false;
    }
}

std::vector<std::string> vekUTestSignalLights::FindDevices(uint16_t vendor, uint16_t product)
{
    std::vector<std::string> paths;
    if (vendor != VENDOR || product != PRODUCT)
        return paths;
    for (const auto& device : m_devices) {
        std::lock_guard<std::mutex> guard(device->lock);
        if (device->present)
            paths.push_back(PathOf(device->serial));
    }
    return paths;
}

std::unique_ptr<platform::HidChannel> vekUTestSignalLights::Open(const std::string& path)
{
    for (const auto& device : m_devices) {
        if (PathOf(device->serial) != path)
            continue;
        std::lock_guard<std::mutex> guard(device->lock);
        // One channel at a time: a second Open gets null until the first channel is destroyed.
        if (!device->present || device->open)
            return nullptr;
        device->open = true;
        return std::make_unique<Channel>(device);
    }
    return nullptr;
}

std::string vekUTestSignalLights::PathOf(int32_t serial)
{
    return "/dev/uhid-test-" + std::to_string(serial);
}

std::vector<vekUTestSignalLights::Packet> vekUTestSignalLights::TakePackets(int32_t serial)
{
    for (const auto& device : m_devices) {
        if (device->serial != serial)
            continue;
        std::lock_guard<std::mutex> guard(device->lock);
        std::vector<Packet> packets;
        // Swapping empties the device's list under the lock, so a packet is handed out once and
        // the next call sees only newer ones.
        packets.swap(device->packets);
        return packets;
    }
    return {};
}

void vekUTestSignalLights::Unplug(int32_t serial)
{
    // The loop does not stop at the first match, so devices sharing a serial all go, whereas
    // TakePackets and Open settle on the first.
    for (const auto& device : m_devices) {
        if (device->serial != serial)
            continue;
        std::lock_guard<std::mutex> guard(device->lock);
        device->present = false;
    }
}

bool vekUTestSignalLights::KernelHidAvailable()
{
    // Tells only that the device node exists, not that this user may open it.
    return platform::FileSystem::Exists("/dev/uhid");
}
