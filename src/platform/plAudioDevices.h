#pragma once
// Which kinds of sound device the machine's ALSA drivers offer, read from the kernel's
// ALSA interface (/proc/asound, /dev/snd). A machine without sound hardware answers false
// for every kind, and says so once on standard error.

namespace platform {

enum class AudioFamily
{
    WaveOut,   // a PCM playback device
    MidiOut,   // a MIDI output (raw MIDI device)
    Mixer,     // a card's control (mixer) interface
    Aux,       // auxiliary outputs: ALSA has none apart from the card's mixer
    WaveIn,    // a PCM capture device
    MidiIn,    // a MIDI input (raw MIDI device)
};

class AudioDevices
{
public:
    static bool Has(AudioFamily family);
};

} // namespace platform
