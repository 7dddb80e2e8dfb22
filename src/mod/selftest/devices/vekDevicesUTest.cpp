// The device list of the machine it runs on: processors, ports, buses, input devices,
// drives, memory, the TCP/IP stack, drivers, sound devices and printers; then the search
// rules of the device list on devices of our own making (which entry a device gets, the
// sub-match, the paired class and service lists).

#include "vekDevices.h"
#include "vekPattern.h"
#include "vekString.h"
#include "vekStringArray.h"
#include "vekUTest.h"

#include "plDeviceList.h"

#include <string>
#include <vector>

namespace
{
// The serial drivers a port's service may name: the original platform's and Linux's.
const char* const kSerialServices[] = {"Serial", "Ser2pl", "lnvogps", "BTDriver", "lnvocard",
                                       "serial8250", "port", "serial", "ftdi_sio", "cdc_acm",
                                       "pl2303", "cp210x", "ch341"};

// Searches that must find something on every machine, and those that need hardware a
// machine may lack (absent hardware is noted by name, not failed).
struct SearchRow
{
    // Searched in the order of the table, each against a freshly emptied list, so a row cannot
    // pass on the hits of the row before it.
    const char* pattern;
    // True turns a miss into a note with the pattern's name; false lets a miss fail the check, as
    // for "memory", the one row that has it.
    bool hardware;
    const char* message;
};

// clang-format off
const SearchRow kSearches[] = {
    {"Plug and Play", true,  "Could not detect any PnP devices"},
    {"Mouse",         true,  "Could not detect a mouse"},
    {"Keyboard",      true,  "Could not detect a keyboard"},
    {"ROM",           true,  "Could not detect CD-ROM/DVD-ROM drive"},
    {"memory",        false, "Could not detect memory"},
    {"USB",           true,  "Could not detect USB ports/devices"},
    {"Hub",           true,  "Could not detect USB root hub(s)"},
    {"Disk",          true,  "Could not detect a disk drive"},
};
// clang-format on

platform::DeviceRecord Record(const char* description, const char* location, const char* friendlyName,
                              const char* className, const char* service, const char* manufacturer = nullptr)
{
    // Null leaves a field as DeviceRecord makes it, so a record can lack a location, class or
    // service. The description has no such guard: a device without one passes "", as the "Acme"
    // record does.
    platform::DeviceRecord record;
    record.description = description;
    if (location != nullptr)
        record.location = location;
    if (friendlyName != nullptr)
        record.friendlyName = friendlyName;
    if (className != nullptr)
        record.className = className;
    if (service != nullptr)
        record.service = service;
    if (manufacturer != nullptr)
        record.manufacturer = manufacturer;
    return record;
}

// One search over made devices: the lists it must give, each item joined with "|".
struct MatchRow
{
    // Shared by the five checks made for the row, so the number alone does not tell which list was
    // wrong.
    int check;
    const char* pattern;
    bool found;
    // One device can give two entries here: row 204 matches the location of a single stick and
    // expects both "USB port 1-1" and "Flash Stick".
    const char* devices;
    // Paired with the devices that matched and not with the entries listed: row 204 has two
    // entries but one "DiskDrive", while row 208 has two devices and so two classes.
    const char* classes;
    const char* services;
    // Runs in step with the entries in devices. A lone "|" therefore stands for two empty
    // sub-matches, and "" for a single entry whose pattern has no group.
    const char* subMatches;
    const char* message;
};

// clang-format off
const MatchRow kMatches[] = {
    {201, "^.*(\\(COM[0-9]+\\))$", true, "Communications Port (COM1)", "Ports", "serial8250", "COM1",
     "a serial port is found through its friendly name, register 1 upper case"},
    {202, "(COM[0-9]+)", true, "Communications Port (COM1)", "Ports", "serial8250", "",
     "a bare parenthesis is a literal"},
    {203, "communications", true, "Communications Port (COM1)", "Ports", "serial8250", "",
     "a device found through its description is listed under its friendly name"},
    {204, "usb port", true, "USB port 1-1|Flash Stick", "DiskDrive", "usb-storage", "|",
     "a device found through its location is listed under it and under its friendly name"},
    {205, "Ports", true, "Ports", "Ports", "serial8250", "",
     "a device found through its class only is listed under the class"},
    {206, "Acme", true, "Acme", "", "", "",
     "the manufacturer is searched last, also for a device without a description"},
    {207, "no such device", false, "", "", "", "",
     "a search that finds nothing leaves every list as it was"},
    {208, "Disk drive", true, "Disk drive|Flash Stick", "DiskDrive|DiskDrive", "disk|usb-storage", "|",
     "two devices of one description each keep their own entry, paired with their class and service"},
};
// clang-format on

vekString Joined(const vekStringArray& list)
{
    // Join writes its result into the string it is given. An empty list and a list of one empty
    // item both come out as "", so the joined text cannot tell these two apart.
    vekString text;
    list.Join(text, "|");
    return text;
}
} // namespace

