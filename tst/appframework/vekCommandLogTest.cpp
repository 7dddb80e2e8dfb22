// The command log: which entries its filter shows, how entries become rows (first line only,
// 250 characters a row, "Continued" rows), the trimming that keeps it bounded (also with more
// lines to remove than the limit), the log and DME forms written from the rows, saving to a
// place that cannot be written (reported, rows kept), and the echo of each entry offscreen.

#include "vekAppFrameworkFixture.h"
#include "vekCallbackInfo.h"
#include "vekCommandListCtrl.h"
#include "vekCommandWindow.h"
#include "vekCommandWindowEntry.h"
#include "vekConfig.h"
#include "vekFile.h"
#include "vekFileUtils.h"
#include "vekListHeadingCO.h"
#include "vekListener.h"
#include "vekMessageBox.h"
#include "vekPattern.h"
#include "vekPatternCO.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include "plInput.h"
#include "plListView.h"
#include "plMessageLoop.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The order of the Add calls is the column order the list shows: kind 0, tag 1, text 2, time 3.
// The fixed default time lets the tests compare whole rows and echoed lines.
vekCommandWindowEntry Entry(const char* kind, const char* tag, const vekString& text, const char* time = "10:11:12.013")
{
    vekCommandWindowEntry entry(true);
    entry.Add(vekString(kind));
    entry.Add(vekString(tag));
    entry.Add(text);
    entry.Add(vekString(time));
    return entry;
}

// Stubs out AddEntry and Clear, so that the filters and Accept of vekCommandWindow can be tested
// with no rows behind them.
class FilterOnly : public vekCommandWindow
{
public:
    void AddEntry(const vekCommandWindowEntry&, int) override {}
    void Clear() override {}
};

// A list in a real window, as the dialog has it.
struct ListFixture
{
    // The frame is declared before the list because it is the list's parent window: members are
    // built in this order and destroyed in reverse, so the frame outlives the list.
    vekTestFrame frame;
    vekCommandListCtrl list;

    ListFixture()
    {
        // The frame has to be open before the list is created as its child.
        frame.Open();
        list.Create(platform::ListView::ListReport | platform::ListView::ListOwnerData | platform::StyleChild
                        | platform::StyleVisible,
                    platform::Rect{0, 0, 500, 300}, &frame, 1003);
        // Four headings, one for each piece that Entry adds.
        vekListHeadingCO headings;
        for (const char* title : {"Kind", "Tag", "Text", "Time"})
            headings.Add(vekListHeading(vekString(title), nullptr, 100));
        list.SetHeadings(headings);
        // Offscreen a new list echoes its entries to standard output. The echo is turned off here,
        // so that thousands of test rows do not end up there; TestEcho sets a stream of its own.
        list.SetEchoStream(nullptr);
    }
};

// The length counts bytes and must not be negative, as the cast to size_t would make a huge number
// of it.
vekString Text(int length, char c = 'x')
{
    return vekString(std::string(static_cast<size_t>(length), c).c_str());
}

// A row with fewer columns gives a text that no expected value matches, so the check fails with a
// readable message instead of asking the list for a cell it does not have.
vekString Cell(const vekCommandListCtrl& list, int row, int column)
{
    return column < list.GetVirtualColumnCount(row) ? list.GetVirtualText(row, column) : vekString("(no cell)");
}

} // namespace

// Most tests fill a list through AddEntry and then read the rows back with Cell, or through a
// saved file or an echo stream. The filter tests use FilterOnly instead, and TestDMELines calls
// the line maker directly. Each test builds its own list or window, so none depends on the rows of
// another; what they share is the process-wide message box setting and the message loop.
class vekCommandLogTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        // Muted for the whole run, except in TestUnwritable, which needs the messages and mutes
        // them again when it is done. The setting outlives this test, so it is turned back before
        // Run returns.
        SetMessageBoxesMuted(true);
        TestAccept();
        TestLoadFilters();
        TestRows();
        TestTrimming();
        TestLimitsFromConfiguration();
        TestSaveForms();
        TestDMELines();
        TestUnwritable();
        TestEcho();
        TestView();
        TestRowActivated();
        SetMessageBoxesMuted(false);
        return HasPassed();
    }

