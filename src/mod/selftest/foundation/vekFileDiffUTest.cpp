// Comparing text files line by line: a file with itself, a difference at a given line,
// white space, case and line ends ignored, files of different lengths, counting all
// differences, and moving both files to a line.

#include "vekFile.h"
#include "vekFileDiff.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

class vekFileDiffUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestScratchFolder folder("vekFileDiffUTest");
        if (!Assert(1, folder.IsValid(), "The scratch folder should be made"))
            return HasPassed();
        folder.WriteFile("a.txt", "one\ntwo\nthree\n");
        folder.WriteFile("b.txt", "one\ntwo\nfour\n");
        // Differs from a.txt only in what the comparison ignores: leading and inner blanks, a
        // trailing tab, capitals and "\r\n" line ends.
        folder.WriteFile("spaced.txt", "  ONE\r\nt w o\r\nThree\t\r\n");
        folder.WriteFile("long.txt", "one\ntwo\nfour\nfive\nsix\n");
        folder.WriteFile("empty.txt", "");
        // Points at a local of Run, so Path and the tests that use it work only while Run is
        // executing.
        m_folder = &folder;

        TestSame();
        TestDifferences();
        TestLengths();
        TestSync();
        return HasPassed();
    }

private:
    const vekUTestScratchFolder* m_folder = nullptr;

    vekString Path(const char* name) const { return *m_folder / name; }

    void TestSame()
    {
        vekFile first(Path("a.txt"), 'r');
        // A second vekFile on the same path, so that each side has a read position of its own.
        vekFile second(Path("a.txt"), 'r');
        vekFileDiff diff(first, second);
        Assert(10, diff.FindFirstDifference() == -1, "A file compared with itself should have no difference");
        diff.Rewind();
        Assert(11, diff.IsSame() && diff.CountDifferences() == 0, "A file should be the same as itself");

        vekFile spaced(Path("spaced.txt"), 'r');
        // By now first has been read to its end through diff, so this check passes only if the new
        // comparison starts its files over.
        vekFileDiff blind(first, spaced);
        Assert(12, blind.IsSame(), "White space, letter case and line ends should not count as differences");
    }

    void TestDifferences()
    {
        vekFile first(Path("a.txt"), 'r');
        vekFile second(Path("b.txt"), 'r');
        vekFileDiff diff(first, second);
        Assert(20, diff.FindFirstDifference() == 3, "Files that differ at their third line should report 3");
        vekString a;
        vekString b;
        Assert(21, diff.GetLines(&a, &b) == 3 && SameText(a, "three") && SameText(b, "four"),
               "GetLines should give the two differing lines and the lines read");
        Assert(22, diff.GetLines(nullptr, nullptr) == 3, "GetLines should accept no outputs");
        Assert(23, diff.FindFirstDifference() == -1, "After the last difference both files should end together");
        Assert(24, diff.CountDifferences() == 1, "CountDifferences should start over and find the one difference");
    }

    void TestLengths()
    {
        vekFile empty(Path("empty.txt"), 'r');
        vekFile first(Path("a.txt"), 'r');
        vekFileDiff diff(empty, first);
        Assert(30, diff.FindFirstDifference() == 1, "An empty file and a non-empty one should differ at line 1");
        vekFile longer(Path("long.txt"), 'r');
        vekFileDiff lengths(first, longer);
        Assert(31, lengths.CountDifferences() == 3,
               "One differing line and two lines more in one file should count as three differences");
    }

    void TestSync()
    {
        vekFile first(Path("a.txt"), 'r');
        vekFile second(Path("long.txt"), 'r');
        vekFileDiff diff(first, second);
        vekString a;
        vekString b;
        // Sync must run before GetLines within this condition, and && gives that order. GetLines
        // then answers the line Sync stopped at.
        Assert(40, diff.Sync(2) && diff.GetLines(&a, &b) == 2 && SameText(a, "two") && SameText(b, "two"),
               "Sync(2) should leave both files after their second line");
        Assert(41, diff.Sync(1) && diff.GetLines(&a, &b) == 1 && SameText(a, "one"),
               "Sync to an earlier line should start over and stop at that line");
        Assert(42, diff.FindFirstDifference() == 3, "Comparing on after Sync(1) should find the difference at line 3");
        Assert(43, !diff.Sync(5), "Sync to a line beyond the shorter file should fail");
        Assert(44, diff.Sync(3), "Sync to a line both files have should succeed again");
    }
};

VEK_REGISTER_UTEST(vekFileDiffUTest);
