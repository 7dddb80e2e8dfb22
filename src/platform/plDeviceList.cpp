/*
 * Describes the machine's hardware from the text files and links that the Linux kernel offers
 * under /sys and /proc. The public list runs one collector after another over a shared vector, and
 * each appends the records it can build. Small readers below them turn a missing file, link or
 * folder into an empty value, so an absent source shortens the list or leaves a field unset
 * instead of failing the call. Nothing is cached, so every call reads the current state. Drivers,
 * port access and clock speed are separate queries.
 */
#include "plDeviceList.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace platform {

namespace {

// The first line of a sysfs or /proc file without its line end; empty when unreadable.
std::string ReadLine(const fs::path& path)
{
    std::ifstream in(path);
    std::string line;
    if (in)
        std::getline(in, line);
    // getline has already removed the newline; this also takes off a carriage return and the
    // blanks that pad some values, such as disk models.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

// Treats a missing file and an empty one alike, so a field is either unset or holds real text.
std::optional<std::string> ReadOptional(const fs::path& path)
{
    std::error_code error;
    if (!fs::exists(path, error))
        return std::nullopt;
    const std::string text = ReadLine(path);
    if (text.empty())
        return std::nullopt;
    return text;
}

// The name of the driver bound to a sysfs device folder.
std::optional<std::string> DriverOf(const fs::path& device)
{
    std::error_code error;
    // The kernel links a device to its driver's folder, so the last part of the link's target is
    // the driver's name. A device without a driver has no such link and gives no value.
    const fs::path target = fs::read_symlink(device / "driver", error);
    if (error)
        return std::nullopt;
    return target.filename().string();
}

// The entries of a folder, sorted by name so that the list keeps one order between calls.
std::vector<fs::path> Entries(const fs::path& folder)
{
    std::vector<fs::path> entries;
    std::error_code error;
    // A folder that cannot be opened sets the error at once and yields an empty list; an error on
    // the way ends the walk with the entries found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    std::sort(entries.begin(), entries.end(), [](const fs::path& a, const fs::path& b) {
        const std::string x = a.filename().string();
        const std::string y = b.filename().string();
        // Shorter names come first, which puts numbered names in numeric order: cpu2 comes before
        // cpu10, where plain text order would reverse them.
        return x.size() != y.size() ? x.size() < y.size() : x < y;
    });
    return entries;
}

// A value of a "key : value" line of /proc/cpuinfo, first processor only.
std::string CpuInfoValue(const char* key)
{
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        // A blank line closes the first processor's block, so a key missing there is not looked up
        // in later ones.
        if (line.empty())
            break;
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = line.substr(0, colon);
        // Keys are padded with tabs before the colon. Trimming them allows an exact comparison, so
        // asking for "model" does not match "model name".
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
            name.pop_back();
        if (name == key) {
            const auto start = line.find_first_not_of(' ', colon + 1);
            return start == std::string::npos ? std::string() : line.substr(start);
        }
    }
    return {};
}

void AddProcessors(std::vector<DeviceRecord>& out)
{
    const std::string model = CpuInfoValue("model name");
    const std::string vendor = CpuInfoValue("vendor_id");
    for (const fs::path& cpu : Entries("/sys/devices/system/cpu")) {
        const std::string name = cpu.filename().string();
        // Keeps cpu0, cpu1 and so on; neighbours such as cpufreq and cpuidle fail the test for
        // digits after the prefix.
        if (name.size() < 4 || name.compare(0, 3, "cpu") != 0 || name.find_first_not_of("0123456789", 3) != std::string::npos)
            continue;
        DeviceRecord record;
        // Every processor gets the first one's model and vendor, since those were read once before
        // the loop.
        record.description = model.empty() ? "Processor" : model;
        record.className = "Processor";
        record.service = "processor";
        if (!vendor.empty())
            record.manufacturer = vendor;
        out.push_back(std::move(record));
    }
}

void AddMemory(std::vector<DeviceRecord>& out)
{
    // The line serves only as a sign that memory information is available; the amount does not go
    // into the record.
    const std::string total = ReadLine("/proc/meminfo");
    if (total.empty())
        return;
    DeviceRecord record;
    record.description = "System memory";
    record.className = "System";
    out.push_back(std::move(record));
}

