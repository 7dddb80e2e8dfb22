// Text files and the file layer: opening modes, line and block reads to the end of a file,
// writes and refused writes, field scanning within the caller's buffers, status texts and
// reports; existence, access, sizes beyond 4 GiB, times, deletion, copies and moves of
// files and folder trees, and the temporary folder. Everything happens in a scratch folder,
// including a missing file, a folder where a file is expected, a read-only file and a folder
// that goes away.

#include "vekErrorMGR.h"
#include "vekFile.h"
#include "vekFileName.h"
#include "vekFileUtils.h"
#include "vekPathUtils.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestReports.h"
#include "vekUTestScratchFolder.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
// Reads the owner's write bit instead of trying to open the file, since a privileged user may
// write in spite of a read-only mode. The path must exist: for a missing one std::filesystem gives
// perms::unknown, which has this bit set too, and the answer would be true.
bool IsWritableByMode(const char* path)
{
    std::error_code error;
    return (fs::status(path, error).permissions() & fs::perms::owner_write) != fs::perms::none;
}
} // namespace

// Run works through the methods in order on one scratch folder. Files left by one method are still
// there for the next, so a name used as missing, such as "missing.txt" or "gone", must not be
// created by any of them.
class vekFileUTest : public vekUTest
{
public:
    vekFileUTest() : m_scratch("vekFileUTest") {}

    bool Run() override
    {
        if (!Assert(1, m_scratch.IsValid(), "A scratch folder should be made"))
            return HasPassed();
        // Several checks look at the last report or at the number of reports, so the list is
        // emptied first. The second call leaves none of the expected failures behind for other
        // tests.
        vekErrorMGR::ClearErrors();
        TestOpen();
        TestReadLines();
        TestReadBlocks();
        TestWrites();
        TestAppendTo();
        TestScan();
        TestStatusMessages();
        TestExistenceAndAccess();
        TestSizesAndTimes();
        TestRemoveRenameAndFolders();
        TestCopies();
        TestTreeCopyAndMove();
        TestTemporaryFolder();
        vekErrorMGR::ClearErrors();
        return HasPassed();
    }

private:
    vekUTestScratchFolder m_scratch;

    vekString Path(const char* name) const { return m_scratch / name; }

    void TestOpen()
    {
        vekFile none;
        Assert(10, none.GetStatus() == vekFILE_NO_FILE && !none.IsOpen() && !none.IsWritable(), "A new file object should have status 1 and nothing open");
        vekFile unnamed(nullptr, 'w');
        vekFile empty("", 'w');
        Assert(11, unnamed.GetStatus() == vekFILE_NO_FILE && empty.GetStatus() == vekFILE_NO_FILE && !empty.IsOpen(), "A null or empty name should open nothing");

        const vekString missing = Path("missing.txt");
        // Reports are counted before the step and compared after it, because the absolute number
        // depends on the checks that ran before.
        const int reports = GetReportCount();
        // Mode 'r' treats a missing file as an ordinary outcome and sets the status only. The
        // one-argument constructor in check 20 does report its failure.
        vekFile reader(missing, 'r');
        Assert(12, !reader.IsOpen() && reader.GetStatus() == vekFILE_OPEN_FAILED && GetReportCount() == reports,
               "Opening a missing file for reading should fail with status 3 and no report");
        Assert(13, GetPathType(missing) == vekPATHERROR_NOT_FOUND, "Opening a missing file for reading should not create it");

        m_scratch.MakeFolder("folder");
        vekFile onFolder(Path("folder"), 'r');
        vekFile writeFolder(Path("folder"), 'w');
        Assert(14, !onFolder.IsOpen() && onFolder.GetStatus() == vekFILE_OPEN_FAILED && !writeFolder.IsOpen(),
               "A folder where a file is expected should not open for reading or writing");

        {
            // The inner blocks close each file, so that the next one opens it with everything
            // written.
            vekFile writer(Path("new.txt"), 'W');
            Assert(15, writer.IsWritable() && writer.GetStatus() == vekFILE_OPEN && writer.WriteString("one\r\n"),
                   "Mode 'W' should create a writable file");
        }
        {
            vekFile appender(Path("new.txt"), 'a');
            appender.WriteString("two\r\n");
        }
        AssertText(16, m_scratch.ReadFile("new.txt"), "one\r\ntwo\r\n", "Mode 'a' should append to the existing file");
        {
            // Nothing is written through this object; opening it must already drop the ten bytes
            // written above.
            vekFile writer(Path("new.txt"), 'x');
            Assert(17, writer.IsWritable(), "Any other letter should open for writing");
        }
        Assert(18, m_scratch.ReadFile("new.txt").IsEmpty(), "Opening for writing should empty the file");

        vekFile update(Path("update.txt"));
        Assert(19, update.IsWritable() && update.GetStatus() == vekFILE_OPEN && GetPathType(Path("update.txt")) == vekPATH_FILE,
               "The update constructor should create a missing file and open it for writing");

        const vekString nowhere = Path("gone/file.txt");
        vekFile failed(nowhere);
        Assert(20, !failed.IsOpen() && failed.GetStatus() == vekFILE_OPEN_FAILED && LastReportIs("Failed to open file", nowhere),
               "The update constructor on a file that cannot be created should report \"Failed to open file\" with the name");

        m_scratch.WriteFile("Mixed.TXT", "case");
        // The folder holds "Mixed.TXT", so on a file system that tells letter cases apart this
        // needs more than a plain open of the given name.
        vekFile mixed(Path("mixed.txt"), 'r');
        vekString line;
        Assert(21, mixed.IsOpen() && mixed.ReadLine(line) == vekFILE_LINE_READ && SameText(line, "case"),
               "A file should be opened by a name in another letter case");
        vekFile backslashes((m_scratch.GetPath() + "\\Mixed.TXT"), 'r');
        Assert(22, backslashes.IsOpen(), "A name written with \"\\\" should be opened");

        // The status stays at the result of the ReadLine in check 21; Close does not set it back
        // to the unopened state.
        Assert(23, mixed.Close() && !mixed.IsOpen() && mixed.GetStatus() == vekFILE_LINE_READ && mixed.Close(),
               "Close should release the stream, keep the status and be harmless twice");
    }

