// Searching the lines of a text file: whole-line patterns, successive matches, the end,
// starting over, empty lines and patterns that do not compile.

#include "vekFile.h"
#include "vekGrep.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

class vekGrepUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestScratchFolder folder("vekGrepUTest");
        // The lines are 1 "Test", 2 "Testing", 3 empty, 4 "Test" ending in a carriage return, 5 "a
        // Test" and 6 "Test". Without this file the later checks would mean nothing, so Run ends
        // here.
        if (!Assert(1, folder.IsValid() && folder.WriteFile("lines.txt", "Test\nTesting\n\nTest\r\na Test\nTest\n"),
                    "The scratch file should be written"))
            return HasPassed();
        vekFile file(folder / "lines.txt", 'r');
        vekGrep grep(file);

        vekString line;
        Assert(10, grep.FindNext("^Test$", &line) == 1 && SameText(line, "Test"), "The first exact \"Test\" should be line 1");
        Assert(11, grep.FindNext("^Test$") == 4, "The next exact \"Test\" should be line 4 (its carriage return dropped)");
        Assert(12, grep.FindNext("^Test$", &line) == 6, "The last exact \"Test\" should be line 6");
        Assert(13, grep.FindNext("^Test$", &line) == 0 && SameText(line, "Test"), "After the last match FindNext should answer 0 and leave the output");
        // This pattern fits five of the six lines, so 0 here comes from the position at the end
        // and not from the pattern.
        Assert(14, grep.FindNext("Test") == 0, "At the end of the file nothing more should be found");

        grep.Rewind();
        Assert(20, grep.FindNext("^Test$") == 1, "Rewind should start the search over");
        Assert(21, grep.FindNext("ing$", &line) == 2 && SameText(line, "Testing"), "A pattern should match anywhere in a line");
        Assert(22, grep.FindNext("^.*$") == 4, "Empty lines should never be found");

        // Rewinding puts all six lines ahead again, so the 0 below cannot come from having reached
        // the end.
        grep.Rewind();
        Assert(30, grep.FindNext("\\(Test") == 0, "A pattern that does not compile should find nothing");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekGrepUTest);