const char* PciClassName(unsigned classCode)
{
    // The code has three bytes, with the base class on top. For 0x0C0330 the shift by 16 gives
    // 0x0C and the shift by 8 gives 0x0C03, hence USB; 0x0C0500 gives 0x0C05 and falls to System.
    switch (classCode >> 16) {
    case 0x01: return "SCSIAdapter";
    case 0x02: return "Net";
    case 0x03: return "Display";
    case 0x04: return "MEDIA";
    case 0x0C: return (classCode >> 8) == 0x0C03 ? "USB" : "System";
    default: return "System";
    }
}

void AddPci(std::vector<DeviceRecord>& out)
{
    for (const fs::path& device : Entries("/sys/bus/pci/devices")) {
        const std::string vendor = ReadLine(device / "vendor");
        const std::string product = ReadLine(device / "device");
        // Base 16 accepts the leading 0x of the file. An unreadable class converts to 0 and ends
        // up as System.
        const unsigned classCode = static_cast<unsigned>(std::strtoul(ReadLine(device / "class").c_str(), nullptr, 16));
        DeviceRecord record;
        // Cuts the 0x prefix, so 0x1234 appears as 1234. The min matters for an empty value, where
        // substr(2) would throw.
        record.description = "PCI device " + vendor.substr(std::min<size_t>(2, vendor.size())) + ":" +
                             product.substr(std::min<size_t>(2, product.size()));
        record.location = "PCI slot " + device.filename().string();
        record.className = PciClassName(classCode);
        record.service = DriverOf(device);
        if (!vendor.empty())
            record.manufacturer = "PCI vendor " + vendor;
        out.push_back(std::move(record));
    }
}

void AddPlugAndPlay(std::vector<DeviceRecord>& out)
{
    for (const fs::path& device : Entries("/sys/bus/pnp/devices")) {
        DeviceRecord record;
        const std::string id = ReadLine(device / "id");
        record.description = "Plug and Play device " + (id.empty() ? device.filename().string() : id);
        record.className = "System";
        record.service = DriverOf(device);
        out.push_back(std::move(record));
    }
}

// Serial ports ttyS (a port whose type is 0 has no hardware behind it), ttyUSB and ttyACM.
void AddSerialPorts(std::vector<DeviceRecord>& out)
{
    for (const fs::path& tty : Entries("/sys/class/tty")) {
        const std::string name = tty.filename().string();
        std::error_code error;
        // Terminals without hardware, such as virtual consoles, have no device link and are
        // skipped below.
        const bool hasDevice = fs::exists(tty / "device", error);
        DeviceRecord record;
        if (name.compare(0, 4, "ttyS") == 0 && name.size() > 4 && hasDevice) {
            const std::string type = ReadLine(tty / "type");
            if (type.empty() || type == "0")
                continue;
            // Port numbers start at 0 in the kernel's names but at 1 in the display name: ttyS0
            // becomes COM1.
            const int number = std::atoi(name.c_str() + 4);
            record.description = "Communications Port";
            record.friendlyName = "Communications Port (COM" + std::to_string(number + 1) + ")";
        } else if ((name.compare(0, 6, "ttyUSB") == 0 || name.compare(0, 6, "ttyACM") == 0) && hasDevice) {
            record.description = "USB Serial Port";
            record.friendlyName = "USB Serial Port (" + name + ")";
        } else {
            continue;
        }
        record.location = "/dev/" + name;
        record.className = "Ports";
        record.service = DriverOf(tty / "device");
        out.push_back(std::move(record));
    }
    for (const fs::path& port : Entries("/sys/class/parport")) {
        const std::string name = port.filename().string();
        DeviceRecord record;
        record.description = "ECP Printer Port";
        // The number follows the seven letters of "parport", so parport0 becomes LPT1.
        record.friendlyName = "ECP Printer Port (LPT" + std::to_string(std::atoi(name.c_str() + 7) + 1) + ")";
        record.className = "Ports";
        record.service = DriverOf(port / "device");
        out.push_back(std::move(record));
    }
}

