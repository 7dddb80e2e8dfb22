// Data-file readers' base: opening a file directly and along the reader search list, a
// file that cannot be opened, and the error line.

#include "vekDataReader.h"
#include "vekErrorMGR.h"
#include "vekPathList.h"
#include "vekPathUtils.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

namespace
{
// Reads the lines of its file; a line "bad" is an error at that line.
class vekLineReader : public vekDataReader
{
public:
    // The base opens the file during construction, so IsOpen and the error code can be asked right
    // away, before Read.
    explicit vekLineReader(const char* name) : vekDataReader(name) {}

    bool Read() override
    {
        vekString line;
        // Counts from 1, so the number is that of the line just read. Any answer other than
        // vekFILE_LINE_READ ends the loop.
        for (int number = 1; ReadLine(line) == vekFILE_LINE_READ; ++number)
        {
            if (line == "bad")
            {
                SetError(2, number);
                return false;
            }
            m_lines.Add(line);
        }
        return true;
    }

    // Lets the test set a line together with code 0, which Read never does.
    void ClearErrorCode(int32_t line) { SetError(0, line); }

    vekStringArray m_lines;
};
} // namespace

class vekDataReaderUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestScratchFolder folder("vekDataReaderUTest");
        // The order within the condition matters: the folders must exist before the files are
        // written into them.
        if (!Assert(1, folder.IsValid() && folder.MakeFolder("first") && folder.MakeFolder("second") &&
                           folder.WriteFile("second/data.txt", "one\ntwo\n") && folder.WriteFile("first/bad.txt", "ok\nbad\n"),
                    "The scratch files should be written"))
            return HasPassed();
        // The search list is shared by all readers, so the test starts from an empty one.
        vekDataReader::SetReaderSearchPath("");

        vekLineReader direct(folder / "second/data.txt");
        // The text ends in a newline, which must not count as a third, empty line.
        Assert(10, direct.IsOpen() && direct.GetErrorCode() == 0 && direct.Read() && direct.m_lines.GetCount() == 2,
               "A reader should open and read an existing file");

        // Cleared first, so that the text read below can only come from the reader that fails to
        // open.
        vekErrorMGR::ClearErrors();
        vekLineReader missing(folder / "nothing.txt");
        const vekString text = vekErrorMGR::GetLastErrorText();
        Assert(20, !missing.IsOpen() && missing.GetErrorCode() == 1001 && text.Find("Failed to start reader") >= 0 &&
                       text.Find("nothing.txt") >= 0,
               "A missing file should give error 1001 and \"Failed to start reader\" with its name");
        vekErrorMGR::ClearErrors();

        // "first" is searched before "second" but has no data.txt, so finding the file requires
        // going on past a folder without it.
        vekString list(folder / "first");
        list += ";";
        list += folder / "second";
        vekDataReader::SetReaderSearchPath(list);
        Assert(30, vekDataReader::GetReaderSearchPaths().GetCount() == 2, "The search list should hold both folders");
        vekLineReader found("data.txt");
        Assert(31, found.IsOpen() && SameText(found.GetFileName(), folder / "second/data.txt"),
               "A relative name should be found along the reader search list");
        vekLineReader bad("bad.txt");
        Assert(32, !bad.Read() && bad.GetErrorCode() == 2 && bad.GetErrorLine() == 2,
               "A reading error should keep its code and line");
        bad.ClearErrorCode(7);
        Assert(33, bad.GetErrorLine() == 0, "Without an error code the error line should read 0");

        vekDataReader::SetReaderSearchPath("relative");
        const vekPathList& paths = vekDataReader::GetReaderSearchPaths();
        // A count of 1 also shows that setting the list replaces the two folders set before.
        Assert(40, paths.GetCount() == 1 && IsAbsolutePath(paths.GetString(0)),
               "Relative search folders should be made absolute");
        // Also leaves the shared list empty for whatever runs next.
        vekDataReader::SetReaderSearchPath("");
        Assert(41, vekDataReader::GetReaderSearchPaths().GetCount() == 0, "An empty list text should empty the search list");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekDataReaderUTest);
