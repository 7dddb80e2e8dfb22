#pragma once
// One playable media file: the kind of player and an alias are picked from the file's
// extension, then it is opened, played to its end and closed. Without a sound card only
// video files open. Copies take every setting; a copy is closed. The volume operations act
// on this program's playback volume, and only where there is a sound card.

#include "vekString.h"

#include <cstdint>
#include <memory>

namespace platform {
class MediaPlayer;
}

class vekMedia
{
public:
    static constexpr uint32_t VOLUME_RESET = 0x33333333u;
    static constexpr uint32_t VOLUME_MAX = 0xFFFFFFFFu;
    static constexpr uint32_t VOLUME_STEP = 0x22222222u;
    static constexpr uint32_t VOLUME_FIRST_STEP = 0x11111111u;

    // Constructing an item resets the playback volume (where there is a sound card).
    vekMedia();
    explicit vekMedia(const vekString& path);
    vekMedia(const vekMedia& other);
    vekMedia& operator=(const vekMedia& other);
    ~vekMedia();

    void SetPath(const vekString& path) { m_path = path; }
    const vekString& GetPath() const { return m_path; }
    // Opens the file as its extension says; false for an unknown extension, a missing or
    // undecodable file, or audio without a sound card.
    bool Open();
    // Opens, plays to the end (the caller waits meanwhile) and closes; whether it played.
    bool Play();
    // Play n times while each play works; n = 0 is true.
    bool PlayRepeatedly(int count);
    void Stop();
    void Pause();
    void Resume();
    void Close();
    // The extension without its dot; false when the path has none.
    bool GetExtension(vekString& extension) const;
    void SetDisplayMode(int mode) { m_displayMode = mode; }
    bool IsFullScreen() const { return m_displayMode == 1; }
    void SetWindowPosition(int left, int top);
    void SetWindowSize(int width, int height);
    bool IsOpened() const { return m_opened; }
    bool IsPlaying() const { return m_playing; }
    bool IsPaused() const { return m_paused; }
    const vekString& GetAlias() const { return m_alias; }

    void ResetVolume();
    void MaximiseVolume();
    void VolumeUp();
    void VolumeDown();
    static void MuteVolume();
    // The volume after one step up: full stays full, 0 becomes VOLUME_FIRST_STEP, any other
    // value rises by VOLUME_STEP up to full.
    static uint32_t StepUp(uint32_t volume);
    // The volume after one step down: VOLUME_STEP less, at least 0.
    static uint32_t StepDown(uint32_t volume);
    // The playback volume now (left channel low 16 bits, right high).
    static uint32_t GetVolume();
    // Whether wave audio (and, next, AVI video) can be played on this machine; once true,
    // always true.
    static bool OpenWaveAudioDevice();
    static bool OpenAVIVideoDevice();

private:
    vekString m_path;
    vekString m_alias;
    bool m_opened = false;
    bool m_playing = false;
    bool m_paused = false;
    bool m_soundCard = false;
    bool m_videoWindow = false;
    int m_displayMode = 0;
    int m_windowLeft = 250;
    int m_windowTop = 250;
    int m_windowWidth = 0;
    int m_windowHeight = 0;
    std::unique_ptr<platform::MediaPlayer> m_player;

    void Initialise();
    void CopySettings(const vekMedia& other);
};
