#pragma once
// The hardware of the workstation at the moment it is asked: present devices matching a
// pattern, the kernel's drivers, the serial ports that open, sound devices, the OpenGL
// driver's names, printers and the processor's clock. Nothing is kept between calls; every
// list operation appends and never clears. Absent hardware shows only in the answers (false,
// a shorter list, 0 MHz, "Could not be determined").

#include <vector>

class vekString;
class vekStringArray;
namespace platform {
struct DeviceRecord;
}

class vekDevices
{
public:
    vekDevices();
    virtual ~vekDevices();

    // Searches the present devices: the pattern is upper-cased and compiled (basic syntax,
    // "\(" "\)" delimit register 1) and tried on upper-cased copies of each device's texts.
    // A device found through its description is listed under its friendly name, else its
    // location, else its description; one that matches only through its location or friendly
    // name is listed under each. For each listed device its class and service are added to
    // those lists (when given and known), and register 1 of the last attempt to the
    // sub-match list. True when some device matched; the lists are then untouched otherwise.
    static bool GetDevices(const vekString& pattern, vekStringArray& devices, vekStringArray* classes = nullptr,
                           vekStringArray* services = nullptr, vekStringArray* subMatches = nullptr);
    // GetDevices over the given devices instead of the present ones.
    static bool MatchDevices(const std::vector<platform::DeviceRecord>& records, const vekString& pattern,
                             vekStringArray& devices, vekStringArray* classes, vekStringArray* services,
                             vekStringArray* subMatches);
    // Appends the names of the kernel's drivers; false, and nothing added, when they cannot
    // be listed or number 1024 or more.
    bool GetDeviceDrivers(vekStringArray& list);
    // Appends "COM0" to "COM19" for each port whose serial device opens for reading.
    void GetComPorts(vekStringArray& list);

    // kind 0: sound output (a sound card), 1: recording; any other kind is false.
    static bool HasAudioDevice(int kind);
    // (wave out, MIDI out or auxiliary output) and a mixer.
    static bool HasSoundCard();
    // Wave in or MIDI in.
    static bool HasRecordingDevice();
    static bool HasWaveOutDevice();
    static bool HasMidiOutDevice();
    static bool HasMixerDevice();
    static bool HasAuxDevice();
    static bool HasWaveInDevice();
    static bool HasMidiInDevice();

    // Each text the driver does not give is the translated "Could not be determined".
    static void GetOpenGLInfo(vekString& vendor, vekString& renderer);
    // The default printer when it is a connection to another machine's queue (a local
    // default printer gives false and leaves the outputs alone).
    static bool GetDefaultPrinter(vekString& name, vekString& location, vekString& port, vekString& shareName);
    // Appends every printer queue's name; false when there is none.
    static bool GetAllPrinters(vekStringArray& list);
    // MHz of the first processor; 0 when it cannot be read.
    static int GetCPUSpeed();
};