    void TestReadLines()
    {
        // Three cases in one file: a normal line, an empty line and a last line with no line end.
        m_scratch.WriteFile("lines.txt", "abc\r\n\r\nlast");
        vekFile file(Path("lines.txt"), 'r');
        vekString line;
        const int reports = GetReportCount();
        Assert(30, file.ReadLine(line) == vekFILE_LINE_READ && SameText(line, "abc"), "ReadLine should give \"abc\" without its line end");
        Assert(31, file.ReadLine(line) == vekFILE_LINE_READ && line.IsEmpty(), "An empty line should be read as empty");
        Assert(32, file.ReadLine(line) == vekFILE_LINE_READ && SameText(line, "last"), "A last line without a line end should be read");
        // The end of the file has its own status, 16, and is not a failed read, so a reading loop
        // can stop without an error report.
        Assert(33, file.ReadLine(line) == vekFILE_END && GetReportCount() == reports,
               "Reading at the end of the file should give status 16 and report nothing");

        file.Rewind();
        char buffer[8];
        Assert(34, file.GetStatus() == vekFILE_OPEN && file.ReadLineToBuffer(buffer, sizeof buffer) == vekFILE_LINE_READ &&
                       std::strcmp(buffer, "abc") == 0,
               "Rewind should give status 2 and ReadLineToBuffer should strip the line end");
        // These two reads pass over the empty line and "last", so the next call meets the end of
        // the file.
        file.ReadLineToBuffer(buffer, sizeof buffer);
        file.ReadLineToBuffer(buffer, sizeof buffer);
        Assert(35, file.ReadLineToBuffer(buffer, sizeof buffer) == vekFILE_END && buffer[0] == 0 && GetReportCount() == reports,
               "ReadLineToBuffer at the end should give status 16, an empty buffer and no report");

        file.Rewind();
        vekStringArray lines;
        // The empty second line has to become an item, or the count of three in check 36 could not
        // be reached.
        lines.AllowEmptyItems();
        Assert(36, file.ReadLines(lines) == vekFILE_LINE_READ && lines.GetCount() == 3 && SameText(*lines[2], "last") && GetReportCount() == reports,
               "ReadLines should read all three lines without a report");
        // The first ReadLines left the status at 13, and a new run needs status 2, as after
        // opening or Rewind. Calling again without Rewind answers 16 and keeps the items.
        Assert(37, file.ReadLines(lines) == vekFILE_END && lines.GetCount() == 3, "ReadLines without status 2 should read nothing");

        m_scratch.WriteFile("empty.txt", "");
        vekFile empty(Path("empty.txt"), 'r');
        // The array still holds the three items of the earlier file, which shows that a failed
        // read does not clear it.
        Assert(38, empty.ReadLines(lines) == vekFILE_READ_FAILED && lines.GetCount() == 3, "ReadLines of an empty file should answer 10");

        const vekString missing = Path("missing.txt");
        vekFile failed(missing, 'r');
        Assert(39, failed.ReadLineToBuffer(buffer, sizeof buffer) == vekFILE_READ_FAILED && LastReportIs("Failed to read from file", missing),
               "ReadLineToBuffer on a file that did not open should give 10 and report with the file's name");
        // One byte has room for the closing zero only, so size 1 is refused like a null buffer.
        Assert(40, file.ReadLineToBuffer(nullptr, 10) == vekFILE_READ_FAILED && file.ReadLineToBuffer(buffer, 1) == vekFILE_READ_FAILED,
               "A missing or too small buffer should be a failed read, not a crash");

        // Longer than the limit of one ReadLine, so the line is cut at 2055; what becomes of the
        // other 945 characters is not checked here.
        std::string longLine(3000, 'x');
        m_scratch.WriteFile("long.txt", (longLine + "\r\n").c_str());
        vekFile longFile(Path("long.txt"), 'r');
        Assert(41, longFile.ReadLine(line) == vekFILE_LINE_READ && line.Length() == 2055, "ReadLine should give at most 2055 characters");
    }