// Checks the device list in two ways. TestMachine asks the real machine, where most hardware may
// be absent, so its checks are numbered as they run; TestSearchRules searches fixed records, where
// each answer is known exactly and each check has a fixed number.
class vekDevicesUTest : public vekUTest
{
public:
    // The two parts share no lists, so neither depends on what the other found.
    bool Run() override
    {
        TestMachine();
        TestSearchRules();
        return HasPassed();
    }

private:
    // Counts the checks of the machine part. Branches that are skipped and the number of COM ports
    // shift it, so the same number can mean different checks on two machines.
    int m_check = 0;

    int Next() { return ++m_check; }

    // The searches append to the lists they are given, so names is emptied before a search whose
    // hits are judged by the list; without that, an earlier hit would make a later search look
    // successful.
    void TestMachine()
    {
        vekDevices devices;
        vekStringArray names;
        vekStringArray classes;
        vekStringArray services;
        vekStringArray drivers;

        // No note stands in for a miss here: a machine on which no processor is found fails the
        // test.
        Assert(Next(), vekDevices::GetDevices("Processor", names), "Could not detect the processor");
        names.RemoveAll();
        // The result is ignored and the list decides. A port that is found adds no check; only its
        // absence is noted and counted as a passed check.
        vekDevices::GetDevices("LPT1", names);
        if (!names.HasItems()) {
            AddNote("LPT1 port not available");
            Assert(Next(), true, "");
        }
        names.RemoveAll();
        // Matches a text whose first word is followed directly by " Parallel": "ECP Parallel Port"
        // fits, "An ECP Parallel Port" does not, since [^ ]* cannot cross a blank.
        vekDevices::GetDevices("^[^ ]* Parallel", names);
        if (!names.HasItems()) {
            AddNote("Parallel port not available");
            Assert(Next(), true, "");
        }
        // The class and service lists must arrive empty, because TestComPorts reads them by the
        // same index as the names.
        TestComPorts(names, classes, services);

        // TestComPorts leaves its ports in all three lists; the Monitor checks below would
        // otherwise look at port classes too.
        classes.RemoveAll();
        services.RemoveAll();
        names.RemoveAll();
        // NoteAbsent runs only after a failed search and answers true, so a machine without PCI
        // passes with a note.
        Assert(Next(), vekDevices::GetDevices("PCI", names) || NoteAbsent("PCI"), "Could not detect PCI bus/slots");
        names.RemoveAll();
        // The first search passes no class or service list, the second passes both, so the two
        // ways of calling are each tried. A machine without a monitor skips the whole block.
        if (vekDevices::GetDevices("Monitor", names)) {
            Assert(Next(), names.HasItems(), "Could not find any connected monitor");
            names.RemoveAll();
            Assert(Next(), vekDevices::GetDevices("Monitor", names, &classes, &services), "Could not find any connected monitor");
            Assert(Next(), names.HasItems(), "Could not find any connected monitor");
            Assert(Next(), classes.HasItems(), "Failed to find class name");
            // Looks through the whole list and not just at its first item, since the pattern may
            // also hit devices of other classes.
            Assert(Next(), classes.Find("Monitor") >= 0, "Class name Monitor not found");
            Assert(Next(), services.HasItems(), "Service name not found");
        }
        // The loop below does not touch these two lists, so they are still empty when the TCP/IP
        // search fills them.
        classes.RemoveAll();
        services.RemoveAll();
        for (const SearchRow& row : kSearches) {
            names.RemoveAll();
            const bool found = vekDevices::GetDevices(row.pattern, names);
            // The order of the operands matters: the note is written only when the search failed
            // and the row allows for missing hardware.
            Assert(Next(), found || (row.hardware && NoteAbsent(row.pattern)), row.message);
        }
        names.RemoveAll();
        Assert(Next(), vekDevices::GetDevices("TCP/IP", names, &classes, &services), "Could not detect TCP/IP");
        // The protocol stack has no hardware of its own; it is expected among the entries of class
        // LegacyDriver.
        Assert(Next(), classes.Find("LegacyDriver") >= 0, "TCP/IP does not belong to Legacy Driver class");
        classes.RemoveAll();
        // Either of two service names will do, as the name differs between systems.
        Assert(Next(), services.Find("Tcpip") >= 0 || services.Find("tcpipreg") >= 0, "Unknown TCP/IP service name");
        services.RemoveAll();

        Assert(Next(), devices.GetDeviceDrivers(drivers), "Could not enumerate the device drivers");
        drivers.RemoveAll();

        // The mixer is asked for only when kind 0 answers true, so a machine without a sound card
        // makes neither check.
        if (vekDevices::HasAudioDevice(0)) {
            Assert(Next(), true, "No sound card detected");
            Assert(Next(), vekDevices::HasMixerDevice(), "Mixer device not found");
        }
        if (vekDevices::HasAudioDevice(1))
            Assert(Next(), true, "No recording device detected");
        // Kind 2 lies just past the last valid kind and must be answered with false, whatever
        // sound hardware there is.
        Assert(Next(), !vekDevices::HasAudioDevice(2), "HasAudioDevice answers only kinds 0 and 1");

        vekString name, location, port, share;
        // A machine with a default printer passes only if that printer is set up to match: this
        // exact location, a share name that is not empty, and a port that is LPT1:, COM4: or holds
        // "usb:".
        if (vekDevices::GetDefaultPrinter(name, location, port, share)) {
            Assert(Next(), location == "VEK Office Printer", "Location of printer incorrect");
            Assert(Next(), !share.IsEmpty(), "Share name of printer incorrect");
            Assert(Next(), port == "LPT1:" || port == "COM4:" || port.ContainsSubString("usb:"),
                   "Printer port incorrect");
            Assert(Next(), !name.IsEmpty(), "Printer name incorrect");
        } else {
            Assert(Next(), true, "");
            AddNote("Default printer not found on this PC");
        }
        vekStringArray printers;
        if (vekDevices::GetAllPrinters(printers))
            Assert(Next(), printers.HasItems(), "Must be 1 printer if GetAllPrinters succeeds");
        else
            AddNote("<font color=FF0000><b>No printer found on this PC</b></font>");
    }