private:
    void TestAccept()
    {
        struct Row
        {
            const char* show;
            const char* hide;
            const char* tag;
            const char* text;
            bool shown;
        };
        // An entry is shown when the show pattern matches and no hide pattern does. An unescaped
        // "(" is a plain character in these patterns, so "# X(.*" hides "# X(1)" and leaves "#
        // Y(1)" in view.
        const Row rows[] = {
            {"^.*", "", "00012", "GoTo(X(1))", true},
            {"^0", "", "00012", "GoTo(X(1))", true},
            {"^0", "", "E0000", "# X(1)", false},
            {"^.*", "^[EF][0-9][0-9][0-9][0-9] # X(.*", "E0000", "# X(1)", false},
            {"^.*", "^[EF][0-9][0-9][0-9][0-9] # X(.*", "E0000", "# Y(1)", true},
            // Tag and text are joined by one blank before matching.
            {"^00012 Get", "", "00012", "GetProp()", true},
            {"^.*", "Ping", "00001", "Ping", false},
        };
        for (const Row& row : rows) {
            // A new window for each row, so that the hide patterns of earlier rows do not add up.
            // An empty hide column means that no hide pattern is added.
            FilterOnly window;
            window.GetShowFilter().SetPattern(row.show);
            if (*row.hide)
                window.GetHideFilters().Add(new vekPattern(row.hide));
            const bool shown = window.Accept(Entry("Sent", row.tag, vekString(row.text)));
            std::string message = std::string("show \"") + row.show + "\" hide \"" + row.hide + "\" on \"" + row.tag
                                  + " " + row.text + "\" should be " + (row.shown ? "shown" : "hidden");
            Assert(1, shown == row.shown, message.c_str());
        }
    }

    void TestLoadFilters()
    {
        vekUTestScratchFolder scratch("vekCommandLogFilters");
        // A show pattern that does not compile would hide everything: it is refused. The broken
        // hide pattern is left out; reading stops at the first blank one.
        vekTestConfigFile file(scratch, "[Log]\nShowFilter=\\(\nHideFilter1=^Ping\nHideFilter2=\\(\n"
                                        "HideFilter3=^Pong\nHideFilter4= \nHideFilter5=^Never\n");
        FilterOnly window;
        window.LoadFilters();
        AssertText(10, window.GetShowFilter().GetPattern(), "^.*", "a broken show filter should leave \"^.*\"");
        vekPatternCO& hide = window.GetHideFilters();
        // "^Ping" is at 0 and "^Pong" at 1. A count of 3 would mean that the broken pattern was
        // kept or that reading went on past the blank HideFilter4 to "^Never".
        Assert(11, hide.GetCount() == 2, "the two valid hide filters before the blank one should be loaded");
        AssertText(12, hide.GetAt(1) != nullptr ? hide.GetAt(1)->GetPattern() : vekString(), "^Pong",
                   "the hide filter after the broken one should follow");
        // Read through a configuration object of its own, to see what was stored and not what the
        // window holds. The file began with the broken pattern, so "^.*" can only come from
        // LoadFilters writing it; "absent" would show that the entry is gone.
        vekConfig config;
        config.SetSection("Log");
        AssertText(13, config.ReadString("ShowFilter", "absent"), "^.*",
                   "the show filter in use should be written back");
    }

    void TestRows()
    {
        ListFixture fixture;
        vekCommandListCtrl& list = fixture.list;
        struct Row
        {
            const char* what;
            vekString text;
            int rows;
        };
        // A row holds at most 250 bytes of text, so 251 needs 250 + 1 and 501 needs 250 + 250 + 1.
        // The text is cut at the first CR or LF before it is split: one that starts with a line
        // end has nothing left and makes no row at all, just as an empty text does.
        const Row rows[] = {
            {"an empty text", vekString(), 0},
            {"a text starting with CR", vekString("\rGoTo()"), 0},
            {"a text starting with LF", vekString("\nGoTo()"), 0},
            {"250 characters", Text(250), 1},
            {"251 characters", Text(251), 2},
            {"500 characters", Text(500), 2},
            {"501 characters", Text(501), 3},
            {"a text cut at its line end", vekString("Home()\r\nmore"), 1},
        };
        for (const Row& row : rows) {
            list.DeleteAllRows();
            list.AddEntry(Entry("Received", "00001", row.text));
            std::string message = std::string(row.what) + " should make " + std::to_string(row.rows) + " rows";
            Assert(20, list.GetVirtualRowCount() == row.rows, message.c_str());
        }
        list.DeleteAllRows();
        // 251 characters make the shortest text with a continuation: the first row takes the 250
        // letters "a", and the "b" goes alone onto the second.
        list.AddEntry(Entry("Received", "00007", Text(250, 'a') + "b"));
        AssertText(21, Cell(list, 0, 0), "Received", "the first row keeps the kind");
        AssertText(22, Cell(list, 0, 1), "00007", "the first row keeps the tag");
        AssertText(23, Cell(list, 1, 0), "Continued", "the next row is a continuation");
        AssertText(24, Cell(list, 1, 1), " ", "a continuation's tag is a blank");
        AssertText(25, Cell(list, 1, 2), "b", "the continuation holds the 251st character");
        AssertText(26, Cell(list, 1, 3), "10:11:12.013", "every row keeps the entry's time");
        list.DeleteAllRows();
        list.AddEntry(Entry("Sent", "00002", vekString("Home()\r\nlost")));
        AssertText(27, Cell(list, 0, 2), "Home()", "the text should be cut at its line end");

        // A multi-byte character across the 250th byte goes whole onto the next row.
        list.DeleteAllRows();
        // The two bytes of the character would be bytes 250 and 251 of the text. The first row
        // therefore ends after 249 bytes, and the second holds the character and the "z".
        list.AddEntry(Entry("Sent", "00003", Text(249) + "\xC3\xA9" + "z"));
        AssertText(28, Cell(list, 0, 2), Text(249).GetString(), "a row should not end inside a character");
        AssertText(29, Cell(list, 1, 2), "\xC3\xA9z", "the character should start the next row");
    }

    void TestTrimming()
    {
        struct Row
        {
            int maxLineCount;
            int linesToRemove;
            int entries;
            int held;
            int newest;    // the number in the text of the last row
            int oldest;    // and of the first row
        };
        // With a limit of 10 and 2 to remove, 11 entries all stay; the 12th entry makes the list
        // drop 2 + 1 rows, which leaves entries 3 to 11, nine rows. In the same way 20002 - 2001 =
        // 18001. With 50 to remove, the 12th entry leaves 10 and 11; the list grows again up to
        // entry 20, entry 21 leaves 20 and 21, and entry 29 makes it ten rows.
        const Row rows[] = {
            {20000, 2000, 20002, 18001, 20001, 2001},
            {10, 2, 11, 11, 10, 0},
            {10, 2, 12, 9, 11, 3},
            // More lines to remove than the limit: the trim keeps the newest row.
            {10, 50, 12, 2, 11, 10},
            {10, 50, 30, 10, 29, 20},
            {0, 5, 3, 1, 2, 2},
            // A negative limit is the default limit.
            {-5, 10, 25, 25, 24, 0},
        };
        for (const Row& row : rows) {
            // A new list for each row of the table, so that the counts start from nothing and no
            // limits are carried over.
            ListFixture fixture;
            vekCommandListCtrl& list = fixture.list;
            list.SetLineLimits(row.maxLineCount, row.linesToRemove);
            for (int i = 0; i < row.entries; ++i) {
                vekString text;
                text.Format("line %d", i);
                list.AddEntry(Entry("Received", "00001", text));
            }
            vekString newest;
            newest.Format("line %d", row.newest);
            vekString oldest;
            oldest.Format("line %d", row.oldest);
            std::string what = "limit " + std::to_string(row.maxLineCount) + ", remove "
                               + std::to_string(row.linesToRemove) + ", " + std::to_string(row.entries) + " entries: ";
            Assert(30, list.GetVirtualRowCount() == row.held,
                   (what + "should hold " + std::to_string(row.held) + " rows, holds "
                    + std::to_string(list.GetVirtualRowCount())).c_str());
            // The rows are in the order of arrival: the newest is the last row, and a trim takes
            // rows from the front. Checking both ends as well as the count shows that the right
            // rows went.
            AssertText(31, Cell(list, list.GetVirtualRowCount() - 1, 2), newest.GetString(),
                       (what + "the last row should be the newest").c_str());
            AssertText(32, Cell(list, 0, 2), oldest.GetString(), (what + "the first row kept").c_str());
        }
    }

    void TestLimitsFromConfiguration()
    {
        struct Row
        {
            const char* section;
            int maxLineCount;
            int linesToRemove;
        };
        // Without the section the defaults are 20000 and 2000. Negative values are treated
        // differently: a negative MaxLineCount gives the default of 20000, while a negative
        // LinesToRemove becomes 0.
        const Row rows[] = {
            {"[DEFAULT]\n", 20000, 2000},
            {"[CommandLogTab]\nMaxLineCount=300\nLinesToRemove=40\n", 300, 40},
            {"[CommandLogTab]\nMaxLineCount=-1\nLinesToRemove=-7\n", 20000, 0},
        };
        for (const Row& row : rows) {
            vekUTestScratchFolder scratch("vekCommandLogLimits");
            vekTestConfigFile file(scratch, row.section);
            // Made while this row's configuration file is in place, and asked for its limits with
            // no other call between: the constructor's defaults have to come from the file.
            vekCommandListCtrl list;
            std::string message = std::string("limits read from ") + row.section;
            Assert(40, list.GetMaxLineCount() == row.maxLineCount && list.GetLinesToRemove() == row.linesToRemove,
                   message.c_str());
        }
    }

    // Six entries that make seven rows: the fourth has 10 + 250 + 7 = 267 characters and so takes
    // two. They mix commands with entries the DME form has to leave out: an "&" answer, a plugin
    // message and a command with the tag X0003.
    void FillSession(vekCommandListCtrl& list)
    {
        list.AddEntry(Entry("Received", "00001", vekString("StartSession()"), "08:00:00.000"));
        list.AddEntry(Entry("Sent", "00001", vekString("&"), "08:00:00.001"));
        list.AddEntry(Entry("Plugin", " ", vekString("loaded"), "08:00:00.002"));
        list.AddEntry(Entry("Received", "00002", vekString("GoTo(X(1),") + Text(250, '1') + "),Y(2))", "08:00:00.003"));
        list.AddEntry(Entry("Sent", "E0000", vekString("# GoTo(X(1), Y(2), Z(3), IJK(0,0,1))"), "08:00:00.004"));
        list.AddEntry(Entry("Received", "X0003", vekString("Ignored()"), "08:00:00.005"));
    }

    void TestSaveForms()
    {
        vekUTestScratchFolder scratch("vekCommandLogSave");
        ListFixture fixture;
        // Both forms are written from the same list one after the other, so the second also shows
        // that the first save changed no row.
        FillSession(fixture.list);
        {
            vekFile file((scratch / "out.log").GetString(), 'w');
            Assert(50, fixture.list.SaveAsLog(&file), "the log form should be written");
            // Closed before the file is read back, so that everything written is on disk by then.
            file.Close();
        }
        // The kind is padded to 10 characters and the tag to 5, each followed by a blank; the
        // plugin's blank tag therefore leaves 11 blanks after "Plugin". The long GoTo is one line
        // again: its continuation row is joined on, without the "Continued" kind.
        const vekString expectedLog = vekString("08:00:00.000 Received   00001 StartSession()\r\n")
                                      + "08:00:00.001 Sent       00001 &\r\n"
                                      + "08:00:00.002 Plugin           loaded\r\n"
                                      + "08:00:00.003 Received   00002 GoTo(X(1)," + Text(250, '1') + "),Y(2))\r\n"
                                      + "08:00:00.004 Sent       E0000 # GoTo(X(1), Y(2), Z(3), IJK(0,0,1))\r\n"
                                      + "08:00:00.005 Received   X0003 Ignored()\r\n";
        AssertText(51, scratch.ReadFile("out.log"), expectedLog.GetString(), "log form");
        {
            vekFile file((scratch / "out.dme").GetString(), 'w');
            Assert(52, fixture.list.SaveAsDME(&file), "the DME form should be written");
            file.Close();
        }
        // The lines are numbered by what is written and not by the tags: the GoTo with tag E0000
        // becomes C0003. It also loses its "# " and its IJK part.
        const vekString expectedDME = vekString("C0001 StartSession()\r\n") + "C0002 GoTo(X(1)," + Text(250, '1')
                                      + "),Y(2))\r\n" + "C0003 GoTo(X(1), Y(2), Z(3))\r\n";
        AssertText(53, scratch.ReadFile("out.dme"), expectedDME.GetString(), "DME form: only commands, numbered");
        Assert(54, fixture.list.GetVirtualRowCount() == 7, "saving should keep every row");
    }

    void TestDMELines()
    {
        struct Row
        {
            const char* kind;
            const char* tag;
            const char* text;
            const char* line;
        };
        // The kind is compared without regard to case. A received command counts when its tag is
        // five characters, a digit, C, E or F and then four digits; "A0012" and the four-character
        // "0012" give nothing. Of the sent rows only GoTo and PtMeas reports give a line. GoTo
        // loses IJK while PtMeas keeps it, and both lose parts such as ER, Q, R and the Tool
        // angles. A part after a dropped one stays: "Tool.C(0),Y(2)" leaves "Y(2)".
        const Row rows[] = {
            {"Received", "00012", "GoTo(X(1),Y(2),Z(3))", "GoTo(X(1),Y(2),Z(3))"},
            {"received", "C0012", "Home()", "Home()"},
            {"Received", "E0012", "Home()", "Home()"},
            {"Received", "F9999", "Home()", "Home()"},
            {"Received", "A0012", "Home()", ""},
            {"Received", "0012", "Home()", ""},
            {"Sent", "00012", "&", ""},
            {"Sent", "00012", "%", ""},
            {"Sent", "E0000", "# KeyPress(\"F1\")", ""},
            {"Sent", "E0000", "# ChangeTool(\"T1\")", ""},
            {"Sent", "E0000", "# SetProp(Tool.ER(2))", ""},
            {"Sent", "E0000", "# GoTo(X(1), Y(2), Z(3), IJK(0,0,1))", "GoTo(X(1), Y(2), Z(3))"},
            {"SENT", "E0000", "# PtMeas(X(1),Y(2),Z(3),IJK(0,0,1),Tool.A(0),Tool.B(90),R(2))", "PtMeas(X(1),Y(2),Z(3),IJK(0,0,1))"},
            {"Sent", "E0000", "# GoTo(X(1),ER(0.5),Q(3))", "GoTo(X(1))"},
            {"Sent", "E0000", "# GoTo(X(1),Tool.C(0),Y(2))", "GoTo(X(1),Y(2))"},
            {"Plugin", "00012", "GoTo(X(1))", ""},
            {"Client", " ", "Begin Recording", ""},
        };
        // The list needs no window and no rows here: MakeDMELine works from the three texts it is
        // given.
        vekCommandListCtrl list;
        for (const Row& row : rows) {
            const vekString line = list.MakeDMELine(vekString(row.kind), vekString(row.tag), vekString(row.text));
            std::string message = std::string("DME line of ") + row.kind + " " + row.tag + " " + row.text;
            AssertText(60, line, row.line, message.c_str());
        }
    }

    void TestUnwritable()
    {
        vekUTestScratchFolder scratch("vekCommandLogUnwritable");
        ListFixture fixture;
        vekCommandListCtrl& list = fixture.list;
        FillSession(list);
        // Counted before the first failing save, for the comparison at the end of the test.
        const int rows = list.GetVirtualRowCount();
        // Offscreen the failure messages go to standard error, where they are read back.
        SetMessageBoxesMuted(false);
        // Opened after the boxes are unmuted and before the first failing save, so that all the
        // reports land in it. The outcomes are kept in variables and checked after Take, when the
        // reported text is at hand too.
        StderrCapture capture(scratch / "stderr.txt");
        // The second save runs only when the first has failed as it should; a save that succeeds
        // makes the flag false either way.
        const bool noFile = !list.SaveAsLog(nullptr) && !list.SaveAsDME(nullptr);

        scratch.WriteFile("readonly.log", "kept");
        vekFile readOnly((scratch / "readonly.log").GetString(), 'r');
        const bool readOnlyFails = !list.SaveAsLog(&readOnly) && !list.SaveAsDME(&readOnly);

        scratch.MakeFolder("locked");
        // Mode 0500 takes away the owner's right to write, so no file can be created in the
        // folder. The file object and both saves have to stay between the two chmod calls; 0700
        // then makes the folder usable again for the clean-up.
        chmod((scratch / "locked").GetString(), 0500);
        vekFile locked((scratch / "locked/out.log").GetString(), 'w');
        const bool lockedFails = !list.SaveAsLog(&locked) && !list.SaveAsDME(&locked);
        chmod((scratch / "locked").GetString(), 0700);

        // Writing fails after the file was opened: the device is full.
        vekFile full("/dev/full", 'w');
        // /dev/full opens like any file but refuses each write with "no space left". Where it
        // cannot be opened for writing, the checks that rest on it are skipped. The two saves have
        // a flag each, so that both are tried and a failure tells which form missed the error.
        const bool fullOpen = full.IsWritable();
        const bool fullLogFails = !list.SaveAsLog(&full);
        const bool fullDMEFails = !list.SaveAsDME(&full);
        const std::string reported = capture.Take();
        // Muted again for the tests that follow, as Run set it.
        SetMessageBoxesMuted(true);

        Assert(70, noFile, "no file should be a failure");
        Assert(71, reported.find("File [NULL] not open for writing") != std::string::npos,
               "a missing file should be reported");
        Assert(72, readOnlyFails, "a file open for reading should fail");
        AssertText(73, scratch.ReadFile("readonly.log"), "kept", "nothing should be written to a file open for reading");
        const std::string lockedName = std::string("File [") + (scratch / "locked/out.log").GetString() + "] not open";
        // A process that may write anywhere (root) cannot be refused here.
        if (geteuid() != 0) {
            Assert(74, lockedFails, "a file in a folder that cannot be written should fail");
            Assert(75, reported.find(lockedName) != std::string::npos, "the unwritable file should be named in the report");
        }
        if (fullOpen) {
            Assert(76, fullLogFails, "a log that could not be written should be a failure");
            Assert(77, fullDMEFails, "a DME file that could not be written should be a failure");
            Assert(78, reported.find("File [/dev/full] could not be written") != std::string::npos,
                   "a failed write should be reported");
        }
        Assert(79, list.GetVirtualRowCount() == rows, "failed saves should keep every row");
    }

    void TestEcho()
    {
        // The fixture's list has no echo stream, so only the entries added after SetEchoStream are
        // in the file.
        ListFixture fixture;
        std::FILE* stream = std::tmpfile();
        if (!Assert(80, stream != nullptr, "no temporary file"))
            return;
        fixture.list.SetEchoStream(stream);
        fixture.list.AddEntry(Entry("Received", "00001", vekString("GoTo(X(1))\r\nrest")));
        // An entry with an empty text makes no row, and it must not be echoed either: the expected
        // text has no line for tag 00002.
        fixture.list.AddEntry(Entry("Received", "00002", vekString()));
        fixture.list.AddEntry(Entry("Sent", "00001", Text(300)));
        // Pieces longer than their width, and a text far longer than a row's room.
        fixture.list.AddEntry(Entry("From the server", "123456", Text(1015, 'y')));
        fixture.list.AddEntry(Entry("Sent", "7", Text(5000, 'z'), "T"));
        // A stream that was written to has to be repositioned before it is read; this also flushes
        // what is still buffered.
        std::rewind(stream);
        std::string echoed;
        char buffer[512];
        // The longest line is more than 5000 characters and the buffer takes 511 at a time. fgets
        // then returns the line in pieces, which joined together give it whole.
        while (std::fgets(buffer, sizeof(buffer), stream) != nullptr)
            echoed += buffer;
        std::fclose(stream);
        // Kind and tag are padded to 10 and 5 characters as in the log form, but never cut: "From
        // the server" and "123456" stay whole. The 300 characters take two rows in the list and
        // still give a single line here. The line ends in LF alone, not in CR LF as in a saved
        // log.
        const std::string expected = "10:11:12.013 Received   00001 GoTo(X(1))\n10:11:12.013 Sent       00001 "
                                     + std::string(300, 'x') + "\n10:11:12.013 From the server 123456 "
                                     + std::string(1015, 'y') + "\nT Sent       7     " + std::string(5000, 'z') + "\n";
        AssertText(81, vekString(echoed.c_str()), expected.c_str(), "each entry with rows should be echoed once, whole");
        // A text with a NUL before its line end: the row and the echo read up to the NUL.
        std::FILE* nulStream = std::tmpfile();
        if (!Assert(83, nulStream != nullptr, "no temporary file"))
            return;
        fixture.list.SetEchoStream(nulStream);
        vekString withNul;
        // The length is given because a plain C string would end at the NUL: 2 letters, the NUL, 2
        // letters, CR, LF and 4 letters make 11.
        withNul.Assign("ab\0cd\r\nrest", 11);
        fixture.list.DeleteAllRows();
        fixture.list.AddEntry(Entry("Sent", "00004", withNul));
        std::rewind(nulStream);
        // Filled with zeros and read one byte short of its size, so the text is terminated
        // whatever the file holds.
        char nulEcho[64] = {};
        const size_t nulRead = std::fread(nulEcho, 1, sizeof nulEcho - 1, nulStream);
        std::fclose(nulStream);
        // The stream is closed, so the list must not keep it: the next AddEntry would write to it.
        fixture.list.SetEchoStream(nullptr);
        AssertText(84, vekString(nulEcho), "10:11:12.013 Sent       00004 ab\n",
                   ("the echo should stop at the NUL; read " + std::to_string(nulRead) + " bytes").c_str());
        Assert(85, fixture.list.GetVirtualRowCount() == 1 && fixture.list.GetVirtualText(0, 2) == "ab",
               "the text with a NUL should make one row that reads up to the NUL");
        // A list of its own, because the fixture has already changed the stream of the other one
        // and this check is about the default.
        vekCommandListCtrl offscreen;
        Assert(82, offscreen.GetEchoStream() == (platform::MessageLoop::IsOffscreen() ? stdout : nullptr),
               "offscreen a new list should echo to standard output");
    }

    // The view shows every row the entries made, however many a row an entry makes, and
    // keeps the newest row in sight.
    void TestView()
    {
        ListFixture fixture;
        vekCommandListCtrl& list = fixture.list;
        // The 20 entries with i = 0, 10, ... 190 have 600 characters and take 250 + 250 + 100,
        // three rows each; the other 180 take one. That makes 60 + 180 = 240 rows. Were the view
        // to count entries instead, it would show 200 and the newest rows would be missing.
        for (int i = 0; i < 200; ++i) {
            vekString text;
            text.Format("line %d", i);
            // Every tenth entry is long: three rows.
            list.AddEntry(Entry("Received", "00001", i % 10 == 0 ? Text(600) : text));
        }
        const int rows = list.GetVirtualRowCount();
        Assert(95, rows == 240 && list.GetItemCount() == rows,
               ("the view should show the 240 rows the entries made; the list holds " + std::to_string(rows)
                + ", the view shows " + std::to_string(list.GetItemCount()))
                   .c_str());
        const platform::Rect client = list.GetClientRect();
        platform::Rect newest{};
        // Fills newest as it goes, so that the failure message can say where the cell was. The
        // whole height of the row has to lie inside the client area; a row that is cut off at the
        // bottom does not count.
        auto inSight = [&] {
            return list.GetSubItemRect(rows - 1, 2, newest) && newest.top >= 0 && newest.bottom <= client.bottom;
        };
        // The scrolling may come only with later messages, so the loop runs until the row is in
        // sight, for 30 seconds at most. The check after it asks again and does not rely on how
        // the wait ended.
        platform::MessageLoop::PumpUntil(inSight, 30000);
        Assert(96, inSight(),
               ("the newest row should be scrolled into sight: its cell spans y " + std::to_string(newest.top) + " to "
                + std::to_string(newest.bottom) + ", the list's client area ends at " + std::to_string(client.bottom))
                   .c_str());
        AssertText(97, list.GetItemText(rows - 1, 2).c_str(), "line 199", "the view's newest row should be the last entry");
    }

    // Keeps the id of each notification in order, but takes data only from a row activation, where
    // it has to point to an int. The int is copied at once, so the test holds no pointer into the
    // notification. data stays -1 until then, which sets "never told" apart from the 77 the test
    // registers.
    class Listener : public vekListener
    {
    public:
        std::vector<int> ids;
        int data = -1;
        void OnNotify(vekCallbackInfo& info) override
        {
            ids.push_back(info.GetId());
            if (info.GetId() == vekCommandListCtrl::NOTIFY_ROW_ACTIVATED && info.GetData() != nullptr)
                data = *static_cast<int*>(info.GetData());
        }
    };

    // Does nothing: the test needs a callback to be registered, not what it does.
    static void NoCallback(vekCallbackInfo*) {}

    void TestRowActivated()
    {
        ListFixture fixture;
        Listener listener;
        fixture.list.Add(&listener);
        fixture.list.AddEntry(Entry("Received", "00001", vekString("GoTo(X(1))")));
        // Lets the new windows settle before the cell's rectangle is asked for, as the click point
        // is worked out from it.
        platform::MessageLoop::PumpFor(40);
        platform::Rect cell;
        fixture.list.GetCellRect(0, 0, cell);
        // Three pixels inside the corner, so that the click lands in the cell and not on its
        // border.
        const platform::Point point{cell.left + 3, cell.top + 3};
        platform::Input::DoubleClick(fixture.list, platform::MouseLeft, point);
        platform::MessageLoop::PumpPending();
        // Other notifications may be in ids, so only the last one is looked at. No callback is set
        // yet, so the double click must not have added a row activation.
        Assert(90, listener.ids.empty() || listener.ids.back() != vekCommandListCtrl::NOTIFY_ROW_ACTIVATED,
               "without a kind-3 callback a double click should tell nothing");
        // The same click is repeated with a kind-3 callback set, so the callback is the only
        // difference between the two checks. The 77 has to come back through the listener as the
        // notification's data.
        fixture.list.SetCallback(3, &NoCallback, 77);
        platform::Input::DoubleClick(fixture.list, platform::MouseLeft, point);
        platform::MessageLoop::PumpPending();
        Assert(91, !listener.ids.empty() && listener.ids.back() == vekCommandListCtrl::NOTIFY_ROW_ACTIVATED
                       && listener.data == 77,
               "with a kind-3 callback a double click should tell 35 with the callback's data");
        AssertText(92, Cell(fixture.list, 0, 2), "GoTo(X(1))", "a double click should not change the row");
        // The listener is declared after the fixture and so is destroyed before the list; it has
        // to be taken off first, or the list would be left with a pointer to a listener that is
        // gone.
        fixture.list.Remove(&listener);
    }
};

VEK_REGISTER_UTEST(vekCommandLogTest);
