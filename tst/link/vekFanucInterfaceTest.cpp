// The "Fanuc16i" machine type against the simulated control: the strobe bit sampled at each poll
// (one point per rising edge, a re-trigger between two polls not swallowed), G800/G801 lines
// captured into PC_*.msr files (a second sequence in the same minute never truncates the first),
// the end of a sequence and its export trigger, an unreadable point number reported instead of
// ending quietly, export to a chosen folder and the archive, and fitting files written into the
// control with every value read back (refused and failed writes stop the import and are
// reported; a failed import names what went in and what did not, and is not archived).

#include "FanucLib.h"
#include "OrvaneFanucLib.h"
#include "OrvaneFileLinkTestKit.h"
#include "plFanucControl.h"
#include "vekFanucInterface.h"
#include "vekMSRDataReader.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredDataCO.h"
#include "vekTimeStamp.h"
#include "vekUTest.h"
#include "vekUnits.h"

#include "plMessageLoop.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace OrvaneLinkTestKit;
using namespace OrvaneFileLinkTestKit;
using platform::FanucControl;
using platform::FanucOperation;

namespace {

// One probed point as the control holds it in its macro variables. The link derives the G800/G801
// lines from these values: the vector runs towards the approach point a, and the probe centre is
// the surface point b moved along that vector by radius.
struct FanucInterfacePoint
{
    // A number of 0 is no point: the link takes it as the end of the probing sequence.
    int number;
    double a[3];   // approach point #851-#853
    double radius; // #854
    double b[3];   // surface point #855-#857
    double c[3];   // nominal point #890-#892
};

// Writes a macro as the control keeps it, an integer mantissa with 4 decimals: 31.5 goes in as
// 315000. llround matters because a product just under a whole number would otherwise lose its
// last digit. The mantissa is 32 bits wide, so values must stay within about ±214748.
void SetValue(int16_t number, double value)
{
    FanucControl::Get().SetMacro(number, static_cast<int32_t>(std::llround(value * 10000.0)), 4);
}

// Fills the macros of one point. Call it before raising the strobe and polling, because the poll
// that sees the strobe reads these values.
void SetPoint(const FanucInterfacePoint& p)
{
    SetValue(850, p.number);
    for (int i = 0; i < 3; ++i)
    {
        // Loop index 0, 1, 2 stands for X, Y, Z, so each of the three vectors takes consecutive
        // macro numbers, for example #890, #891 and #892 for the nominal point.
        SetValue(static_cast<int16_t>(851 + i), p.a[i]);
        SetValue(static_cast<int16_t>(855 + i), p.b[i]);
        SetValue(static_cast<int16_t>(890 + i), p.c[i]);
    }
    SetValue(854, p.radius);
}

// Sets the level of the strobe bit and nothing more. An edge exists for the link once it has
// polled the low level and then the high one, so tests call OnTimer between clearing and raising.
void SetStrobe(bool on)
{
    FanucControl::Get().SetPmcBit('R', vekFanucInterface::STROBE_ADDRESS, vekFanucInterface::STROBE_BIT, on);
}

// Returns the folder's names sorted, so that a comparison does not depend on the order in which
// the file system lists them. The sort is by byte value: capitals come before small letters.
std::vector<std::string> ListNames(const std::string& folder)
{
    vekStringArray names;
    ListDirectory(folder.c_str(), names, false, "*");
    std::vector<std::string> list;
    for (int i = 0; i < names.GetCount(); ++i)
        list.emplace_back(names.GetString(i).GetString());
    std::sort(list.begin(), list.end());
    return list;
}

// The text column of the last row.
std::string LastText(const OrvaneLinkTestKit::LogDouble& log)
{
    // Yields an empty string when there is no row or the last row has one column, so a comparison
    // with an expected text fails instead of reading past the end.
    return !log.rows.empty() && log.rows.back().size() > 1 ? log.rows.back()[1] : std::string();
}

// Puts a space after each name, the last included, so an expected list has to end in a space too.
std::string Join(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items)
        text += item + " ";
    return text;
}

// The approach point lies above the nominal in Z, which gives the vector (0, 0, 1). The surface
// was touched at 29.5 and the radius is 2, so the expected probe centre is 29.5 + 2 = 31.5.
const FanucInterfacePoint kFirst{1, {10, 20, 31}, 2, {10, 20, 29.5}, {10, 20, 30}};
// What kFirst must produce with 3 length decimals and no tolerance macros configured: U2, L-2, W1
// and O0 are the values the link falls back to. The spacing and the \r\n endings are compared byte
// for byte.
const char kFirstLines[] = "G800 N1 X10.000 Y20.000 Z30.000 I0.000000 J0.000000 K1.000000 O0.000  U2.000  L-2.000 W1.000\r\n"
                           "G801 N1 X10.000 Y20.000 Z31.500 R2.000\r\n";

} // namespace

// The checks run against one simulated control reached through FanucControl::Get(). It is not
// reset between them, so macros and the strobe level carry over from one check to the next; a new
// check has to set whatever it depends on.
class vekFanucInterfaceTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        m_folder = TestFolder("fanuc");
        // Removes what an earlier run may have left, since several checks count files or rely on a
        // trigger file being absent.
        DeleteDirectoryTree(m_folder.c_str());
        for (const char* sub : {"/capture", "/archive", "/export", "/fit"})
            MakeDirPath((m_folder + sub).c_str(), 8);
        // The decimals are program-wide settings that other tests share, so they are kept here and
        // put back at the end of Run.
        const int lengthDecimals = vekUnits::GetLengthDecimals();
        const int editDecimals = vekUnits::GetEditDecimals();
        // The expected capture lines and log rows are spelt for these settings, as in X10.000;
        // with other decimals the text comparisons would fail.
        vekUnits::SetLengthDecimals(3);
        vekUnits::SetEditDecimals(6);
        FanucControl::Get().Reset();
        FanucControl::Get().SetPmcBit('F', 1, 3, true);

        CheckParseFittingLine();
        CheckConnection();
        CheckManualCapture();
        CheckAutomaticMode();
        CheckFittingImport();
        CheckExactValues();

        // Reached after failed checks as well, because a check that gives up early returns to Run
        // and does not leave it.
        vekUnits::SetLengthDecimals(lengthDecimals);
        vekUnits::SetEditDecimals(editDecimals);
        FanucControl::Get().Reset();
        DeleteDirectoryTree(m_folder.c_str());
        return HasPassed();
    }