    void TestReadBlocks()
    {
        m_scratch.WriteFile("block.bin", "0123456789");
        vekFile file(Path("block.bin"), 'r');
        char block[4] = {};
        Assert(50, file.ReadBlock(block, 4) && std::memcmp(block, "0123", 4) == 0, "ReadBlock should read exactly the bytes asked for");
        vekString rest;
        // ReadBlock moved the position to 4, so 10 - 4 = 6 bytes remain.
        Assert(51, file.ReadAll(rest) == 6 && SameText(rest, "456789"), "ReadAll should read from the current position to the end");
        Assert(52, !file.ReadBlock(block, 4), "ReadBlock past the end should fail");

        vekFile closed;
        // Gives the object a name without opening anything. The report is expected to hold that
        // name below the current directory, not the bare text given here.
        closed.SetFileName("nothing.bin");
        const int reports = GetReportCount();
        Assert(53, closed.ReadAll(rest) == 0 && closed.GetStatus() == vekFILE_ILLEGAL_READ && GetReportCount() == reports + 1 &&
                       LastReportIs("No read permissions for file", GetCurrentDirectory(1) + "nothing.bin"),
               "ReadAll without an open file should give status 11 and report it");
        Assert(54, !closed.ReadBlock(block, 4) && closed.GetStatus() == vekFILE_ILLEGAL_READ, "ReadBlock without an open file should give status 11");
    }

    void TestWrites()
    {
        {
            vekFile file(Path("written.txt"), 'w');
            file.WriteString("a");
            file.WriteNewLines(2);
            Assert(60, file.Printf("%d-%s", 42, "x") == 4 && file.GetStatus() == vekFILE_WRITTEN, "Printf should answer the characters written and give status 14");
            // The length is passed to WriteBlock because the block holds a zero byte, at which a
            // text function would stop.
            Assert(61, file.WriteAll("all") == 3 && file.WriteBlock("\0z", 2) && file.Flush() == 0, "WriteAll, WriteBlock and Flush should write everything");
            Assert(62, file.WriteString(nullptr) && file.WriteString(""), "An empty text should write nothing and succeed");
        }
        const vekString written = m_scratch.ReadFile("written.txt");
        // 1 byte for "a", 4 for two line ends, 4 for "42-x", 3 for "all" and 2 for the block make
        // 14. memcmp is needed because a string comparison would stop at the zero byte.
        Assert(63, written.Length() == 14 && std::memcmp(written.GetString(), "a\r\n\r\n42-xall\0z", 14) == 0,
               "The file should hold exactly what was written");

        const vekString name = Path("written.txt");
        vekFile reader(name, 'r');
        Assert(64, !reader.WriteString("x") && reader.GetStatus() == vekFILE_WRITE_REFUSED &&
                       LastReportIs("Don't have permissions to write to file", name),
               "Writing to a file opened with 'r' should give status 15 and report it");
        Assert(65, reader.Printf("x") == -1 && reader.Flush() == -1 && reader.WriteAll("x") == 0, "Refused writes should answer -1 or 0");
        Assert(66, !reader.WriteBlock("x", 1) && reader.WriteBlock("x", 0), "A refused WriteBlock should be true only for 0 bytes");
        Assert(67, GetFileSize(Path("written.txt")) == 14, "Refused writes should leave the file unchanged");
    }

    void TestAppendTo()
    {
        const std::string longLine(3000, 'y');
        // Longer than the 2055 characters one ReadLine gives, so AppendTo must not cut or split
        // it. The source also has no line end after it, and one is added in the target.
        m_scratch.WriteFile("source.txt", ("one\ntwo\r\n" + longLine).c_str());
        m_scratch.WriteFile("target.txt", "zero\r\n");
        vekFile source(Path("source.txt"), 'r');
        vekString line;
        // Moves the read position behind "one". The expected target still holds that line, so
        // AppendTo has to start from the top of the source.
        source.ReadLine(line);
        const int reports = GetReportCount();
        Assert(70, source.AppendTo(Path("target.txt")) && GetReportCount() == reports, "AppendTo should succeed without reports");
        AssertText(71, m_scratch.ReadFile("target.txt"), vekString(("zero\r\none\r\ntwo\r\n" + longLine + "\r\n").c_str()),
               "AppendTo should append every line whole, each followed by \"\\r\\n\"");

        vekFile update(Path("source.txt"));
        // The second name differs only in letter case and leads to the same file, so it must be
        // refused too; otherwise the file would be read while it grows.
        Assert(72, !update.AppendTo(Path("source.txt")) && !update.AppendTo(Path("SOURCE.txt")),
               "A file should refuse to be appended to itself");
        // "one\n" has 4 bytes and "two\r\n" has 5, written here as 8 + 1, so with the 3000 letters
        // the length is 3009. The unchanged length also shows that the one-argument constructor
        // does not empty an existing file.
        Assert(73, m_scratch.ReadFile("source.txt").Length() == static_cast<int>(8 + longLine.size() + 1), "The refused file should be unchanged");
        vekFile closed;
        Assert(74, !closed.AppendTo(Path("target.txt")), "AppendTo without an open file should fail");
        Assert(75, !source.AppendTo(Path("gone/target.txt")), "AppendTo into a missing folder should fail");
    }

