/*
 * Plays one media file at a time through a platform::MediaPlayer, after looking up the file's
 * extension in a table chosen by whether a sound card was found. The row found gives the player
 * kind, the alias and whether full screen may be used. Play runs the whole cycle of Open,
 * PlayToEnd and Close, while m_opened, m_playing and m_paused decide which of the single steps do
 * anything. The volume methods bypass the item's player and change one level that all items share.
 */
#include "vekMedia.h"

#include "vekDevices.h"
#include "vekFileName.h"

#include "plMediaPlayer.h"

#include <atomic>

namespace
{
enum class Player
{
    None,
    Audio,
    Video,
};

// One row of the extension tables: the extensions, the alias and what plays them.
struct ExtensionRow
{
    // Rows with fewer than four extensions leave the other slots null, which FindRow has to skip
    // before comparing.
    const char* extensions[4];
    const char* alias;
    Player player;
    bool videoWindow;
};

// clang-format off
const ExtensionRow kWithSoundCard[] = {
    {{"mid", "midi"},              "MidiMedia",  Player::Audio, false},
    {{"au", "aiff", "mp3", "wma"}, "AudioMedia", Player::Audio, false},
    {{"wav"},                      "WaveSound",  Player::Audio, false},
    {{"wmv", "mpeg", "mpg"},       "MediaVideo", Player::Video, false},
    {{"avi"},                      "AVIMedia",   Player::Video, true},
};
// Audio extensions have no row here, so FindRow answers null for "mp3" when there is no sound
// card.
const ExtensionRow kWithoutSoundCard[] = {
    {{"wmv", "mpeg", "mpg"},       "VideoMedia", Player::Video, false},
    {{"avi"},                      "AVIMedia",   Player::Video, true},
};
// clang-format on

template <size_t N>
const ExtensionRow* FindRow(const ExtensionRow (&table)[N], const vekString& extension)
{
    for (const ExtensionRow& row : table)
        for (const char* candidate : row.extensions)
            if (candidate != nullptr && extension == candidate)
                return &row;
    return nullptr;
}
} // namespace

vekMedia::vekMedia()
{
    Initialise();
}

vekMedia::vekMedia(const vekString& path) : m_path(path)
{
    Initialise();
}

// Initialise is not called, so copying an item leaves the playback volume alone and takes over the
// other item's sound card answer.
vekMedia::vekMedia(const vekMedia& other)
{
    CopySettings(other);
}

vekMedia& vekMedia::operator=(const vekMedia& other)
{
    if (this != &other) {
        // Close must come before the settings change, because it ends what this item had open. The
        // player object stays for the next Open.
        Close();
        CopySettings(other);
    }
    return *this;
}

vekMedia::~vekMedia() = default;

void vekMedia::Initialise()
{
    // Asked once per item: the table choice and the volume methods rely on this stored answer from
    // then on.
    m_soundCard = vekDevices::HasAudioDevice(0);
    if (m_soundCard)
        platform::MediaPlayer::SetVolume(VOLUME_RESET);
}

void vekMedia::CopySettings(const vekMedia& other)
{
    m_path = other.m_path;
    m_soundCard = other.m_soundCard;
    m_videoWindow = other.m_videoWindow;
    m_displayMode = other.m_displayMode;
    m_windowLeft = other.m_windowLeft;
    m_windowTop = other.m_windowTop;
    m_windowWidth = other.m_windowWidth;
    m_windowHeight = other.m_windowHeight;
    m_paused = other.m_paused;
}

bool vekMedia::GetExtension(vekString& extension) const
{
    extension = vekFileName(m_path).GetSuffix();
    return !extension.IsEmpty();
}

bool vekMedia::Open()
{
    m_videoWindow = false;
    vekString extension;
    GetExtension(extension);
    const ExtensionRow* row = m_soundCard ? FindRow(kWithSoundCard, extension) : FindRow(kWithoutSoundCard, extension);
    if (row == nullptr) {
        if (m_soundCard)
            m_opened = false;
        return m_opened;
    }
    m_videoWindow = row->videoWindow;
    if (!m_player)
        m_player = std::make_unique<platform::MediaPlayer>();
    const auto kind = row->player == Player::Video ? platform::MediaPlayer::Kind::Video : platform::MediaPlayer::Kind::Audio;
    if (m_player->Open(m_path.GetString(), kind)) {
        m_opened = true;
        m_alias = row->alias;
    }
    return m_opened;
}

