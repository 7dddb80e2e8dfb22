#include "plMediaPlayer.h"

#include "plAudioDevices.h"

#include <gst/gst.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <sys/stat.h>

namespace platform {

namespace {

constexpr GstClockTime OPEN_LIMIT = 30 * GST_SECOND;
// Beyond the media's own length, how long the end may take to come.
constexpr GstClockTime END_MARGIN = 30 * GST_SECOND;

std::atomic<uint32_t> g_volume{0xFFFFFFFFu};

bool Initialised()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        GError* error = nullptr;
        ready = gst_init_check(nullptr, nullptr, &error) != FALSE;
        if (!ready) {
            std::fprintf(stderr, "No media playback: GStreamer could not start (%s)\n", error != nullptr ? error->message : "");
            if (error != nullptr)
                g_error_free(error);
        }
    });
    return ready;
}

bool HasElement(const char* factory)
{
    GstElementFactory* found = gst_element_factory_find(factory);
    if (found == nullptr)
        return false;
    gst_object_unref(found);
    return true;
}

bool HasDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != 0) || (wayland != nullptr && *wayland != 0);
}

// A sink of the factory, or a null sink that keeps time when the factory is missing.
GstElement* MakeSink(const char* factory, bool useIt)
{
    GstElement* sink = useIt ? gst_element_factory_make(factory, nullptr) : nullptr;
    if (sink == nullptr) {
        sink = gst_element_factory_make("fakesink", nullptr);
        if (sink != nullptr)
            g_object_set(sink, "sync", TRUE, nullptr);
    }
    return sink;
}

// Waits for one of the message types; answers the message (unref it) or null at the limit.
GstMessage* WaitFor(GstElement* pipeline, GstClockTime limit, int types)
{
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* message = gst_bus_timed_pop_filtered(bus, limit, static_cast<GstMessageType>(types));
    gst_object_unref(bus);
    return message;
}

void SayError(const char* what, const std::string& path, GstMessage* message)
{
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    std::fprintf(stderr, "Media %s cannot be %s: %s\n", path.c_str(), what, error != nullptr ? error->message : "unknown error");
    if (error != nullptr)
        g_error_free(error);
}

} // namespace

struct MediaPlayer::Pipeline
{
    GstElement* element = nullptr;
    std::string path;
    ~Pipeline()
    {
        if (element != nullptr) {
            gst_element_set_state(element, GST_STATE_NULL);
            gst_object_unref(element);
        }
    }
};

MediaPlayer::MediaPlayer() = default;

MediaPlayer::~MediaPlayer() = default;

bool MediaPlayer::Open(const std::string& path, Kind kind)
{
    Close();
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fprintf(stderr, "Media %s cannot be opened: there is no such file\n", path.c_str());
        return false;
    }
    if (!Initialised())
        return false;
    auto pipeline = std::make_unique<Pipeline>();
    pipeline->path = path;
    pipeline->element = gst_element_factory_make("playbin", nullptr);
    if (pipeline->element == nullptr) {
        std::fprintf(stderr, "Media %s cannot be opened: GStreamer has no player element\n", path.c_str());
        return false;
    }
    gchar* uri = gst_filename_to_uri(path.c_str(), nullptr);
    g_object_set(pipeline->element, "uri", uri, nullptr);
    g_free(uri);
    g_object_set(pipeline->element, "audio-sink", MakeSink("autoaudiosink", HasSoundOutput()), nullptr);
    g_object_set(pipeline->element, "video-sink", MakeSink("autovideosink", kind == Kind::Video && HasDisplay()), nullptr);
    const uint32_t volume = g_volume.load();
    const double level = ((volume & 0xFFFFu) + (volume >> 16)) / (2.0 * 0xFFFF);
    g_object_set(pipeline->element, "volume", level, nullptr);
    gst_element_set_state(pipeline->element, GST_STATE_PAUSED);
    GstMessage* message = WaitFor(pipeline->element, OPEN_LIMIT, GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ERROR);
    if (message == nullptr) {
        std::fprintf(stderr, "Media %s cannot be opened: it did not become ready\n", path.c_str());
        return false;
    }
    const bool ready = GST_MESSAGE_TYPE(message) == GST_MESSAGE_ASYNC_DONE;
    if (!ready)
        SayError("opened", path, message);
    gst_message_unref(message);
    if (!ready)
        return false;
    m_pipeline = std::move(pipeline);
    return true;
}

bool MediaPlayer::IsOpen() const
{
    return m_pipeline != nullptr;
}

void MediaPlayer::SetWindow(int left, int top, int width, int height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
}

void MediaPlayer::SetFullScreen(bool fullScreen)
{
    m_fullScreen = fullScreen;
}

bool MediaPlayer::PlayToEnd()
{
    if (!m_pipeline)
        return false;
    GstElement* element = m_pipeline->element;
    gst_element_seek_simple(element, GST_FORMAT_TIME, static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH), 0);
    gint64 duration = 0;
    if (!gst_element_query_duration(element, GST_FORMAT_TIME, &duration) || duration < 0)
        duration = 0;
    if (gst_element_set_state(element, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        std::fprintf(stderr, "Media %s cannot be played: the player refused to start\n", m_pipeline->path.c_str());
        return false;
    }
    GstMessage* message = WaitFor(element, static_cast<GstClockTime>(duration) + END_MARGIN, GST_MESSAGE_EOS | GST_MESSAGE_ERROR);
    gst_element_set_state(element, GST_STATE_PAUSED);
    if (message == nullptr) {
        std::fprintf(stderr, "Media %s did not come to its end in time\n", m_pipeline->path.c_str());
        return false;
    }
    const bool ended = GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (!ended)
        SayError("played", m_pipeline->path, message);
    gst_message_unref(message);
    return ended;
}

void MediaPlayer::Stop()
{
    if (m_pipeline)
        gst_element_set_state(m_pipeline->element, GST_STATE_READY);
}

void MediaPlayer::Pause()
{
    if (m_pipeline)
        gst_element_set_state(m_pipeline->element, GST_STATE_PAUSED);
}

void MediaPlayer::Resume()
{
    if (m_pipeline)
        gst_element_set_state(m_pipeline->element, GST_STATE_PLAYING);
}

void MediaPlayer::Close()
{
    m_pipeline.reset();
}

void MediaPlayer::SetVolume(uint32_t volume)
{
    g_volume.store(volume);
}

uint32_t MediaPlayer::GetVolume()
{
    return g_volume.load();
}

bool MediaPlayer::CanPlay(Kind kind)
{
    if (!Initialised() || !HasElement("playbin") || !HasElement("fakesink"))
        return false;
    return kind == Kind::Audio ? HasElement("wavparse") : HasElement("avidemux");
}

bool MediaPlayer::HasSoundOutput()
{
    return AudioDevices::Has(AudioFamily::WaveOut);
}

} // namespace platform