void AddUsb(std::vector<DeviceRecord>& out)
{
    for (const fs::path& device : Entries("/sys/bus/usb/devices")) {
        if (device.filename().string().find(':') != std::string::npos)
            continue;   // an interface, not a device
        DeviceRecord record;
        const bool hub = ReadLine(device / "bDeviceClass") == "09";
        const bool root = device.filename().string().compare(0, 3, "usb") == 0;
        const std::string product = ReadLine(device / "product");
        // Root is tested before hub because a root hub also carries the hub class and would
        // otherwise be listed as an ordinary one.
        record.description = root ? "USB Root Hub" : hub ? "USB Hub" : "USB Composite Device";
        if (!product.empty() && !root)
            record.friendlyName = product;
        record.location = "USB port " + device.filename().string();
        record.className = "USB";
        record.service = DriverOf(device);
        record.manufacturer = ReadOptional(device / "manufacturer");
        out.push_back(std::move(record));
    }
}

// Input devices from the kernel's list: a device with a "mouse" handler is a mouse, one
// with "kbd" a keyboard.
void AddInput(std::vector<DeviceRecord>& out)
{
    std::ifstream in("/proc/bus/input/devices");
    std::string line;
    std::string name;
    // Within a device's block the N line comes before the H line, so the name is remembered until
    // the handlers decide whether a record is made.
    while (std::getline(in, line)) {
        if (line.compare(0, 3, "N: ") == 0) {
            const auto quote = line.find('"');
            name = quote == std::string::npos ? std::string() : line.substr(quote + 1);
            if (!name.empty() && name.back() == '"')
                name.pop_back();
        } else if (line.compare(0, 3, "H: ") == 0) {
            const bool mouse = line.find("mouse") != std::string::npos;
            // Power and sleep buttons also have a kbd handler; the check on the name keeps them
            // from being listed as keyboards.
            const bool keyboard = line.find("kbd") != std::string::npos && line.find("event") != std::string::npos &&
                                  name.find("Button") == std::string::npos;
            if (!mouse && !keyboard)
                continue;
            DeviceRecord record;
            // A device with both kinds of handler gives one record, as a mouse.
            record.description = mouse ? "Mouse" : "Keyboard";
            if (!name.empty())
                record.friendlyName = name + (mouse ? " Mouse" : " Keyboard");
            record.className = mouse ? "Mouse" : "Keyboard";
            record.service = mouse ? "mousedev" : "kbd";
            out.push_back(std::move(record));
        }
    }
}

void AddDisks(std::vector<DeviceRecord>& out)
{
    for (const fs::path& block : Entries("/sys/class/block")) {
        const std::string name = block.filename().string();
        std::error_code error;
        if (!fs::exists(block / "device", error) || fs::exists(block / "partition", error))
            continue;   // virtual (loop, zram, ram) or a partition
        const bool optical = name.compare(0, 2, "sr") == 0;
        DeviceRecord record;
        record.description = optical ? "CD-ROM Drive" : "Disk drive";
        const std::string model = ReadLine(block / "device" / "model");
        if (!model.empty())
            record.friendlyName = model + (optical ? " CD-ROM Drive" : " Disk Device");
        record.location = "/dev/" + name;
        record.className = optical ? "CDROM" : "DiskDrive";
        record.service = DriverOf(block / "device");
        record.manufacturer = ReadOptional(block / "device" / "vendor");
        out.push_back(std::move(record));
    }
}

void AddMonitors(std::vector<DeviceRecord>& out)
{
    for (const fs::path& connector : Entries("/sys/class/drm")) {
        // Graphics cards share this folder with their connectors but have no status file, so they
        // read as empty and drop out too.
        if (ReadLine(connector / "status") != "connected")
            continue;
        DeviceRecord record;
        record.description = "Generic PnP Monitor";
        record.location = connector.filename().string();
        record.className = "Monitor";
        record.service = "monitor";
        out.push_back(std::move(record));
    }
}

