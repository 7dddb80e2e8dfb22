/*
 * Plays sound and video clips through a GStreamer pipeline, using a library that is bound at run
 * time and started once per process. Open builds a playbin for one file and waits until it is
 * paused with its first data ready; PlayToEnd then rewinds it, shows the window and blocks until
 * the end, an error or a time limit. For video on a display, GStreamer's streaming thread copies
 * each picture into a FrameStore, and the calling thread paints it from there, with the store's
 * mutex between them. The volume is shared by all players and read when a clip is opened.
 */
#include "plMediaPlayer.h"

#include "plAudioDevices.h"
#include "plBindFunction.h"
#include "plMessageLoop.h"
#include "plQtBridge.h"

#include <gst/gst.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sys/stat.h>

namespace platform {

namespace {

// How long Open blocks its caller while the pipeline gets ready, before it gives the clip up.
constexpr GstClockTime OPEN_LIMIT = 30 * GST_SECOND;
// Beyond the media's own length, how long the end may take to come.
constexpr GstClockTime END_MARGIN = 30 * GST_SECOND;

// Two 16-bit levels in one word, each full at 0xFFFF, so the start value is full volume. Atomic,
// as the setter and Open may run on different threads.
std::atomic<uint32_t> g_volume{0xFFFFFFFFu};

// GStreamer, loaded when media is first played or asked about: most runs play nothing, and the
// library with the object system, debugging and unwinding libraries it needs would otherwise
// be loaded, and its symbols bound, at every start. It stays loaded to the end of the process.
struct GstLibrary
{
    // True only when every pointer below is bound. The pointers are called only after Initialised
    // has seen this flag, or on a pipeline that could not exist without it.
    bool loaded = false;
    // decltype takes just the declared type, so naming the function here makes no link-time
    // reference to the library, and the pointer's signature follows the header.
    decltype(&::gst_init_check) InitCheck = nullptr;
    decltype(&::gst_element_factory_find) ElementFactoryFind = nullptr;
    decltype(&::gst_element_factory_make) ElementFactoryMake = nullptr;
    decltype(&::gst_object_unref) ObjectUnref = nullptr;
    decltype(&::gst_mini_object_unref) MiniObjectUnref = nullptr;
    decltype(&::gst_pad_get_current_caps) PadGetCurrentCaps = nullptr;
    decltype(&::gst_caps_get_structure) CapsGetStructure = nullptr;
    decltype(&::gst_caps_from_string) CapsFromString = nullptr;
    decltype(&::gst_structure_get_int) StructureGetInt = nullptr;
    decltype(&::gst_buffer_map) BufferMap = nullptr;
    decltype(&::gst_buffer_unmap) BufferUnmap = nullptr;
    decltype(&::gst_bin_new) BinNew = nullptr;
    // Variadic, like ElementLinkMany and ObjectSet: each call has to end its arguments with
    // nullptr.
    decltype(&::gst_bin_add_many) BinAddMany = nullptr;
    decltype(&::gst_element_link_many) ElementLinkMany = nullptr;
    decltype(&::gst_element_get_static_pad) ElementGetStaticPad = nullptr;
    decltype(&::gst_element_add_pad) ElementAddPad = nullptr;
    decltype(&::gst_ghost_pad_new) GhostPadNew = nullptr;
    decltype(&::gst_element_get_bus) ElementGetBus = nullptr;
    decltype(&::gst_bus_timed_pop_filtered) BusTimedPopFiltered = nullptr;
    decltype(&::gst_message_parse_error) MessageParseError = nullptr;
    decltype(&::gst_element_set_state) ElementSetState = nullptr;
    decltype(&::gst_element_seek_simple) ElementSeekSimple = nullptr;
    decltype(&::gst_element_query_duration) ElementQueryDuration = nullptr;
    decltype(&::gst_filename_to_uri) FilenameToUri = nullptr;
    decltype(&::g_object_set) ObjectSet = nullptr;
    decltype(&::g_signal_connect_data) SignalConnectData = nullptr;
    decltype(&::g_error_free) ErrorFree = nullptr;
    decltype(&::g_free) Free = nullptr;
};

// The library with every function bound; not loaded (said once on standard error) when it is
// missing or lacks one of them.
const GstLibrary& Gst()
{
    // A function-local static is set up once even when several threads arrive together. A failure
    // is kept as well, so loading is not tried again.
    static const GstLibrary gst = [] {
        GstLibrary made;
        std::string error;
        void* library = LoadLibraryForProcess("libgstreamer-1.0.so.0", error);
        if (library == nullptr) {
            std::fprintf(stderr, "No media playback: GStreamer cannot be loaded (%s)\n", error.c_str());
            return made;
        }
        // The chain stops at the first function that is not found, which leaves the later pointers
        // null; loaded is then false and none of them may be called.
        made.loaded = BindFunction(library, "gst_init_check", made.InitCheck)
                      && BindFunction(library, "gst_element_factory_find", made.ElementFactoryFind)
                      && BindFunction(library, "gst_element_factory_make", made.ElementFactoryMake)
                      && BindFunction(library, "gst_object_unref", made.ObjectUnref)
                      && BindFunction(library, "gst_mini_object_unref", made.MiniObjectUnref)
                      && BindFunction(library, "gst_pad_get_current_caps", made.PadGetCurrentCaps)
                      && BindFunction(library, "gst_caps_get_structure", made.CapsGetStructure)
                      && BindFunction(library, "gst_caps_from_string", made.CapsFromString)
                      && BindFunction(library, "gst_structure_get_int", made.StructureGetInt)
                      && BindFunction(library, "gst_buffer_map", made.BufferMap)
                      && BindFunction(library, "gst_buffer_unmap", made.BufferUnmap)
                      && BindFunction(library, "gst_bin_new", made.BinNew)
                      && BindFunction(library, "gst_bin_add_many", made.BinAddMany)
                      && BindFunction(library, "gst_element_link_many", made.ElementLinkMany)
                      && BindFunction(library, "gst_element_get_static_pad", made.ElementGetStaticPad)
                      && BindFunction(library, "gst_element_add_pad", made.ElementAddPad)
                      && BindFunction(library, "gst_ghost_pad_new", made.GhostPadNew)
                      && BindFunction(library, "gst_element_get_bus", made.ElementGetBus)
                      && BindFunction(library, "gst_bus_timed_pop_filtered", made.BusTimedPopFiltered)
                      && BindFunction(library, "gst_message_parse_error", made.MessageParseError)
                      && BindFunction(library, "gst_element_set_state", made.ElementSetState)
                      && BindFunction(library, "gst_element_seek_simple", made.ElementSeekSimple)
                      && BindFunction(library, "gst_element_query_duration", made.ElementQueryDuration)
                      && BindFunction(library, "gst_filename_to_uri", made.FilenameToUri)
                      && BindFunction(library, "g_object_set", made.ObjectSet)
                      && BindFunction(library, "g_signal_connect_data", made.SignalConnectData)
                      && BindFunction(library, "g_error_free", made.ErrorFree)
                      && BindFunction(library, "g_free", made.Free);
        if (!made.loaded)
            std::fprintf(stderr, "No media playback: GStreamer lacks a function this program uses\n");
        return made;
    }();
    return gst;
}

// Caps and messages are counted objects of GStreamer's own; the header's unref helpers are
// inline and would bind the library at link time.
void Unref(GstCaps* caps)
{
    Gst().MiniObjectUnref(GST_MINI_OBJECT_CAST(caps));
}

void Unref(GstMessage* message)
{
    Gst().MiniObjectUnref(GST_MINI_OBJECT_CAST(message));
}

// Starts GStreamer on the first call and answers that same result from then on. Threads that come
// in during the start wait in call_once until it is finished.
bool Initialised()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        // Gst has already reported the reason on standard error, so ready just stays false here.
        if (!Gst().loaded)
            return;
        GError* error = nullptr;
        ready = Gst().InitCheck(nullptr, nullptr, &error) != FALSE;
        if (!ready) {
            // InitCheck may fail without filling in an error, hence the null checks.
            std::fprintf(stderr, "No media playback: GStreamer could not start (%s)\n", error != nullptr ? error->message : "");
            if (error != nullptr)
                Gst().ErrorFree(error);
        }
    });
    return ready;
}

