// The FANUC adapter against the simulated control: macro values formatted by the metric bit,
// retries of reads and writes, failures after the retries reported (a failed read never looks
// like a number), values whose mantissa does not fit 32 bits refused before anything is sent,
// PMC bytes by area letter, and the connection check that reconnects.

#include "vekUTest.h"

#include "FanucLib.h"
#include "plFanucControl.h"
#include "vekErrorMGR.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

using platform::FanucControl;
using platform::FanucOperation;

// Run drives one adapter through a chain of checks, each of which prepares the process-wide
// simulated control, calls the adapter and then compares both the returned value and what the
// control recorded. The order of the checks matters, because macro values, the metric bit and the
// link itself carry over from one to the next. CheckText and CheckCode wrap Assert so that a
// failure shows expected and actual values. Check numbers are grouped in tens by method, and a
// number used inside a loop serves several rows, so the message has to tell which row failed.
class FanucLibTest : public vekUTest
{
public:
    bool Run() override
    {
        FanucControl& control = FanucControl::Get();
        // The control is a single shared object, so values and scripted failures from earlier use
        // must be cleared before the first call.
        control.Reset();
        FanucLib lib;
        // Every later check on this adapter needs an open link, so a failed connect ends the run
        // here instead of producing a string of misleading failures.
        if (!Assert(1, lib.Connect() == 0, "the adapter did not connect to the simulated control"))
            return HasPassed();
        CheckReads(lib, control);
        CheckReadRetries(lib, control);
        CheckWrites(lib, control);
        CheckWriteRetries(lib, control);
        CheckRefusedValues(lib, control);
        CheckPmc(lib, control);
        CheckAlive(lib, control);
        CheckDefaults();
        lib.Disconnect();
        // Leaves the shared control in its initial state for whatever uses it next.
        control.Reset();
        return HasPassed();
    }

private:
    void CheckText(int check, const vekString& actual, const char* expected, const char* what)
    {
        // The joined message is a temporary that lives until the end of the full expression, so
        // its c_str() stays valid for the whole Assert call.
        Assert(check, actual.CompareWithCase(expected),
               (std::string(what) + ": expected \"" + expected + "\", got \"" + actual.GetString() + "\"").c_str());
    }

    void CheckCode(int check, int actual, int expected, const char* what)
    {
        Assert(check, actual == expected,
               (std::string(what) + ": expected " + std::to_string(expected) + ", got " + std::to_string(actual))
                   .c_str());
    }

    void CheckReads(FanucLib& lib, FanucControl& control)
    {
        struct Row
        {
            int32_t mantissa;
            int16_t exponent;
            bool metric;
            const char* expected;
        };
        // The value is mantissa / 10^exponent, shown with three decimals when bit F1.3 is off and
        // four when it is on. So 12345 with exponent 3 gives 12.345 or 12.3450, and 7 with
        // exponent -2 gives 700.000. The pair 1 and 4 is 0.0001, which disappears at three
        // decimals and shows only at four.
        const Row rows[] = {
            {12345, 3, false, "12.345"}, {12345, 3, true, "12.3450"}, {-5, 0, false, "-5.000"},
            {-5, 0, true, "-5.0000"},    {7, -2, false, "700.000"},   {1, 4, false, "0.000"},
            {1, 4, true, "0.0001"},      {0, 0, false, "0.000"},
        };
        for (const Row& row : rows) {
            control.SetMacro(500, row.mantissa, row.exponent);
            control.SetPmcBit('F', 1, 3, row.metric);
            CheckText(10, lib.ReadMacro(500), row.expected, "a macro value");
        }
        // A large value is written whole, never cut to a fixed width.
        control.SetMacro(500, 2147483647, -15);
        control.SetPmcBit('F', 1, 3, false);
        const vekString large = lib.ReadMacro(500);
        const double back = std::strtod(large.GetString(), nullptr);
        // 2147483647 with exponent -15 has 25 digits before the point, hence the length test. A
        // double holds only about 16 significant digits, so the text is parsed back and compared
        // within a relative tolerance rather than character by character.
        Assert(11, large.Length() > 20 && std::fabs(back - 2147483647e15) <= 2147483647e15 * 1e-12,
               (std::string("a large value was not written whole: ") + large.GetString()).c_str());
    }

