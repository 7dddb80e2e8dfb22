#pragma once
// Signal lights for tests: USB HID devices of the signal lights' vendor and product, served
// in this process at the HID transport (the bus the program's controllers open devices on).
// While an object lives, it is the program's HID bus: each device answers a serial-number
// read with its serial number and every other packet by taking it, and records every packet
// it got. A device may be opened by one holder at a time, and may be unplugged.

#include "plHidBus.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class vekUTestSignalLights : public platform::HidBus
{
public:
    using Packet = std::vector<uint8_t>;

    // One device per serial number, at the paths "/dev/uhid-test-<serial>".
    explicit vekUTestSignalLights(const std::vector<int32_t>& serials);
    ~vekUTestSignalLights() override;
    vekUTestSignalLights(const vekUTestSignalLights&) = delete;
    vekUTestSignalLights& operator=(const vekUTestSignalLights&) = delete;

    std::vector<std::string> FindDevices(uint16_t vendor, uint16_t product) override;
    std::unique_ptr<platform::HidChannel> Open(const std::string& path) override;

    static std::string PathOf(int32_t serial);
    // The packets the device got since the last TakePackets, oldest first.
    std::vector<Packet> TakePackets(int32_t serial);
    // An unplugged device is no longer found, refuses to open, and an open one fails every
    // transfer as a device that is gone.
    void Unplug(int32_t serial);
    // Whether the kernel's virtual HID interface could serve these devices instead.
    static bool KernelHidAvailable();

    struct Device;

private:
    std::vector<std::shared_ptr<Device>> m_devices;
};
