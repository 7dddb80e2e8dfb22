// The program's document: every opened file is announced to the listeners in order as code
// 49 with its path; an empty path, or a listener that empties the text, refuses the open.

#include "OrvaneDoc.h"
#include "vekCallbackInfo.h"
#include "vekListener.h"
#include "vekUTest.h"

#include <string>
#include <vector>

namespace {

// Appends a row per notification to a list it holds by reference, so several recorders sharing one
// list also show the order in which they were called. The list must outlive the recorder.
class Recorder : public vekListener
{
public:
    Recorder(std::vector<std::string>& heard, const char* name, bool refuse) : m_heard(heard), m_name(name), m_refuse(refuse) {}
    void OnNotify(vekCallbackInfo& info) override
    {
        // The row is written before the text is emptied, so a refusing recorder still logs the
        // path it was given, as in "refusing:49:/data/c.nc".
        m_heard.push_back(m_name + ":" + std::to_string(info.GetId()) + ":" + info.GetText().GetString());
        // Emptying the text is the veto. The change stays in the notification for the next
        // listener, which is why check 4 expects "last:49:" with nothing after the colon.
        if (m_refuse)
            info.SetText(vekString());
    }

private:
    std::vector<std::string>& m_heard;
    std::string m_name;
    bool m_refuse;
};

} // namespace

class OrvaneDocTest : public vekUTest
{
public:
    bool Run() override
    {
        // Declared before the recorders that refer to it, and those before the documents that are
        // given their addresses, so destruction runs the other way round.
        std::vector<std::string> heard;
        Recorder first(heard, "first", false);
        Recorder refusing(heard, "refusing", true);
        Recorder last(heard, "last", false);

        OrvaneDoc alone;
        Assert(1, alone.OnOpenDocument("/data/a.nc"), "a file with no listener should open");
        Assert(2, !alone.OnOpenDocument(""), "an empty path should be refused");

        OrvaneDoc document;
        document.Add(&first);
        document.Add(&last);
        Assert(3, document.OnOpenDocument("/data/b.nc") && heard == std::vector<std::string>{"first:49:/data/b.nc",
                                                                                            "last:49:/data/b.nc"},
               "every listener should hear code 49 with the path, in order");
        // Check 4 compares the whole list, so the two rows of check 3 have to go first.
        heard.clear();
        OrvaneDoc refused;
        refused.Add(&refusing);
        refused.Add(&last);
        Assert(4, !refused.OnOpenDocument("/data/c.nc") && heard == std::vector<std::string>{"refusing:49:/data/c.nc",
                                                                                            "last:49:"},
               "a listener that empties the text should refuse the file, and later listeners see the empty text");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(OrvaneDocTest);