    void TestScan()
    {
        int d = 0;
        double f = 0;
        char word[16];
        char rest[32];
        // Each letter takes its arguments in turn: d an int*, f a double*, while s and r take a
        // buffer and its size. r receives what is left of the line without its line end. Letters
        // and pointer types have to be matched by hand, because variable arguments are not
        // converted to the type a letter needs.
        Assert(80, vekFile::Scan(nullptr, "12 3.5 word rest of line\n", "dfsr", &d, &f, word, 16, rest, 32) == 4 && d == 12 && f == 3.5 &&
                       std::strcmp(word, "word") == 0 && std::strcmp(rest, "rest of line") == 0,
               "Scan of \"12 3.5 word rest of line\" with \"dfsr\" should fill all four and answer 4");

        // The caller's buffers are never written past their size.
        char small[8];
        // Fills the buffer with marks that betray a write too far. With size 4, "abc" and its
        // closing zero take indexes 0 to 3, so small[4] must still be '#'.
        std::memset(small, '#', sizeof small);
        Assert(81, vekFile::Scan(nullptr, "abcdefghijkl", "s", small, 4) == 1 && std::strcmp(small, "abc") == 0 && small[4] == '#',
               "An \"s\" field should be cut to the buffer's size");
        std::memset(small, '#', sizeof small);
        Assert(82, vekFile::Scan(nullptr, "a long rest of the line", "r", small, 5) == 1 && std::strcmp(small, "a lo") == 0 && small[5] == '#',
               "An \"r\" field should be cut to the buffer's size");
        std::memset(small, '#', sizeof small);
        // A size of 0 leaves no room even for the closing zero. Only the buffer is checked, not
        // the returned count.
        vekFile::Scan(nullptr, "word", "s", small, 0);
        Assert(83, small[0] == '#', "A buffer of size 0 should not be written");
        std::string huge(5000, 'z');
        // The buffer has 1100 bytes, more than the result needs, so the cut at 1023 comes from
        // Scan and not from the buffer.
        char field[1100];
        Assert(84, vekFile::Scan(nullptr, huge.c_str(), "s", field, static_cast<int>(sizeof field)) == 1 && std::strlen(field) == 1023,
               "A given text should be scanned up to 1023 characters");

        char c1 = 0, c2 = 0;
        int32_t l = 0;
        uint32_t ul = 0;
        unsigned u = 0;
        short h = 0;
        unsigned short us = 0;
        // c takes only the "G" of "G12" and d goes on with 12. D caps 99999999999 at INT32_MAX,
        // 2147483647. h first receives the field -7.9 and is then overwritten with -3 from -3.7,
        // and U gives 65535 from 65535.9. The answer is 8 although h is filled twice, because
        // letters are counted and not variables.
        Assert(85, vekFile::Scan(nullptr, "G12 -7.9 99999999999 4294967295 -3.7 65535.9 17", "cdhDLhUu", &c1, &d, &h, &l, &ul, &h, &us, &u) == 8 &&
                       c1 == 'G' && d == 12 && l == INT32_MAX && ul == 4294967295u && h == -3 && us == 65535 && u == 17,
               "The number letters should convert, cut toward zero and keep to 32 bits");
        Assert(86, vekFile::Scan(nullptr, "G X", "cc", &c1, &c2) == 1 && c1 == 'G', "A lone letter should end the scan");
        // Both fields point at f. "abc" fails without ending the scan, then 2.5 converts, so the
        // answer is 1 and not 2.
        f = 1;
        Assert(87, vekFile::Scan(nullptr, "abc 2.5", "ff", &f, &f) == 1 && f == 2.5, "A field that does not convert as a number should not count");

        char a[8], b[8];
        Assert(88, vekFile::Scan(nullptr, "skip,one,two\r\n", "(,)s(,s", a, 8, b, 8) == 2 && std::strcmp(a, "one") == 0 && std::strcmp(b, "two") == 0,
               "Delimited fields should follow each delimiter; the line end should be dropped");
        Assert(89, vekFile::Scan(nullptr, "", "d", &d) == 0 && vekFile::Scan(nullptr, "   ", "d", &d) == 0 && vekFile::Scan(nullptr, nullptr, "d", &d) == 0,
               "An empty input should convert nothing");
        // x passes over "1" without using an argument, so &d belongs to the d that follows and
        // gets 2. The skipped field still counts, hence the answer 2.
        Assert(90, vekFile::Scan(nullptr, "1 2 3", "xd", &d) == 2 && d == 2, "An unknown letter should skip a field");

        m_scratch.WriteFile("scan.txt", "7 8\r\n9\r\n");
        vekFile file(Path("scan.txt"), 'r');
        int e = 0;
        // Each call without a text uses up one line: "7 8", then "9", then the end of the file,
        // where the answer is 0. The operands run in this order, and d is compared before the next
        // call overwrites it.
        Assert(91, vekFile::Scan(&file, nullptr, "dd", &d, &e) == 2 && d == 7 && e == 8 && vekFile::Scan(&file, nullptr, "d", &d) == 1 && d == 9 &&
                       vekFile::Scan(&file, nullptr, "d", &d) == 0,
               "Scan without a text should read the file's next line");
    }

    void TestStatusMessages()
    {
        // Codes without a text of their own fall back to "Unhandled error" followed directly by
        // the name, and that includes vekFILE_END, which is no failure. An open file gives just
        // the name.
        const struct
        {
            int status;
            const char* expected;
        } cases[] = {
            {vekFILE_NOT_FOUND, "Cannot find file:f.txt"},
            {vekFILE_NO_FILE, "Unhandled errorf.txt"},
            {vekFILE_OPEN, "f.txt"},
            {vekFILE_OPEN_FAILED, "Failed to open file:f.txt"},
            {vekFILE_READ_FAILED, "Read failed for file:f.txt"},
            {vekFILE_WRITE_REFUSED, "Illegal write for file:f.txt"},
            {vekFILE_END, "Unhandled errorf.txt"},
            {17, "Unhandled errorf.txt"},
            {-1, "Unhandled errorf.txt"},
        };
        int check = 100;
        for (const auto& c : cases)
        {
            const vekString text = FormatStatusMessage(c.status, "f.txt");
            vekString message;
            message.Format("Status %d gave \"%s\", expected \"%s\"", c.status, text.GetString(), c.expected);
            Assert(check++, text.CompareWithCase(c.expected), message);
        }
        vekFile file(Path("missing.txt"), 'r');
        AssertText(115, GetStatusMessage(file), "Failed to open file:" + Path("missing.txt"), "GetStatusMessage should use the file's status and name");

        const int reports = GetReportCount();
        // Two calls, one report: code 6 is a failure and code 13 a successful read, so the count
        // must rise by exactly 1.
        file.SetStatus(vekFILE_ACCESS_FAILED);
        file.SetStatus(vekFILE_LINE_READ);
        Assert(116, GetReportCount() == reports + 1 && LastReportIs("Failed to access file", Path("missing.txt")),
               "SetStatus should report code 6 and not code 13");
    }