// Asks the registry whether an element type exists, without making one. Needs Initialised to have
// answered true first.
bool HasElement(const char* factory)
{
    // The factory comes back with a reference of its own, which is dropped again below.
    GstElementFactory* found = Gst().ElementFactoryFind(factory);
    if (found == nullptr)
        return false;
    Gst().ObjectUnref(found);
    return true;
}

// How often the player's window is repainted while a clip plays.
constexpr GstClockTime FRAME_POLL = 20 * GST_MSECOND;

// The newest picture of a clip, handed over from GStreamer's streaming thread.
struct FrameStore
{
    std::mutex mutex;
    QImage image;
    bool fresh = false;
};

// Takes each picture (32-bit BGRx, as the sink's filter asks for) into the store.
void OnFrame(GstElement*, GstBuffer* buffer, GstPad* pad, gpointer data)
{
    // Runs on the streaming thread. The caps agreed on the pad carry the picture's size; without
    // them the buffer cannot be read as a picture.
    GstCaps* caps = Gst().PadGetCurrentCaps(pad);
    if (caps == nullptr)
        return;
    int width = 0;
    int height = 0;
    const GstStructure* structure = Gst().CapsGetStructure(caps, 0);
    const bool sized = Gst().StructureGetInt(structure, "width", &width) && Gst().StructureGetInt(structure, "height", &height);
    // The structure belongs to the caps, so both numbers are read out before this releases them.
    Unref(caps);
    GstMapInfo map;
    // Mapping is tested last, so on this early return there is nothing mapped that would need
    // unmapping.
    if (!sized || width <= 0 || height <= 0 || !Gst().BufferMap(buffer, &map, GST_MAP_READ))
        return;
    // Four bytes a pixel with no padding between rows: a 640 by 480 picture has a stride of 2560
    // and needs 1228800 bytes. A smaller buffer is passed over and the store keeps its previous
    // picture.
    const size_t stride = static_cast<size_t>(width) * 4;
    if (map.size >= stride * static_cast<size_t>(height)) {
        // On a little-endian machine Format_RGB32 lies in memory as blue, green, red and an unused
        // byte, the same order as BGRx, so rows are copied without conversion. scanLine gives each
        // row's start by the image's own layout.
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            std::memcpy(image.scanLine(y), map.data + stride * static_cast<size_t>(y), stride);
        auto* store = static_cast<FrameStore*>(data);
        // The pixels are copied before the lock is taken, so painting waits only for the handover.
        std::lock_guard<std::mutex> lock(store->mutex);
        store->image = std::move(image);
        store->fresh = true;
    }
    Gst().BufferUnmap(buffer, &map);
}

