#pragma once
// The devices of this machine as the kernel shows them in sysfs and /proc, described the way
// the system's callers search for them: each device has a description and, where known, a
// location, a friendly name, a class ("Processor", "Ports", "Monitor", "Mouse", "Keyboard",
// "DiskDrive", "CDROM", "USB", "HIDClass", "Net", "MEDIA", "System", "LegacyDriver"), a
// service (the kernel driver bound to it) and a manufacturer. Nothing is kept between calls.

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct DeviceRecord
{
    std::string description;   // never absent; may be empty
    std::optional<std::string> location;
    std::optional<std::string> friendlyName;
    std::optional<std::string> className;
    std::optional<std::string> service;
    std::optional<std::string> manufacturer;
};

class DeviceList
{
public:
    // The present devices: processors, memory, PCI and Plug-and-Play devices, serial and
    // parallel ports (a serial port's friendly name ends in "(COMn)", n - 1 being its ttyS
    // number), USB devices and hubs, input devices (mice, keyboards), disks and optical
    // drives, monitors, sound cards, HID devices, network adapters and the kernel's TCP/IP
    // stack. Empty when sysfs cannot be read.
    static std::vector<DeviceRecord> GetPresentDevices();
    // The names of the kernel's driver modules (loaded or built in); false, and nothing
    // added, when the kernel does not list them.
    static bool GetDriverNames(std::vector<std::string>& names);
    // Whether the device file opens for reading (it is closed at once); a missing file or
    // one that refuses gives false, never a wait.
    static bool CanOpenForReading(const std::string& path);
    // The clock rate of the first processor in MHz, rounded; 0 when it cannot be read.
    static int GetProcessorMHz();
};

} // namespace platform
