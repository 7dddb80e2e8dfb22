// The main program's command line: "-offline" in any case and in any place sets the offline
// flag and is consumed (no complaint), other words leave it off, and the framework's switches
// still work around it.

#include "OrvaneCommandLineInfo.h"
#include "vekConfig.h"
#include "vekUTest.h"

#include <string>
#include <vector>

// Runs each row's command line through a new OrvaneCommandLineInfo, so no flag or message carries
// over between rows, and compares three results of the parse with the row.
class OrvaneCommandLineInfoTest : public vekUTest
{
public:
    bool Run() override
    {
        struct Row
        {
            std::vector<const char*> words;
            bool offline;
            const char* script;
            const char* messages;
        };
        // The last row's word only begins with the switch: it must be reported, not matched as a
        // prefix.
        const Row rows[] = {
            {{"-offline"}, true, "", ""},
            {{"-OFFLINE", "-r", "/s/a.mac"}, true, "/s/a.mac", ""},
            {{"-r", "/s/a.mac", "-Offline"}, true, "/s/a.mac", ""},
            {{"-r", "/s/a.mac"}, false, "/s/a.mac", ""},
            {{"-offline2"}, false, "", "Unknown arg : -offline2\n"},
        };
        // Put back after the loop, so a return added inside the loop would skip that.
        const vekString savedFile = vekConfig::GetDefaultFile();
        // Runs on across rows, three numbers each: check 11 is the script of the fourth row, and a
        // row inserted above shifts it.
        int check = 1;
        for (const Row& row : rows) {
            std::vector<char*> argv{const_cast<char*>("prog")};
            std::string words;
            for (const char* word : row.words) {
                argv.push_back(const_cast<char*>(word));
                words += std::string(" ") + word;
            }
            // Ends the array as main's argv ends; the count passed leaves it out, so "-offline"
            // alone gives 2 of 3 entries.
            argv.push_back(nullptr);
            OrvaneCommandLineInfo info(nullptr);
            info.Parse(argv.data(), static_cast<int>(argv.size()) - 1, vekString("/p/"));
            Assert(check++, info.IsOffline() == row.offline,
                   ("the offline flag of \"" + words + "\" should be " + (row.offline ? "on" : "off")).c_str());
            AssertText(check++, info.GetMacroPath(), row.script, ("the script of \"" + words + "\"").c_str());
            AssertText(check++, info.GetMessages(), row.messages, ("the complaints about \"" + words + "\"").c_str());
        }
        vekConfig::SetDefaultFile(savedFile);
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(OrvaneCommandLineInfoTest);
