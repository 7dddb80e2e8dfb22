/*
 * Looks up sound devices in the kernel's ALSA files anew, keeping no result between calls: PCM
 * directions are searched for in text lines, mixer and MIDI in device file names.
 */
#include "plAudioDevices.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Whether a line of /proc/asound/pcm offers that direction ("playback 1", "capture 1").
bool PcmOffers(const char* direction)
{
    std::ifstream in("/proc/asound/pcm");
    std::string line;
    while (std::getline(in, line))
        if (line.find(direction) != std::string::npos)
            return true;
    return false;
}

bool DeviceFileExists(const char* prefix)
{
    std::error_code error;
    // A missing directory sets the error code instead of throwing, so the answer is false; a file
    // "controlC0" matches the prefix "controlC".
    for (fs::directory_iterator it("/dev/snd", error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().compare(0, std::char_traits<char>::length(prefix), prefix) == 0)
            return true;
    return false;
}

void SayOnceWhenAbsent()
{
    static std::once_flag once;
    std::call_once(once, [] {
        std::error_code error;
        // Without the error code, a throw here would leave the flag unset and the next call would
        // repeat the check.
        if (!fs::exists("/proc/asound/cards", error) && !fs::exists("/dev/snd", error))
            std::fprintf(stderr, "No sound device: the kernel lists no ALSA sound card on this machine\n");
    });
}

} // namespace

bool AudioDevices::Has(AudioFamily family)
{
    SayOnceWhenAbsent();
    switch (family) {
    case AudioFamily::WaveOut: return PcmOffers("playback");
    case AudioFamily::WaveIn: return PcmOffers("capture");
    case AudioFamily::Mixer: return DeviceFileExists("controlC");
    // Only the start of the file name is looked at, so both directions get the same answer.
    case AudioFamily::MidiOut:
    case AudioFamily::MidiIn: return DeviceFileExists("midiC");
    case AudioFamily::Aux: return false;
    }
    return false;
}

} // namespace platform