    void CheckReadRetries(FanucLib& lib, FanucControl& control)
    {
        control.SetMacro(850, 12345, 3);
        control.SetPmcBit('F', 1, 3, false);
        control.ResetCallCounts();
        // Scripts the next two read calls to fail, after which calls succeed again. The count of 3
        // below proves that the adapter stops at the first success.
        control.FailCalls(FanucOperation::ReadMacro, 2);
        CheckText(20, lib.ReadMacro(850), "12.345", "a read whose third call succeeds");
        CheckCode(21, control.GetCallCount(FanucOperation::ReadMacro), 3, "calls of a read whose third call succeeds");

        control.ResetCallCounts();
        // The boundary case: one failure fewer than the limit must still return the number.
        control.FailCalls(FanucOperation::ReadMacro, FanucLib::kMacroAttempts - 1);
        CheckText(22, lib.ReadMacro(850), "12.345", "a read whose last attempt succeeds");

        control.ResetCallCounts();
        control.FailCalls(FanucOperation::ReadMacro, FanucLib::kMacroAttempts, -5);
        // Old messages are dropped so that the search below can only find the one from this read.
        vekErrorMGR::ClearErrors();
        CheckText(23, lib.ReadMacro(850), "FAULT", "a read that never succeeds");
        CheckCode(24, control.GetCallCount(FanucOperation::ReadMacro), FanucLib::kMacroAttempts, "attempts of a read");
        const vekString reason = vekErrorMGR::GetErrorMessages();
        // The text holds the number 101 literally, so a change of kMacroAttempts needs this string
        // and the one in CheckWriteRetries changed too.
        Assert(25, reason.Find("Failed to read macro variable #850 from the FANUC control after 101 attempts (error -5)") >= 0,
               (std::string("the failed read was not reported: ") + reason.GetString()).c_str());
        // Removes any scripted failures left over if the adapter gave up early, which would
        // otherwise spoil later reads.
        control.FailCalls(FanucOperation::ReadMacro, 0);
    }

    void CheckWrites(FanucLib& lib, FanucControl& control)
    {
        struct Row
        {
            double value;
            int16_t decimals;
            int32_t mantissa;
        };
        // The mantissa is value * 10^decimals rounded to nearest: 1.2346 with 3 decimals is 1234.6
        // and becomes 1235, and -0.6 with none becomes -1. The last two rows are the limits of the
        // 32-bit range; 2147483647.4 still fits because it rounds down. The lowest value is
        // written as a subtraction because 2147483648 itself is not a 32-bit int.
        const Row rows[] = {
            // The nearest mantissa: values whose binary form lies just below their digits
            // (0.29, 1.001) keep those digits.
            {1.2346, 3, 1235}, {1.25, 2, 125},  {-1.2344, 3, -1234}, {12.0, 0, 12},
            {0.29, 2, 29},     {1.001, 3, 1001}, {0.0003, 4, 3},     {-0.0012, 4, -12},
            {0.4, 0, 0},       {-0.6, 0, -1},    {2147483647.4, 0, 2147483647},
            {-2147483648.0, 0, -2147483647 - 1},
        };
        for (const Row& row : rows) {
            CheckCode(30, lib.WriteMacro(500, row.value, row.decimals), 0, "a write");
            int32_t mantissa = 0;
            int16_t exponent = 0;
            control.GetMacro(500, mantissa, exponent);
            const std::string what = "the mantissa of " + std::to_string(row.value) + " with " +
                                     std::to_string(row.decimals) + " decimals";
            CheckCode(31, mantissa, row.mantissa, what.c_str());
            CheckCode(32, exponent, row.decimals, "the exponent written");
        }
    }