    // Finds the COM ports by two patterns into the same lists and checks that both find the same
    // number, then checks each entry's name, class and service. The caller hands in empty class
    // and service lists; only names is emptied here.
    void TestComPorts(vekStringArray& names, vekStringArray& classes, vekStringArray& services)
    {
        names.RemoveAll();
        // Parentheses without a backslash are literal (see row 202 of kMatches), so this asks for
        // a text that ends in "(COM1)" or the like. It serves only to see whether there is a port
        // at all.
        vekDevices::GetDevices("^.*(COM[0-9]+)$", names);
        int count = names.GetCount();
        if (count == 0) {
            AddNote("<FONT COLOR=#EE0000><b>COM port Test skipped because COM ports not available</b></font>");
            Assert(Next(), true, "");
        } else {
            // Drops the hits of the trial search, so that names starts level with classes and
            // services and one index serves all three.
            names.RemoveAll();
            Assert(Next(), vekDevices::GetDevices("(COM[0-9]+)", names, &classes, &services), "Could not detect COM port");
            // Taken between the two searches: the second one appends, so this is the share of the
            // first alone.
            count = names.GetCount();
            Assert(Next(), vekDevices::GetDevices("^.*(COM[0-9]+)$", names, &classes, &services), "Could not detect COM port");
        }
        // With 3 ports the first search gives 3 entries and the second brings the list to 6.
        // Without ports it is 0 == 2 * 0, and the loop below does not run.
        Assert(Next(), names.GetCount() == 2 * count, "Could not detect COM port twice");
        vekPattern port("\\((COM[0-9]+)\\)");
        for (int i = 0; i < names.GetCount(); ++i) {
            // Match must come first for each entry: the register checked next and noted at the end
            // of the round is the one this match made.
            Assert(Next(), port.Match(names.GetString(i)), "Could not detect COM port in devlist entry");
            Assert(Next(), port.HasRegister(1), "Register not made by last match");
            // An empty class list is accepted; once it holds anything, the entry of the same index
            // must be "Ports".
            Assert(Next(), !classes.HasItems() || classes.GetString(i) == "Ports", "not correct class name");
            bool known = false;
            for (const char* service : kSerialServices)
                known = known || services.GetString(i) == service;
            // Carries the name that was found, so that a driver not yet in kSerialServices can be
            // read from the failure.
            const vekString message = vekString("unknown service name - [") + services.GetString(i) + "]";
            Assert(Next(), known, message.GetString());
            AddNote((port.GetRegister(1) + " ").GetString());
        }
    }

