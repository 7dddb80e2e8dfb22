#pragma once
// Where HID devices are found and opened. The program's bus is the kernel's hidraw
// interface (/dev/hidrawN, found through sysfs by USB vendor and product id); a test may put
// a bus of its own in its place, which then serves every caller until it is taken away.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class HidChannel;

class HidBus
{
public:
    virtual ~HidBus() = default;
    // The paths of the present devices of that vendor and product, in a stable order.
    virtual std::vector<std::string> FindDevices(uint16_t vendor, uint16_t product) = 0;
    // Opens the device for reading and writing; null when it is absent or refuses.
    virtual std::unique_ptr<HidChannel> Open(const std::string& path) = 0;

    // The bus callers use now.
    static HidBus& Current();
    // Puts the bus in place (not owned; it must outlive its use); null restores hidraw.
    static void SetCurrent(HidBus* bus);
};

} // namespace platform