    void TestExistenceAndAccess()
    {
        m_scratch.WriteFile("access.txt", "x");
        const vekString file = Path("access.txt");
        const vekString missing = Path("missing.txt");
        Assert(120, FileExists(file) && FileExists(m_scratch.GetPath()) && !FileExists(missing) && !FileExists(""),
               "FileExists should be true for a file and a folder only");
        // The answer depends on what the mode asked for: 2 gives the code for written, 4 the code
        // for a line read, while 0 and 6 give plain existence.
        Assert(121, CheckAccess(file, 0) == vekFILE_EXISTS && CheckAccess(file, 6) == vekFILE_EXISTS && CheckAccess(file, 2) == vekFILE_WRITTEN &&
                       CheckAccess(file, 4) == vekFILE_LINE_READ,
               "CheckAccess should answer 4, 4, 14 and 13 for modes 0, 6, 2 and 4");
        Assert(122, CheckAccess(missing, 0) == vekFILE_ACCESS_FAILED && LastReportIs("Failed to access file", missing),
               "CheckAccess of a missing file should answer 6 and report it");

        Assert(123, !SetFileAccess(missing, 2), "SetFileAccess on a missing file should fail");
        // Leaves the file read-only; the next check needs that state to show that mode 8 gives the
        // write permission back.
        Assert(124, SetFileAccess(file, 4) && !IsWritableByMode(file), "Mode 4 should make the file read-only");
        Assert(125, SetFileAccess(file, 8) && IsWritableByMode(file), "Mode 8 should make the file writable");
        Assert(126, !SetFileAccess(file, 5), "Another mode should change nothing");
    }

    void TestSizesAndTimes()
    {
        m_scratch.WriteFile("size.txt", "12345");
        Assert(130, GetFileSize(Path("size.txt")) == 5 && GetFileSize(Path("missing.txt")) == 0 && GetFileSize(m_scratch.GetPath()) == 0,
               "GetFileSize should give the bytes of a file and 0 for a missing file or a folder");

        // A sparse file beyond 4 GiB costs no disk space.
        const int64_t large = (int64_t{5} << 30) + 7;
        std::error_code error;
        {
            // Only creates the empty file; the block closes it before resize_file stretches it.
            vekFile create(Path("large.bin"), 'w');
        }
        fs::resize_file(Path("large.bin").GetString(), static_cast<uintmax_t>(large), error);
        // Where the file system cannot make such a file, error is set; the size checks are then
        // left out and a note is added instead of a failure.
        if (!error)
        {
            // 5 * 2^30 + 7 is 5368709127. Kept in 32 bits it would come out as 1073741831, so a
            // size cut on the way shows at once.
            Assert(131, GetFileSize(Path("large.bin")) == large, "GetFileSize should give sizes beyond 4 GiB");
            vekFile file(Path("large.bin"), 'r');
            vekString text;
            Assert(132, file.ReadAll(text) == 0 && file.GetStatus() == vekFILE_READ_FAILED && LastReportIs("Failed to read from file", Path("large.bin")),
                   "ReadAll of a file too large for a text should fail with status 10");
            RemoveFile(Path("large.bin"));
        }
        else
        {
            AddNote("No sparse file beyond 4 GiB could be made here; its size was not checked.");
        }

        m_scratch.SetModificationTime("size.txt", 1700000000);
        Assert(133, GetModificationTime(Path("size.txt")) == 1700000000 && GetModificationTime(Path("missing.txt")) == 0,
               "GetModificationTime should give seconds since 1970, 0 for a missing file");
        vekString text;
        // 1700000000 is 14 November 2023, 22:13:20 UTC. The comparison stops after "2023-11-1",
        // since in time zones further east the local date is already the 15th.
        Assert(134, GetFileTimeText(Path("size.txt"), text) && text.Length() >= 20 && text.GetAt(4) == '-' && text.GetAt(10) == 'T' &&
                       std::strncmp(text.GetString(), "2023-11-1", 9) == 0,
               "GetFileTimeText should show the date with a four-digit year");
        vekString pattern;
        // "?" stands for the "e" and "*" for "xt", so the pattern leads to size.txt and must give
        // the same text.
        Assert(135, GetFileTimeText(Path("siz?.t*"), pattern) && SameText(pattern, text), "GetFileTimeText should take the first match of a pattern");
        vekString unchanged("kept");
        Assert(136, !GetFileTimeText(Path("missing.txt"), unchanged) && SameText(unchanged, "kept"), "GetFileTimeText of a missing file should be false");
    }

