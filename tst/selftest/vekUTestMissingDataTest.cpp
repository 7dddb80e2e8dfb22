// Built-in rows run from a copy of the program folder, where the test data three folders
// above it is missing: each row that needs the data fails with a message that says the data
// is missing and where it was looked for, and none of them ends the run; a row that writes
// only files of its own needs no test data and passes.

#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "../vekOrvaneProgram.h"

#include <string>

class vekUTestMissingDataTest : public vekUTest
{
public:
    bool Run() override
    {
        using namespace vekOrvaneProgram;
        const Folder folder("missingdata");
        const vekUTestScratchFolder scratch("vekUTestMissingDataTest");
        if (!Assert(1, folder.IsValid() && scratch.IsValid(), "a copy of the program folder and a scratch folder"))
            return HasPassed();
        // Assemblies (a crash once), images, mail attachments, mail messages and zip archives.
        for (const char* row : {"10", "102", "324", "325", "418"})
        {
            const std::string log = std::string((scratch / "utest.log").GetString());
            Child run(folder);
            run.Start({"-utest", row, "-log", log});
            const bool ended = run.WaitEnded(300000);
            if (!ended)
                run.Kill();
            const std::string text = ReadText(log);
            const std::string what = std::string("row ") + row + ": exit code " + std::to_string(run.GetExitCode()) +
                                     ", log:\n" + text + "\noutput:\n" + run.GetOutput();
            Assert(2, ended && run.GetExitCode() >= 0 && run.GetExitCode() < 128,
                   ("a row without its data should end the run normally, " + what).c_str());
            const std::string failure = std::string("Failure:") + row + ":0:Test data missing: the folder ";
            Assert(3, text.find(failure) != std::string::npos && text.find(":FAIL:") != std::string::npos,
                   ("a row without its data should fail saying the test data is missing, " + what).c_str());
        }
        // Bar codes only write and read back files of their own: they need no test data.
        {
            const std::string log = std::string((scratch / "barcodes.log").GetString());
            Child run(folder);
            run.Start({"-utest", "13", "-log", log});
            const bool ended = run.WaitEnded(300000);
            if (!ended)
                run.Kill();
            const std::string text = ReadText(log);
            Assert(4, ended && text.find("13:vekBarCodeMGRUTest:") != std::string::npos && text.find(":PASS:") != std::string::npos,
                   ("a row that writes only scratch files should pass without the test data, log:\n" + text +
                    "\noutput:\n" + run.GetOutput())
                       .c_str());
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekUTestMissingDataTest);