// The player's own window: the newest picture stretched over it, black before the first.
class VideoWindow : public QWidget
{
public:
    explicit VideoWindow(FrameStore& frames) : m_frames(frames)
    {
        // Qt then does not clear the window before painting, which avoids flicker; in return
        // paintEvent has to cover the whole rectangle, as both of its branches do.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Held while drawing, because the streaming thread may replace the image at any moment.
        std::lock_guard<std::mutex> lock(m_frames.mutex);
        if (m_frames.image.isNull())
            painter.fillRect(rect(), Qt::black);
        else
            painter.drawImage(rect(), m_frames.image);
        m_frames.fresh = false;
    }

private:
    // Owned by the Pipeline that also owns this window; it must outlive the window.
    FrameStore& m_frames;
};

// The pictures' way to the player's window: converted to 32-bit pixels and handed over.
GstElement* MakeWindowSink(FrameStore& frames)
{
    GstElement* bin = Gst().BinNew(nullptr);
    GstElement* convert = Gst().ElementFactoryMake("videoconvert", nullptr);
    GstElement* filter = Gst().ElementFactoryMake("capsfilter", nullptr);
    GstElement* sink = Gst().ElementFactoryMake("fakesink", nullptr);
    if (convert == nullptr || filter == nullptr || sink == nullptr) {
        // Until they are added to the bin the elements belong to this function, so those that were
        // made are released one by one.
        for (GstElement* element : {convert, filter, sink})
            if (element != nullptr)
                Gst().ObjectUnref(element);
        Gst().ObjectUnref(bin);
        return nullptr;
    }
    GstCaps* caps = Gst().CapsFromString("video/x-raw,format=BGRx");
    // The filter takes its own reference to the caps, so ours is dropped next.
    Gst().ObjectSet(filter, "caps", caps, nullptr);
    Unref(caps);
    // With sync the sink holds each picture until its time on the clock, so OnFrame is called at
    // the clip's pace. The handoff signals are off by default and would not be sent without the
    // second property.
    Gst().ObjectSet(sink, "sync", TRUE, "signal-handoffs", TRUE, nullptr);
    Gst().SignalConnectData(sink, "handoff", G_CALLBACK(OnFrame), &frames, nullptr, GConnectFlags{});
    // Sent for the first picture while the pipeline is still paused. It puts a picture in the
    // store before playing starts, from which ShowWindow can take the clip's size.
    Gst().SignalConnectData(sink, "preroll-handoff", G_CALLBACK(OnFrame), &frames, nullptr, GConnectFlags{});
    // The bin takes over the three elements; from here releasing the bin releases them too.
    Gst().BinAddMany(reinterpret_cast<GstBin*>(bin), convert, filter, sink, nullptr);
    Gst().ElementLinkMany(convert, filter, sink, nullptr);
    // playbin links its video to a pad named "sink" on the bin itself, so the converter's input is
    // exposed there by a ghost pad. The ghost pad keeps its own reference to its target.
    GstPad* pad = Gst().ElementGetStaticPad(convert, "sink");
    Gst().ElementAddPad(bin, Gst().GhostPadNew("sink", pad));
    Gst().ObjectUnref(pad);
    return bin;
}

