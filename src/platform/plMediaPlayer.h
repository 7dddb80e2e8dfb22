#pragma once
// Plays one media file to its end through GStreamer. Sound goes to the machine's sound
// output, or to a null output that still keeps time where there is none; the pictures of a
// video go to the player's own window, titled with the file's name, where the window
// settings put it (with a display; offscreen to a null output). A file that is missing or cannot
// be decoded does not open, and says why once on standard error; playing never waits much
// longer than the media lasts.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class MediaPlayer
{
public:
    enum class Kind
    {
        Audio,
        Video,
    };

    MediaPlayer();
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    // Opens the file and makes it ready to play; false when it is missing, cannot be decoded
    // or GStreamer is not there. An open file is closed first.
    bool Open(const std::string& path, Kind kind);
    bool IsOpen() const;
    // Where a video's window goes when it plays: the top-left corner of its inside on the
    // screen and its inside's size (a width or height of 0 keeps the picture's own); full
    // screen covers the whole screen instead. The window stays until the file is closed.
    void SetWindow(int left, int top, int width, int height);
    void SetFullScreen(bool fullScreen);
    // Plays from the start to the end and returns then: true at the end of the media, false
    // on an error, when not open, or when the end has not come long after the media's length.
    bool PlayToEnd();
    void Stop();
    void Pause();
    void Resume();
    void Close();

    // The output volume of this program's playback, as one 32-bit value: the left channel
    // in the low 16 bits, the right in the high (0xFFFF each is full).
    static void SetVolume(uint32_t volume);
    static uint32_t GetVolume();
    // Whether GStreamer can play files of that kind here (audio: the WAV parser; video: the
    // AVI demultiplexer and a picture output).
    static bool CanPlay(Kind kind);
    // Whether sound reaches a sound output (false: the null output).
    static bool HasSoundOutput();

private:
    // Shows a video's window where the settings put it; nothing for sound.
    void ShowWindow();

    struct Pipeline;
    std::unique_ptr<Pipeline> m_pipeline;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_fullScreen = false;
};

} // namespace platform