    void CheckWriteRetries(FanucLib& lib, FanucControl& control)
    {
        // Starts from 0 so that the 35 found below can only come from the late successful write of
        // 3.5 with one decimal.
        control.SetMacro(501, 0, 0);
        control.ResetCallCounts();
        control.FailCalls(FanucOperation::WriteMacro, FanucLib::kMacroAttempts - 1);
        CheckCode(40, lib.WriteMacro(501, 3.5, 1), 0, "a write whose last attempt succeeds");
        int32_t mantissa = 0;
        int16_t exponent = 0;
        control.GetMacro(501, mantissa, exponent);
        CheckCode(41, mantissa, 35, "the value of a write that succeeded late");

        control.ResetCallCounts();
        control.FailCalls(FanucOperation::WriteMacro, FanucLib::kMacroAttempts, -9);
        vekErrorMGR::ClearErrors();
        // The caller receives the control's own error code, here -9, once the attempts are used
        // up.
        CheckCode(42, lib.WriteMacro(501, 7.0, 0), -9, "a write that never succeeds");
        CheckCode(43, control.GetCallCount(FanucOperation::WriteMacro), FanucLib::kMacroAttempts, "attempts of a write");
        control.GetMacro(501, mantissa, exponent);
        CheckCode(44, mantissa, 35, "a failed write changed the variable");
        const vekString reason = vekErrorMGR::GetErrorMessages();
        Assert(45, reason.Find("Failed to write macro variable #501 to the FANUC control after 101 attempts (error -9)") >= 0,
               (std::string("the failed write was not reported: ") + reason.GetString()).c_str());
        control.FailCalls(FanucOperation::WriteMacro, 0);
    }

    void CheckRefusedValues(FanucLib& lib, FanucControl& control)
    {
        struct Row
        {
            double value;
            int16_t decimals;
        };
        // The range test applies to the scaled and rounded value, not to the input: 2147483647.6
        // rounds up to 2147483648, and 2.5 with 10 decimals becomes 25000000000. With 400 decimals
        // the power of ten is beyond the range of a double. NaN and infinity have no mantissa at
        // all.
        const Row rows[] = {
            {3e9, 0},           {2147483648.0, 0}, {-2147483649.0, 0}, {2147483647.6, 0},
            {2.5, 10},          {-1.0, 12},        {1.0, 400},
            {std::numeric_limits<double>::quiet_NaN(), 0},
            {std::numeric_limits<double>::infinity(), 0},
        };
        // A recognisable value that must survive all the refusals; it is read back once after the
        // loop.
        control.SetMacro(502, 77, 0);
        for (const Row& row : rows) {
            control.ResetCallCounts();
            vekErrorMGR::ClearErrors();
            const std::string what = std::to_string(row.value) + " with " + std::to_string(row.decimals) + " decimals";
            CheckCode(50, lib.WriteMacro(502, row.value, row.decimals), OrvaneFanucLib::FANUC_VALUE_REFUSED,
                      ("a value that does not fit 32 bits: " + what).c_str());
            // A refusal must come before the retry loop, so not even one write call may reach the
            // control.
            CheckCode(51, control.GetCallCount(FanucOperation::WriteMacro), 0,
                      ("calls sent for a refused value: " + what).c_str());
            const vekString reason = vekErrorMGR::GetErrorMessages();
            Assert(52, reason.Find("macro variable #502: the value does not fit the control's 32-bit mantissa") >= 0,
                   (std::string("the refusal was not reported: ") + reason.GetString()).c_str());
        }
        int32_t mantissa = 0;
        int16_t exponent = 0;
        control.GetMacro(502, mantissa, exponent);
        CheckCode(53, mantissa, 77, "a refused value changed the variable");
    }