void AddSound(std::vector<DeviceRecord>& out)
{
    for (const fs::path& card : Entries("/sys/class/sound")) {
        const std::string name = card.filename().string();
        // The folder also holds control and stream nodes for each card; only the card entries
        // count, so a card is listed once.
        if (name.compare(0, 4, "card") != 0)
            continue;
        DeviceRecord record;
        const std::string id = ReadLine(card / "id");
        record.description = "Sound card" + (id.empty() ? std::string() : " " + id);
        record.className = "MEDIA";
        record.service = DriverOf(card / "device");
        out.push_back(std::move(record));
    }
}

// The value of a KEY=value line of a uevent file.
std::string UeventValue(const fs::path& file, const std::string& key)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, key.size() + 1, key + "=") == 0)
            return line.substr(key.size() + 1);
    return {};
}

void AddHid(std::vector<DeviceRecord>& out)
{
    for (const fs::path& node : Entries("/sys/class/hidraw")) {
        DeviceRecord record;
        const std::string name = UeventValue(node / "device" / "uevent", "HID_NAME");
        record.description = name.empty() ? "HID device" : name;
        record.location = "/dev/" + node.filename().string();
        record.className = "HIDClass";
        record.service = DriverOf(node / "device");
        out.push_back(std::move(record));
    }
}

void AddNetwork(std::vector<DeviceRecord>& out)
{
    for (const fs::path& adapter : Entries("/sys/class/net")) {
        std::error_code error;
        if (!fs::exists(adapter / "device", error))
            continue;   // loopback and other virtual adapters
        DeviceRecord record;
        record.description = "Network adapter " + adapter.filename().string();
        record.className = "Net";
        record.service = DriverOf(adapter / "device");
        out.push_back(std::move(record));
    }
    std::error_code error;
    // Stands for the network protocol itself, not an adapter: one record whenever the kernel
    // offers its TCP table.
    if (fs::exists("/proc/net/tcp", error)) {
        DeviceRecord record;
        record.description = "TCP/IP Protocol Driver";
        record.className = "LegacyDriver";
        record.service = "Tcpip";
        out.push_back(std::move(record));
    }
}

} // namespace

// The order of these calls is the order of the result; within a collector, records follow the
// sorted folder or the kernel's file.
std::vector<DeviceRecord> DeviceList::GetPresentDevices()
{
    std::vector<DeviceRecord> devices;
    AddProcessors(devices);
    AddMemory(devices);
    AddPci(devices);
    AddPlugAndPlay(devices);
    AddSerialPorts(devices);
    AddUsb(devices);
    AddInput(devices);
    AddDisks(devices);
    AddMonitors(devices);
    AddSound(devices);
    AddHid(devices);
    AddNetwork(devices);
    return devices;
}

// Takes the first word of each line in /proc/modules and falls back to the folder names in
// /sys/module when that gives nothing. Names are appended to what the caller already has, and on
// failure the vector is left unchanged.
bool DeviceList::GetDriverNames(std::vector<std::string>& names)
{
    std::vector<std::string> found;
    std::ifstream modules("/proc/modules");
    std::string line;
    while (modules && std::getline(modules, line))
        found.push_back(line.substr(0, line.find(' ')));
    if (found.empty())
        for (const fs::path& module : Entries("/sys/module"))
            found.push_back(module.filename().string());
    if (found.empty())
        return false;
    names.insert(names.end(), found.begin(), found.end());
    return true;
}

bool DeviceList::CanOpenForReading(const std::string& path)
{
    // This really opens the device for a moment. Non-blocking mode keeps a serial line from
    // waiting for a carrier, and O_NOCTTY keeps a terminal from becoming the program's controlling
    // one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

int DeviceList::GetProcessorMHz()
{
    const std::string text = CpuInfoValue("cpu MHz");
    // Rounds to the nearest whole number, so 2399.998 gives 2400.
    if (!text.empty())
        return static_cast<int>(std::lround(std::strtod(text.c_str(), nullptr)));
    const std::string khz = ReadLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    // This file counts in kHz and states the maximum speed: 3600000 gives 3600. The result is 0
    // when neither source can be read.
    return khz.empty() ? 0 : static_cast<int>(std::strtol(khz.c_str(), nullptr, 10) / 1000);
}

} // namespace platform
