/*
 * Answers questions about the machine's hardware by asking the platform layer on each call and
 * turning the replies into the program's own strings and lists. The device search does the most
 * work: GetDevices fetches the present devices and hands them to MatchDevices, which runs one
 * compiled pattern over the texts of each record. A small helper per record remembers whether the
 * last attempt matched, so that a list entry and its sub-match are added together. The sound,
 * printer, port and driver queries are thin filters over platform calls and share no state.
 */
#include "vekDevices.h"

#include "vekGraphicsCardInfo.h"
#include "vekPattern.h"
#include "vekString.h"
#include "vekStringArray.h"

#include "plAudioDevices.h"
#include "plDeviceList.h"
#include "plPrinters.h"
#include "plSerialDevice.h"

#include <optional>
#include <string>

namespace
{
// Exclusive limit: 1023 names are still listed, 1024 are refused.
constexpr int MAX_DRIVERS = 1024;
constexpr int COM_PORTS = 20;

// One device's pass over the pattern: the matching and adding of GetDevices.
class DeviceMatch
{
public:
    DeviceMatch(vekPattern& pattern, vekStringArray& devices, vekStringArray* subMatches)
        : m_pattern(pattern), m_devices(devices), m_subMatches(subMatches)
    {
    }

    // Matching ignores case because the pattern was upper-cased too; only the copy changes, so the
    // list later shows the text as the device gave it. The outcome is kept for Add, which must
    // follow before another attempt overwrites the pattern's registers.
    bool Matches(const std::string& text)
    {
        vekString upper(text.c_str());
        upper.Capitalise();
        m_lastMatched = m_pattern.Match(upper);
        return m_lastMatched;
    }

    // Adds the text as read and register 1 of the last attempt; answers the entry's index.
    int Add(const std::string& text)
    {
        m_devices.Add(vekString(text.c_str()));
        // An entry added without a match of its own gets an empty sub-match, which keeps this list
        // growing in step with the device list.
        if (m_subMatches != nullptr)
            m_subMatches->Add(m_lastMatched ? m_pattern.GetRegister(1) : vekString(""));
        return m_devices.GetCount() - 1;
    }

    vekStringArray& Devices() { return m_devices; }

private:
    vekPattern& m_pattern;
    vekStringArray& m_devices;
    vekStringArray* m_subMatches;
    bool m_lastMatched = false;
};
} // namespace

vekDevices::vekDevices() = default;

vekDevices::~vekDevices() = default;

bool vekDevices::GetDevices(const vekString& pattern, vekStringArray& devices, vekStringArray* classes,
                            vekStringArray* services, vekStringArray* subMatches)
{
    return MatchDevices(platform::DeviceList::GetPresentDevices(), pattern, devices, classes, services, subMatches);
}

bool vekDevices::MatchDevices(const std::vector<platform::DeviceRecord>& records, const vekString& pattern,
                              vekStringArray& devices, vekStringArray* classes, vekStringArray* services,
                              vekStringArray* subMatches)
{
    vekString upperPattern(pattern);
    upperPattern.Capitalise();
    vekPattern compiled(upperPattern.GetString());
    bool found = false;
    for (const platform::DeviceRecord& record : records) {
        // A fresh helper per record stops one device's last match from leaking into the next; the
        // compiled pattern is shared.
        DeviceMatch match(compiled, devices, subMatches);
        bool matched = false;
        // Index of the entry made from the description; -1 means there is none to replace.
        int remembered = -1;
        // A record without a description skips location, friendly name, class and service, leaving
        // only the manufacturer to be tried.
        if (!record.description.empty()) {
            if (match.Matches(record.description)) {
                // The entry just made, not the first equal text: two devices of one
                // description each keep their own entry.
                remembered = match.Add(record.description);
                matched = true;
            }
            // The location, then the friendly name, take the place of a found description.
            for (const std::optional<std::string>* name : {&record.location, &record.friendlyName}) {
                if (!name->has_value())
                    continue;
                // Matches stands first so that it runs even for a device already found, and Add
                // then sees the result for this very name. With pattern "USB", description "USB
                // Serial", location "Hub 1" and friendly name "USB Serial (COM3)", the single
                // entry is overwritten twice and ends as "USB Serial (COM3)". With description
                // "Serial", location "USB Hub" and friendly name "Port 3", nothing is remembered,
                // so both names are added, the second with an empty sub-match.
                if (match.Matches(**name) || matched) {
                    if (matched && remembered >= 0)
                        devices.SetItem(remembered, vekString((*name)->c_str()));
                    else
                        match.Add(**name);
                    matched = true;
                }
            }
            const std::pair<const std::optional<std::string>*, vekStringArray*> kinds[] = {
                {&record.className, classes}, {&record.service, services}};
            for (const auto& [value, list] : kinds) {
                if (!value->has_value())
                    continue;
                // Class and service serve as search texts only while the device is still unfound;
                // the matching text then becomes its entry in the device list.
                if (!matched && match.Matches(**value)) {
                    match.Add(**value);
                    matched = true;
                }
                if (matched && list != nullptr)
                    list->Add(vekString((*value)->c_str()));
            }
        }
        // Last resort, tried when no other text matched.
        if (!matched && record.manufacturer.has_value() && match.Matches(*record.manufacturer)) {
            match.Add(*record.manufacturer);
            matched = true;
        }
        found = found || matched;
    }
    return found;
}