    void TestRemoveRenameAndFolders()
    {
        m_scratch.WriteFile("readonly.txt", "x");
        SetFileAccess(Path("readonly.txt"), 4);
        Assert(140, RemoveFile(Path("readonly.txt")) && !FileExists(Path("readonly.txt")), "RemoveFile should delete a read-only file");
        // A missing file counts as removed, since the wanted state already holds.
        // DeleteDirectoryTree differs: check 152 expects false for a missing folder.
        Assert(141, RemoveFile(Path("missing.txt")), "RemoveFile of a missing file should be true");
        m_scratch.MakeFolder("keep");
        Assert(142, !RemoveFile(Path("keep")) && DirectoryExists(Path("keep")), "RemoveFile should not delete a folder");

        m_scratch.WriteFile("from.txt", "from");
        m_scratch.WriteFile("taken.txt", "taken");
        // On POSIX a plain rename replaces an existing target silently, so the refusal has to come
        // from RenameFile itself.
        Assert(143, !RenameFile(Path("from.txt"), Path("taken.txt")) && SameText(m_scratch.ReadFile("taken.txt"), "taken"),
               "RenameFile should keep an existing target");
        Assert(144, RenameFile(Path("from.txt"), Path("to.txt")) && SameText(m_scratch.ReadFile("to.txt"), "from") && !FileExists(Path("from.txt")),
               "RenameFile should rename");

        Assert(145, !MakeDir(Path("no/parent")) && !DirectoryExists(Path("no")), "MakeDir should not make a missing parent");
        // Depth 0 allows no missing parent, and depth 1 allows the one needed here, "no". The
        // order matters: the refused call has to run while "no" is still missing.
        Assert(146, !MakeDirPath(Path("no/parent"), 0) && MakeDirPath(Path("no/parent"), 1) && DirectoryExists(Path("no/parent")),
               "MakeDirPath with depth 1 should make the parent first");
        Assert(147, MakeDirPath(Path("no/parent/"), 0), "MakeDirPath of an existing folder should be true");
        Assert(148, DirectoryExists("/") && !DirectoryExists(Path("to.txt")) && !DirectoryExists(Path("missing")), "DirectoryExists should be true for folders only");

        m_scratch.MakeFolder("tree/a/b");
        m_scratch.MakeFolder("outside");
        m_scratch.WriteFile("tree/a/b/f.txt", "x");
        m_scratch.WriteFile("tree/top.txt", "x");
        m_scratch.WriteFile("outside/precious.txt", "x");
        SetFileAccess(Path("tree/top.txt"), 4);
        std::error_code error;
        // The link leads out of the tree to a folder that must keep its file. The error code is
        // not looked at: where no link can be made, the two checks below hold without it.
        fs::create_directory_symlink(Path("outside").GetString(), Path("tree/link").GetString(), error);
        Assert(149, DeleteDirectoryTree(Path("tree")) && !FileExists(Path("tree")), "DeleteDirectoryTree should delete the whole tree");
        Assert(150, FileExists(Path("outside/precious.txt")), "DeleteDirectoryTree should remove a link without following it");
        Assert(151, DeleteDirectoryTree("  ") && DeleteDirectoryTree(nullptr), "A blank path should do nothing and be true");
        Assert(152, !DeleteDirectoryTree(Path("missing")) && !DeleteDirectoryTree(Path("to.txt")) && FileExists(Path("to.txt")),
               "DeleteDirectoryTree of a missing folder or a file should be false");
    }

    void TestCopies()
    {
        m_scratch.WriteFile("copy.txt", "copy");
        m_scratch.WriteFile("other.txt", "other");
        // The two names differ only in letter case and count as equal, so the copy is refused even
        // with overwriting allowed.
        Assert(160, !CopyFileTo(Path("copy.txt"), Path("COPY.TXT"), true), "CopyFileTo of equal names should be false");
        Assert(161, !CopyFileTo(Path("copy.txt"), Path("other.txt"), false) && SameText(m_scratch.ReadFile("other.txt"), "other"),
               "CopyFileTo should not overwrite without being asked");
        Assert(162, CopyFileTo(Path("copy.txt"), Path("other.txt"), true) && SameText(m_scratch.ReadFile("other.txt"), "copy"), "CopyFileTo should overwrite when asked");
        Assert(163, !CopyFileTo(Path("missing.txt"), Path("x.txt"), true) && !CopyFileTo(m_scratch.GetPath(), Path("x.txt"), true),
               "CopyFileTo of a missing file or a folder should fail");

        m_scratch.MakeFolder("into");
        Assert(164, CopyFileToDir(Path("copy.txt"), Path("into"), false) && SameText(m_scratch.ReadFile("into/copy.txt"), "copy"),
               "CopyFileToDir should put the file into the folder under its own name and suffix");
        Assert(165, !CopyFileToDir(Path("copy.txt"), Path("into"), false) && !CopyFileToDir(Path("into"), Path("into"), true),
               "CopyFileToDir should not overwrite unasked, nor copy a folder into itself");

        m_scratch.WriteFile("same1.txt", "abcdef");
        m_scratch.WriteFile("same2.txt", "abcdef");
        m_scratch.WriteFile("longer.txt", "abcdefg");
        m_scratch.WriteFile("differ.txt", "abcdeX");
        m_scratch.WriteFile("empty1.txt", "");
        m_scratch.WriteFile("empty2.txt", "");
        std::string big(5000, 'q');
        m_scratch.WriteFile("big1.txt", big.c_str());
        // Both files have 5000 bytes and agree up to index 4499, so neither the size nor the start
        // of the file can tell them apart.
        big[4500] = 'r';
        m_scratch.WriteFile("big2.txt", big.c_str());
        Assert(166, IsSameFile(Path("same1.txt"), Path("same2.txt")) && IsSameFile(Path("empty1.txt"), Path("empty2.txt")),
               "Files with the same bytes, and two empty files, should be the same");
        Assert(167, !IsSameFile(Path("same1.txt"), Path("longer.txt")) && !IsSameFile(Path("same1.txt"), Path("differ.txt")) &&
                        !IsSameFile(Path("big1.txt"), Path("big2.txt")),
               "Files differing in size or in a byte of a later block should not be the same");
        Assert(168, !IsSameFile(Path("same1.txt"), Path("missing.txt")) && !IsSameFile(m_scratch.GetPath(), m_scratch.GetPath()),
               "A missing file or a folder should never be the same");
    }

