// The video player's window under a real X server: a private Xvfb, and a child of this test
// that plays a clip over and over with the window settings of one case, until the parent has
// looked. The parent asks the X server (xwininfo) where the window named after the clip lies:
// at the place and size it was asked for; at the place with the picture's own size when no
// size was given; over the whole screen when full screen was asked for. Without Xvfb or
// xwininfo the test says so and passes.

#include "plMediaPlayer.h"
#include "plMessageLoop.h"
#include "plProcess.h"
#include "vekPathUtils.h"
#include "vekUTest.h"
#include "vekUTestWaitFor.h"
#include "vekUTestXServer.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char* const kCaseVariable = "ORVANE_MEDIA_WINDOW_CASE";   // "left top width height full"
const char* const kStopVariable = "ORVANE_MEDIA_WINDOW_STOP";   // the child stops once this file exists
const char* const kClip = "media/mediaexample.avi";              // 8 x 8 pictures
const char* const kClipName = "mediaexample.avi";

struct WindowCase
{
    const char* what;
    int left;
    int top;
    int width;
    int height;
    bool fullScreen;
    // Where the window must lie.
    int expectedLeft;
    int expectedTop;
    int expectedWidth;
    int expectedHeight;
};

const WindowCase kCases[] = {
    {"placed and sized", 120, 80, 320, 200, false, 120, 80, 320, 200},
    {"placed, the picture's own size", 250, 250, 0, 0, false, 250, 250, 8, 8},
    {"full screen", 120, 80, 320, 200, true, 0, 0, vekUTestXServer::SCREEN_WIDTH, vekUTestXServer::SCREEN_HEIGHT},
};

// The number after the label in xwininfo's answer; -1 when the label is missing.
int Field(const std::string& text, const std::string& label)
{
    const size_t at = text.find(label);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + label.size());
}

// Runs a program to its end and collects its output; its exit code, -1 when it did not end.
int Run(const std::vector<std::string>& arguments, std::string& output)
{
    platform::Process process;
    output.clear();
    if (!process.Start(arguments, std::string(), platform::Process::Mode::Pipes))
        return -1;
    char buffer[4096];
    const bool ended = vekUTestWaitFor([&] {
        for (int got = process.Read(buffer, sizeof buffer); got > 0; got = process.Read(buffer, sizeof buffer))
            output.append(buffer, static_cast<size_t>(got));
        return process.GetState() == platform::Process::State::Ended;
    });
    for (int got = process.Read(buffer, sizeof buffer); got > 0; got = process.Read(buffer, sizeof buffer))
        output.append(buffer, static_cast<size_t>(got));
    return ended ? process.GetExitCode() : -1;
}

} // namespace

class plMediaWindowTest : public vekUTest
{
public:
    bool Run() override
    {
        const char* windowCase = std::getenv(kCaseVariable);
        return windowCase != nullptr ? RunChild(windowCase) : RunParent();
    }

private:
    bool RunParent()
    {
        const std::string xvfb = vekUTestXServer::FindProgram("Xvfb");
        const std::string xwininfo = vekUTestXServer::FindProgram("xwininfo");
        if (xvfb.empty() || xwininfo.empty()) {
            AddNote("SKIPPED: Xvfb or xwininfo is not installed (packages xvfb and x11-utils)");
            return true;
        }
        if (!platform::MediaPlayer::CanPlay(platform::MediaPlayer::Kind::Video)) {
            AddNote("SKIPPED: GStreamer cannot play video clips here");
            return true;
        }
        vekUTestXServer server;
        if (!Assert(1, server.Start(xvfb), "Xvfb did not start on any free display number from :90 to :189"))
            return false;
        setenv("DISPLAY", server.GetDisplay().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        const std::string stop = GetScratchFilePath("plMediaWindowTest.stop").GetString();
        setenv(kStopVariable, stop.c_str(), 1);
        int check = 10;
        for (const WindowCase& row : kCases) {
            std::remove(stop.c_str());
            const std::string settings = std::to_string(row.left) + " " + std::to_string(row.top) + " " + std::to_string(row.width)
                                         + " " + std::to_string(row.height) + " " + (row.fullScreen ? "1" : "0");
            setenv(kCaseVariable, settings.c_str(), 1);
            platform::Process child;
            const bool started = child.Start({GetProgramPath().GetString(), "plMediaWindowTest"}, "", platform::Process::Mode::Pipes);
            unsetenv(kCaseVariable);
            // Where the X server has the window, once it is shown where it was asked to be.
            std::string seen;
            const bool placed = started && vekUTestWaitFor([&] {
                std::string info;
                if (::Run({xwininfo, "-display", server.GetDisplay(), "-name", kClipName}, info) != 0)
                    return false;
                seen = info;
                return info.find("IsViewable") != std::string::npos
                       && Field(info, "Absolute upper-left X:") == row.expectedLeft
                       && Field(info, "Absolute upper-left Y:") == row.expectedTop && Field(info, "Width:") == row.expectedWidth
                       && Field(info, "Height:") == row.expectedHeight;
            });
            Assert(check, placed,
                   (std::string(row.what) + ": the player's window is not at " + std::to_string(row.expectedLeft) + ", "
                    + std::to_string(row.expectedTop) + " with size " + std::to_string(row.expectedWidth) + " x "
                    + std::to_string(row.expectedHeight) + "; the X server has: " + (seen.empty() ? "no such window" : seen))
                       .c_str());
            if (FILE* file = std::fopen(stop.c_str(), "w"))
                std::fclose(file);
            std::string output;
            char buffer[4096];
            const bool ended = started && vekUTestWaitFor([&] {
                for (int got = child.Read(buffer, sizeof buffer); got > 0; got = child.Read(buffer, sizeof buffer))
                    output.append(buffer, static_cast<size_t>(got));
                return child.GetState() == platform::Process::State::Ended;
            });
            if (!ended && started)
                child.Kill(124);
            Assert(check + 1, ended && child.GetExitCode() == 0,
                   (std::string(row.what) + ": the player failed (exit " + std::to_string(child.GetExitCode()) + "):\n" + output)
                       .c_str());
            check += 10;
        }
        std::remove(stop.c_str());
        return HasPassed();
    }

    bool RunChild(const std::string& settings)
    {
        platform::MessageLoop::Initialise();
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        int full = 0;
        if (!Assert(1, std::sscanf(settings.c_str(), "%d %d %d %d %d", &left, &top, &width, &height, &full) == 5,
                    ("the window settings do not read: " + settings).c_str()))
            return false;
        const char* stop = std::getenv(kStopVariable);
        platform::MediaPlayer player;
        if (!Assert(2, player.Open(GetDataFilePath(kClip).GetString(), platform::MediaPlayer::Kind::Video),
                    "the clip does not open"))
            return false;
        player.SetWindow(left, top, width, height);
        player.SetFullScreen(full != 0);
        // Plays until the parent has looked (or gives up after the deadline).
        bool played = true;
        const bool looked = vekUTestWaitFor([&] {
            played = played && player.PlayToEnd();
            return !played || (stop != nullptr && access(stop, F_OK) == 0);
        }, 120.0);
        Assert(3, played, "the clip did not play to its end");
        Assert(4, looked, "the parent never said it had looked");
        player.Close();
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(plMediaWindowTest);