bool vekDevices::GetDeviceDrivers(vekStringArray& list)
{
    std::vector<std::string> names;
    // Checked before the loop, so a refusal leaves the caller's list as it was.
    if (!platform::DeviceList::GetDriverNames(names) || names.size() >= MAX_DRIVERS)
        return false;
    for (const std::string& name : names)
        list.Add(vekString(name.c_str()));
    return true;
}

void vekDevices::GetComPorts(vekStringArray& list)
{
    for (int n = 0; n < COM_PORTS; ++n) {
        const std::string name = "COM" + std::to_string(n);
        // A port counts as present only if its device can be opened now; the probe covers COM0 as
        // well.
        if (platform::DeviceList::CanOpenForReading(platform::SerialDevice::DefaultDevicePath(name)))
            list.Add(vekString(name.c_str()));
    }
}

bool vekDevices::HasAudioDevice(int kind)
{
    switch (kind) {
    case 0: return HasSoundCard();
    case 1: return HasRecordingDevice();
    default: return false;
    }
}

bool vekDevices::HasSoundCard()
{
    // An output device alone is not enough: wave out without a mixer gives false.
    return (HasWaveOutDevice() || HasMidiOutDevice() || HasAuxDevice()) && HasMixerDevice();
}

bool vekDevices::HasRecordingDevice()
{
    return HasWaveInDevice() || HasMidiInDevice();
}

bool vekDevices::HasWaveOutDevice() { return platform::AudioDevices::Has(platform::AudioFamily::WaveOut); }
bool vekDevices::HasMidiOutDevice() { return platform::AudioDevices::Has(platform::AudioFamily::MidiOut); }
bool vekDevices::HasMixerDevice() { return platform::AudioDevices::Has(platform::AudioFamily::Mixer); }
bool vekDevices::HasAuxDevice() { return platform::AudioDevices::Has(platform::AudioFamily::Aux); }
bool vekDevices::HasWaveInDevice() { return platform::AudioDevices::Has(platform::AudioFamily::WaveIn); }
bool vekDevices::HasMidiInDevice() { return platform::AudioDevices::Has(platform::AudioFamily::MidiIn); }

void vekDevices::GetOpenGLInfo(vekString& vendor, vekString& renderer)
{
    GetGraphicsCardInfo(vendor, renderer);
}

bool vekDevices::GetDefaultPrinter(vekString& name, vekString& location, vekString& port, vekString& shareName)
{
    std::vector<platform::PrinterInfo> printers;
    platform::Printers::List(printers);
    bool found = false;
    for (const platform::PrinterInfo& printer : printers) {
        // The outputs are written only past this test, so they keep their values when no printer
        // qualifies.
        if (!printer.isDefault || !printer.isConnection)
            continue;
        name = printer.name.c_str();
        location = printer.location.c_str();
        port = printer.port.c_str();
        shareName = printer.shareName.c_str();
        found = true;
    }
    return found;
}

bool vekDevices::GetAllPrinters(vekStringArray& list)
{
    std::vector<platform::PrinterInfo> printers;
    if (!platform::Printers::List(printers))
        return false;
    for (const platform::PrinterInfo& printer : printers)
        list.Add(vekString(printer.name.c_str()));
    return true;
}

int vekDevices::GetCPUSpeed()
{
    return platform::DeviceList::GetProcessorMHz();
}