bool vekMedia::Play()
{
    if (Open()) {
        // Only the "avi" rows set m_videoWindow, so display mode 1 has no effect on "wmv" or
        // "mpg", which play in the window rectangle.
        if (m_videoWindow && m_displayMode == 1) {
            m_player->SetFullScreen(true);
        } else {
            m_player->SetFullScreen(false);
            m_player->SetWindow(m_windowLeft, m_windowTop, m_windowWidth, m_windowHeight);
        }
        if (m_player->PlayToEnd())
            m_playing = true;
    }
    // Close clears m_playing, so the result has to be saved first.
    const bool played = m_playing;
    Close();
    return played;
}

bool vekMedia::PlayRepeatedly(int count)
{
    // Play closes the file each time, so every round opens it again. A negative count plays
    // nothing and gives true, like 0.
    for (int i = 0; i < count; ++i)
        if (!Play())
            return false;
    return true;
}

void vekMedia::Stop()
{
    if (!m_playing)
        return;
    m_playing = false;
    m_player->Stop();
}

void vekMedia::Pause()
{
    if (!m_playing)
        return;
    m_playing = false;
    m_paused = true;
    m_player->Pause();
}

void vekMedia::Resume()
{
    if (!m_paused)
        return;
    m_paused = false;
    m_playing = true;
    // An item copied while paused takes over m_paused but has no player of its own, hence the
    // check.
    if (m_player)
        m_player->Resume();
}

void vekMedia::Close()
{
    if (!m_opened)
        return;
    if (m_player)
        m_player->Close();
    m_opened = false;
    m_playing = false;
    m_alias = "";
}

void vekMedia::SetWindowPosition(int left, int top)
{
    m_windowLeft = left;
    m_windowTop = top;
}

void vekMedia::SetWindowSize(int width, int height)
{
    m_windowWidth = width;
    m_windowHeight = height;
}

void vekMedia::ResetVolume()
{
    if (m_soundCard)
        platform::MediaPlayer::SetVolume(VOLUME_RESET);
}

void vekMedia::MaximiseVolume()
{
    if (m_soundCard)
        platform::MediaPlayer::SetVolume(VOLUME_MAX);
}

void vekMedia::VolumeUp()
{
    if (m_soundCard)
        platform::MediaPlayer::SetVolume(StepUp(platform::MediaPlayer::GetVolume()));
}

void vekMedia::VolumeDown()
{
    if (m_soundCard)
        platform::MediaPlayer::SetVolume(StepDown(platform::MediaPlayer::GetVolume()));
}

uint32_t vekMedia::StepUp(uint32_t volume)
{
    if (volume == VOLUME_MAX)
        return VOLUME_MAX;
    if (volume == 0)
        return VOLUME_FIRST_STEP;
    // Testing against VOLUME_MAX - VOLUME_STEP (0xDDDDDDDD) avoids wrapping past 32 bits. From 0
    // the steps are 0x11111111, 0x33333333, 0x55555555 and so on, reaching 0xFFFFFFFF exactly.
    return volume > VOLUME_MAX - VOLUME_STEP ? VOLUME_MAX : volume + VOLUME_STEP;
}

uint32_t vekMedia::StepDown(uint32_t volume)
{
    // The subtraction is unsigned and would wrap below zero: 0x33333333 goes to 0x11111111, and
    // the next step gives 0.
    return volume >= VOLUME_STEP ? volume - VOLUME_STEP : 0;
}

void vekMedia::MuteVolume()
{
    // A static method has no m_soundCard to read, so the device is asked for on each call.
    if (vekDevices::HasAudioDevice(0))
        platform::MediaPlayer::SetVolume(0);
}

uint32_t vekMedia::GetVolume()
{
    return platform::MediaPlayer::GetVolume();
}

bool vekMedia::OpenWaveAudioDevice()
{
    // Only success is remembered. After a failure the next call asks again, so a device that turns
    // up later is noticed.
    static std::atomic<bool> opened{false};
    if (!opened && platform::MediaPlayer::CanPlay(platform::MediaPlayer::Kind::Audio))
        opened = true;
    return opened;
}

bool vekMedia::OpenAVIVideoDevice()
{
    static std::atomic<bool> opened{false};
    if (!opened && platform::MediaPlayer::CanPlay(platform::MediaPlayer::Kind::Video))
        opened = true;
    return opened;
}