    // Notes a kind of hardware this machine does not have; the search then counts as passed.
    bool NoteAbsent(const char* pattern)
    {
        // Returns true so that it can stand as the last operand of a check's condition.
        AddNote((vekString("No device matching \"") + pattern + "\" on this machine").GetString());
        return true;
    }

    void TestSearchRules()
    {
        // The order counts: row 208 expects "Disk drive" before "Flash Stick", which is the order
        // of the second and third record.
        const std::vector<platform::DeviceRecord> records = {
            Record("Communications Port", "/dev/ttyS0", "Communications Port (COM1)", "Ports", "serial8250"),
            Record("Disk drive", nullptr, nullptr, "DiskDrive", "disk"),
            Record("Disk drive", "USB port 1-1", "Flash Stick", "DiskDrive", "usb-storage"),
            Record("", nullptr, nullptr, nullptr, nullptr, "Acme"),
        };
        for (const MatchRow& row : kMatches) {
            vekStringArray devices, classes, services, subMatches;
            // The lists are new in each round, so a row that finds nothing must leave them empty
            // and its joined texts "".
            const bool found = vekDevices::MatchDevices(records, row.pattern, devices, &classes, &services, &subMatches);
            // The pattern is added because the five checks below share one number and one message.
            const vekString what = vekString(row.message) + " (" + row.pattern + ")";
            Assert(row.check, found == row.found, what.GetString());
            AssertText(row.check, Joined(devices), row.devices, what.GetString());
            AssertText(row.check, Joined(classes), row.classes, what.GetString());
            AssertText(row.check, Joined(services), row.services, what.GetString());
            AssertText(row.check, Joined(subMatches), row.subMatches, what.GetString());
        }
        // "Disk" hits the second and third record, two entries a search, so two searches into one
        // list give 4. The null arguments show that the other lists may be left out.
        vekStringArray twice;
        vekDevices::MatchDevices(records, "Disk", twice, nullptr, nullptr, nullptr);
        vekDevices::MatchDevices(records, "Disk", twice, nullptr, nullptr, nullptr);
        Assert(220, twice.GetCount() == 4, "a second search appends to the same list");
        // Asks for sub-matches without classes and services. "COM" has no group, yet each listed
        // device must still get an item, or the two lists would no longer pair by index.
        vekStringArray subOnly;
        vekStringArray devices;
        Assert(221, vekDevices::MatchDevices(records, "COM", devices, nullptr, nullptr, &subOnly) && subOnly.GetCount() == devices.GetCount(),
               "each listed device has its sub-match");
    }
};

// Makes the class known to the test program; nothing in this file calls it otherwise.
VEK_REGISTER_UTEST(vekDevicesUTest);
