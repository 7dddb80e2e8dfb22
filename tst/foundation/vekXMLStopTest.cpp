// A document saved under a thread's stop: saved whole while the stop is not called; once it is
// (before the save, or from another thread as a large document is being written), the save
// fails, the file that stood under the name stays byte for byte, and no other file is left in
// the folder. A stop of another thread, or none, leaves the save alone.

#include "vekXMLStop.h"
#include "vekErrorHandler.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekXMLDoc.h"
#include "vekXMLElement.h"
#include "vekXMLErrorRep.h"

#include "plThread.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

enum class StopWhen
{
    Never,
    Before,
    DuringSave,
    OtherThreadsStop,
};

struct StopSaveRow
{
    const char* what;
    StopWhen when;
    bool saved;
};

const StopSaveRow STOP_SAVE_ROWS[] = {
    {"no stop called", StopWhen::Never, true},
    {"the stop called before the save", StopWhen::Before, false},
    {"the stop called from another thread as the save begins", StopWhen::DuringSave, false},
    {"another thread's stop called", StopWhen::OtherThreadsStop, true},
};

std::string ReadStopFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

class vekXMLStopTest : public vekUTest
{
public:
    bool Run() override
    {
        vekErrorHandler messages;
        const vekXMLErrorRep::ThreadReporter ownMessages(messages);
        vekUTestScratchFolder scratch("vekXMLStopTest");
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        // A document of some tens of megabytes: its save takes a while.
        vekXMLDoc document("Points");
        for (int point = 0; point < 400000; ++point)
            document.GetRootElement()->AddChild(vekXMLElement("Point", "0.001 20.000 10000.000", document));
        int check = 10;
        for (const StopSaveRow& row : STOP_SAVE_ROWS)
        {
            const std::string what = row.what;
            const std::string folder = std::string(scratch.GetPath().GetString()) + "/row" + std::to_string(check);
            std::filesystem::create_directories(folder);
            const std::string file = folder + "/State.xml";
            const std::string whole = "<Points><Point>whole before</Point></Points>\n";
            std::ofstream(file, std::ios::binary) << whole;
            vekXMLStop stop;
            vekXMLStop otherStop;
            bool saved = false;
            {
                const vekXMLStop::Scope scope(stop);
                if (row.when == StopWhen::Before)
                    stop.Stop();
                if (row.when == StopWhen::OtherThreadsStop)
                    otherStop.Stop();
                platform::Thread stopper;
                // From another thread as the save begins: the save takes a while, so the stop
                // comes while it writes (or, on a slow start, before its first write).
                if (row.when == StopWhen::DuringSave)
                    stopper.Start([&stop] { stop.Stop(); });
                saved = document.Save(file.c_str());
                stopper.Wait();
            }
            const std::string after = ReadStopFile(file);
            Assert(check, saved == row.saved, (what + ": the save should " + (row.saved ? "succeed" : "fail")).c_str());
            Assert(check + 1,
                   row.saved ? after.find("whole before") == std::string::npos && after.size() > 1000000
                             : after == whole,
                   (what + (row.saved ? ": the new document should stand under the name"
                                      : ": the file that stood under the name should stay as it was"))
                       .c_str());
            std::string others;
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(folder, error))
                if (entry.path().filename() != "State.xml")
                    others += " " + entry.path().filename().string();
            Assert(check + 2, others.empty(), (what + ": files left in the folder:" + others).c_str());
            check += 10;
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekXMLStopTest);