// A sink of the factory, or a null sink that keeps time when the factory is missing.
GstElement* MakeSink(const char* factory, bool useIt)
{
    GstElement* sink = useIt ? Gst().ElementFactoryMake(factory, nullptr) : nullptr;
    if (sink == nullptr) {
        sink = Gst().ElementFactoryMake("fakesink", nullptr);
        // Without sync the data would be swallowed as fast as it is decoded, and a silent clip
        // would end long before its real length.
        if (sink != nullptr)
            Gst().ObjectSet(sink, "sync", TRUE, nullptr);
    }
    return sink;
}

// Waits for one of the message types; answers the message (unref it) or null at the limit.
GstMessage* WaitFor(GstElement* pipeline, GstClockTime limit, int types)
{
    GstBus* bus = Gst().ElementGetBus(pipeline);
    // Messages of other types that are met on the way are discarded. Both callers therefore ask
    // for errors along with the message they hope for.
    GstMessage* message = Gst().BusTimedPopFiltered(bus, limit, static_cast<GstMessageType>(types));
    Gst().ObjectUnref(bus);
    return message;
}

// Takes an error message only, as other types cannot be parsed this way. The message stays the
// caller's to unref.
void SayError(const char* what, const std::string& path, GstMessage* message)
{
    GError* error = nullptr;
    Gst().MessageParseError(message, &error, nullptr);
    std::fprintf(stderr, "Media %s cannot be %s: %s\n", path.c_str(), what, error != nullptr ? error->message : "unknown error");
    if (error != nullptr)
        Gst().ErrorFree(error);
}

} // namespace

// Everything that belongs to one open clip. The destructor's body stops the pipeline first; then
// the members go in reverse order, the window before the store it refers to.
struct MediaPlayer::Pipeline
{
    GstElement* element = nullptr;
    std::string path;
    // The pictures of a clip and the window that shows them; none without a display.
    FrameStore frames;
    // Stays below frames so that it is destroyed first. Whether it is set also decides how
    // PlayToEnd waits.
    std::unique_ptr<VideoWindow> window;
    ~Pipeline()
    {
        // The streaming thread stops before the store it writes to goes.
        if (element != nullptr) {
            // GStreamer also requires an element to be in the NULL state before its last reference
            // is dropped.
            Gst().ElementSetState(element, GST_STATE_NULL);
            Gst().ObjectUnref(element);
        }
    }
};

MediaPlayer::MediaPlayer() = default;

// Stands after Pipeline's definition, so the type is complete where m_pipeline is destroyed.
MediaPlayer::~MediaPlayer() = default;