    void CheckPmc(FanucLib& lib, FanucControl& control)
    {
        // 0x48 is 64 + 8, so bits 3 and 6 are set, with bit0 the least significant. The byte stays
        // at 72 during the following checks, so a result of 0 there means that R1463 was not read.
        control.SetPmcByte('R', 1463, 0x48);
        const OrvaneFanucPMCByte byte = lib.ReadPMC(vekString("R"), 1463);
        const int bits[8] = {byte.bit0, byte.bit1, byte.bit2, byte.bit3, byte.bit4, byte.bit5, byte.bit6, byte.bit7};
        const int expected[8] = {0, 0, 0, 1, 0, 0, 1, 0};
        for (int i = 0; i < 8; ++i)
            CheckCode(60, bits[i], expected[i], ("bit " + std::to_string(i) + " of R1463 = 0x48").c_str());
        CheckCode(61, byte.value, 72, "the value of R1463");
        // The letter is compared with regard to case: "r" is no area of the control.
        CheckCode(62, lib.ReadPMC(vekString("r"), 1463).value, 0, "R1463 read with the letter r");
        // The whole text has to match an area letter; a first letter that matches is not enough.
        CheckCode(63, lib.ReadPMC(vekString("RR"), 1463).value, 0, "R1463 read with the letters RR");
        CheckCode(64, FanucLib::GetAreaType(vekString("r")), 9, "the type of the letter r");
        CheckCode(65, FanucLib::GetAreaType(vekString("C")), 8, "the type of the letter C");
        // The same address in another area holds a different byte, which shows that the letter
        // really selects the area.
        control.SetPmcByte('G', 1463, 0x01);
        CheckCode(66, lib.ReadPMC(vekString("G"), 1463).value, 1, "G1463 beside R1463");
        // A single failure is enough to get 0, since PMC reads are not retried as macro reads are;
        // a second call would have returned 72. The caller cannot tell this 0 from a real zero
        // byte.
        control.FailCalls(FanucOperation::ReadPmc, 1);
        CheckCode(67, lib.ReadPMC(vekString("R"), 1463).value, 0, "a failed PMC read");
    }

    void CheckAlive(FanucLib& lib, FanucControl& control)
    {
        Assert(70, lib.IsAlive(), "a connected control is not alive");
        control.SetReachable(false);
        Assert(71, !lib.IsAlive(), "a lost control is alive");
        // Repeated because the first failed check must not leave a state that makes the next one
        // report success.
        Assert(72, !lib.IsAlive(), "a lost control is alive at the second check");
        control.SetReachable(true);
        // No Connect call comes before this, so IsAlive itself has to restore the link.
        Assert(73, lib.IsAlive(), "the control is not alive again once it can be reached");
        control.SetMacro(850, 3, 0);
        // Three decimals are expected because earlier checks left the metric bit off.
        CheckText(74, lib.ReadMacro(850), "3.000", "a read after the reconnection");
        // This adapter never calls Connect; its read works because the link belongs to all
        // adapters together.
        FanucLib other;
        CheckText(75, other.ReadMacro(850), "3.000", "a second adapter shares the link");
        CheckCode(76, other.Disconnect(), 0, "disconnecting");
        CheckCode(77, FanucLib::GetLastDisconnectResult(), 0, "the stored disconnect result");
        // The other adapter has already closed the common link, so this one finds no valid handle.
        // The stored result is static and follows the latest disconnect, changing from 0 to
        // BAD_HANDLE.
        CheckCode(78, lib.Disconnect(), FanucControl::BAD_HANDLE, "disconnecting twice");
        CheckCode(79, FanucLib::GetLastDisconnectResult(), FanucControl::BAD_HANDLE, "the stored disconnect result");
        // Opens the link again so that the final Disconnect in Run has something to close.
        CheckCode(80, lib.Connect(), 0, "connecting again");
    }

    void CheckDefaults()
    {
        // The plain OrvaneFanucLib reports success for connect, write and disconnect without
        // reaching the control. Macro 850 and R1463 still hold 3 and 72 there, yet the reads give
        // empty text, not FAULT, and a zero byte. Only IsAlive reveals that there is no link.
        OrvaneFanucLib none;
        CheckCode(90, none.Connect(), 0, "the default connect");
        Assert(91, !none.IsAlive(), "the default interface is alive");
        CheckText(92, none.ReadMacro(850), "", "the default read");
        CheckCode(93, none.ReadPMC(vekString("R"), 1463).value, 0, "the default PMC byte");
        CheckCode(94, none.WriteMacro(500, 1.0, 0), 0, "the default write");
        CheckCode(95, none.Disconnect(), 0, "the default disconnect");
    }
};

VEK_REGISTER_UTEST(FanucLibTest);