    void TestTreeCopyAndMove()
    {
        m_scratch.MakeFolder("src/sub/deeper");
        // The leading dot makes this folder hidden by Unix custom; check 170 expects it to be left
        // out of the copy.
        m_scratch.MakeFolder("src/.hidden");
        m_scratch.WriteFile("src/a.txt", "a");
        m_scratch.WriteFile("src/sub/b.txt", "b");
        m_scratch.WriteFile("src/sub/deeper/c.txt", "c");
        Assert(170, CopyDirectoryTree(Path("src"), Path("copy")) && SameText(m_scratch.ReadFile("copy/sub/deeper/c.txt"), "c") &&
                        SameText(m_scratch.ReadFile("copy/a.txt"), "a") && !FileExists(Path("copy/.hidden")),
               "CopyDirectoryTree should copy every file and folder except hidden ones");
        Assert(171, CopyDirectoryTree(Path("src"), Path("src")), "CopyDirectoryTree onto itself should be true");
        // Such a copy would walk into the folder it is just making and meet its own output.
        Assert(172, !CopyDirectoryTree(Path("src"), Path("src/sub/inner")) && !FileExists(Path("src/sub/inner")),
               "CopyDirectoryTree into its own subfolder should be refused");

        // Within one parent folder the tree is renamed.
        Assert(173, MoveDirectory(vekFileName(Path("copy")), vekFileName(Path("renamed"))) && !FileExists(Path("copy")) &&
                        SameText(m_scratch.ReadFile("renamed/sub/b.txt"), "b"),
               "MoveDirectory within one parent should rename");
        // Into another parent it is copied, then deleted.
        m_scratch.MakeFolder("elsewhere");
        // Uses "renamed" from the check before, which in turn used "copy" from check 170, so these
        // steps cannot be reordered.
        Assert(174, MoveDirectory(vekFileName(Path("renamed")), vekFileName(Path("elsewhere/moved"))) && !FileExists(Path("renamed")) &&
                        SameText(m_scratch.ReadFile("elsewhere/moved/sub/deeper/c.txt"), "c"),
               "MoveDirectory into another parent should copy and delete the source");

        m_scratch.MakeFolder("nofiles/sub");
        Assert(175, !MoveDirectory(vekFileName(Path("nofiles")), vekFileName(Path("elsewhere/nofiles"))) && DirectoryExists(Path("nofiles/sub")),
               "A tree without files should not be moved");

        // A copy that fails part of the way must leave the source as it was.
        m_scratch.MakeFolder("partial/sub");
        m_scratch.WriteFile("partial/a.txt", "a");
        m_scratch.WriteFile("partial/sub/b.txt", "b");
        // A folder already stands where the copy of b.txt has to go, so that file cannot be
        // written. The source must then still hold both files, including a.txt, which nothing
        // blocks.
        m_scratch.MakeFolder("elsewhere/partial/sub/b.txt");
        Assert(176, !MoveDirectory(vekFileName(Path("partial")), vekFileName(Path("elsewhere/partial"))) &&
                        SameText(m_scratch.ReadFile("partial/a.txt"), "a") && SameText(m_scratch.ReadFile("partial/sub/b.txt"), "b"),
               "MoveDirectory should keep the source when a file could not be copied");

        // A folder the walk cannot list (a link back into the tree) leaves the copy incomplete.
        m_scratch.MakeFolder("looped/sub");
        m_scratch.WriteFile("looped/a.txt", "a");
        std::error_code error;
        // The link leads back to the top of the tree, so a walk that followed it would meet the
        // same folders again and again.
        fs::create_directory_symlink(Path("looped").GetString(), Path("looped/sub/back").GetString(), error);
        // Empties the list so that the report found afterwards comes from this move.
        vekErrorMGR::ClearErrors();
        Assert(177, !MoveDirectory(vekFileName(Path("looped")), vekFileName(Path("elsewhere/looped"))) && SameText(m_scratch.ReadFile("looped/a.txt"), "a") &&
                        LastReportIs("Failed to list folder", Path("looped/sub/back")),
               "MoveDirectory should keep a source whose walk had to skip a folder, and the skip should be reported");
    }

    void TestTemporaryFolder()
    {
        // Works out the expected folder independently of GetTempDirectory: a TMPDIR that is unset
        // or empty gives /tmp.
        const char* variable = std::getenv("TMPDIR");
        vekString expected((variable != nullptr && *variable != 0) ? variable : "/tmp");
        NormalisePath(expected, true);
        AssertText(180, GetTempDirectory(true), expected, "The temporary folder should be $TMPDIR, else /tmp, with a closing separator");

        // The choice lasts beyond this call until GetTempDirectory(true) resets it, and the two
        // GetTempFileName calls below depend on that.
        Assert(181, UseTempSubdirectory("vekFileUTest-temp") && SameText(GetTempDirectory(), expected + "vekFileUTest-temp/") &&
                        DirectoryExists(GetTempDirectory()),
               "UseTempSubdirectory should make the subfolder the temporary folder");
        const vekString tempFile = GetTempFileName();
        const vekString second = GetTempFileName();
        Assert(182, !tempFile.IsEmpty() && tempFile != second && GetPathType(tempFile) == vekPATH_FILE &&
                        SameText(vekFileName(tempFile).GetPath(), expected + "vekFileUTest-temp"),
               "GetTempFileName should make distinct new files in the temporary folder");
        RemoveFile(tempFile);
        RemoveFile(second);
        // Also needed for the loop below, which compares the folder after each refusal with the
        // plain one.
        AssertText(183, GetTempDirectory(true), expected, "A refresh should give the plain temporary folder again");
        DeleteDirectoryTree(expected + "vekFileUTest-temp");

        // Each entry is empty, a dot name or holds a separator, "/" or "\", so none is the plain
        // name of a direct subfolder. The six entries use checks 184 to 189, below the fixed 195.
        const char* escapes[] = {"../escaped", "a/b", "..", ".", "", "\\x"};
        int check = 184;
        for (const char* name : escapes)
        {
            vekString message;
            message.Format("UseTempSubdirectory(\"%s\") should be refused and keep the plain temporary folder", name);
            Assert(check++, !UseTempSubdirectory(name) && SameText(GetTempDirectory(), expected), message);
        }

        TestPrivateTemporaryFolder();

        vekString path("/some/path");
        ExpandLongPath(path);
        AssertText(195, path, "/some/path", "ExpandLongPath should leave a path as it is");
    }

    // A temporary folder shared with other users, where another user planted the program's
    // folder name first: the program's folder is never the planted entry, never the shared
    // folder itself, and always a real folder of this user with mode 0700.
    void TestPrivateTemporaryFolder()
    {
        const char* variable = std::getenv("TMPDIR");
        // Copied into a string because setenv may overwrite or replace the text that getenv
        // pointed to.
        const std::string kept = variable != nullptr ? variable : "";
        m_scratch.MakeFolder("shared");
        const vekString shared = Path("shared") + "/";
        fs::permissions(shared.GetString(), fs::perms::all);
        // Changes TMPDIR for the whole process. No refresh follows, so the rows below depend on
        // UseTempSubdirectory taking up the new value by itself.
        setenv("TMPDIR", shared.GetString(), 1);
        std::error_code error;
        m_scratch.MakeFolder("shared/Open");
        fs::permissions(Path("shared/Open").GetString(), fs::perms::all, error);
        m_scratch.MakeFolder("elsewhere/target");
        // Mode 0700 is what the program's folder must have, so only the link, and not the mode of
        // its target, can rule this row out.
        fs::permissions(Path("elsewhere/target").GetString(), fs::perms::owner_all, fs::perm_options::replace, error);
        fs::create_directory_symlink(Path("elsewhere/target").GetString(), Path("shared/Linked").GetString(), error);
        m_scratch.WriteFile("shared/Filed", "planted");
        struct Row
        {
            const char* name;
            bool taken; // the folder of that name itself becomes the temporary folder
            const char* what;
        };
        const Row rows[] = {{"Fresh", true, "a name nobody holds"},
                            {"Open", false, "a folder open to every user"},
                            {"Linked", false, "a link to a private folder"},
                            {"Filed", false, "a file"}};
        int check = 196;
        for (const Row& row : rows)
        {
            const bool used = UseTempSubdirectory(row.name);
            const vekString folder = GetTempDirectory();
            // A closing "/" would make symlink_status follow a link, and the test for a link below
            // could then not catch one.
            std::string plain(folder.GetString());
            if (!plain.empty() && plain.back() == '/')
                plain.pop_back();
            const fs::file_status status = fs::symlink_status(plain, error);
            const vekString named = shared + row.name + "/";
            vekString message;
            message.Format("%s planted as \"%s\" in the shared folder: the temporary folder is %s (expected %s a private folder inside %s)",
                           row.what, row.name, folder.GetString(), row.taken ? "that name as" : "not that name but", shared.GetString());
            // The folder must lie below the shared one, be a real folder and have exactly mode
            // 0700. The last comparison demands the row's own name where taken is true and a
            // different one where it is false.
            Assert(check++,
                   used && !folder.CompareWithCase(shared) && strncmp(folder, shared, strlen(shared)) == 0 &&
                       fs::is_directory(status) && !fs::is_symlink(status) &&
                       (status.permissions() & fs::perms::all) == fs::perms::owner_all && folder.CompareWithCase(named) == row.taken,
                   message);
        }
        AssertText(check++, m_scratch.ReadFile("shared/Filed"), "planted", "the planted file is left as it was");
        // An unset and an empty TMPDIR are both kept as "" and both end up unset; check 180
        // expects /tmp for either.
        if (kept.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", kept.c_str(), 1);
        // Drops the folder chosen in the last row, so that later code gets the temporary folder of
        // the restored TMPDIR.
        GetTempDirectory(true);
    }
};

VEK_REGISTER_UTEST(vekFileUTest);