// Closes the clip that was open before anything else, so after a failure the player holds none.
// Blocks until the new clip is ready, fails or reaches OPEN_LIMIT.
bool MediaPlayer::Open(const std::string& path, Kind kind)
{
    Close();
    struct stat info {};
    // Directories and devices are turned down too. Checking first means that a wrong path does not
    // cause GStreamer to be loaded.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fprintf(stderr, "Media %s cannot be opened: there is no such file\n", path.c_str());
        return false;
    }
    if (!Initialised())
        return false;
    // Kept local until the clip is ready: each early return below destroys it, which stops and
    // releases whatever was built.
    auto pipeline = std::make_unique<Pipeline>();
    pipeline->path = path;
    pipeline->element = Gst().ElementFactoryMake("playbin", nullptr);
    if (pipeline->element == nullptr) {
        std::fprintf(stderr, "Media %s cannot be opened: GStreamer has no player element\n", path.c_str());
        return false;
    }
    gchar* uri = Gst().FilenameToUri(path.c_str(), nullptr);
    Gst().ObjectSet(pipeline->element, "uri", uri, nullptr);
    Gst().Free(uri);
    // Without a sound output the clip still runs for its normal time, silently. playbin takes over
    // the sink.
    Gst().ObjectSet(pipeline->element, "audio-sink", MakeSink("autoaudiosink", HasSoundOutput()), nullptr);
    GstElement* pictures = nullptr;
    // Sound clips, offscreen runs and a failed window sink leave pictures null; the video then
    // goes to a timed fake sink and no window is made.
    if (kind == Kind::Video && !MessageLoop::IsOffscreen()) {
        pictures = MakeWindowSink(pipeline->frames);
        if (pictures != nullptr)
            pipeline->window = std::make_unique<VideoWindow>(pipeline->frames);
    }
    Gst().ObjectSet(pipeline->element, "video-sink", pictures != nullptr ? pictures : MakeSink("fakesink", false), nullptr);
    const uint32_t volume = g_volume.load();
    // The mean of the two halves, scaled to 0.0 to 1.0, as playbin has one level for both.
    // 0xFFFFFFFF gives 131070 / 131070 = 1.0; 0x0000FFFF gives 65535 / 131070 = 0.5.
    const double level = ((volume & 0xFFFFu) + (volume >> 16)) / (2.0 * 0xFFFF);
    Gst().ObjectSet(pipeline->element, "volume", level, nullptr);
    // Going to paused makes the pipeline read the file and decode up to its first data. That
    // happens in the background, so the outcome is awaited on the bus.
    Gst().ElementSetState(pipeline->element, GST_STATE_PAUSED);
    GstMessage* message = WaitFor(pipeline->element, OPEN_LIMIT, GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ERROR);
    if (message == nullptr) {
        std::fprintf(stderr, "Media %s cannot be opened: it did not become ready\n", path.c_str());
        return false;
    }
    const bool ready = GST_MESSAGE_TYPE(message) == GST_MESSAGE_ASYNC_DONE;
    if (!ready)
        SayError("opened", path, message);
    // Released on both outcomes, but after SayError has read it.
    Unref(message);
    if (!ready)
        return false;
    m_pipeline = std::move(pipeline);
    return true;
}

bool MediaPlayer::IsOpen() const
{
    return m_pipeline != nullptr;
}

// Only remembered here; ShowWindow applies it when playing next starts. A width or height of zero
// or less means the picture's own.
void MediaPlayer::SetWindow(int left, int top, int width, int height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
}

// Takes effect when playing next starts, and then overrides the rectangle from SetWindow.
void MediaPlayer::SetFullScreen(bool fullScreen)
{
    m_fullScreen = fullScreen;
}

