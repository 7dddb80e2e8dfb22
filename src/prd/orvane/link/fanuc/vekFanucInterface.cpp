/*
 * Follows a probing cycle on a control through polled macro variables, writes the points to a text
 * capture file, and in the other direction writes fitted values back into macros. While connected,
 * OnPoll watches a strobe bit; a new point goes through CaptureProbeInfo, which fills the member
 * fields, to WriteCaptureLines, which uses them. Point number 0 ends a sequence and in automatic
 * mode writes the export trigger. Imports start from the menu or from a trigger file and share
 * ImportFittingFile, which checks every write by reading it back.
 */
#include "vekFanucInterface.h"

#include "FanucLib.h"
#include "OrvaneFanucLib.h"
#include "OrvaneFrameIF.h"
#include "vekCommandWindowEntry.h"
#include "vekConfig.h"
#include "vekFile.h"
#include "vekFileName.h"
#include "vekFileUtils.h"
#include "vekMessageBox.h"
#include "vekPathUtils.h"
#include "vekPattern.h"
#include "vekStringArray.h"
#include "vekTimeStamp.h"
#include "vekUnits.h"
#include "vekVector.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// Read in Start, so it has to be set before the interface is initialised. While it is null, an
// offline interface gets a FanucLib as well.
vekFanucInterface::OfflineLibraryFactory s_offlineFactory = nullptr;

void ShowBox(const vekString& text)
{
    vekMessageBox box(text);
    box.ShowOK();
}

