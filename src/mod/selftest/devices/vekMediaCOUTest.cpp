// The media collection: adding, finding by path ignoring case, replacing and removing.

#include "vekMediaCO.h"
#include "vekUTest.h"

// Fills one collection with five media, replaces two of them, empties it and then fills it again
// with many more. The local media objects double as search keys and as expected values, so the
// checks also show that replacing an entry leaves the object it was added from unchanged. The
// order of the steps matters, because the indexes expected later follow from the earlier adds and
// replacements.
class vekMediaCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekMediaCO media;
        const vekMedia a(vekString("chimes.wav"));
        const vekMedia b(vekString("chord.wav"));
        const vekMedia c(vekString("ding.wav"));
        const vekMedia d(vekString("flourish.mid"));
        const vekMedia e(vekString("clock.avi"));
        Assert(1, media.GetCount() == 0, "Size should be 0");
        Assert(2, media.Add(a), "Failed to add media");
        Assert(3, media.Add(b), "Failed to add media");
        Assert(4, media.Add(c), "Failed to add media");
        Assert(5, media.GetCount() == 3, "Size not increased after adding media");
        Assert(6, media.IndexOf(b) == 1, "Incorrect index returned");
        Assert(7, media.IndexOf(c) == 2, "Incorrect index returned");
        Assert(8, media.Add(d), "Failed to add media");
        Assert(9, media.Add(e), "Failed to add media");
        Assert(10, media.GetCount() == 5, "Size not increased after adding media");
        AssertText(11, media.GetAt(0).GetPath(), a.GetPath(), "Wrong index accessed");
        AssertText(12, media.GetAt(4).GetPath(), e.GetPath(), "Wrong index accessed");
        AssertText(13, e.GetPath(), "clock.avi", "Media not set correctly");
        // IndexOf(e) is 4, so chimes.wav is now held twice, at 0 and at 4.
        media.SetAt(media.IndexOf(e), a);
        AssertText(14, media.GetAt(4).GetPath(), "chimes.wav", "Media not replaced");
        AssertText(15, b.GetPath(), "chord.wav", "Media not set correctly");
        media.SetAt(media.IndexOf(b), d);
        AssertText(16, media.GetAt(1).GetPath(), "flourish.mid", "Media not replaced");
        // With chimes.wav at both 0 and 4, the answer 0 shows that the first match wins. This must
        // run before the collection is emptied.
        Assert(18, media.IndexOf(vekMedia(vekString("CHIMES.WAV"))) == 0 && media.IndexOf(vekMedia(vekString("gong.wav"))) == -1,
               "IndexOf compares paths ignoring case and answers -1 for a path not held");
        // Removing from the last index down keeps the remaining indexes valid; counting up would
        // skip entries as they move down.
        for (int i = 4; i >= 0; --i)
            media.RemoveAt(i);
        Assert(17, media.GetCount() == 0, "Size should be 0");
        for (int i = 0; i < 40; ++i)
            media.Add(vekMedia(vekString("item") + vekString(std::to_string(i).c_str())));
        // Taking out item0 moves the others down by one: item1 goes to index 0 and item39 from 39
        // to 38.
        media.RemoveAt(0);
        Assert(19, media.GetCount() == 39 && media.GetAt(38).GetPath() == "item39" && media.GetAt(0).GetPath() == "item1",
               "a collection grown past 32 items keeps them in order when one is removed");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekMediaCOUTest);
