// The built-in suite leaves the program's folder as it found it: a row that writes the
// configuration (the tray service's keys) writes into a configuration of the run's own, so a
// folder without a configuration file still has none afterwards, and one with a configuration
// keeps it byte for byte.

#include "vekOrvaneProgram.h"
#include "vekUTest.h"

#include <algorithm>
#include <cctype>
#include <string>

using namespace vekOrvaneProgram;

class vekUTestOwnConfigurationTest : public vekUTest
{
public:
    bool Run() override
    {
        for (bool existing : {false, true})
        {
            const std::string name = existing ? "with a configuration" : "without a configuration";
            Folder folder(existing ? "ownconfig-kept" : "ownconfig-none");
            if (!Assert(1, folder.IsValid(), "no program folder"))
                return false;
            const std::string configuration = "[Connection]\nMachineType=IPP\n[Logging]\nEnable=false\n";
            if (existing)
                folder.WriteConfiguration(configuration);
            Child program(folder);
            // The tray service's row writes its keys to the configuration.
            const bool ended = program.Start({"-utest", "361"}) && program.WaitEnded(120000);
            Assert(2, ended && program.GetExitCode() == 0,
                   (name + ": the row should pass: " + program.GetOutput()).c_str());
            if (existing)
            {
                const std::string after = ReadText(folder.File("Orvane.cfg"));
                Assert(3, after == configuration,
                       (name + ": the program's configuration should be left as it was; it holds \"" + after + "\"").c_str());
                continue;
            }
            std::string made;
            for (const auto& entry : fs::directory_iterator(folder.Path()))
            {
                std::string file = entry.path().filename().string();
                std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return std::tolower(c); });
                if (file == "orvane.cfg")
                    made = entry.path().string() + ": " + ReadText(entry.path().string());
            }
            Assert(4, made.empty(), (name + ": the suite should make no configuration in the program's folder: " + made).c_str());
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekUTestOwnConfigurationTest);
