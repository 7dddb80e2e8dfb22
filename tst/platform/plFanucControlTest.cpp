// The simulated FANUC control: handles, the checks of each operation, PMC records, scripted
// failures, an unreachable control, and its state saved to and loaded from a file.

#include "vekUTest.h"

#include "plFanucControl.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace platform;

// Drives the one control that FanucControl::Get hands out, both through handles, as a linked
// program would, and through the direct setters and getters that need no handle. The checks share
// that control and run in a fixed order between two resets: variables and PMC bytes written by one
// check stay for the next until CheckFile resets them. Handles do not carry over, since each check
// that needs one connects for itself. A new check has to leave the control reachable and without
// scripted failures.
class plFanucControlTest : public vekUTest
{
public:
    bool Run() override
    {
        FanucControl& control = FanucControl::Get();
        // CheckMacros expects variable 500 to be unwritten, so whatever the shared control held
        // before must go first.
        control.Reset();
        CheckHandles(control);
        CheckMacros(control);
        CheckPmc(control);
        CheckFailures(control);
        CheckUnreachable(control);
        CheckFile(control);
        control.Reset();
        return HasPassed();
    }

private:
    // Puts both numbers into the message. It serves for plain values too, such as a feed, a PMC
    // byte or a call count, not just for result codes.
    void CheckCode(int check, int actual, int expected, const char* what)
    {
        Assert(check, actual == expected,
               (std::string(what) + ": expected " + std::to_string(expected) + ", got " + std::to_string(actual))
                   .c_str());
    }

    void CheckHandles(FanucControl& control)
    {
        uint16_t first = 0, second = 0;
        CheckCode(1, control.Connect(first), FanucControl::OK, "connecting");
        CheckCode(2, control.Connect(second), FanucControl::OK, "connecting a second link");
        Assert(3, first != 0 && second != 0 && first != second, "the handles are zero or equal");
        // Starts at -1 so that the 0 expected below can only come from the call having stored it.
        int32_t feed = -1;
        CheckCode(4, control.ReadActualFeed(first, feed), FanucControl::OK, "reading the feed");
        CheckCode(5, feed, 0, "the feed of an idle control");
        CheckCode(6, control.Free(first), FanucControl::OK, "freeing a handle");
        CheckCode(7, control.ReadActualFeed(first, feed), FanucControl::BAD_HANDLE, "a call on a freed handle");
        CheckCode(8, control.Free(first), FanucControl::BAD_HANDLE, "freeing a handle twice");
        CheckCode(9, control.ReadActualFeed(0, feed), FanucControl::BAD_HANDLE, "a call on handle 0");
        // Freeing the first handle must end that link alone; the second was opened before the free
        // and still has to work.
        CheckCode(10, control.ReadActualFeed(second, feed), FanucControl::OK, "the other link after a free");
        control.Free(second);
    }

    void CheckMacros(FanucControl& control)
    {
        uint16_t handle = 0;
        control.Connect(handle);
        FanucMacro macro;
        // 10 is the record length the macro calls accept; the same read with 8 is refused further
        // down. An unwritten variable is no error over a link: it reads as mantissa 0 with its
        // number filled in.
        CheckCode(20, control.ReadMacro(handle, 500, 10, macro), FanucControl::OK, "reading an unwritten variable");
        Assert(21, macro.number == 500 && macro.mantissa == 0, "an unwritten variable does not read as 0");
        CheckCode(22, control.WriteMacro(handle, 500, 10, -1234, 3), FanucControl::OK, "writing a variable");
        CheckCode(23, control.ReadMacro(handle, 500, 10, macro), FanucControl::OK, "reading it back");
        Assert(24, macro.mantissa == -1234 && macro.exponent == 3, "the variable did not read back as written");
        int32_t mantissa = 0;
        int16_t exponent = 0;
        Assert(25, control.GetMacro(500, mantissa, exponent) && mantissa == -1234 && exponent == 3,
               "the script does not see what was written");
        // GetMacro tells unwritten from zero by returning false, where ReadMacro gives OK and 0.
        // Keep the two apart when changing how variables are stored.
        Assert(26, !control.GetMacro(501, mantissa, exponent), "an unwritten variable counts as written");
        CheckCode(27, control.ReadMacro(handle, 500, 8, macro), FanucControl::BAD_LENGTH, "a wrong record length");
        CheckCode(28, control.WriteMacro(handle, 0, 10, 1, 0), FanucControl::BAD_NUMBER, "writing variable 0");
        CheckCode(29, control.ReadMacro(handle, -3, 10, macro), FanucControl::BAD_NUMBER, "reading variable -3");
        control.Free(handle);
    }

    void CheckPmc(FanucControl& control)
    {
        uint16_t handle = 0;
        control.Connect(handle);
        // 0x48 has bits 6 and 3 set, so clearing bit 3 leaves 0x40. Bits count from 0 at the low
        // end: setting bit 7 of the untouched byte 1464 makes it 0x80, and bit 8 is refused.
        Assert(30, control.SetPmcByte('R', 1463, 0x48), "setting an R byte was refused");
        Assert(31, control.SetPmcBit('R', 1464, 7, true), "setting a bit was refused");
        Assert(32, control.SetPmcBit('R', 1463, 3, false), "clearing a bit was refused");
        Assert(33, !control.SetPmcByte('Z', 1, 1) && !control.SetPmcBit('R', 1, 8, true),
               "an unknown area or bit 8 was accepted");
        CheckCode(34, control.GetPmcByte('R', 1463), 0x40, "the byte after clearing bit 3");
        // A record is 8 bytes of header and one byte for each address: 1462 to 1464 are 3
        // addresses, so 8 + 3 = 11.
        uint8_t record[11];
        // The filler differs from all the expected data, so a byte the read did not write shows up
        // in the comparison.
        std::memset(record, 0xee, sizeof(record));
        CheckCode(35, control.ReadPmcRange(handle, 5, 0, 1462, 1464, 11, record), FanucControl::OK, "reading 3 R bytes");
        const uint8_t data[3] = {0, 0x40, 0x80};
        Assert(36, std::memcmp(record + 8, data, 3) == 0, "the R bytes of the record are wrong");
        // The header is four 16-bit words in the machine's own byte order: area type, data type,
        // first and last address. Copying them out avoids reading the byte buffer through a
        // pointer of another type.
        uint16_t header[4];
        std::memcpy(header, record, sizeof(header));
        Assert(37, header[0] == 5 && header[1] == 0 && header[2] == 1462 && header[3] == 1464,
               "the record's header is wrong");
        CheckCode(38, control.ReadPmcRange(handle, 0, 0, 1463, 1463, 9, record), FanucControl::OK, "reading a G byte");
        CheckCode(39, record[8], 0, "the G byte at the R byte's address");
        struct Row
        {
            int16_t type;
            int16_t dataType;
            uint16_t start, end, length;
            int16_t expected;
            const char* what;
        };
        // The addresses 1 to 1 need a length of 9 and 1 to 2 need 10, so the last two rows are off
        // by one either way. The row from 2 to 1 expects BAD_NUMBER, so the order of the addresses
        // has to be judged before the length is compared with them.
        const Row rows[] = {
            {9, 0, 1, 1, 9, FanucControl::BAD_ATTRIBUTE, "area type 9"},
            {-1, 0, 1, 1, 9, FanucControl::BAD_ATTRIBUTE, "area type -1"},
            {5, 1, 1, 1, 9, FanucControl::BAD_ATTRIBUTE, "word data"},
            {5, 0, 2, 1, 9, FanucControl::BAD_NUMBER, "an end before the start"},
            {5, 0, 1, 1, 10, FanucControl::BAD_LENGTH, "a record longer than the range"},
            {5, 0, 1, 2, 9, FanucControl::BAD_LENGTH, "a record shorter than the range"},
        };
        for (const Row& row : rows)
            CheckCode(40, control.ReadPmcRange(handle, row.type, row.dataType, row.start, row.end, row.length, record),
                      row.expected, row.what);
        struct Letter
        {
            char letter;
            int16_t type;
        };
        // The lower-case r and the zero character get 9, the same number as D. ReadPmcRange
        // refuses type 9, so a caller passing on such a result gets BAD_ATTRIBUTE and not the
        // bytes of some other area.
        const Letter letters[] = {{'G', 0}, {'F', 1}, {'Y', 2}, {'X', 3}, {'A', 4}, {'R', 5},
                                  {'T', 6}, {'K', 7}, {'C', 8}, {'r', 9}, {'D', 9}, {0, 9}};
        for (const Letter& l : letters)
            CheckCode(41, FanucControl::AreaType(l.letter), l.type, (std::string("the type of area ") + l.letter).c_str());
        control.Free(handle);
    }

    void CheckFailures(FanucControl& control)
    {
        uint16_t handle = 0;
        control.Connect(handle);
        // The earlier checks have already read and wrote variables; without this the counts of 3
        // and 0 below would include their calls.
        control.ResetCallCounts();
        FanucMacro macro;
        // The arguments are the operation, how many of its next calls fail, and the code they
        // return.
        control.FailCalls(FanucOperation::ReadMacro, 2, -7);
        CheckCode(50, control.ReadMacro(handle, 500, 10, macro), -7, "the first scripted failure");
        CheckCode(51, control.ReadMacro(handle, 500, 10, macro), -7, "the second scripted failure");
        CheckCode(52, control.ReadMacro(handle, 500, 10, macro), FanucControl::OK, "the call after the failures");
        // Calls that fail by script are counted as well: two failures and one success make 3.
        CheckCode(53, control.GetCallCount(FanucOperation::ReadMacro), 3, "read calls counted");
        CheckCode(54, control.GetCallCount(FanucOperation::WriteMacro), 0, "write calls counted");
        // A count of -1 fails every call until another FailCalls changes it, and with no code
        // given the calls return BUSY. The count of 0 below ends this; left out, later writes
        // would go on failing.
        control.FailCalls(FanucOperation::WriteMacro, -1);
        for (int i = 0; i < 5; ++i)
            CheckCode(55, control.WriteMacro(handle, 500, 10, 1, 0), FanucControl::BUSY, "a failure without end");
        control.FailCalls(FanucOperation::WriteMacro, 0);
        CheckCode(56, control.WriteMacro(handle, 500, 10, 1, 0), FanucControl::OK, "a write after the failures ended");
        control.Free(handle);
    }

    void CheckUnreachable(FanucControl& control)
    {
        uint16_t handle = 0;
        control.Connect(handle);
        // Losing the control ends the open links for good. While it is away calls give NO_CONTROL,
        // and once it is back the old handle gives BAD_HANDLE, so a caller must connect anew. That
        // is why only the new handle is freed at the end.
        control.SetReachable(false);
        int32_t feed = 0;
        CheckCode(60, control.ReadActualFeed(handle, feed), FanucControl::NO_CONTROL, "a call while unreachable");
        uint16_t other = 0;
        CheckCode(61, control.Connect(other), FanucControl::NO_CONTROL, "connecting while unreachable");
        control.SetReachable(true);
        CheckCode(62, control.ReadActualFeed(handle, feed), FanucControl::BAD_HANDLE, "an old handle after a loss");
        CheckCode(63, control.Connect(other), FanucControl::OK, "connecting again");
        control.Free(other);
    }

    void CheckFile(FanucControl& control)
    {
        const std::string path = GetScratchFilePath("plFanucControlTest.txt").GetString();
        control.Reset();
        control.SetMacro(850, 1, 0);
        // The smallest 32-bit value is written as a subtraction because 2147483648 does not fit an
        // int as a literal. Together with the negative exponent it tests that signs and the full
        // range survive the file.
        control.SetMacro(851, -2147483647 - 1, -3);
        control.SetPmcByte('F', 1, 8);
        // The highest address and the highest byte value; the refused lines below go one beyond
        // each, with 65536 and 256.
        control.SetPmcByte('R', 65535, 255);
        std::string reason;
        Assert(70, control.Save(path, reason), ("saving failed: " + reason).c_str());
        // Empties the control, so the values found after loading can only have come from the file.
        control.Reset();
        Assert(71, control.Load(path, reason), ("loading failed: " + reason).c_str());
        int32_t mantissa = 0;
        int16_t exponent = 0;
        Assert(72, control.GetMacro(851, mantissa, exponent) && mantissa == INT32_MIN && exponent == -3,
               "variable 851 did not come back");
        Assert(73, control.GetMacro(850, mantissa, exponent) && mantissa == 1 && exponent == 0,
               "variable 850 did not come back");
        Assert(74, control.GetPmcByte('F', 1) == 8 && control.GetPmcByte('R', 65535) == 255,
               "the PMC bytes did not come back");

        // Each line breaks one rule: a number out of range, a field missing, left over or not a
        // number, an unknown area or an unknown first word. 2147483648 is one more than a 32-bit
        // mantissa can hold.
        const char* const badLines[] = {
            "macro 0 1 0",          "macro 500 2147483648 0", "macro 500 1",       "macro 500 1 0 extra",
            "pmc Z 1 1",            "pmc R 65536 1",          "pmc R 1 256",       "pmc RR 1 1",
            "value 500 1",          "macro 500 x 0",
        };
        for (const char* bad : badLines) {
            {
                std::ofstream file(path, std::ios::trunc);
                file << "# comment\n\nmacro 600 5 0\n" << bad << "\n";
            }
            reason.clear();
            const bool loaded = control.Load(path, reason);
            Assert(75, !loaded && reason.find("line 4") != std::string::npos,
                   (std::string("the line \"") + bad + "\" was not refused by number: " + reason).c_str());
            Assert(76, !control.GetMacro(600, mantissa, exponent), "a refused file changed the variables");
        }
        Assert(77, !control.Load(path + ".none", reason) && reason.find("cannot read") != std::string::npos,
               "a missing file was not refused");
        Assert(78, !control.Save("/nonexistent-folder/x.txt", reason), "saving into a missing folder succeeded");
        std::remove(path.c_str());
    }
};

VEK_REGISTER_UTEST(plFanucControlTest);
