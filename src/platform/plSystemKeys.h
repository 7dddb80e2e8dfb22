#pragma once
// Facts about the machine that the original platform kept in its registry, taken from the
// system's own sources: the processors' speed (/proc/cpuinfo) and the serial devices
// present (/sys/class/tty and /dev/serial).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class SystemKeys
{
public:
    // True when the system lists processor `index` (counted from 0).
    static bool HasProcessor(int index);
    // The speed of processor `index` in MHz, rounded: its "cpu MHz" in /proc/cpuinfo, else
    // the highest frequency its frequency driver gives. False when the processor does not
    // exist or its speed is not known.
    static bool GetProcessorMHz(int index, uint32_t& mhz);

    // The serial devices present, as pairs of a device name and the device's path:
    //   "ttyUSB0" -> "/dev/ttyUSB0" for each serial device of /sys/class/tty,
    //   "/dev/serial/by-id/<name>" (and by-path) -> the device that link leads to,
    //   "\Device\Serial<n>" -> "/dev/ttyS<n>" and "\Device\USBSER<nnn>" -> "/dev/ttyACM<n>",
    //   the names the original platform gave built-in ports and USB modems.
    // Ports of /sys/class/tty without hardware behind them are left out.
    static std::vector<std::pair<std::string, std::string>> GetSerialDevices();
};

} // namespace platform
