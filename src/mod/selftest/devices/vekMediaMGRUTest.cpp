// The media manager: handlers and their media, the media folders, playing sounds and
// clips, and the full-screen setting; then the volume steps. Sounds play only where there
// is a sound card; clips where AVI video can be played.

#include "vekDevices.h"
#include "vekMedia.h"
#include "vekMediaMGR.h"
#include "vekUTest.h"
#include "vekUTestDataFilename.h"

#include <cstdint>

namespace
{
// Runs one manager through registering, looking up, playing and unregistering three handlers, then
// reuses it, empty again, for the rule checks. Playing depends on the machine: PlaySounds and
// PlayClips run only when the matching device opens, and otherwise a note is added in their place.
// TestRules runs on every machine and must come last, as its first registration check expects an
// empty manager. The volume steps at its end use only the table of rows and touch no manager
// state.
const char* const kPlayFailed = "media not found or could not be played";

// One volume and the results expected from StepUp and StepDown. A step is 0x22222222 and stops at
// the ends: 0xEEEEEEEE goes up to 0xFFFFFFFF, and 0x11111111 goes down to 0. The exception is a
// step up from 0, which gives 0x11111111.
struct VolumeRow
{
    uint32_t from;
    uint32_t up;
    uint32_t down;
};

// clang-format off
const VolumeRow kVolumes[] = {
    {0x00000000u, 0x11111111u, 0x00000000u},
    {0x11111111u, 0x33333333u, 0x00000000u},
    {0x33333333u, 0x55555555u, 0x11111111u},
    {0xDDDDDDDDu, 0xFFFFFFFFu, 0xBBBBBBBBu},
    {0xEEEEEEEEu, 0xFFFFFFFFu, 0xCCCCCCCCu},
    {0xFFFFFFFFu, 0xFFFFFFFFu, 0xDDDDDDDDu},
    {0x22222222u, 0x44444444u, 0x00000000u},
};
// clang-format on
} // namespace

class vekMediaMGRUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekMediaMGR manager;
        Assert(1, manager.IsEmpty(), "Should have been empty");
        // The three files must differ, because a second handler of the same media does not read as
        // registered, and the IsRegistered loop below would then fail.
        const char* const sounds[] = {"notify.wav", "ding.wav", "tada.wav"};
        const char* const handlers[] = {"Handler A", "Handler B", "Handler C"};
        // Each round uses two check numbers: 2 and 3, then 4 and 5, then 6 and 7.
        for (int i = 0; i < 3; ++i) {
            vekMedia item(manager.ResolvePath(sounds[i]));
            vekString extension;
            Assert(2 + 2 * i, item.GetExtension(extension), "Incorrect file extension");
            Assert(3 + 2 * i, manager.Register(handlers[i], item), "Media and handler not registered");
        }
        Assert(7, manager.GetHandlerCount() == 3, "Size not increased");
        for (int i = 0; i < 3; ++i)
            Assert(8 + i, manager.IsRegistered(handlers[i]), "No registered media");
        // Handlers are expected back in the order they were registered.
        for (int i = 0; i < 3; ++i) {
            vekString name;
            Assert(11 + 2 * i, manager.GetHandler(i, name), "Could not find handle");
            AssertText(12 + 2 * i, name, handlers[i], "Wrong handle returned");
        }

        // The device count is asked first, so the wave device is not opened where there is no
        // sound card.
        if (vekDevices::HasAudioDevice(0) && vekMedia::OpenWaveAudioDevice())
            PlaySounds(manager, handlers);
        else
            AddNote("No sound card on this machine: sounds are not played");
        if (vekMedia::OpenAVIVideoDevice())
            PlayClips();
        else
            AddNote("AVI video cannot be played on this machine: clips are not played");

        for (const char* handler : handlers)
            manager.Unregister(handler);
        // Only Unregister was called, so an empty manager here shows that the media went together
        // with their handlers.
        Assert(34, manager.IsEmpty(), "Manager has not been cleared of media and handles");

        if (vekMedia::OpenAVIVideoDevice()) {
            vekUTestDataFilename clip(this, "media/tovlander.avi");
            vekMedia w(clip);
            Assert(35, !w.IsFullScreen(), "videos should be windowed by default");
            // Mode 1 is full screen and 0 is windowed; the clip is played between the two
            // switches, so playing in full screen is covered as well.
            w.SetDisplayMode(1);
            Assert(36, w.IsFullScreen(), "videos should be fullscreen");
            Assert(37, w.Play(), kPlayFailed);
            w.SetDisplayMode(0);
            Assert(38, !w.IsFullScreen(), "videos not restored back to been windowed");
        }
        TestRules(manager);
        return HasPassed();
    }