// Blocks until the clip ends. True only for a regular end; false when nothing is open, the start
// is refused, an error comes or time runs out.
bool MediaPlayer::PlayToEnd()
{
    if (!m_pipeline)
        return false;
    GstElement* element = m_pipeline->element;
    // Back to the start, so the same open clip can be played repeatedly. The flush throws away
    // data still queued from the earlier position.
    Gst().ElementSeekSimple(element, GST_FORMAT_TIME, static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH), 0);
    gint64 duration = 0;
    if (!Gst().ElementQueryDuration(element, GST_FORMAT_TIME, &duration) || duration < 0)
        duration = 0;
    ShowWindow();
    if (Gst().ElementSetState(element, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        std::fprintf(stderr, "Media %s cannot be played: the player refused to start\n", m_pipeline->path.c_str());
        return false;
    }
    // A clip of 12 seconds gets 42 seconds. An unknown length was set to 0 above, which leaves
    // END_MARGIN alone.
    const GstClockTime limit = static_cast<GstClockTime>(duration) + END_MARGIN;
    GstMessage* message = nullptr;
    if (m_pipeline->window) {
        // The window shows each new picture; nothing the user does reaches the program
        // meanwhile, as playing blocks the caller for the clip's length.
        const auto end = std::chrono::steady_clock::now() + std::chrono::nanoseconds(limit);
        while (message == nullptr && std::chrono::steady_clock::now() < end) {
            // Doubles as the loop's pause: it returns after 20 ms at the latest, or at once when
            // the end or an error arrives.
            message = WaitFor(element, FRAME_POLL, GST_MESSAGE_EOS | GST_MESSAGE_ERROR);
            // update only asks for a repaint; the event processing after it does the painting.
            // User input is held back by Qt during that, not thrown away, and is delivered by
            // later ordinary processing.
            m_pipeline->window->update();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    } else {
        // With no window to repaint, one long wait is enough; no Qt events are handled on this
        // thread during it.
        message = WaitFor(element, limit, GST_MESSAGE_EOS | GST_MESSAGE_ERROR);
    }
    // Reached after the end, an error or a timeout alike: the clip halts but stays open for
    // another play.
    Gst().ElementSetState(element, GST_STATE_PAUSED);
    if (message == nullptr) {
        std::fprintf(stderr, "Media %s did not come to its end in time\n", m_pipeline->path.c_str());
        return false;
    }
    const bool ended = GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (!ended)
        SayError("played", m_pipeline->path, message);
    Unref(message);
    return ended;
}

// Places and shows the clip's window before playing starts; does nothing for a clip without one.
void MediaPlayer::ShowWindow()
{
    VideoWindow* window = m_pipeline ? m_pipeline->window.get() : nullptr;
    if (window == nullptr)
        return;
    const size_t slash = m_pipeline->path.find_last_of('/');
    // The title is the bare file name: "clips/intro.avi" becomes "intro.avi".
    window->setWindowTitle(ToQString(slash == std::string::npos ? m_pipeline->path : m_pipeline->path.substr(slash + 1)));
    if (m_fullScreen) {
        // Without a window manager nobody makes a full-screen window cover the screen: its
        // place is set to the screen's as well.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            window->setGeometry(screen->geometry());
        window->showFullScreen();
    } else {
        QSize size;
        {
            // The streaming thread may be replacing the image, so its size is copied under the
            // lock, which is released before the window is touched.
            std::lock_guard<std::mutex> lock(m_pipeline->frames.mutex);
            size = m_pipeline->frames.image.size();
        }
        // Width and height are chosen separately: the set value, else the picture's, else 320 by
        // 240. With 800 and 0 set and a 640 by 480 picture, the window is 800 by 480 and the
        // picture is stretched to it.
        const int width = m_width > 0 ? m_width : size.width() > 0 ? size.width() : 320;
        const int height = m_height > 0 ? m_height : size.height() > 0 ? size.height() : 240;
        // Comes before the geometry so that a window left full-screen by an earlier play is a
        // normal one again when the rectangle is applied.
        window->showNormal();
        window->setGeometry(m_left, m_top, width, height);
    }
    window->raise();
    // Lets the window appear and paint now, before the pipeline starts to run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Goes down to READY, which gives up the position in the stream, where Pause keeps it. The clip
// stays open.
void MediaPlayer::Stop()
{
    if (m_pipeline)
        Gst().ElementSetState(m_pipeline->element, GST_STATE_READY);
}

void MediaPlayer::Pause()
{
    if (m_pipeline)
        Gst().ElementSetState(m_pipeline->element, GST_STATE_PAUSED);
}

// Returns without waiting for the end and does not show the window; that is PlayToEnd's work.
void MediaPlayer::Resume()
{
    if (m_pipeline)
        Gst().ElementSetState(m_pipeline->element, GST_STATE_PLAYING);
}

// Destroying the pipeline stops the streaming, then releases the window and the pictures. Does
// nothing when no clip is open.
void MediaPlayer::Close()
{
    m_pipeline.reset();
}

// Open reads this value once, so a clip that is already open keeps its level.
void MediaPlayer::SetVolume(uint32_t volume)
{
    g_volume.store(volume);
}

uint32_t MediaPlayer::GetVolume()
{
    return g_volume.load();
}

// Initialised has to come first, as HasElement calls through the bound pointers. Sound is judged
// by the WAV parser and video by the AVI demuxer; whether a decoder exists for a given clip is not
// tested.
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