// The whole text as a decimal number (blanks around it allowed), whatever the locale.
bool ParseNumber(const vekString& text, double& value)
{
    const char* begin = text.GetString();
    const char* end = begin + text.Length();
    while (begin < end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t'))
        --end;
    // from_chars refuses a leading plus sign, so it is skipped by hand.
    if (begin < end && *begin == '+')
        ++begin;
    if (begin == end)
        return false;
    double parsed = 0.0;
    // The fixed format takes no exponent: in "1.5E3" the parse stops at the "E", the end is not
    // reached, and the text is refused. The words "inf" and "nan" do parse, which is why the
    // result is also tested for being finite. On failure the caller's value stays as it was.
    const std::from_chars_result result = std::from_chars(begin, end, parsed, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

vekString WithSeparator(vekString folder)
{
    NormalisePath(folder, false);
    // Cutting the trailing separators first makes "out//" and "out" give the same prefix, to which
    // callers can append a file name directly.
    while (folder.Length() > 1 && (folder.GetAt(folder.Length() - 1) == '/' || folder.GetAt(folder.Length() - 1) == '\\'))
        folder.Truncate(folder.Length() - 1);
    folder += GetPathSeparator();
    return folder;
}

// Appends the lines of a text file to another ("\r\n" line ends); false when either fails.
bool AppendLines(const vekString& from, const vekString& to)
{
    if (GetPathType(from.GetString()) != vekPATH_FILE)
        return false;
    vekFile source(from.GetString(), 'r');
    return source.IsOpen() && source.AppendTo(to.GetString());
}

} // namespace

void vekFanucInterface::SetOfflineLibraryFactory(OfflineLibraryFactory factory)
{
    s_offlineFactory = factory;
}

vekFanucInterface::vekFanucInterface(const char* name, int manual)
    : OrvaneInterface(name, manual)
{
}

vekFanucInterface::~vekFanucInterface()
{
    // The library has to be disconnected here: when the base destructor runs, m_library is already
    // destroyed. This also writes a log row, so the log window must still exist.
    Disconnect();
}

void vekFanucInterface::Start()
{
    // The factory is told true in automatic mode. If it gives no library, the next step falls back
    // to FanucLib, so the connection attempt below has one to work with.
    if (GetOfflineFlag() && s_offlineFactory != nullptr)
        m_library = s_offlineFactory(GetManualFlag() == 0);
    if (!m_library)
        m_library = std::make_unique<FanucLib>();
    OnConnect();
}

void vekFanucInterface::OnConnect()
{
    // The menu command is a toggle: choosing it while connected disconnects.
    if (m_connected)
    {
        Disconnect();
        return;
    }
    if (!m_library)
        return;
    m_connected = m_library->Connect() == 0;
    if (!m_connected)
    {
        LogMessage("Failed to Connect");
        return;
    }
    const char* section = GetName().GetString();
    vekConfig config;
    // These settings are read at every successful connection, so a changed configuration takes
    // effect after a reconnect. Manual mode uses neither the trigger files nor the tolerance
    // macros and leaves them unread.
    if (GetManualFlag() == 0)
    {
        m_exportTrigger = config.ReadSectionString(section, "AutoExportTrigger", "");
        m_importTrigger.SetFile(config.ReadSectionString(section, "AutoImportTrigger", ""));
        m_macroL = config.ReadSectionInt(section, "R_L", 685);
        m_macroU = config.ReadSectionInt(section, "R_U", 686);
        m_macroW = config.ReadSectionInt(section, "R_W", 687);
        m_macroO = config.ReadSectionInt(section, "R_O", 688);
    }
    m_importTrigger.Announce();
    LogMessage("Connected");
    StartPolling(config.ReadSectionInt(section, "PollTime", 100));
    ReadParameters();
    if (GetManualFlag() == 0)
    {
        LogMessage("Waiting for N0, File->Export");
        LogMessage("Or %s", m_importTrigger.GetFile().GetString());
    }
}

void vekFanucInterface::Disconnect()
{
    // Leaving early when not connected lets the destructor call this after an ordinary disconnect
    // without a second log row.
    if (!m_connected)
        return;
    m_library->Disconnect();
    m_connected = false;
    if (IsPolling())
        StopPolling();
    LogMessage("Not Connected");
}

void vekFanucInterface::OnPoll()
{
    if (!m_connected)
        return;
    // m_strobe remembers whether the current pulse was already handled. The bit is read again
    // below, so one that rises between the two reads is captured in this same poll.
    if (m_strobe == 1 && !IsStrobeSet())
        m_strobe = 0;
    if (IsStrobeSet())
    {
        if (m_strobe == 0)
        {
            m_strobe = 1;
            CapturePoint();
        }
        else
        {
            // Still set: a new point number means the cycle cleared and raised the bit again
            // between two polls, which must not swallow the point.
            int number = 0;
            if (ReadPointNumber(number) && number != m_pointNumber)
                CapturePoint();
        }
    }
    // This does not depend on the strobe, so an import can also run in a poll that captured
    // nothing.
    if (GetManualFlag() == 0)
        CheckImportTrigger();
}

bool vekFanucInterface::IsStrobeSet()
{
    // Uses m_library without a test, so it may be called only while connected, as OnPoll makes
    // sure.
    return m_library->ReadPMC(vekString("R"), STROBE_ADDRESS).bit6 != 0;
}

void vekFanucInterface::CapturePoint()
{
    if (!CaptureProbeInfo())
        return;
    if (m_pointNumber == 0)
    {
        LogMessage("End of probing sequence detected");
        WriteExportTrigger();
    }
    else
        WriteCaptureLines();
}

bool vekFanucInterface::CaptureProbeInfo()
{
    // A lost connection leaves m_pointNumber alone, unlike an unreadable number below, so the
    // sequence is not closed by it.
    if (!m_library->IsAlive())
    {
        LogError("No Connection in CaptureProbeInfo");
        return false;
    }
    int number = 0;
    if (!ReadPointNumber(number))
    {
        // Not an end of probing: the sequence is closed without an export trigger, so an
        // incomplete capture is never handed on as finished.
        LogError("Cannot read the point number (#850) from the control: probing sequence ended");
        // Zero also makes OnPoll try again while the strobe stays set, because any nonzero number
        // it then reads differs from this one.
        m_pointNumber = 0;
        return false;
    }
    m_pointNumber = number;
    // At the end of a sequence the other macros are not read, and the fields keep the last point's
    // values.
    if (m_pointNumber == 0)
        return true;
    m_directionPoint = ReadMacroPoint(851, 852, 853);
    m_probeRadius = ReadMacroOrZero(854);
    m_surfacePoint = ReadMacroPoint(855, 856, 857);
    m_nominalPoint = ReadMacroPoint(890, 891, 892);
    // In manual mode the tolerance fields keep what they already hold, and the capture line is
    // written with that.
    if (GetManualFlag() == 0)
    {
        m_toleranceO = ReadMacroOrZero(static_cast<int16_t>(m_macroO));
        m_toleranceU = ReadMacroOrZero(static_cast<int16_t>(m_macroU));
        m_toleranceL = ReadMacroOrZero(static_cast<int16_t>(m_macroL));
        m_toleranceW = ReadMacroOrZero(static_cast<int16_t>(m_macroW));
    }
    return true;
}

bool vekFanucInterface::ReadPointNumber(int& number)
{
    double value = 0.0;
    // The cast drops the fraction, so 5.9 gives 5. The limits let through just those values whose
    // whole part fits an int, such as 2147483647.9; casting a larger one would be undefined
    // behaviour.
    if (!ReadMacroValue(850, value) || value >= 2147483648.0 || value <= -2147483649.0)
        return false;
    number = static_cast<int>(value);
    return true;
}

double vekFanucInterface::ReadMacroOrZero(int16_t number)
{
    // An unreadable macro counts as 0 without a message, so one missing value does not stop a
    // capture. ReadPointNumber avoids this shortcut because there 0 means the end of the sequence.
    double value = 0.0;
    return ReadMacroValue(number, value) ? value : 0.0;
}

vekCoordinate vekFanucInterface::ReadMacroPoint(int16_t first, int16_t second, int16_t third)
{
    // Separate statements fix the order of the three reads; as constructor arguments they could
    // run in any order.
    const double x = ReadMacroOrZero(first);
    const double y = ReadMacroOrZero(second);
    const double z = ReadMacroOrZero(third);
    return vekCoordinate(x, y, z);
}

bool vekFanucInterface::ReadMacroValue(int16_t number, double& value)
{
    return ParseNumber(m_library->ReadMacro(number), value);
}

bool vekFanucInterface::WriteMacroChecked(int16_t number, double value, int16_t decimals)
{
    if (m_library->WriteMacro(number, value, decimals) != 0)
        return false;
    // A return code of 0 is not enough: the macro is read back, and a text that is not a number,
    // or a difference that reaches the tolerance, counts as a failed write.
    double readBack = 0.0;
    return ReadMacroValue(number, readBack) && std::fabs(value - readBack) < READ_BACK_TOLERANCE;
}

vekString vekFanucInterface::MakeCaptureFileName(const vekString& folder) const
{
    // One reading of the clock serves both names, so the longer one belongs to the same moment as
    // the shorter.
    const int64_t now = GetTimeNow();
    vekString name = WithSeparator(folder) + "PC_" + FormatCompactDateTime(now, 1);
    vekString candidate = name + ".msr";
    if (!FileExists(candidate.GetString()))
        return candidate;
    // A second sequence in the same minute keeps the earlier file: the name gets the seconds
    // and, if need be, a counter, digits only, so fitting files still find it by its stamp.
    name = WithSeparator(folder) + "PC_" + FormatCompactDateTime(now, 3);
    candidate = name + ".msr";
    // Counter 1 appends "01" directly behind the seconds. A separator there would break the run of
    // digits that SelectFittingFile cuts out of a fitting file's name.
    for (int counter = 1; FileExists(candidate.GetString()) && counter < 10000; ++counter)
    {
        vekString suffix;
        suffix.Format("%02d.msr", counter);
        candidate = name + suffix;
    }
    return candidate;
}

bool vekFanucInterface::WriteCaptureLines()
{
    vekConfig config;
    const vekString folder = config.ReadSectionString("Capture", "LocalPath", "");
    if (folder.IsEmpty())
    {
        vekString text;
        text.Format("Error: Config file (%s) did not contain Section [CAPTURE], and/or Field LOCALPATH",
                    vekConfig::GetDefaultFile().GetString());
        ShowBox(text);
        return false;
    }
    if (GetPathType(folder.GetString()) != vekPATH_FOLDER)
    {
        vekString text;
        text.Format("Error: Capture Path (%s) did not exist or is not a directory", folder.GetString());
        ShowBox(text);
        return false;
    }
    // Point 1 opens a new file and later points append to it, so points 1, 2 and 3 of a sequence
    // end up together. The name therefore has to outlast this call in m_captureFile.
    if (m_pointNumber == 1)
        m_captureFile = MakeCaptureFileName(folder);
    vekFile file(m_captureFile.GetString(), m_pointNumber == 1 ? 'w' : 'a');
    if (!file.IsWritable())
    {
        ShowBox(vekString("Cannot open file [") + m_captureFile + "]");
        return false;
    }

    const vekVector direction(m_nominalPoint, m_directionPoint, true);
    // The first of the five rows carries the point number; the others pass 0, which LogPointRow
    // shows as a blank, so they read as one block. With a count of 3 the closing 0.0 is not shown.
    LogPointRow(m_pointNumber, "Nominal XYZ", 3, m_nominalPoint.GetX(), m_nominalPoint.GetY(), m_nominalPoint.GetZ(), 0.0);
    LogPointRow(0, "Nominal IJK", 3, direction[0], direction[1], direction[2], 0.0);
    LogPointRow(0, "Measured Surf XYZ", 3, m_surfacePoint.GetX(), m_surfacePoint.GetY(), m_surfacePoint.GetZ(), 0.0);
    // Moves from the surface point along the direction by the probe radius. Surface (10, 0, 0),
    // direction (0, 0, 1) and radius 3 give the centre (10, 0, 3).
    const vekCoordinate centre(m_surfacePoint.GetX() + direction[0] * m_probeRadius,
                               m_surfacePoint.GetY() + direction[1] * m_probeRadius,
                               m_surfacePoint.GetZ() + direction[2] * m_probeRadius);
    // From here on the field holds the probe centre, not the surface. CaptureProbeInfo loads it
    // afresh for the next point, so the radius is not added twice.
    m_surfacePoint = centre;
    LogPointRow(0, "Probe Centre XYZR", 4, centre.GetX(), centre.GetY(), centre.GetZ(), m_probeRadius);
    LogPointRow(0, "Tolerances LUWO", 4, m_toleranceL, m_toleranceU, m_toleranceW, m_toleranceO);

    const int length = vekUnits::GetLengthDecimals();
    const int edit = vekUnits::GetEditDecimals();
    // Coordinates and tolerances use the length decimals, the direction uses the edit decimals.
    // The tolerances stand here in the order O, U, L, W, while the log row above shows L, U, W, O.
    bool written = file.Printf("G800 N%d X%.*f Y%.*f Z%.*f I%.*f J%.*f K%.*f O%.*f  U%.*f  L%.*f W%.*f\r\n",
                               m_pointNumber, length, m_nominalPoint.GetX(), length, m_nominalPoint.GetY(), length,
                               m_nominalPoint.GetZ(), edit, direction[0], edit, direction[1], edit, direction[2],
                               length, m_toleranceO, length, m_toleranceU, length, m_toleranceL, length,
                               m_toleranceW) >= 0 &&
                   file.Flush() == 0;
    // The measured line is tried only after the nominal line was written and flushed, so a failure
    // there does not leave a G801 without its G800.
    written = written &&
              file.Printf("G801 N%d X%.*f Y%.*f Z%.*f R%.*f\r\n", m_pointNumber, length, centre.GetX(), length,
                          centre.GetY(), length, centre.GetZ(), length, m_probeRadius) >= 0 &&
              file.Flush() == 0;
    // Close stands first so that it also runs after a failed write; its own failure makes the
    // point count as not written.
    written = file.Close() && written;
    if (!written)
        LogError("Failed to write point %d to the capture file %s", m_pointNumber, m_captureFile.GetString());
    return written;
}

void vekFanucInterface::WriteExportTrigger()
{
    if (GetManualFlag() != 0)
        return;
    vekFile trigger(m_exportTrigger.GetString(), 'w');
    // The name goes first and the "%" line last, so a reader that waits for the mark, as
    // OrvaneImportTrigger::Check does, does not act on a half-written file. Without a capture file
    // the first line is empty.
    const bool written = trigger.IsWritable() && trigger.WriteString(m_captureFile.IsEmpty() ? "" : m_captureFile.GetString()) &&
                         trigger.WriteString("\r\n%\r\n", true) && trigger.Close();
    if (!written)
    {
        LogError("Cannot write the export trigger file %s", m_exportTrigger.GetString());
        return;
    }
    LogMessage("Trigger file created - sequence ended");
}

void vekFanucInterface::OnExport()
{
    // In automatic mode the menu command only writes the trigger. The folder dialog, the copying
    // and the archiving below belong to manual mode.
    if (GetManualFlag() == 0)
    {
        LogMessage("Export captured data selected");
        WriteExportTrigger();
        return;
    }
    if (m_captureFile.IsEmpty())
    {
        ShowBox(vekString("No capture file to Export"));
        return;
    }
    if (GetFrame() == nullptr)
        return;
    const vekString chosen = GetFrame()->AskFolder("Export Captured data",
                                                   m_exportFolder.IsEmpty() ? "." : m_exportFolder.GetString());
    if (chosen.IsEmpty())
        return;
    m_exportFolder = WithSeparator(chosen);
    const vekFileName capture(m_captureFile);
    const vekString baseName = capture.BaseName();
    const vekString target = m_exportFolder + baseName;
    // With an error code, equivalent answers false instead of throwing when the target does not
    // exist yet, which is the usual case, and the export goes on.
    std::error_code ignored;
    if (GetPathType(m_captureFile.GetString()) != vekPATH_FILE ||
        std::filesystem::equivalent(target.GetString(), m_captureFile.GetString(), ignored))
    {
        // Nothing to move (an earlier export archived it), or the export folder holds the
        // capture file itself: clearing the folder first would lose the last copy.
        vekString text;
        text.Format("Error: Failed to move. [%s] to [%s]", m_captureFile.GetString(), target.GetString());
        ShowBox(text);
        return;
    }
    // The clearing has to come before the copy, since afterwards it could remove the file just
    // exported.
    DeleteFiles(m_exportFolder, "MSR");
    DeleteFiles(m_exportFolder, "FIT");
    if (!AppendLines(m_captureFile, target))
    {
        vekString text;
        text.Format("Error: Failed to move. [%s] to [%s]", m_captureFile.GetString(), target.GetString());
        ShowBox(text);
        return;
    }
    vekString text;
    text.Format("Data file[%s] Exported ok.", target.GetString());
    ShowBox(text);

    vekConfig config;
    const vekString archive = config.ReadSectionString("Capture", "ArchivePath", "");
    // Without an archive folder the exported copy stands and the capture file stays where it is,
    // so it can be exported again.
    if (archive.IsEmpty())
    {
        ShowBox(vekString("Could not archive the exported probe points\\r\\nConfig File Section [CAPTURE], Field ARCHIVEPATH not set"));
        return;
    }
    if (GetPathType(archive.GetString()) != vekPATH_FOLDER)
    {
        text.Format("Error: Unable to Archive the data. Path [%s] not found?", archive.GetString());
        ShowBox(text);
        return;
    }
    // m_captureFile keeps its name after the removal below, so the menu item stays enabled and a
    // second export ends at the path check above.
    const vekString archived = WithSeparator(archive) + baseName;
    // The capture file goes only once its lines are safe in the archive.
    if (AppendLines(m_captureFile, archived))
        RemoveFile(m_captureFile.GetString());
    else
    {
        text.Format("Error: Unable to Archive the data. [%s] could not be written", archived.GetString());
        ShowBox(text);
    }
}

void vekFanucInterface::OnUpdateExport(OrvaneCommandUI& ui)
{
    // Unlike the base, this does not look at the mode: in automatic mode the command is useful
    // too, because it writes the trigger.
    ui.enabled = !m_captureFile.IsEmpty();
}

void vekFanucInterface::OnImport()
{
    const vekString chosen = SelectFittingFile("Import Fitting Data", "", "fit");
    if (chosen.IsEmpty())
        return;
    // The import changes macros in the control, so any answer other than Yes leaves it untouched.
    vekMessageBox question(vekString("Are you sure you want to update the controller?"));
    if (question.Show(vekMessageBox::MB_YESNO | vekMessageBox::MB_ICONQUESTION, vekString()) != vekMessageBox::IDYES)
        return;
    ImportAndArchive(chosen);
}

void vekFanucInterface::OnUpdateImport(OrvaneCommandUI& ui)
{
    // The base allows this in manual mode only; here a fitting file can be imported by hand in
    // automatic mode as well.
    ui.enabled = true;
}

void vekFanucInterface::OnCaptureInfo()
{
    OpenWithShell(m_captureFile);
}

void vekFanucInterface::OnUpdateCaptureInfo(OrvaneCommandUI& ui)
{
    OnUpdateExport(ui);
}

bool vekFanucInterface::ParseFittingLine(const vekString& line, int16_t& number, double& value, int16_t& decimals)
{
    // Register 1 takes the macro number and register 2 the value. "#604=1.250" gives macro 604,
    // the value 1.25 and 3 decimals, counted from the text because the number itself no longer
    // shows its closing zero.
    vekPattern assignment("#\\([0-9]+\\)=\\(.*\\)");
    if (!assignment.Match(line))
        return false;
    const vekString digits = assignment.GetRegister(1);
    const vekString text = assignment.GetRegister(2);
    int macro = 0;
    const char* first = digits.GetString();
    const std::from_chars_result result = std::from_chars(first, first + digits.Length(), macro);
    // The library takes macro numbers as int16_t, so only 1 to 32767 pass; "#40000=1" is refused
    // instead of wrapping to another macro. Digits too long for an int are refused through the
    // error code.
    if (result.ec != std::errc() || result.ptr != first + digits.Length() || macro < 1 || macro > INT16_MAX)
        return false;
    double parsed = 0.0;
    if (!ParseNumber(text, parsed))
        return false;
    const char* point = std::strchr(text.GetString(), '.');
    const long places = point != nullptr ? static_cast<long>(text.Length()) - (point - text.GetString()) - 1
                                         : static_cast<long>(text.Length());
    if (places > INT16_MAX)
        return false;
    // The results are stored only after every check has passed, so a refused line leaves the
    // caller's variables as they were.
    number = static_cast<int16_t>(macro);
    value = parsed;
    decimals = static_cast<int16_t>(places);
    return true;
}

bool vekFanucInterface::ImportFittingFile(const vekString& path)
{
    struct Assignment
    {
        int16_t number;
        double value;
        int16_t decimals;
    };
    // All assignments are collected before the first write, so a file that cannot be opened
    // changes nothing in the control. Lines that are not assignments are skipped.
    std::vector<Assignment> assignments;
    {
        vekFile file(path.GetString(), 'r');
        if (!file.IsOpen())
        {
            ShowBox(GetStatusMessage(file));
            return false;
        }
        vekString line;
        Assignment assignment{};
        while (file.ReadLine(line) == vekFILE_LINE_READ)
        {
            if (ParseFittingLine(line, assignment.number, assignment.value, assignment.decimals))
                assignments.push_back(assignment);
        }
    }
    // The macro numbers of assignments[first, last), for the report of a failed import.
    const auto numbers = [&assignments](size_t first, size_t last) {
        // The range excludes last. If 604, 605 and 606 are to be written and 605 fails, i is 1:
        // the report names "#604" as written and "#605, #606" as not written. A failure at the
        // first one gives "none" as written.
        vekString text;
        for (size_t i = first; i < last; ++i)
        {
            vekString number;
            number.Format("%s#%d", i > first ? ", " : "", assignments[i].number);
            text += number;
        }
        return text.IsEmpty() ? vekString("none") : text;
    };
    for (size_t i = 0; i < assignments.size(); ++i)
    {
        const Assignment& a = assignments[i];
        if (WriteMacroChecked(a.number, a.value, a.decimals))
            continue;
        // The first failure ends the import. Earlier writes stay in the control, which is why the
        // message lists both groups.
        LogError("Failed to write parameter to controller: #%d = %.*f", a.number, a.decimals, a.value);
        LogError("Import of %s stopped: written %s; not written %s", path.GetString(), numbers(0, i).GetString(),
                 numbers(i, assignments.size()).GetString());
        vekString text;
        text.Format("%s\\r\\nParameter [%d] Value [%.*lf]", "Failed to write parameter to controller", a.number,
                    a.decimals, a.value);
        ShowBox(text);
        return false;
    }
    return true;
}

bool vekFanucInterface::ImportAndArchive(const vekString& path)
{
    if (!ImportFittingFile(path))
    {
        // The file stays out of the archive, so the operator can import it again once the
        // control takes it.
        LogError("Not imported %s; the file is not archived", path.GetString());
        // Some of the values may have been written before the failure, so the log shows what the
        // control now holds.
        ReadParameters();
        return false;
    }
    ArchiveImportFile(path);
    LogMessage("Imported %s", path.GetString());
    ReadParameters();
    return true;
}

void vekFanucInterface::ArchiveImportFile(const vekString& path)
{
    vekConfig config;
    const vekString archive = config.ReadSectionString("Capture", "ArchivePath", "");
    if (archive.IsEmpty())
    {
        ShowBox(vekString("Could not archive Import file\\r\\nConfig File Section [CAPTURE], Field ARCHIVEPATH not set"));
        return;
    }
    // The imported file itself stays in place. AppendLines adds to an existing target, so
    // importing a file of the same name again extends its archived copy.
    AppendLines(path, WithSeparator(archive) + vekFileName(path).BaseName());
}

void vekFanucInterface::CheckImportTrigger()
{
    // Check answers true when the trigger was used up, even after a failed import, so the outcome
    // is carried out through this variable. The callback runs inside Check, which keeps the
    // reference to a local valid.
    bool imported = false;
    if (!m_importTrigger.Check(*this,
                               [this, &imported](const vekString& file)
                               {
                                   imported = ImportFittingFile(file);
                                   return imported;
                               }))
        return;
    if (imported)
        LogMessage("Data imported");
    else
        LogError("Data not imported");
    // Read after a failure as well, since part of the values may have reached the control. This
    // path does not archive the imported file.
    ReadParameters();
}

void vekFanucInterface::LogParameterRow(const char* label, const char* const* formats, const int16_t* numbers, int count)
{
    vekCommandWindowEntry entry(true);
    entry.AllowEmptyItems();
    entry.Add(vekString("*I*"));
    entry.Add(vekString(label));
    // Both arrays need at least count elements, and each format must take exactly one double. The
    // kind, the label and four values make six columns, within the seven of the log.
    for (int i = 0; i < count; ++i)
    {
        double value = 0.0;
        if (!ReadMacroValue(numbers[i], value))
            value = 0.0;
        vekString column;
        column.Format(formats[i], value);
        entry.Add(column);
    }
    AddLogEntry(entry);
}

void vekFanucInterface::ReadParameters()
{
    if (!m_connected)
    {
        vekCommandWindowEntry entry(true);
        entry.AllowEmptyItems();
        entry.Add(vekString("*I*"));
        entry.Add(vekString("Cannot read parameters.Not connected"));
        AddLogEntry(entry);
        return;
    }
    // Formats and macro numbers are matched by position, so each pair of arrays must keep the same
    // order and length as the count passed below. A value of 1.5 in macro 604 is shown as
    // "#604=1.500 ".
    static const char* const translation[] = {"#604=%.3lf ", "#605=%.3lf ", "#606=%.3lf "};
    static const int16_t translationMacros[] = {604, 605, 606};
    static const char* const primary[] = {"#629=%.6lf ", "#630=%.6lf ", "#631=%.6lf ", "#635=%.4lf "};
    static const int16_t primaryMacros[] = {629, 630, 631, 635};
    static const char* const secondary[] = {"#607=%.6lf ", "#608=%.6lf ", "#609=%.6lf ", "#670=%.4lf "};
    static const int16_t secondaryMacros[] = {607, 608, 609, 670};
    LogParameterRow("Translation", translation, translationMacros, 3);
    LogParameterRow("Primary rotation ", primary, primaryMacros, 4);
    LogParameterRow("Secondary rotation ", secondary, secondaryMacros, 4);
}

void vekFanucInterface::DeleteFiles(const vekString& folder, const char* suffix)
{
    vekStringArray names;
    // The suffix comes without its dot: "FIT" gives the pattern "*.FIT".
    vekString pattern("*.");
    pattern += suffix;
    if (!ListDirectory(folder.GetString(), names, false, pattern.GetString()))
        return;
    // The names come without their folder, so it is put in front of each before the removal.
    for (int i = 0; i < names.GetCount(); ++i)
        RemoveFile((WithSeparator(folder) + names.GetString(i)).GetString());
}

void vekFanucInterface::LogPointRow(int point, const char* label, int count, double v1, double v2, double v3, double v4)
{
    vekCommandWindowEntry entry(true);
    entry.AllowEmptyItems();
    // Point 0 marks a follow-on row and leaves a blank first column, which keeps the labels and
    // values lined up.
    entry.Add(point > 0 ? vekString(point) : vekString(" "));
    entry.Add(vekString(label));
    const double values[] = {v1, v2, v3, v4};
    // The second bound keeps the index inside the array whatever count is passed. The log shows
    // eight decimals regardless of the unit settings that shape the capture file.
    for (int i = 0; i < count && i < 4; ++i)
    {
        vekString column;
        column.Format("%.*f", 8, values[i]);
        entry.Add(column);
    }
    AddLogEntry(entry);
}