private:
    std::string m_folder;

    // Builds the configuration text. The trigger paths and the R_ macro numbers are added before
    // [Capture] so that they belong to the [Fanuc16i] section. PollTime=50 is what
    // CheckManualCapture expects as the timer period.
    std::string Config(bool automatic)
    {
        std::string text = "[Fanuc16i]\r\nPollTime=50\r\n";
        if (automatic)
            text += "AutoExportTrigger=" + m_folder + "/export.trg\r\nAutoImportTrigger=" + m_folder +
                    "/import.trg\r\nR_L=700\r\nR_U=701\r\nR_W=702\r\nR_O=703\r\n";
        text += "[Capture]\r\nLocalPath=" + m_folder + "/capture\r\nArchivePath=" + m_folder + "/archive\r\n";
        return text;
    }

    // Runs the line parser over a table. A valid line gives a macro number, a value and the count
    // of decimals as written, which later fixes the exponent sent to the control.
    void CheckParseFittingLine()
    {
        struct Row
        {
            const char* line;
            bool parsed;
            int number;
            double value;
            int decimals;
        };
        // Trailing zeros count, so -0.5000 has 4 decimals, while a whole number such as 42 is
        // given 2. Exponent notation, a missing value and a missing # are refused, as are #0 and
        // #70000, the latter being too large for the int16_t number.
        const Row rows[] = {
            {"#500=1.25", true, 500, 1.25, 2},
            {"N10 #12=-0.5000", true, 12, -0.5, 4},
            {"#7=42", true, 7, 42, 2},
            {"#501=abc", false, 0, 0, 0},
            {"#502=", false, 0, 0, 0},
            {"#503=1.5e3", false, 0, 0, 0},
            {"#0=1.0", false, 0, 0, 0},
            {"#70000=1.0", false, 0, 0, 0},
            {"500=1.0", false, 0, 0, 0},
            {"no assignment", false, 0, 0, 0},
        };
        for (const Row& row : rows)
        {
            int16_t number = 0;
            double value = 0;
            int16_t decimals = 0;
            const bool parsed = vekFanucInterface::ParseFittingLine(vekString(row.line), number, value, decimals);
            // The outputs are compared only for lines that parsed; the zeros in the refused rows
            // are fillers. The exact comparison of doubles works because 1.25, -0.5 and 42 have
            // exact binary forms.
            const bool right = parsed == row.parsed &&
                               (!parsed || (number == row.number && value == row.value && decimals == row.decimals));
            // Every row reports under the same check number, so the message carries the line and
            // all outputs to tell which row failed.
            Assert(1, right,
                   (std::string("the fitting line \"") + row.line + "\" gave " + (parsed ? "" : "no ") + "assignment #" +
                    std::to_string(number) + "=" + std::to_string(value) + " with " + std::to_string(decimals) +
                    " decimals")
                       .c_str());
        }
    }

    // The offline simulator's library when the program has one; a control that cannot be
    // reached leaves the link unconnected.
    void CheckConnection()
    {
        Configuration config(m_folder + "/fanuc.cfg", Config(false));
        // The factory belongs to the class and not to one machine, so it is in force for both
        // machines below. That lets the second one show that a registered factory alone does not
        // switch the link to the simulator.
        vekFanucInterface::SetOfflineLibraryFactory([](bool) { return std::make_unique<OrvaneFanucLib>(); });
        {
            FrameDouble frame;
            LogDouble log;
            vekFanucInterface offline("Fanuc16i", 1);
            offline.Initialise(&frame, &log, true, nullptr);
            // The simulator's library is recognised by not being a FanucLib; the null test comes
            // first because a dynamic_cast of a null pointer would also give null.
            Assert(5, offline.GetLibrary() != nullptr && dynamic_cast<FanucLib*>(offline.GetLibrary()) == nullptr,
                   "the offline flag did not take the offline library");
            vekFanucInterface online("Fanuc16i", 1);
            online.Initialise(&frame, &log, false, nullptr);
            Assert(6, dynamic_cast<FanucLib*>(online.GetLibrary()) != nullptr, "without the offline flag the control was not used");
        }
        // Taken back because the factory would otherwise outlive this check.
        vekFanucInterface::SetOfflineLibraryFactory(nullptr);

        // Has to be set before Initialise, which makes the connection attempt.
        FanucControl::Get().SetReachable(false);
        FrameDouble frame;
        LogDouble log;
        vekFanucInterface machine("Fanuc16i", 1);
        machine.Initialise(&frame, &log, false, nullptr);
        // Restored once Initialise has made its attempt. The assertion looks at the state that
        // attempt left behind, and the following checks need a control they can reach.
        FanucControl::Get().SetReachable(true);
        Assert(7, !machine.IsConnected() && !machine.IsPolling() && LastText(log) == "Failed to Connect",
               ("an unreachable control did not leave the link unconnected:\n" + Dump(log)).c_str());
    }

    // The capture reader takes what the link wrote: one surface point per G800/G801 pair,
    // with its number, nominal, probe centre, tip radius and tolerances.
    void CheckCaptureReadsBack(const std::string& path)
    {
        // What one G800/G801 pair must read back as. The tolerances are missing here because they
        // are the same for all three points.
        struct Row
        {
            const char* tag;
            vekCoordinate nominal;
            vekVector vector;
            vekCoordinate centre;
            double radius;
        };
        // Points 2 and 3 cover both directions along X. Point 2 was touched at X1 with vector -1
        // and radius 1, so its centre is 1 - 1 = 0; point 3 was touched at X2 with vector +1, so
        // its centre is 2 + 1 = 3.
        const Row rows[] = {{"1", {10, 20, 30}, {0, 0, 1}, {10, 20, 31.5}, 2},
                            {"2", {1, 0, 0}, {-1, 0, 0}, {0, 0, 0}, 1},
                            {"3", {4, 0, 0}, {1, 0, 0}, {3, 0, 0}, 1}};
        vekMeasuredDataCO data;
        vekMSRDataReader reader(path.c_str(), data);
        const bool read = reader.Read();
        Assert(19, read && data.GetCount() == 3,
               ("the capture file did not read back as 3 points: code " + std::to_string(reader.GetErrorCode()) +
                " on line " + std::to_string(reader.GetErrorLine()) + ", " + std::to_string(data.GetCount()) + " points")
                   .c_str());
        // Bounded by the read result, the count and the table, so a failed or short read is
        // reported by the assertion above and neither list is indexed past its end.
        for (int i = 0; read && i < data.GetCount() && i < 3; ++i)
        {
            const auto* point = dynamic_cast<const vekMeasSurfPt800*>(data.GetAt(i));
            const Row& row = rows[i];
            // The null test has to stay first: it stops the evaluation when the reader delivered
            // another kind of point, and the terms after it use the pointer.
            Assert(19, point != nullptr && point->GetTagConst().GetTag() == row.tag &&
                           point->GetNominalPoint() == row.nominal && point->GetNominalVector() == row.vector &&
                           point->GetMeasuredPoint().GetTouchPointConst() == row.centre &&
                           point->GetMeasuredPoint().GetTipRadius() == row.radius &&
                           point->GetToleranceConst().GetUpper() == 2 && point->GetToleranceConst().GetLower() == -2,
                   ("captured point " + std::string(row.tag) + " did not read back as written:\n" + ReadFile(path)).c_str());
        }
    }

    // Walks one machine through a whole manual session: connect, capture, re-trigger, end of
    // sequence, a second sequence, a lost link, then viewing and exporting. Each stage starts from
    // the strobe level and capture file the previous one left, so the order cannot be changed
    // freely.
    void CheckManualCapture()
    {
        Configuration config(m_folder + "/fanuc.cfg", Config(false));
        // Set before Initialise, because the translation row is checked straight after it. #605
        // and #606 are left alone and must show as 0.000.
        SetValue(604, 1.5);
        FrameDouble frame;
        LogDouble log;
        vekFanucInterface machine("Fanuc16i", 1);
        machine.Initialise(&frame, &log, false, nullptr);
        // Without a connection nothing further can be captured, so the rest of this check is
        // skipped instead of producing a string of follow-on failures.
        if (!Assert(10, machine.IsConnected() && frame.timerPeriod == 50, "the interface did not connect and poll"))
            return;
        Assert(11, log.HasRow({"*I*", "Translation", "#604=1.500 ", "#605=0.000 ", "#606=0.000 "}),
               ("the translation parameters were not logged:\n" + Dump(log)).c_str());
        OrvaneCommandUI ui;
        machine.OnUpdateExport(ui);
        Assert(12, !ui.enabled, "Export is enabled before anything was captured");

        // One rising edge, one point, however long the bit stays set.
        SetPoint(kFirst);
        SetStrobe(true);
        // OnTimer is called directly, so each call is one poll and the test decides what the
        // control holds at that moment. The second and third polls see the same set bit and must
        // add nothing.
        machine.OnTimer(1);
        machine.OnTimer(1);
        machine.OnTimer(1);
        const std::string first = machine.GetCaptureFile().GetString();
        const std::string name = first.substr(first.rfind('/') + 1);
        // The name has 3 + 12 + 4 = 19 characters. The first non-digit from position 3 must be at
        // 15, the dot, which proves that the twelve characters between are digits.
        Assert(13, name.size() == 19 && name.compare(0, 3, "PC_") == 0 && name.compare(15, 4, ".msr") == 0 &&
                       name.find_first_not_of("0123456789", 3) == 15,
               ("the capture file is not named PC_<12 digits>.msr: " + name).c_str());
        Assert(14, ReadFile(first) == kFirstLines, ("the capture lines are wrong:\n" + ReadFile(first)).c_str());
        // The log shows the same point with 8 decimals, whatever the length decimals are. The
        // tolerances appear in the order lower, upper, W, O, which differs from the order in the
        // G800 line.
        Assert(15, log.HasRow({"1", "Nominal XYZ", "10.00000000", "20.00000000", "30.00000000"}) &&
                       log.HasRow({" ", "Probe Centre XYZR", "10.00000000", "20.00000000", "31.50000000", "2.00000000"}) &&
                       log.HasRow({" ", "Tolerances LUWO", "-2.00000000", "2.00000000", "1.00000000", "0.00000000"}),
               ("the point rows are wrong:\n" + Dump(log)).c_str());
        machine.OnUpdateExport(ui);
        Assert(16, ui.enabled, "Export is not enabled with a capture file");

        // Cleared and raised again: point 2 is appended.
        SetStrobe(false);
        // The link has to poll the cleared bit once; without this call the next raise would look
        // like the bit having stayed set.
        machine.OnTimer(1);
        SetPoint({2, {0, 0, 0}, 1, {1, 0, 0}, {1, 0, 0}});
        SetStrobe(true);
        machine.OnTimer(1);
        // The cycle clears and raises the bit again between two polls: point 3 must not be lost.
        SetPoint({3, {5, 0, 0}, 1, {2, 0, 0}, {4, 0, 0}});
        // The bit is not touched here, just as a poll would find it after a quick clear and raise.
        // What differs from the last poll is the point's macros, so the link has to recognise the
        // new point by them. The second poll must not capture it again.
        machine.OnTimer(1);
        machine.OnTimer(1);
        const std::string lines = ReadFile(first);
        Assert(17, lines.find("G800 N2 X1.000 Y0.000 Z0.000 I-1.000000 J0.000000 K0.000000") != std::string::npos &&
                       lines.find("G801 N2 X0.000 Y0.000 Z0.000 R1.000") != std::string::npos,
               ("point 2 was not appended:\n" + lines).c_str());
        // The last condition searches from the end of the G801 N3 line onwards: a further N3 there
        // would mean that point 3 was written twice.
        Assert(18, lines.find("G800 N3 X4.000") != std::string::npos && lines.find("G801 N3 X3.000") != std::string::npos &&
                       lines.find("N3", lines.find('\n', lines.find("G801 N3"))) == std::string::npos,
               ("a re-trigger between two polls was swallowed or captured twice:\n" + lines).c_str());
        CheckCaptureReadsBack(first);

        // Point 0 ends the sequence: no lines, no trigger in manual mode.
        SetStrobe(false);
        machine.OnTimer(1);
        SetValue(850, 0);
        SetStrobe(true);
        machine.OnTimer(1);
        // The manual configuration names no trigger file, so the end of the sequence may leave a
        // log row and nothing else: the capture file must be unchanged and export.trg absent.
        Assert(19, LastText(log) == "End of probing sequence detected" && ReadFile(first) == lines &&
                       GetPathType((m_folder + "/export.trg").c_str()) != vekPATH_FILE,
               "the end of the sequence was not logged alone");

        // A second sequence in the same minute: the first file is kept whole. The names of this
        // minute and the next are taken by other files, so the clash happens whenever it runs.
        const int64_t now = GetTimeNow();
        const std::string taken[] = {
            m_folder + "/capture/PC_" + FormatCompactDateTime(now, 1).GetString() + ".msr",
            m_folder + "/capture/PC_" + FormatCompactDateTime(now + 60, 1).GetString() + ".msr"};
        for (const std::string& path : taken)
        {
            // If the first sequence began in this very minute, its own file already occupies the
            // name. Writing the filler there would destroy the content that check 21 compares.
            if (path != first)
                WriteFile(path, "keep\r\n");
        }
        SetStrobe(false);
        machine.OnTimer(1);
        SetPoint(kFirst);
        SetStrobe(true);
        machine.OnTimer(1);
        const std::string second = machine.GetCaptureFile().GetString();
        // The first file's name is tested as well as the two taken ones, because the minute may
        // have changed since the first sequence and then it is neither of them.
        Assert(20, second != first && second != taken[0] && second != taken[1],
               ("the new sequence took an existing capture file's name: " + second).c_str());
        Assert(21, ReadFile(first) == lines,
               ("the first sequence's capture file was changed by the second sequence:\n" + ReadFile(first)).c_str());
        for (const std::string& path : taken)
        {
            if (path != first)
                Assert(22, ReadFile(path) == "keep\r\n", ("an existing file was overwritten: " + path).c_str());
        }
        Assert(23, ReadFile(second) == kFirstLines, ("the second sequence's file is wrong:\n" + ReadFile(second)).c_str());
        const std::string secondName = second.substr(second.rfind('/') + 1);
        // The first non-digit must be the dot, four characters before the end. A clash therefore
        // has to be resolved with other digits; a suffix such as _1 would fail here.
        Assert(24, secondName.compare(0, 3, "PC_") == 0 && secondName.find_first_not_of("0123456789", 3) == secondName.size() - 4,
               ("the new name does not keep digits only between PC_ and .msr: " + secondName).c_str());
        // Clears the fillers and the first capture, leaving the second sequence's file for the
        // checks that follow. The first file may be among the taken names; removing it twice does
        // no harm, as the result is ignored.
        for (const std::string& path : taken)
            std::remove(path.c_str());
        std::remove(first.c_str());

        // The link lost (and not coming back): nothing is captured, the previous point is not
        // written again.
        SetStrobe(false);
        machine.OnTimer(1);
        // A number other than the last captured one, so a link that wrongly went on would have a
        // new point to write and the file comparison would show it.
        SetValue(850, 2);
        SetStrobe(true);
        // Two failures are needed: the failed feed call costs the link its connection, and the
        // failed Connect keeps an attempt to reconnect from bringing it back during this poll.
        FanucControl::Get().FailCalls(FanucOperation::ActualFeed, 1, FanucControl::NO_CONTROL);
        FanucControl::Get().FailCalls(FanucOperation::Connect, 1, FanucControl::NO_CONTROL);
        machine.OnTimer(1);
        Assert(25, log.HasRow({"*E*", "No Connection in CaptureProbeInfo"}) && ReadFile(second) == kFirstLines,
               "a strobe without a connection was not reported, or wrote a point");
        // Brings the link back by the operator's route, so that the checks below start with a
        // connected machine.
        machine.Disconnect();
        machine.OnConnect();

        CheckCaptureInfoWithoutOpener(machine, log, second);
        // Goes last because a successful export archives the capture file and removes it, while
        // Capture Info needs it in place.
        CheckExport(machine, frame, second);
    }

    // View > Capture Info where no program opens the file: none to start (no xdg-open), or
    // one that fails (xdg-open finding no viewer for the file exits 4). The operator is told
    // which file could not be opened, in the log and in a message, once.
    void CheckCaptureInfoWithoutOpener(vekFanucInterface& machine, LogDouble& log, const std::string& capture)
    {
        const char* path = std::getenv("PATH");
        // Copied at once, because the pointer from getenv may no longer hold the old value after
        // setenv has changed PATH.
        const std::string kept = path != nullptr ? path : "";
        const std::string empty = m_folder + "/no-programs";
        MakeDirPath(empty.c_str(), 8);
        const std::string failing = m_folder + "/failing-opener";
        MakeDirPath(failing.c_str(), 8);
        WriteFile(failing + "/xdg-open", "#!/bin/sh\necho 'x-terminal-emulator: not found' >&2\nexit 4\n");
        // The script must be executable to be found through PATH and started.
        chmod((failing + "/xdg-open").c_str(), 0755);
        // The first case has a PATH with one empty folder, so no opener can be found. In the
        // second the failing script's folder stands before the usual PATH, so it is found ahead of
        // an xdg-open installed on the machine.
        const struct
        {
            const char* what;
            std::string path;      // PATH while Capture Info runs
            const char* reason;    // in the row and the message
        } openers[] = {
            {"without a program to open files", empty, "no program to open files was found"},
            {"with an opener that finds no viewer", failing + ":" + kept, "failed with exit code 4"},
        };
        // Counts up per opener, giving checks 26 and 27.
        int check = 26;
        for (const auto& opener : openers) {
            setenv("PATH", opener.path.c_str(), 1);
            // Rows from this index on belong to the current opener; without it the first opener's
            // row could be counted again in the second round.
            const size_t before = log.rows.size();
            ErrorCapture boxes;
            machine.OnCaptureInfo();
            // PATH is put back before the message loop runs, so the changed value is in force for
            // the call to OnCaptureInfo alone.
            setenv("PATH", kept.c_str(), 1);
            const std::string expected = capture + " could not be opened: ";
            int rows = 0;
            // Counts the columns that hold both the file and the reason. The total starts at 0 on
            // each call, because PumpUntil may evaluate it many times and the same row must not
            // add up.
            auto count = [&] {
                rows = 0;
                for (size_t row = before; row < log.rows.size(); ++row)
                    for (const std::string& column : log.rows[row])
                        rows += column.find(expected) != std::string::npos && column.find(opener.reason) != std::string::npos ? 1 : 0;
                return rows > 0;
            };
            // The opener's end is read beside the loop: the row follows once it has ended.
            OrvaneLinkTestKit::PumpUntil(count, 20000);
            // The wait ends at the first matching row. Pumping a little longer and counting again
            // gives a repeated report time to appear, which is what rows == 1 rules out.
            platform::MessageLoop::PumpFor(200);
            count();
            const std::string shown = boxes.Text();
            Assert(check++, rows == 1 && shown.find(expected) != std::string::npos && shown.find(opener.reason) != std::string::npos,
                   (std::string("Capture Info ") + opener.what + " should name " + capture + " (" + opener.reason
                    + ") in one log row and a message; rows: " + std::to_string(rows) + ", the message said: " + shown).c_str());
        }
    }

    // Takes the export through a cancel, a refused target, a success and a repeat. It relies on
    // capture still holding kFirstLines and on being the first to ask this frame for a folder.
    void CheckExport(vekFanucInterface& machine, FrameDouble& frame, const std::string& capture)
    {
        const std::string exportFolder = m_folder + "/export";
        const std::string base = capture.substr(capture.rfind('/') + 1);
        // The export is expected to clear earlier .msr and .fit files from the target, in capitals
        // too, and to leave other files such as keep.txt alone.
        WriteFile(exportFolder + "/old.MSR", "old");
        WriteFile(exportFolder + "/old.fit", "old");
        WriteFile(exportFolder + "/keep.txt", "keep");

        // Cancelled: nothing happens.
        frame.folderToChoose.clear();
        // The empty folder stands for a cancelled dialog. The three files written above must still
        // be there, so the clearing may not start before a folder has been chosen.
        machine.OnExport();
        Assert(30, frame.folderQuestions.size() == 1 && frame.folderQuestions[0] == "Export Captured data|." &&
                       ListNames(exportFolder).size() == 3,
               "the folder dialog was not asked at \".\", or a cancel changed the folder");

        // The capture folder itself: the capture file must survive.
        frame.folderToChoose = m_folder + "/capture";
        {
            ErrorCapture boxes;
            machine.OnExport();
            // Source and target would be the same file here. Clearing old .msr files from the
            // target first would delete the capture itself, which the next assertion looks for.
            Assert(31, boxes.Contains("Error: Failed to move."), "exporting into the capture folder was not refused");
        }
        Assert(32, ReadFile(capture) == kFirstLines, "exporting into the capture folder damaged the capture file");

        // The doubled slash checks that the path is tidied: the message must show a single slash
        // before the file name, and the dialog is later offered the folder with one slash at the
        // end.
        frame.folderToChoose = exportFolder + "//";
        {
            ErrorCapture boxes;
            machine.OnExport();
            Assert(33, boxes.Contains("Data file[" + exportFolder + "/" + base + "] Exported ok."),
                   ("the export was not confirmed: " + boxes.Text()).c_str());
        }
        // The capture's name stands first because the capital P of PC_ sorts before the small k of
        // keep.txt.
        Assert(34, Join(ListNames(exportFolder)) == base + " keep.txt ",
               ("the export folder should hold the capture and keep.txt only: " + Join(ListNames(exportFolder))).c_str());
        Assert(35, ReadFile(exportFolder + "/" + base) == kFirstLines && ReadFile(m_folder + "/archive/" + base) == kFirstLines,
               "the exported or archived lines differ from the capture");
        Assert(36, GetPathType(capture.c_str()) != vekPATH_FILE, "the archived capture file was not removed");

        // Exported again: the capture file is gone, the move fails; the folder chosen last is offered.
        {
            // The machine still remembers the capture file's name after archiving it, so the
            // command runs and has to report that the file can no longer be moved.
            ErrorCapture boxes;
            machine.OnExport();
            Assert(37, boxes.Contains("Error: Failed to move. [" + capture + "]"),
                   ("a second export did not report the failed move: " + boxes.Text()).c_str());
        }
        Assert(38, frame.folderQuestions.back() == "Export Captured data|" + exportFolder + "/",
               ("the folder chosen last was not offered: " + frame.folderQuestions.back()).c_str());
    }

    // Covers what the automatic configuration adds: tolerances from macros, the export trigger at
    // the end of a sequence and the import trigger that the link looks for at each poll.
    void CheckAutomaticMode()
    {
        Configuration config(m_folder + "/fanuc.cfg", Config(true));
        FrameDouble frame;
        LogDouble log;
        vekFanucInterface machine("Fanuc16i", 0);
        machine.Initialise(&frame, &log, false, nullptr);
        Assert(40, log.HasRow({"*M*", "Waiting for N0, File->Export"}) && log.HasRow({"*M*", "Or " + m_folder + "/import.trg"}),
               ("the automatic mode's waiting messages are missing:\n" + Dump(log)).c_str());

        // These numbers match R_L, R_U, R_W and R_O in Config, so -0.01, 0.01, 1 and 0.5 must
        // appear as L-0.010, U0.010, W1.000 and O0.500 in the G800 line.
        SetValue(700, -0.01);
        SetValue(701, 0.01);
        SetValue(702, 1);
        SetValue(703, 0.5);
        // The manual check left the strobe set. It has to be cleared and polled first, or raising
        // it below would not be a rising edge.
        SetStrobe(false);
        machine.OnTimer(1);
        SetPoint(kFirst);
        SetStrobe(true);
        machine.OnTimer(1);
        const std::string capture = machine.GetCaptureFile().GetString();
        Assert(41, ReadFile(capture).find("O0.500  U0.010  L-0.010 W1.000\r\n") != std::string::npos,
               ("the tolerances were not read from the configured macros:\n" + ReadFile(capture)).c_str());

        // An unreadable point number is an error and no end of the sequence.
        SetStrobe(false);
        machine.OnTimer(1);
        // The macro really holds 0, the end mark. A link that ignored the failed read could
        // therefore easily take it for a proper end and create the export trigger.
        SetValue(850, 0);
        SetStrobe(true);
        // Enough failures are queued to outlast repeated tries of the read; setting 0 after the
        // poll takes back any that are left, so later reads work again.
        FanucControl::Get().FailCalls(FanucOperation::ReadMacro, 101);
        machine.OnTimer(1);
        FanucControl::Get().FailCalls(FanucOperation::ReadMacro, 0);
        Assert(42, log.HasRow({"*E*", "Cannot read the point number (#850) from the control: probing sequence ended"}),
               ("an unreadable point number was not reported:\n" + Dump(log)).c_str());
        Assert(43, log.Count(1, "End of probing sequence detected") == 0 &&
                       GetPathType((m_folder + "/export.trg").c_str()) != vekPATH_FILE,
               "an unreadable point number was taken for the end of the sequence");

        // Point 0 read properly: the export trigger names the capture file.
        SetStrobe(false);
        machine.OnTimer(1);
        SetStrobe(true);
        machine.OnTimer(1);
        // The trigger holds the capture file's path and then a line with %, which marks it as
        // complete. The failed read before must not have made the link forget which file belongs
        // to the sequence.
        Assert(44, ReadFile(m_folder + "/export.trg") == capture + "\r\n%\r\n",
               ("the export trigger is wrong: " + ReadFile(m_folder + "/export.trg")).c_str());
        Assert(45, log.HasRow({"*M*", "Trigger file created - sequence ended"}), "the trigger was not logged");
        std::remove((m_folder + "/export.trg").c_str());
        // With the bit cleared, the polls below capture nothing and concern the import trigger
        // alone.
        SetStrobe(false);

        // The import trigger: incomplete (one warning), completed (imported, deleted).
        const std::string fit = m_folder + "/fit/auto.fit";
        // The middle line does not parse. It must be skipped without stopping the import, so #500
        // and #502 are expected in the control and #501 is not.
        WriteFile(fit, "#500=1.25\r\n#501=abc\r\n#502=-3.5000\r\n");
        const std::string trigger = m_folder + "/import.trg";
        WriteFile(trigger, fit + "\r\n");
        // The % line is still missing, so both polls find an incomplete trigger; two polls are
        // needed to show that the warning is not repeated.
        machine.OnTimer(1);
        machine.OnTimer(1);
        Assert(46, log.Count(1, "Import trigger is not fully formed, waiting...") == 1 &&
                       log.Count(1, "Import trigger file " + trigger + " exists") == 1,
               ("an incomplete trigger was not warned about exactly once:\n" + Dump(log)).c_str());
        WriteFile(trigger, fit + "\r\n%\r\n");
        machine.OnTimer(1);
        int32_t mantissa = 0;
        int16_t exponent = 0;
        // The decimals come from the text: 1.25 has two, giving mantissa 125 and exponent 2. In
        // the same way -3.5000 becomes -35000 with exponent 4, its zeros kept.
        Assert(47, FanucControl::Get().GetMacro(500, mantissa, exponent) && mantissa == 125 && exponent == 2,
               "#500=1.25 was not written as 125 with 2 decimals");
        // GetMacro answers false for a variable that holds nothing, which is how the test tells
        // not written from written as 0.
        Assert(48, !FanucControl::Get().GetMacro(501, mantissa, exponent), "a value that is not a number was written");
        Assert(49, FanucControl::Get().GetMacro(502, mantissa, exponent) && mantissa == -35000 && exponent == 4,
               "#502=-3.5000 was not written");
        Assert(50, GetPathType(trigger.c_str()) != vekPATH_FILE && log.HasRow({"*M*", "Data imported"}),
               "the complete trigger was not deleted and logged");

        // An incomplete trigger that goes away is noticed once.
        WriteFile(trigger, fit + "\r\n");
        machine.OnTimer(1);
        std::remove(trigger.c_str());
        // The first poll after the removal reports the loss and the second must stay silent.
        machine.OnTimer(1);
        machine.OnTimer(1);
        Assert(51, log.Count(1, trigger + " has vanished") == 1, "a vanished trigger was not reported once");

        // A trigger whose import fails is not reported as imported.
        const std::string refused = m_folder + "/fit/refused.fit";
        WriteFile(refused, "#503=1.5\r\n#504=2.5\r\n");
        // Makes #503 the last variable the control has, so the first line goes in and #504 is
        // refused.
        FanucControl::Get().SetLastMacro(503);
        WriteFile(trigger, refused + "\r\n%\r\n");
        // The earlier successful import already logged this text, so the test compares counts
        // instead of looking for its absence.
        const int imported = log.Count(1, "Data imported");
        {
            ErrorCapture boxes;
            machine.OnTimer(1);
        }
        // Lifts the limit again; the control is shared, and later checks write to higher numbers.
        FanucControl::Get().SetLastMacro(INT16_MAX);
        Assert(53, log.Count(1, "Data imported") == imported && log.HasRow({"*E*", "Data not imported"}) &&
                       log.HasRow({"*E*", "Import of " + refused + " stopped: written #503; not written #504"}),
               ("a trigger whose import failed was reported as imported:\n" + Dump(log)).c_str());
        machine.Disconnect();
        Assert(52, LastText(log) == "Not Connected" && !machine.IsPolling(), "Disconnect did not stop");
    }

    // Drives ImportFittingFile through each way it can fail, then the menu command and the
    // archive. Each case uses macro numbers of its own, so that an empty variable proves that
    // nothing was written in that case.
    void CheckFittingImport()
    {
        Configuration config(m_folder + "/fanuc.cfg", Config(false));
        FrameDouble frame;
        LogDouble log;
        vekFanucInterface machine("Fanuc16i", 1);
        machine.Initialise(&frame, &log, false, nullptr);

        // A refused write (the mantissa does not fit 32 bits) stops the import, reported.
        const std::string fit = m_folder + "/fit/PC_202612131500_0001.fit";
        // With its six decimals #511 needs the mantissa 12345678123456, far above the 32-bit limit
        // of 2147483647. It stands between two ordinary values to show what happens before and
        // after a refusal.
        WriteFile(fit, "#510=2.5\r\n#511=12345678.123456\r\n#512=7.25\r\n");
        {
            ErrorCapture boxes;
            Assert(60, !machine.ImportFittingFile(vekString(fit.c_str())), "a refused value did not fail the import");
            Assert(61, boxes.Contains("Failed to write parameter to controller") && boxes.Contains("Parameter [511] Value [12345678.123456]"),
                   ("the refused value was not shown: " + boxes.Text()).c_str());
        }
        int32_t mantissa = 0;
        int16_t exponent = 0;
        // A stopped import is not rolled back: #510 stays in the control as 25 with one decimal,
        // and #512 is never reached.
        Assert(62, FanucControl::Get().GetMacro(510, mantissa, exponent) && mantissa == 25 &&
                       !FanucControl::Get().GetMacro(512, mantissa, exponent),
               "the import did not keep the writes before the refused one and stop there");
        Assert(63, log.HasRow({"*E*", "Failed to write parameter to controller: #511 = 12345678.123456"}),
               ("the refused write was not logged:\n" + Dump(log)).c_str());

        // A write the control never takes after the retries.
        WriteFile(fit, "#520=1.5\r\n");
        // The failures outnumber the retries of a write, so the link has to give up and show the
        // value.
        FanucControl::Get().FailCalls(FanucOperation::WriteMacro, 101);
        {
            ErrorCapture boxes;
            Assert(64, !machine.ImportFittingFile(vekString(fit.c_str())) &&
                           boxes.Contains("Parameter [520] Value [1.5]"),
                   "a write that failed after the retries was not reported");
        }
        FanucControl::Get().FailCalls(FanucOperation::WriteMacro, 0);

        // A value that cannot be read back stops the import.
        WriteFile(fit, "#530=1.5\r\n#531=2.5\r\n");
        // The writes succeed here and the reading back fails. #530 may therefore be in the
        // control, and the proof that the import stopped is that #531 is not.
        FanucControl::Get().FailCalls(FanucOperation::ReadMacro, 101);
        Assert(65, !machine.ImportFittingFile(vekString(fit.c_str())) && !FanucControl::Get().GetMacro(531, mantissa, exponent),
               "a write that could not be read back did not stop the import");
        FanucControl::Get().FailCalls(FanucOperation::ReadMacro, 0);

        // A missing file shows its status.
        {
            ErrorCapture boxes;
            Assert(66, !machine.ImportFittingFile(vekString((m_folder + "/fit/missing.fit").c_str())) &&
                           boxes.Contains("missing.fit"),
                   "a missing fitting file was not reported");
        }

        // The menu: the question is answered No when nobody can answer, so nothing is written.
        WriteFile(m_folder + "/fit/PC_202612131500.msr", "capture\r\n");
        WriteFile(fit, "#540=3.25\r\n");
        frame.fileToOpen = fit;
        machine.OnImport();
        // #540 is not written by any earlier check, so a variable that still holds nothing shows
        // that the command went no further than the question.
        Assert(67, !FanucControl::Get().GetMacro(540, mantissa, exponent),
               "the controller was updated without a yes");

        // The archive gets the fitting file's lines.
        machine.ArchiveImportFile(vekString(fit.c_str()));
        // Archiving is called on its own because the unanswered menu import did not go through;
        // the file keeps its name and its bytes.
        Assert(68, ReadFile(m_folder + "/archive/PC_202612131500_0001.fit") == "#540=3.25\r\n",
               "the fitting file was not archived");

        CheckFailedImport(machine, log);
    }

    // The control has no variables beyond #504 (all taken): the confirmed import of #500 to #507
    // fails at #505, says so with what went in and what did not, and leaves the file out of the
    // archive so that it can be imported again; once the control takes it, it is imported.
    void CheckFailedImport(vekFanucInterface& machine, LogDouble& log)
    {
        const std::string fit = m_folder + "/fit/PC_202612131500_0002.fit";
        const std::string archived = m_folder + "/archive/PC_202612131500_0002.fit";
        std::string lines;
        // Value and number run together: #500=1.0 up to #507=8.0. The first variable beyond the
        // limit, #505, therefore has to be shown with the value 6.0.
        for (int number = 500; number <= 507; ++number)
            lines += "#" + std::to_string(number) + "=" + std::to_string(number - 499) + ".0\r\n";
        WriteFile(fit, lines);
        // A copy already in the archive would make the later test for its absence fail and the
        // test for its arrival meaningless.
        std::remove(archived.c_str());
        FanucControl::Get().SetLastMacro(504);
        // Marks where this import's rows begin, so the search for an Imported row does not look at
        // older ones.
        const size_t from = log.rows.size();
        {
            ErrorCapture boxes;
            Assert(70, !machine.ImportAndArchive(vekString(fit.c_str())), "a failed write was answered as imported");
            Assert(71, boxes.Contains("Failed to write parameter to controller") && boxes.Contains("Parameter [505] Value [6.0]"),
                   ("the failed write was not shown: " + boxes.Text()).c_str());
        }
        FanucControl::Get().SetLastMacro(INT16_MAX);
        bool importedRow = false;
        // Looks for the word at the start of the text, so the expected row beginning with Not
        // imported does not count as a match.
        for (size_t i = from; i < log.rows.size(); ++i)
            importedRow = importedRow || (log.rows[i].size() > 1 && log.rows[i][1].find("Imported") == 0);
        Assert(72, !importedRow, ("a failed import was logged as imported:\n" + Dump(log)).c_str());
        Assert(73, log.HasRow({"*E*", "Import of " + fit + " stopped: written #500, #501, #502, #503, #504; not written #505, #506, #507"}),
               ("the failed import did not name what was and was not written:\n" + Dump(log)).c_str());
        Assert(74, log.HasRow({"*E*", "Not imported " + fit + "; the file is not archived"}),
               ("the failed import was not reported as not imported:\n" + Dump(log)).c_str());
        Assert(75, ReadFile(fit) == lines && GetPathType(archived.c_str()) != vekPATH_FILE,
               "the file of a failed import was archived or changed");

        // The same file is imported again from its first line, so #500 to #504 are simply written
        // a second time. The order of the terms matters: the import must have run before the log
        // and the archive are looked at.
        Assert(76, machine.ImportAndArchive(vekString(fit.c_str())) && log.HasRow({"*M*", "Imported " + fit}) &&
                       ReadFile(archived) == lines,
               ("the import did not go in once the control took it:\n" + Dump(log)).c_str());
    }

    // What the control holds, written as the fitting file writes it: the mantissa's digits with
    // the point `exponent` places from the right.
    static std::string HeldText(int32_t mantissa, int16_t exponent)
    {
        // Negated in 64 bits, because the smallest int32_t has no positive counterpart in 32 bits.
        std::string digits = std::to_string(mantissa < 0 ? -static_cast<int64_t>(mantissa) : mantissa);
        if (exponent > 0)
        {
            // Pads so that a digit is left before the point: mantissa 3 with exponent 4 gets four
            // zeros, 00003, and becomes 0.0003. Without this the insertion position below would be
            // before the start of the string.
            if (digits.size() <= static_cast<size_t>(exponent))
                digits.insert(0, static_cast<size_t>(exponent) + 1 - digits.size(), '0');
            digits.insert(digits.size() - static_cast<size_t>(exponent), ".");
        }
        return (mantissa < 0 ? "-" : "") + digits;
    }

    // Every value of a fitting file reaches the control with exactly its digits: values whose
    // binary form lies just below them (0.29, 1.001) are not cut to the digit below.
    void CheckExactValues()
    {
        // Writes many values through one import and compares them as text, so that both the digits
        // and the number of decimals have to survive. Multiplying 0.29 by 100 in binary gives
        // slightly less than 29, and cutting that off would leave 28.
        Configuration config(m_folder + "/fanuc.cfg", Config(false));
        FrameDouble frame;
        LogDouble log;
        vekFanucInterface machine("Fanuc16i", 1);
        machine.Initialise(&frame, &log, false, nullptr);

        std::vector<std::string> values = {"0.29", "1.001", "0.0003", "-0.0012", "-0.29", "12.3456", "0.1", "-7.05"};
        char text[32];
        for (int i = 0; i < 1000; ++i)
        {
            // Runs through each two-decimal value from 0.00 to 9.99; i = 29 gives 0.29.
            std::snprintf(text, sizeof text, "%d.%02d", i / 100, i % 100);
            values.emplace_back(text);
        }
        for (int i = 1; i < 100000; i += 7)
        {
            // Steps of 7 sample the four-decimal values up to 9.9996 and make odd and even i
            // alternate, so the signs do too: 1 gives -0.0001 and 8 gives 0.0008.
            std::snprintf(text, sizeof text, "%s%d.%04d", i % 2 ? "-" : "", i / 10000, i % 10000);
            values.emplace_back(text);
        }
        // The list has 8 + 1000 + 14286 = 15294 values, so the numbers run from #2000 to #17293.
        // Adding more values must keep the last one within the int16_t range, 32767.
        const int first = 2000;
        std::string lines;
        for (size_t i = 0; i < values.size(); ++i)
            lines += "#" + std::to_string(first + static_cast<int>(i)) + "=" + values[i] + "\r\n";
        const std::string fit = m_folder + "/fit/PC_202612131600_0001.fit";
        WriteFile(fit, lines);
        {
            ErrorCapture boxes;
            Assert(70, machine.ImportFittingFile(vekString(fit.c_str())), ("the import of exact values stopped: " + boxes.Text()).c_str());
        }
        std::string wrong;
        for (size_t i = 0; i < values.size(); ++i)
        {
            int32_t mantissa = 0;
            int16_t exponent = 0;
            const int number = first + static_cast<int>(i);
            const std::string held = FanucControl::Get().GetMacro(static_cast<int16_t>(number), mantissa, exponent)
                                         ? HeldText(mantissa, exponent)
                                         : "nothing";
            // Stops collecting after about 400 characters to keep the message readable. The first
            // mismatch is still recorded, so an empty text means that every value matched.
            if (held != values[i] && wrong.size() < 400)
                wrong += " #" + std::to_string(number) + "=" + values[i] + " holds " + held + ";";
        }
        Assert(71, wrong.empty(), ("the control does not hold the file's values:" + wrong).c_str());
    }
};

VEK_REGISTER_UTEST(vekFanucInterfaceTest);