private:
    // Must run while the handlers are still registered, since it plays their media through
    // GetMedia. The parameter is a reference to an array of exactly three, so an array of another
    // size does not compile.
    void PlaySounds(vekMediaMGR& manager, const char* const (&handlers)[3])
    {
        vekMedia m(manager.ResolvePath("chimes.wav"));
        vekString extension;
        Assert(17, m.GetExtension(extension), "Incorrect file extension");
        Assert(18, m.Play(), kPlayFailed);
        for (int i = 0; i < 3; ++i)
            Assert(19 + i, manager.GetMedia(handlers[i]).Play(), kPlayFailed);
        vekUTestDataFilename file(this, "media/mail.mp3");
        m.SetPath(file);
        Assert(22, m.Play(), kPlayFailed);
        file.SetFileName("media/nokia.mid");
        m.SetPath(file);
        Assert(23, m.PlayRepeatedly(3), "media/nokia.mid not found or could not be played");
        file.SetFileName("media/mediaexample.au");
        m.SetPath(file);
        Assert(24, m.Play(), kPlayFailed);
        file.SetFileName("mediaexample2.aiff");
        m.SetPath(file);
        // Play must return false here. The same object then gets a new path and has to play again,
        // so a failed play may not leave it unusable.
        Assert(25, !m.Play(), kPlayFailed);
        m.SetPath(manager.ResolvePath("chord.wav"));
        Assert(26, m.GetExtension(extension), "Incorrect file extension");
        Assert(27, m.Play(), kPlayFailed);
    }

    // Reuses one media object for all clips, so each SetPath must fully replace the clip played
    // before.
    void PlayClips()
    {
        vekMedia v;
        const char* const clips[] = {"media/mediaexample.wmv", "media/mediaexample.avi", "media/tovlander.avi"};
        vekUTestDataFilename file(this, clips[0]);
        for (int i = 0; i < 3; ++i) {
            file.SetFileName(clips[i]);
            v.SetPath(file);
            Assert(28 + i, v.Play(), kPlayFailed);
        }
        file.SetFileName("media/.wmv");
        v.SetPath(file);
        Assert(31, !v.Play(), kPlayFailed);
        // This clip is only opened and closed, not played.
        file.SetFileName("media/mediaexample.mpeg");
        v.SetPath(file);
        Assert(32, v.Open(), "media could not be opened");
        v.Close();
        file.SetFileName("mediaexample2.mpeg");
        v.SetPath(file);
        Assert(33, !v.Open(), "media could not be opened");
        // Close is called even though Open is expected to have failed, so it has to cope with
        // media that is not open.
        v.Close();
    }

    // The manager's rules and the volume steps, which need neither sound nor pictures.
    void TestRules(vekMediaMGR& manager)
    {
        const vekString found = manager.ResolvePath("notify.wav");
        Assert(101, found.EndsWith("media/notify.wav"), "notify.wav was not found in the media folders");
        Assert(102, manager.ResolvePath("no-such-sound.wav").IsEmpty(), "a missing sound resolved to a path");
        Assert(103, manager.ResolvePath("/abs/olute.wav") == "/abs/olute.wav", "an absolute path was changed");
        Assert(104, !manager.Register("", vekMedia(vekString("ding.wav"))) && manager.IsEmpty(), "an empty handler name registered");
        manager.Register("Alarm", vekMedia(vekString("ding.wav")));
        // False does not mean failure here: the name is already known, ignoring case, so the count
        // stays 1 while the media changes from ding.wav to tada.wav.
        Assert(105, !manager.Register("ALARM", vekMedia(vekString("tada.wav"))) && manager.GetHandlerCount() == 1,
               "registering a known handler again did not replace its media");
        Assert(106, manager.GetMedia("alarm").GetPath().EndsWith("tada.wav"), "the handler's media was not replaced");
        manager.Register("Second", vekMedia(vekString("tada.wav")));
        // Alarm already holds tada.wav. Second is still added as a handler, which is why the count
        // below is 2.
        Assert(107, !manager.IsRegistered("Second"), "a second handler of the same media reads as registered");
        manager.Unregister("unknown");
        Assert(108, manager.GetHandlerCount() == 2, "unregistering an unknown handler changed the manager");
        vekString name;
        // With two handlers the valid indexes are 0 and 1, so 2 is the first one past the end.
        Assert(109, !manager.GetHandler(2, name) && !manager.GetHandler(-1, name), "a handler outside the list was answered");
        manager.RemoveAll();
        Assert(110, manager.IsEmpty(), "RemoveAll left handlers or media");

        vekMedia unknown(vekString("media/clip.xyz"));
        Assert(111, !unknown.Open() && !unknown.Play(), "a file of an unknown extension opened");
        // Runs only on machines without a sound card, the opposite case to PlaySounds.
        if (!vekDevices::HasAudioDevice(0)) {
            vekUTestDataFilename wav(this, "media/ding.wav");
            vekMedia sound(wav);
            Assert(112, !sound.Open(), "a sound opened without a sound card");
        }
        // Each row takes two numbers, up before down, so the row starting at 0x11111111 uses 122
        // and 123.
        int check = 120;
        for (const VolumeRow& row : kVolumes) {
            Assert(check++, vekMedia::StepUp(row.from) == row.up, "a volume step up went wrong");
            Assert(check++, vekMedia::StepDown(row.from) == row.down, "a volume step down went wrong");
        }
    }
};

VEK_REGISTER_UTEST(vekMediaMGRUTest);
