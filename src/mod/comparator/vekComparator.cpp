#include "vekComparator.h"

#include "vekCMPCalibFilter.h"
#include "vekCMPCalibLoader.h"
#include "vekCMPCalibRecordCO.h"
#include "vekCMPMeasData.h"
#include "vekCMPStateDataLoader.h"
#include "vekCMPStateDataReporter.h"
#include "vekCMPStateSnapshot.h"
#include "vekCalMDataCorrector.h"
#include "vekConfig.h"
#include "vekDataReporter.h"
#include "vekErrorMGR.h"
#include "vekFileUtils.h"
#include "vekFittedMasterCalc.h"
#include "vekIPPCxOnPtMeasReport.h"
#include "vekIPPCxOnScanReport.h"
#include "vekIPPCxPtMeas.h"
#include "vekIPPCxScanOnCircle.h"
#include "vekIPPCxScanOnCurve.h"
#include "vekIPPCxScanOnHelix.h"
#include "vekIPPCxScanOnLine.h"
#include "vekIPPCxStartSession.h"
#include "vekIPPCxYQCompare.h"
#include "vekMasterDataLoader.h"
#include "vekMasterDataReporter.h"
#include "vekMeasSinglePt.h"
#include "vekMeasuredDataCO.h"
#include "vekMeasuredDataCorrector.h"
#include "vekMeasuredError.h"
#include "vekMeasuredErrorCO.h"
#include "vekMeasuredPoint.h"
#include "vekMeasuredPointCO.h"
#include "vekMeasurement.h"
#include "vekPathUtils.h"
#include "vekPorting.h"
#include "vekVPointCO.h"
#include "vekXMLLibrary.h"
#include "vekYQCompareInfo.h"

#include "plConfinedFolder.h"
#include "plFileSystem.h"
#include "plReadOnlyFile.h"
#include "plReplacingFile.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace
{
vekComparator* s_current = nullptr;

// The characters a command's arguments may hold, as the body of a bracket expression.
constexpr const char* ARGUMENT_CHARACTERS = "-A-Za-z0-9 \"/+().,_:~\\\\";
// The punctuation of those, as an operator reads it ('"' and '\' left out: they would end
// or escape the error's own quoted text).
constexpr const char* ARGUMENT_CHARACTERS_SHOWN = "- / + ( ) . , _ : ~";

// Start of text, the command name (letters and '_'), "(", the arguments, optional blanks,
// ")", optional blanks and line ends, end of text. The arguments are greedy, so nested
// parentheses belong to them.
vekString CommandPattern()
{
    return vekString("\\`\\([A-Za-z_]*\\)(\\([") + ARGUMENT_CHARACTERS + "]*\\) *)[ \t\n\r]*\\'";
}
constexpr const char* MASTER_SUFFIX = "mst";
// The character at the text's position as an error line can carry it: a printable ASCII one
// quoted ('#'), any other by its code point (U+00FC, a tab U+0009; a byte that begins no
// UTF-8 sequence, or one that is not a character's shortest form, as 0xFC).
std::string NameCharacter(const std::string& text, size_t at)
{
    const unsigned char first = static_cast<unsigned char>(text[at]);
    char shown[16];
    if (first < 0x80)
    {
        if (std::isprint(first) != 0)
            std::snprintf(shown, sizeof shown, "'%c'", static_cast<char>(first));
        else
            std::snprintf(shown, sizeof shown, "U+%04X", static_cast<unsigned>(first));
        return shown;
    }
    const size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 0;
    unsigned long code = first & (0x7Fu >> length);
    bool whole = length > 0 && first < 0xF8 && at + length <= text.size();
    for (size_t k = 1; whole && k < length; ++k)
    {
        const unsigned char next = static_cast<unsigned char>(text[at + k]);
        whole = (next & 0xC0) == 0x80;
        code = (code << 6) | (next & 0x3Fu);
    }
    // The least code point each length encodes: a longer form, a surrogate or a point beyond
    // the last is no character.
    const unsigned long least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (whole && code >= least && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF))
        std::snprintf(shown, sizeof shown, "U+%04lX", code);
    else
        std::snprintf(shown, sizeof shown, "0x%02X", static_cast<unsigned>(first));
    return shown;
}

// What a command's arguments hold that no command carries: ": it holds '#', a character a
// command cannot carry ..." for the first such character (a whole UTF-8 sequence); empty when
// they hold none.
vekString TellUncarried(const char* text)
{
    const char* open = text == nullptr ? nullptr : std::strchr(text, '(');
    if (open == nullptr)
        return vekString();
    std::string arguments(open);
    const size_t end = arguments.find_last_not_of(" \t\r\n");
    arguments.erase(end == std::string::npos ? 0 : end + 1);
    const std::string carried = std::string(ARGUMENT_CHARACTERS_SHOWN) + " \"\\";
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(arguments[i]);
        if (std::isalnum(c) != 0 && c < 0x80)
            continue;
        if (carried.find(static_cast<char>(c)) != std::string::npos)
            continue;
        return vekString(": it holds ") + NameCharacter(arguments, i).c_str() +
               ", a character a command cannot carry (a name may hold only letters, digits, blanks and " +
               ARGUMENT_CHARACTERS_SHOWN + ")";
    }
    return vekString();
}

// How a refusal of an earlier-rule file ends, before the name the file loads under.
constexpr const char* EARLIER_RULE_ADVICE = "; if it is this master, load it as ";
constexpr const char* SECTION_MASTER = "MasterData";
constexpr const char* SECTION_COMPARATOR = "Comparator";

bool IsMeasuring(const vekComparatorStateMGR& manager)
{
    return manager.GetStateInfo().GetState() == vekComparatorState::MEASURE;
}

// A length a master may hold: a number, and within a million kilometres, so no error or
// correction computed from it overflows.
bool IsUsableLength(double value)
{
    constexpr double LIMIT = 1e12;
    return std::isfinite(value) && std::fabs(value) <= LIMIT;
}

bool IsUsable(const vekCoordinate& point)
{
    return IsUsableLength(point.GetX()) && IsUsableLength(point.GetY()) && IsUsableLength(point.GetZ());
}

// What a master file may not hold, though its schema lets it: a nominal direction of no
// length, a value that is no number (INF, NaN) or beyond any machine (1e300). The text names
// the first such value; empty when there is none.
vekString FindUnusableMasterValue(const vekCMPMasterData& master)
{
    vekString found;
    if (master.HasLocation() && !IsUsable(master.GetLocation()->GetOrigin()))
        return "the location's origin is no usable number";
    const vekMeasurementCO& measurements = master.GetMeasurements();
    for (int m = 0; m < measurements.GetCount(); ++m)
    {
        const vekMeasuredDataCO& data = measurements.GetAt(m)->GetAtNominal();
        for (int i = 0; i < data.GetCount(); ++i)
        {
            const vekMeasSinglePt* item = data.GetAt(i)->AsSinglePoint();
            if (item == nullptr)
                continue;
            const vekMeasuredPoint& measured = item->GetMeasuredPoint();
            const vekVector& direction = item->GetNominalVector();
            const vekCoordinate vector(direction.GetI(), direction.GetJ(), direction.GetK());
            const char* what = !IsUsable(item->GetNominalPoint())   ? "nominal point is no usable number"
                               : !IsUsable(vector)                  ? "nominal direction is no usable number"
                               : !direction.IsValid()               ? "nominal direction has no length"
                               : !IsUsable(measured.GetTouchPointConst()) || !IsUsable(measured.GetApproachPointConst()) ||
                                       !IsUsableLength(measured.GetTipRadius())
                                   ? "measured point is no usable number"
                                   : nullptr;
            if (what != nullptr)
            {
                found.Format("measurement %d, point %d: the %s", m + 1, i + 1, what);
                return found;
            }
        }
    }
    return found;
}

// What a master file may leave out though its schema lets it, and no comparison can do
// without: a measurement, a point in each, and a measured point in each (the nominals of a scan
// the master run did not reach stay unmatched, but the run never keeps a measurement it did not
// measure at all). The text says what is missing; empty when nothing is.
vekString FindMissingMasterData(const vekCMPMasterData& master)
{
    vekString found;
    const vekMeasurementCO& measurements = master.GetMeasurements();
    if (measurements.GetCount() == 0)
        return "it holds no measurement";
    for (int m = 0; m < measurements.GetCount(); ++m)
    {
        const vekMeasuredDataCO& data = measurements.GetAt(m)->GetAtNominal();
        bool measured = false;
        for (int i = 0; i < data.GetCount() && !measured; ++i)
            measured = data.GetAt(i)->IsValid();
        if (!measured)
        {
            found.Format(data.GetCount() == 0 ? "measurement %d has no point" : "measurement %d has no measured point",
                         m + 1);
            return found;
        }
    }
    return found;
}

// A calibration point no correction can be computed from, as a master may not hold one either:
// a value beyond any machine (1e300) once taken into machine coordinates. The text names the
// first such point by its record and point; empty when there is none.
vekString FindUnusableCalibrationPoint(const vekCMPCalibRecordCO& records)
{
    vekString found;
    for (int r = 0; r < records.GetCount(); ++r)
    {
        const vekMeasuredPointCO& points = records.GetAt(r).GetPoints();
        for (int p = 0; p < points.GetCount(); ++p)
        {
            const vekMeasuredPoint& point = *points.GetPointAt(p);
            if (IsUsable(point.GetTouchPointConst()) && IsUsableLength(point.GetTipRadius()))
                continue;
            found.Format("Calibration record %d, point %d: the point is no usable number", r + 1, p + 1);
            return found;
        }
    }
    return found;
}

// Why a reference (the master's or the calibration's measurement, named by what) cannot
// correct the command's data: a point the command measured whose reference point was not
// measured (the scan that learnt it stopped short of that nominal) has no correction, and the
// corrector would leave it out of the answer. Empty when every measured point has one.
vekString FindUncorrectable(const vekMeasuredDataCO& data, const vekMeasuredErrorCO& reference, const char* what,
                            int measurement)
{
    vekString found;
    if (reference.GetCount() != data.GetCount())
    {
        found.Format("%s measurement %d holds no correction for the command's points", what, measurement);
        return found;
    }
    for (int i = 0; i < data.GetCount(); ++i)
    {
        const vekMeasSinglePt* item = data.GetAt(i)->AsSinglePoint();
        if (item != nullptr && item->IsValid() && !reference.GetAt(i)->IsValid())
        {
            found.Format("%s point %d of measurement %d was not measured: the point cannot be corrected", what, i + 1,
                         measurement);
            return found;
        }
    }
    return found;
}

// The number as the master file holds it once written and read again.
double AsWritten(double value)
{
    return std::strtod(vekXMLDataReporter::WrittenNumber(value).GetString(), nullptr);
}

// A measured point the master file could not hold: its surface normal as written would not
// read back as written (a point so far out that its touch and approach points lose the
// normal's decimals), so the saved master would be refused at every load. The text names the
// first such point; empty when there is none.
vekString FindUnkeptNormal(const vekCMPMasterData& master)
{
    vekString found;
    const vekMeasurementCO& measurements = master.GetMeasurements();
    for (int m = 0; m < measurements.GetCount(); ++m)
    {
        const vekMeasuredDataCO& data = measurements.GetAt(m)->GetAtNominal();
        for (int i = 0; i < data.GetCount(); ++i)
        {
            const vekMeasSinglePt* item = data.GetAt(i)->AsSinglePoint();
            if (item == nullptr || !item->IsValid())
                continue;
            const vekMeasuredPoint& measured = item->GetMeasuredPoint();
            const vekCoordinate& touch = measured.GetTouchPointConst();
            const vekVector& normal = measured.GetSurfaceNormal();
            const vekVector read(AsWritten(normal.GetI()), AsWritten(normal.GetJ()), AsWritten(normal.GetK()));
            const vekMeasuredPoint reread = vekCMPStateDataLoader::MakeMeasuredPoint(
                vekCoordinate(AsWritten(touch.GetX()), AsWritten(touch.GetY()), AsWritten(touch.GetZ())), read,
                AsWritten(measured.GetTipRadius()));
            vekString why;
            if (!vekCMPStateDataLoader::KeepsNormal(reread, read, why))
            {
                found.Format("measurement %d, point %d: %s", m + 1, i + 1, why.GetString());
                return found;
            }
        }
    }
    return found;
}

// A reader's error as one clean text that names the file once: "File Invalid: <file>: line 1:
// parser error : ...". The XML layer reports each parser message as " <file>:<line>: ..."
// and then "File Invalid: <file>"; other texts only lose blanks and line ends around them.
vekString CleanLoadError(const vekString& hint, const vekString& path)
{
    const std::string file(path.GetString());
    const std::string invalid = "File Invalid: " + file;
    std::string text(hint.GetString());
    const bool wasInvalid = text.find(invalid) != std::string::npos;
    for (size_t at; (at = text.find(invalid)) != std::string::npos;)
        text.erase(at, invalid.size());
    for (size_t at; (at = text.find(file + ":")) != std::string::npos;)
        text.replace(at, file.size() + 1, "line ");
    // One blank between words, "; " between messages.
    std::string clean;
    bool blank = false;
    bool lineEnd = false;
    for (const char c : text)
    {
        if (c == '\r' || c == '\n')
            lineEnd = true;
        else if (c == ' ' || c == '\t')
            blank = true;
        else
        {
            if (!clean.empty())
                clean += lineEnd ? "; " : blank ? " " : "";
            clean += c;
            blank = lineEnd = false;
        }
    }
    if (!wasInvalid)
        return vekString(clean.c_str());
    return vekString((invalid + (clean.empty() ? "" : ": " + clean)).c_str());
}

// The file's path below the folder ("sub/Part.mst"), exactly as given: what is opened beneath
// the folder's descriptor. A path that does not lie below the folder is answered as it is,
// and the open beneath the folder refuses it.
std::string BelowFolder(const vekString& folder, const vekString& full)
{
    vekFileName relative(full);
    if (!relative.MakeRelative(vekFileName(folder)))
        return full.GetString();
    return relative.GetString();
}

// A file a client named, opened beneath the master folder's descriptor, exactly as named, in
// one step.
std::unique_ptr<platform::ReadOnlyFile> OpenBelowFolder(const vekString& folder, const vekString& full)
{
    const platform::ConfinedFolder below(folder.GetString());
    return std::make_unique<platform::ReadOnlyFile>(below, BelowFolder(folder, full));
}

// The new file of a save under the name: beneath the master folder's descriptor for a name a
// client gave, else beside the file as the path names it.
std::unique_ptr<platform::ReplacingFile> MakeReplacingFile(bool confined, const vekString& folder, const vekString& full)
{
    if (!confined)
        return std::make_unique<platform::ReplacingFile>(vekXMLLibrary::ResolveFileName(full.GetString()));
    const platform::ConfinedFolder below(folder.GetString());
    return std::make_unique<platform::ReplacingFile>(below, BelowFolder(folder, full));
}

// The tag text of a measurement for messages; its place in the set when it has no tag.
vekString MeasurementName(const vekMeasurement& measurement, int position)
{
    if (measurement.GetTag().IsValid())
        return measurement.GetTag().GetTag();
    return vekString(position);
}
} // namespace

bool vekComparator::IsSameNominal(const vekVPoint& a, const vekVPoint& b)
{
    constexpr double TOLERANCE = 1e-4;
    if (a.GetPoint().Distance(b.GetPoint()) > TOLERANCE)
        return false;
    // A file holds a direction normalised, a client may send it at any length.
    vekVector first = a.GetVector();
    vekVector second = b.GetVector();
    if (!first.Normalise() || !second.Normalise())
        return false;
    for (int axis = 0; axis < 3; ++axis)
        if (std::fabs(first[axis] - second[axis]) > TOLERANCE)
            return false;
    return true;
}

bool vekComparator::IsSameNominals(const vekVPointCO& a, const vekVPointCO& b)
{
    if (a.GetCount() != b.GetCount())
        return false;
    for (int i = 0; i < a.GetCount(); ++i)
        if (!IsSameNominal(*a.GetItemAt(i), *b.GetItemAt(i)))
            return false;
    return true;
}

bool vekComparator::HasMasterNominals(const vekVPointCO& command, const vekVPointCO& master)
{
    int at = 0;
    for (int i = 0; i < master.GetCount(); ++i)
    {
        const vekVPoint& wanted = *master.GetItemAt(i);
        while (at < command.GetCount() && !IsSameNominal(*command.GetItemAt(at), wanted))
            ++at;
        if (at == command.GetCount())
            return false;
        ++at;
    }
    return true;
}

vekComparator::vekComparator() : m_commandPattern(CommandPattern().GetString())
{
    s_current = this;
}

vekComparator::~vekComparator()
{
    if (s_current == this)
        s_current = nullptr;
}

vekComparator* vekComparator::GetInstance()
{
    return s_current;
}

bool vekComparator::HasInstance()
{
    return s_current != nullptr;
}

void vekComparator::CreateInstance()
{
    if (s_current == nullptr)
        new vekComparator(); // becomes the current comparator, which DestroyInstance deletes
}

void vekComparator::DestroyInstance()
{
    delete s_current; // the destructor clears the pointer
    s_current = nullptr;
}

void vekComparator::Init()
{
    ReadDefaultPath();
    const bool fit = vekConfig().ReadSectionBool(SECTION_COMPARATOR, "EnableFit", false);
    if (fit)
        m_masterCalc = std::make_unique<vekFittedMasterCalc>();
    else
        m_masterCalc = std::make_unique<vekMasterCalc>();
}

void vekComparator::ReadDefaultPath()
{
    const vekString& folder = vekConfig().ReadSectionString(SECTION_MASTER, "DefaultPath", "");
    if (!folder.IsBlank())
    {
        SetDefaultPath(folder);
        // A configured folder that does not exist yet is made as the default one is, private
        // to the user; one that cannot be made refuses a master run by its name.
        platform::FileSystem::MakePrivateFolders(m_defaultPath.GetString());
        return;
    }
    // Masters are kept from run to run and must not be planted or swapped by another user:
    // their default folder is in the user's own data, never the shared temporary folder.
    SetDefaultPath(GetDefaultMasterDirectory());
}

bool vekComparator::CanCarry(const char* text)
{
    const vekString pattern = vekString("\\`[") + ARGUMENT_CHARACTERS + "]*\\'";
    if (text == nullptr || !vekPattern(pattern.GetString()).Match(text))
        return false;
    // A ")" may end the name early, the rest read as arguments of their own (another name, a
    // location): the name is carried only when the master run's command reads it back as given.
    const vekString arguments = vekString("State(Master), Action(Start), Name(") + text + ")";
    const vekIPPCxYQCompare request(0, arguments.GetString(), nullptr);
    return request.IsValid() && request.GetCompareInfo().GetName() == text && !request.GetCompareInfo().HasCsy();
}

vekString vekComparator::GetNameInFolder(const vekString& folder, const vekString& path)
{
    std::string root(folder.GetString());
    if (root.empty() || root[0] != '/')
        return path;
    if (root.back() != '/')
        root += '/';
    const std::string text(path.GetString());
    if (text.size() > root.size() && text.compare(0, root.size(), root) == 0)
        return vekString(text.c_str() + root.size());
    return path;
}

bool vekComparator::HasMasterSuffix(const vekFileName& name)
{
    return name.GetSuffix().CompareWithCase(MASTER_SUFFIX);
}

vekFileName vekComparator::GetMasterFile(const vekFileName& named, bool earlierRule)
{
    // The whole name is kept: "Part.v1" and "Part.v2" are two masters, never one "Part.mst".
    // Under the earlier rule the suffix replaced whatever followed the name's last dot.
    vekFileName file(named);
    if (earlierRule || HasMasterSuffix(file) || file.GetSuffix().IsEmpty())
        file.SetSuffix(MASTER_SUFFIX);
    else
        file = vekFileName(file.GetFullName() + "." + MASTER_SUFFIX);
    return file;
}

vekString vekComparator::GetEarlierRuleRefusal(const vekString& name)
{
    const std::string given(name.GetString());
    const size_t dot = given.rfind('.');
    const std::string stem = dot == std::string::npos ? given : given.substr(0, dot);
    return vekString("Master file not found: ") + name + ", " + (stem + ".mst").c_str() +
           " holds a master of another name, or one saved when names kept nothing after their last dot" +
           EARLIER_RULE_ADVICE + stem.c_str();
}

bool vekComparator::IsEarlierRuleRefusal(const char* text)
{
    return text != nullptr && std::strstr(text, EARLIER_RULE_ADVICE) != nullptr;
}

void vekComparator::SetDefaultPath(const vekString& folder)
{
    // From the current folder, as the files are opened: a name the host made absolute in a
    // relative master folder is then seen inside it.
    m_defaultPath = folder;
    MakeAbsoluteFromCurrent(m_defaultPath);
    const char last = m_defaultPath.IsEmpty() ? '\0' : m_defaultPath.GetAt(m_defaultPath.Length() - 1);
    if (last != '/' && last != '\\')
        m_defaultPath += "/";
}

vekCMPAnswer vekComparator::Command(int tag, const char* text)
{
    if (text == nullptr || !m_commandPattern.Match(text) || m_commandPattern.GetRegister(1).IsEmpty())
    {
        ReportError(tag, vekError(ERROR_MALFORMED, vekString("Malformed Command") + TellUncarried(text)));
        return vekCMPAnswer::Error;
    }
    const vekString name = m_commandPattern.GetRegister(1);
    const vekString arguments = m_commandPattern.GetRegister(2);
    if (name == "YQCompare")
        return OnYQCompare(tag, arguments);
    // A request is answered here and never reaches the server; any other command goes there
    // under its tag, whose aborted command the server may still be ending.
    const vekError busy = TakeTag(tag);
    if (busy.IsError())
    {
        ReportError(tag, busy);
        return vekCMPAnswer::Error;
    }
    if (name == "OnPtMeasReport")
        return OnPtMeasReport(tag, arguments);
    if (name == "OnScanReport")
        return OnScanReport(tag, arguments);
    if (name == "StartSession")
        return OnStartSession(tag, arguments);
    if (GetStateMGR().IsComparing())
        return OnDataCommand(tag, name, arguments);
    return vekCMPAnswer::NotMine;
}

vekCMPAnswer vekComparator::OnYQCompare(int tag, const vekString& arguments)
{
    vekIPPCxYQCompare request(tag, arguments.GetString(), &m_output);
    if (!request.IsValid())
        return vekCMPAnswer::Error;
    // An End behind commands of the run still at the server waits for them: their data is
    // part of the run. Its answer is queued once they have ended; the host holds the
    // acknowledged End behind them until then. So does a Reset, of the run or full: done at
    // once, it would send their data on uncompared. One the run refuses is answered now.
    const vekYQCompareInfo& info = request.GetCompareInfo();
    const bool waits = info.GetAction() == vekComparatorAction::END ||
                       (info.GetAction() == vekComparatorAction::RESET && GetStateMGR().ValidateStateInfo(info).IsOk());
    if (waits && HasOpenCommands() && !m_pendingEnd)
    {
        m_pendingEnd = std::make_unique<vekYQCompareInfo>(request.GetCompareInfo());
        m_pendingEndTag = tag;
        return vekCMPAnswer::Answered;
    }
    const vekError error = HandleAction(request.GetCompareInfo());
    if (error.IsOk())
        return vekCMPAnswer::Answered;
    ReportError(tag, error);
    return vekCMPAnswer::Error;
}

vekCMPAnswer vekComparator::OnPtMeasReport(int tag, const vekString& arguments)
{
    vekIPPCxOnPtMeasReport report(tag, arguments.GetString(), &m_output);
    if (!report.IsValid())
        return vekCMPAnswer::Error;
    m_output.SetPtMeasReportFormat(report.GetReportFormat());
    m_input.SetPtMeasReportFormat(report.GetReportFormat());
    return OnReportFormat(report, m_input.GetPtMeasReportTokens());
}

vekCMPAnswer vekComparator::OnScanReport(int tag, const vekString& arguments)
{
    vekIPPCxOnScanReport report(tag, arguments.GetString(), &m_output);
    if (!report.IsValid())
        return vekCMPAnswer::Error;
    m_output.SetScanReportFormat(report.GetReportFormat());
    m_input.SetScanReportFormat(report.GetReportFormat());
    return OnReportFormat(report, m_input.GetScanReportTokens());
}

vekCMPAnswer vekComparator::OnReportFormat(vekIPPCxOnReportBase&, vekTokenCO&)
{
    return vekCMPAnswer::Followed;
}

vekCMPAnswer vekComparator::OnStartSession(int tag, const vekString& arguments)
{
    vekIPPCxStartSession session(tag, arguments.GetString(), &m_output);
    if (!session.IsValid())
        return vekCMPAnswer::Error;
    m_output.SetScanReportFormat(session.GetDefaultScanFormat());
    m_input.SetScanReportFormat(session.GetDefaultScanFormat());
    m_output.SetPtMeasReportFormat(session.GetDefaultPointFormat());
    m_input.SetPtMeasReportFormat(session.GetDefaultPointFormat());
    return vekCMPAnswer::Followed;
}

std::unique_ptr<vekIPPCxDataCmdBase> vekComparator::MakeDataCommand(int tag, const vekString& name,
                                                                    const vekString& arguments)
{
    const char* text = arguments.GetString();
    if (name == "PtMeas")
        return std::make_unique<vekIPPCxPtMeas>(tag, text, &m_output, &m_input);
    if (name == "ScanOnCurve")
        return std::make_unique<vekIPPCxScanOnCurve>(tag, text, &m_output, &m_input);
    if (name == "ScanOnHelix")
        return std::make_unique<vekIPPCxScanOnHelix>(tag, text, &m_output, &m_input);
    if (name == "ScanOnCircle")
        return std::make_unique<vekIPPCxScanOnCircle>(tag, text, &m_output, &m_input);
    if (name == "ScanOnLine")
        return std::make_unique<vekIPPCxScanOnLine>(tag, text, &m_output, &m_input);
    return nullptr;
}

vekCMPAnswer vekComparator::OnDataCommand(int tag, const vekString& name, const vekString& arguments)
{
    return FollowDataCommand(tag, name, arguments, vekError(0));
}

vekCMPAnswer vekComparator::FollowDataCommand(int tag, const vekString& name, const vekString& arguments,
                                              const vekError& refusal)
{
    std::unique_ptr<vekIPPCxDataCmdBase> command = MakeDataCommand(tag, name, arguments);
    // Behind an End that waits, a command belongs to no run, as it would once the End is done.
    if (!command || m_pendingEnd)
        return vekCMPAnswer::NotMine;
    if (!command->IsValid() || !command->ValidateReportFormat())
        return vekCMPAnswer::Error;
    if (m_commands.Find(tag) != nullptr)
    {
        ReportError(tag, vekError(vekIPPCxBase::ERROR_TAG_QUEUED, "Tag already exists in queue, not added"));
        return vekCMPAnswer::Error;
    }
    return FollowCommand(std::move(command), refusal, true);
}

vekCMPAnswer vekComparator::FollowCommand(std::unique_ptr<vekIPPCxDataCmdBase> command, const vekError& refusal,
                                          bool arriving)
{
    const int tag = command->GetTag();
    // A command that fits no place of the run takes none: the server measures it, and its
    // completion is answered with the refusal, so the run does not move.
    int place = -1;
    vekError refused = refusal;
    if (refused.IsOk() && GetStateMGR().IsComparing())
        refused = FindPlace(*command, place);
    if (refused.IsError())
        place = -1;
    const vekCMPAnswer result =
        arriving && command->SendServerCommand() ? vekCMPAnswer::Captured : vekCMPAnswer::Followed;
    if (m_commands.Add(command.get()) == nullptr)
    {
        ReportError(tag, m_commands.GetError());
        return vekCMPAnswer::Error;
    }
    m_refusals.erase(tag);
    if (refused.IsError())
        m_refusals.emplace(tag, refused);
    else if (place >= 0)
    {
        if (place < m_places.GetCount())
            m_places.Retake(place, tag);
        else
            m_places.Take(tag);
        command->SetPlace(place);
    }
    // A new command under the tag: its lines are its own again.
    m_endedTags.erase(tag);
    command.release(); // the manager holds it now
    return result;
}

vekError vekComparator::FindPlace(const vekIPPCxDataCmdBase& command, int& place) const
{
    const vekMeasurement* measurement = command.GetMeasurementConst();
    if (measurement == nullptr)
        return vekError(ERROR_SEQUENCE, "The command has no nominal points");
    const vekVPointCO& nominals = measurement->GetNominals();
    const bool measuring = IsMeasuring(GetStateMGR());
    const vekMeasurementCO& master = m_data.GetMasterData().GetMeasurements();
    for (int p = 0; p < m_places.GetCount(); ++p)
    {
        if (m_places.GetStatus(p) != vekCMPPlaces::Status::Failed)
            continue;
        const vekVPointCO* failed = m_places.GetFailedNominals(p);
        const bool retry = measuring ? p < master.GetCount() && HasMasterNominals(nominals, master.GetAt(p)->GetNominals())
                                     : failed != nullptr && IsSameNominals(nominals, *failed);
        if (retry)
        {
            place = p;
            return vekError(0);
        }
    }
    place = m_places.GetCount();
    if (!measuring)
        return vekError(0);
    if (master.GetCount() <= place)
        return vekError(ERROR_SEQUENCE, vekString("Measure sequence differs from Master") + GetNoPlaceHint(nominals));
    if (!HasMasterNominals(nominals, master.GetAt(place)->GetNominals()))
        return vekError(ERROR_SEQUENCE, vekString("Nominal definition differs from Master") + GetNoPlaceHint(nominals));
    return vekError(0);
}

void vekComparator::FailPlace(vekIPPCxDataCmdBase& command)
{
    const int place = command.GetPlace();
    if (place < 0 || place >= m_places.GetCount() || m_places.GetTag(place) != command.GetTag())
        return;
    const vekMeasurement* measurement = command.GetMeasurementConst();
    m_places.Fail(place, measurement != nullptr ? &measurement->GetNominals() : nullptr, command.GetAnswerFault());
}

void vekComparator::FinishPendingEnd()
{
    if (!m_pendingEnd || HasOpenCommands())
        return;
    const std::unique_ptr<vekYQCompareInfo> end = std::move(m_pendingEnd);
    m_finishingPendingEnd = true;
    const vekError error = HandleAction(*end);
    m_finishingPendingEnd = false;
    if (error.IsError())
        ReportError(m_pendingEndTag, error);
}

vekCMPAnswer vekComparator::Response(int tag, const char* text)
{
    const vekString line(text == nullptr ? "" : text);
    if (FollowAbortedTag(tag, line))
        return vekCMPAnswer::Captured;
    const vekCMPAnswer result = FollowResponse(m_commands, tag, line, true);
    FinishPendingEnd();
    return result;
}

vekCMPAnswer vekComparator::FollowResponse(vekIPPCxCmdMGR& commands, int tag, const vekString& line, bool store)
{
    auto* command = static_cast<vekIPPCxDataCmdBase*>(commands.Find(tag));
    if (command == nullptr)
        return FollowEndedCommand(tag, line);
    vekCMPAnswer result = command->OnResponse(line);
    if (line.GetAt(0) == '!' && !command->IsValid())
    {
        // An error that ends the command: what was held for the tag goes out now. The server's
        // error line itself goes on as the host received it, behind what was held, once; what
        // the server still sends for the command up to its completion goes no further.
        m_endedTags.insert(tag);
        FailPlace(*command);
        m_refusals.erase(tag);
        commands.Remove(tag);
        return vekCMPAnswer::Error;
    }
    if (command->GetState() != vekIPPCxBase::STATE_COMPLETE || !store)
        return result;
    const auto refusal = m_refusals.find(tag);
    if (refusal != m_refusals.end())
    {
        if (command->IsValid())
        {
            command->ReportError(refusal->second);
            result = vekCMPAnswer::Error;
        }
        m_refusals.erase(refusal);
    }
    if (IsMeasuring(GetStateMGR()) && result == vekCMPAnswer::Compared && command->IsValid() &&
        command->HasMeasurement())
    {
        const vekError error = CompareMeasurement(*command->GetMeasurement(), command->GetPlace());
        if (error.IsError())
        {
            command->ReportError(error);
            result = vekCMPAnswer::Error;
        }
    }
    // Every measuring command ends with data or an error, and the data are numbers.
    const vekError unusable = command->IsValid() ? CheckResult(*command) : vekError(0);
    if (unusable.IsError())
    {
        command->ReportError(unusable);
        result = vekCMPAnswer::Error;
    }
    if (command->IsValid())
    {
        command->ReportMeasuredData();
        if (GetStateMGR().IsComparing())
            StoreMeasurement(*command);
    }
    else
        FailPlace(*command);
    commands.Remove(tag);
    return result;
}

vekError vekComparator::CheckResult(vekIPPCxDataCmdBase& command)
{
    const vekMeasurement* measurement = command.GetMeasurementConst();
    const vekMeasuredDataCO* data = measurement != nullptr ? &measurement->GetAtNominal() : nullptr;
    // A scan whose points all lie beyond its nominals has an item for every nominal, none of
    // them paired: no measured point, so nothing to report or store.
    bool paired = false;
    for (int i = 0; data != nullptr && i < data->GetCount(); ++i)
    {
        const vekMeasSinglePt* item = data->GetAt(i)->AsSinglePoint();
        const auto* compared = dynamic_cast<const vekCMPMeasData*>(item);
        if (item == nullptr || (compared != nullptr && !compared->IsMatched()))
            continue;
        paired = true;
        const vekMeasuredPoint& point = item->GetMeasuredPoint();
        if (!IsUsable(point.GetTouchPointConst()) || !IsUsable(point.GetApproachPointConst()) ||
            !IsUsableLength(point.GetTipRadius()))
            return vekError(ERROR_SEQUENCE, "A compared point is no number");
    }
    if (!paired)
        return vekError(ERROR_SEQUENCE, "No measured point matches a nominal point");
    return vekError(0);
}

vekCMPAnswer vekComparator::FollowEndedCommand(int tag, const vekString& line)
{
    if (m_endedTags.count(tag) == 0)
        return vekCMPAnswer::NotMine;
    if (line.GetAt(0) != '%')
        return vekCMPAnswer::Captured;
    m_endedTags.erase(tag);
    return vekCMPAnswer::NotMine;
}

void vekComparator::StoreMeasurement(vekIPPCxDataCmdBase& command)
{
    const vekComparatorState& held = GetStateMGR().GetStateInfo().GetState();
    if (held != vekComparatorState::MASTER && held != vekComparatorState::MEASURE)
        return;
    const int place = command.GetPlace();
    const bool placed = place >= 0 && place < GetPlacesTaken() && m_places.GetTag(place) == command.GetTag();
    // The run's data stands in the order of its places, whatever order a retry came in.
    std::unique_ptr<vekMeasurement> measurement(command.TakeMeasurement());
    if (!AddMeasurement(measurement.get(), placed ? m_places.CountFilledBefore(place) : -1))
        return;
    measurement.release();
    if (placed)
        m_places.Fill(place);
}

bool vekComparator::AddMeasurement(vekMeasurement* measurement, int index)
{
    if (measurement == nullptr)
        return false;
    const vekComparatorState& held = GetStateMGR().GetStateInfo().GetState();
    vekMeasurementCO* target = held == vekComparatorState::MASTER    ? &m_data.GetMasterData().GetMeasurements()
                               : held == vekComparatorState::MEASURE ? &m_data.GetComponentData().GetMeasurements()
                                                                     : nullptr;
    if (target == nullptr)
        return false;
    if (index < 0 || index > target->GetCount())
        return target->Append(measurement);
    return target->InsertAt(index, measurement);
}

const char* vekComparator::GetResponse(int tag)
{
    if (!m_output.TakeResponse(vekString(tag), m_responseBuffer))
        return nullptr;
    return m_responseBuffer.GetString();
}

const char* vekComparator::GetUserMessage()
{
    if (!m_output.TakeUserMessage(m_userMessageBuffer))
        return nullptr;
    return m_userMessageBuffer.GetString();
}

void vekComparator::ReportError(int tag, const vekError& error)
{
    m_output.WriteError(vekString(tag), error);
}

vekError vekComparator::StartMaster(const vekYQCompareInfo& request)
{
    // A master run needs a name to be saved under: without one the run is not started.
    if (request.GetName().IsEmpty())
        return vekError(ERROR_NAME_REQUIRED, "Name() is required when Starting a Master");
    vekFileName file;
    if (!ResolveMasterFile(request.GetName(), file))
        return vekError(vekIPPCxBase::ERROR_ARGUMENT_NOT_VALID,
                        vekString("Master name outside the master folder: ") + request.GetName());
    // Refused now, not at End after the run's measurements were taken.
    vekError result = CheckMasterWritable(file, m_confineMasterNames ? request.GetName() : file.GetFullName());
    if (result.IsError())
        return result;
    result = GetStateMGR().ApplyStateInfo(request);
    if (result.IsError())
        return result;
    ResetMaster();
    Message("StartMasterCompare");
    m_masterFile = file;
    m_masterGiven = request.GetName();
    m_masterLoadFailure.Clear();
    if (request.HasCsy())
        m_data.GetMasterData().SetLocation(*request.GetCsy());
    return result;
}

vekError vekComparator::EndMaster(const vekCMPStateInfo& info)
{
    vekError result = GetStateMGR().ApplyStateInfo(info);
    if (result.IsError())
        return result;
    Message("End Master");
    // A master with an empty place would compare every later command with the wrong master
    // measurement: it is not saved, and no master is left.
    result = CheckMasterPlaces();
    if (result.IsError())
    {
        ResetMaster();
        return result;
    }
    // A master without a measurement would leave the measure runs without one to compare
    // with: refused, and no file is written.
    if (m_data.GetMasterData().GetMeasurements().GetCount() == 0)
    {
        ResetMaster();
        return vekError(ERROR_SEQUENCE, "Master not saved, nothing was measured in the master run");
    }
    // A master its file could not hold would be saved only to be refused at every load.
    const vekString unkept = FindUnkeptNormal(m_data.GetMasterData());
    if (!unkept.IsEmpty())
    {
        ResetMaster();
        return vekError(ERROR_CALIBRATION, vekString("Master not saved, ") + unkept);
    }
    result = CalculateMaster();
    if (result.IsOk())
        result = SaveMaster();
    // A master that could not be saved (a full disk) is not left in use under its name: a
    // later load of that name would answer it loaded while no file holds it.
    if (result.IsError())
        ResetMaster();
    return result;
}

vekError vekComparator::CheckMasterPlaces() const
{
    const int place = m_places.FirstNotFilled();
    if (place < 0)
        return vekError(0);
    // Where the server's answer is known to have failed the command, the refusal says so.
    const vekString cause = m_places.GetFailure(place);
    vekString hint;
    hint.Format("Master not saved, command %05d (measurement %d of %d) %s", m_places.GetTag(place), place + 1,
                GetPlacesTaken(), cause.IsEmpty() ? "has no measured data" : ("failed: " + cause).GetString());
    return vekError(ERROR_SEQUENCE, hint);
}

vekError vekComparator::CalculateMaster()
{
    vekCMPMasterData& master = m_data.GetMasterData();
    if (m_masterCalc)
        m_masterCalc->Calculate(master);
    else
        vekMasterCalc().Calculate(master);
    Message("Calculate Master Data.");
    const vekCoordinateSystem& system = master.GetCoordinateSystem();
    vekString line;
    line.Format("Translations: X%.3lf Y%.3lf Z%.3lf", system.GetOrigin().GetX(), system.GetOrigin().GetY(),
                system.GetOrigin().GetZ());
    Message(line.GetString());
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    system.GetEulerAngles(a, b, c, "XYZ", false);
    line.Format("Rotations: A%.3lf B%.3lf C%.3lf", a, b, c);
    Message(line.GetString());
    return CalculateErrors(master);
}

vekError vekComparator::CalculateErrors(const vekCMPStateData& data) const
{
    const vekMeasurementCO& measurements = data.GetMeasurements();
    const vekMeasurementCO& master = m_data.GetMasterData().GetMeasurements();
    if (measurements.GetCount() == 0)
        return vekError(ERROR_SEQUENCE, "There are no Measurements");
    if (measurements.GetCount() != master.GetCount())
        return vekError(ERROR_SEQUENCE, "Sequence has different number of commands to Master");
    for (int i = 0; i < measurements.GetCount(); ++i)
    {
        const vekMeasurement& measurement = *measurements.GetAt(i);
        const vekMeasurement& reference = *master.GetAt(i);
        if (reference.GetNominals().GetCount() == 0)
            return vekError(ERROR_SEQUENCE,
                            vekString("Empty Nominal Definition in Measurement ") + MeasurementName(measurement, i));
        if (measurement.GetAtNominal().GetErrorsConst().GetCount() != reference.GetNominals().GetCount())
            return vekError(ERROR_SEQUENCE,
                            vekString("Error calculation error, does not match Nominal Surface for Measurement ") +
                                MeasurementName(measurement, i));
    }
    return vekError(0);
}

vekError vekComparator::SaveMaster()
{
    vekMasterDataReporter reporter;
    const vekString& path = m_masterFile.GetFullName();
    reporter.SetOutputFile(path.GetString());
    const std::unique_ptr<platform::ReplacingFile> file = MakeReplacingFile(m_confineMasterNames, m_defaultPath, path);
    if (!reporter.ReportMaster(m_data.GetMasterData(), *file, path.GetString()))
        return AsGiven(vekError(ERROR_CALIBRATION, reporter.GetLastXMLError()), path, m_masterGiven);
    // The master is saved: the client's End succeeds, and the operator is told when the
    // configuration could not record it as the last one saved.
    if (!WriteLastSaved())
    {
        Message((vekString("Master saved, but it could not be recorded as LastSaved in the configuration file ") +
                 vekConfig::GetDefaultFile() + ": " + vekErrorMGR::GetLastErrorText())
                    .GetString());
        // Told the operator once: the report is not left for the text of a later client's error.
        vekErrorMGR::ClearErrors();
    }
    return vekError(0);
}

vekError vekComparator::CheckMasterWritable(const vekFileName& file, const vekString& shown) const
{
    constexpr int NAME_LIMIT = 255;
    const int leaf = file.GetName().Length() + (file.GetSuffix().IsEmpty() ? 0 : 1 + file.GetSuffix().Length());
    // What the system says when the save's own new file is made where the save makes it
    // (it has no name and is gone again at once), not what permission bits promise.
    const std::unique_ptr<platform::ReplacingFile> trial =
        MakeReplacingFile(m_confineMasterNames, m_defaultPath, file.GetFullName());
    std::string why;
    if (leaf > NAME_LIMIT)
        why = "its file's name, with the suffix, has " + std::to_string(leaf) + " characters: more than 255";
    else if (!trial->IsOpen() && (trial->GetError() == ENOENT || trial->GetError() == ENOTDIR))
    {
        // The folder as the name shows it: what the client gave, never more of the path.
        const std::string name(shown.GetString());
        const size_t slash = name.find_last_of("/\\");
        why = slash == std::string::npos ? std::string("the master folder does not exist")
                                         : "its folder does not exist: " + name.substr(0, slash);
    }
    else if (!trial->IsOpen() && (trial->GetError() == ELOOP || trial->GetError() == EXDEV))
        return vekError(vekIPPCxBase::ERROR_ARGUMENT_NOT_VALID, vekString("Master name outside the master folder: ") + shown);
    else if (!trial->IsOpen())
        why = std::string("its folder cannot be written: ") + std::strerror(trial->GetError());
    else if (trial->IsTargetFolder())
        why = "a folder has its name";
    else if (trial->IsTargetReadOnly())
        why = "the file is read-only";
    else if (trial->IsTargetKept())
        why = "another user's file has its name in a shared folder that keeps each user's files";
    if (why.empty())
        return vekError(0);
    return vekError(ERROR_CALIBRATION, vekString("Master file cannot be written: ") + shown + ", " + why.c_str());
}

bool vekComparator::WriteLastSaved() const
{
    if (m_masterFile.IsEmpty())
        return false;
    vekConfig config(vekConfig::GetDefaultFile().GetString(), SECTION_MASTER, vekCONFIG_WRITE);
    return config.WriteString("LastSaved", m_masterFile.GetFullName().GetString());
}

vekError vekComparator::CheckMeasureStart(const vekCMPStateInfo& info) const
{
    const vekError refused = GetStateMGR().ValidateStateInfo(info);
    if (refused.IsError() || m_data.GetMasterData().GetMeasurements().GetCount() > 0)
        return refused;
    vekString hint("No Master Data present");
    if (!m_masterLoadFailure.IsEmpty())
        hint += vekString(": the last load left none, ") + m_masterLoadFailure;
    return vekError(ERROR_CALIBRATION, hint);
}

vekError vekComparator::StartMeasure(const vekCMPStateInfo& info)
{
    vekError result = CheckMeasureStart(info);
    if (result.IsError())
        return result;
    result = GetStateMGR().ApplyStateInfo(info);
    if (result.IsError())
        return result;
    ResetMeasure();
    Message("Starting Measure");
    return result;
}

vekError vekComparator::EndMeasure(const vekCMPStateInfo& info)
{
    Message("Ending Measure");
    return GetStateMGR().ApplyStateInfo(info);
}

bool vekComparator::ResolveMasterFile(const vekString& name, vekFileName& file, bool earlierRule) const
{
    if (m_confineMasterNames)
    {
        vekString path;
        if (!vekYQCompareInfo::ResolveInFolder(m_defaultPath, name, path))
            return false;
        file = vekFileName(path);
    }
    else
    {
        const vekFileName given(name);
        file = given.GetPath().IsEmpty() ? vekFileName(m_defaultPath.GetString(), name.GetString()) : given;
    }
    file = GetMasterFile(file, earlierRule);
    // The name with its suffix is the entry opened: a link of that name must not lead out.
    return !m_confineMasterNames ||
           platform::FileSystem::IsInsideFolder(m_defaultPath.GetString(), file.GetFullName().GetString());
}

bool vekComparator::IsMissingMaster(const vekFileName& file) const
{
    if (m_confineMasterNames)
        return OpenBelowFolder(m_defaultPath, file.GetFullName())->IsMissing();
    return GetPathType(file.GetFullName().GetString()) == vekPATHERROR_NOT_FOUND;
}

bool vekComparator::ResolveCalibrationFile(const vekString& name, vekString& path) const
{
    if (m_confineMasterNames)
        return vekYQCompareInfo::ResolveInFolder(m_defaultPath, name, path);
    path = name;
    return true;
}

vekError vekComparator::AsGiven(const vekError& error, const vekString& path, const vekString& name) const
{
    if (!m_confineMasterNames || path.IsEmpty())
        return error;
    vekString hint = error.GetHint();
    hint.Replace(path.GetString(), name.GetString());
    return vekError(error.GetCode(), hint);
}

vekError vekComparator::LoadMaster(const vekYQCompareInfo& request)
{
    // Without a name there is no file to read: the master in use stays.
    if (request.GetName().IsBlank())
        return vekError(ERROR_NAME_REQUIRED, "Name() is required when Loading a Master");
    const vekError result = GetStateMGR().ApplyStateInfo(request);
    if (result.IsError())
        return result;
    const vekError read = ReadMaster(request);
    // A refusal of an earlier file reads nothing: the master in use, or why there is none, stays.
    if (read.GetCode() == ERROR_MASTER_FILE && IsEarlierRuleRefusal(read.GetHint().GetString()))
        return read;
    m_masterLoadFailure.Clear();
    if (read.GetCode() == ERROR_MASTER_FILE)
        m_masterLoadFailure = read.GetHint();
    return read;
}

vekError vekComparator::ReadMaster(const vekYQCompareInfo& request)
{
    vekError result(0);
    vekFileName file;
    if (!ResolveMasterFile(request.GetName(), file))
    {
        ResetMaster();
        return vekError(ERROR_MASTER_FILE, vekString("Master name outside the master folder: ") + request.GetName());
    }
    // Under the earlier rule the name's last dot and what followed it were replaced by the
    // suffix, so every name that differs only there shared one file, and nothing in the file
    // tells which of them it holds: it is not read under another name than its own.
    vekFileName earlier;
    if (ResolveMasterFile(request.GetName(), earlier, true) &&
        !earlier.GetFullName().CompareWithCase(file.GetFullName().GetString()) && IsMissingMaster(file) &&
        !IsMissingMaster(earlier))
    {
        // Refused before any file is read: the master in use stays.
        return vekError(ERROR_MASTER_FILE, GetEarlierRuleRefusal(request.GetName()));
    }
    // File names differ by their letter case here: "PART1" is not the loaded "Part1".
    const vekString& current = m_masterFile.GetFullName();
    if (!current.IsEmpty() && current.CompareWithCase(file.GetFullName().GetString()))
    {
        ResetCalibration();
        ResetMeasure();
        return result;
    }
    // A master that cannot be read leaves no master: a client that goes on regardless is told
    // there is none rather than compared against a master it did not ask for. It is not the
    // current master file either, so a retry reads the file again.
    ResetMaster();
    vekCMPMasterData loaded;
    if (m_confineMasterNames)
    {
        const std::unique_ptr<platform::ReadOnlyFile> input = OpenBelowFolder(m_defaultPath, file.GetFullName());
        if (input->IsOutside())
            return vekError(ERROR_MASTER_FILE, vekString("Master name outside the master folder: ") + request.GetName());
        result = vekMasterDataLoader().Load(*input, file.GetFullName().GetString(), loaded);
    }
    else
        result = vekMasterDataLoader().Load(file.GetFullName().GetString(), loaded);
    if (result.IsError())
        return AsGiven(vekError(ERROR_MASTER_FILE, CleanLoadError(result.GetHint(), file.GetFullName())),
                       file.GetFullName(), request.GetName());
    vekString invalid = FindUnusableMasterValue(loaded);
    if (invalid.IsEmpty())
        invalid = FindMissingMasterData(loaded);
    if (!invalid.IsEmpty())
        return AsGiven(
            vekError(ERROR_MASTER_FILE, vekString("Master file Invalid: ") + file.GetFullName() + ", " + invalid),
            file.GetFullName(), request.GetName());
    m_masterFile = file;
    vekCMPMasterData& master = m_data.GetMasterData();
    loaded.GetMeasurements().MoveAllTo(master.GetMeasurements());
    if (loaded.HasLocation())
        master.SetLocation(*loaded.GetLocation());
    master.SetCoordinateSystem(loaded.GetCoordinateSystem());
    result = CalculateMaster();
    if (result.IsOk())
        return result;
    // Whatever the calculation refuses is the file's fault, and nothing of it stays held: a
    // measure run is then refused at its Start, naming the file, rather than its points.
    ResetMaster();
    return AsGiven(
        vekError(ERROR_MASTER_FILE, vekString("Master file Invalid: ") + file.GetFullName() + ", " + result.GetHint()),
        file.GetFullName(), request.GetName());
}

vekError vekComparator::LoadCalibration(const vekYQCompareInfo& request)
{
    vekError result = GetStateMGR().ApplyStateInfo(request);
    if (result.IsError())
        return result;
    vekCMPMasterData& master = m_data.GetMasterData();
    const vekMeasurementCO& masterMeasurements = master.GetMeasurements();
    if (masterMeasurements.GetCount() == 0)
        return vekError(ERROR_CALIBRATION, "No Master Data present");
    if (!master.HasLocation())
        return vekError(ERROR_CALIBRATION, "There is no Master Location set");
    ClearCalibrationData();
    vekString path;
    if (!ResolveCalibrationFile(request.GetFile(), path))
        return vekError(vekCMPCalibLoader::ERROR_CALIBRATION_FILE,
                        vekString("Calibration file outside the master folder: ") + request.GetFile());
    vekCMPCalibLoader loader;
    if (m_confineMasterNames)
    {
        const std::unique_ptr<platform::ReadOnlyFile> input = OpenBelowFolder(m_defaultPath, path);
        if (input->IsOutside())
            return vekError(vekCMPCalibLoader::ERROR_CALIBRATION_FILE,
                            vekString("Calibration file outside the master folder: ") + request.GetFile());
        result = loader.Load(*input, path.GetString(), *master.GetLocation());
    }
    else
        result = loader.Load(path.GetString(), *master.GetLocation());
    if (result.IsError())
        return AsGiven(vekError(result.GetCode(), CleanLoadError(result.GetHint(), path)), path, request.GetFile());
    const vekCMPCalibRecordCO& records = loader.GetRecords();
    // Refused at its load, not at every command it would correct.
    const vekString unusable = FindUnusableCalibrationPoint(records);
    if (!unusable.IsEmpty())
        return vekError(vekCMPCalibLoader::ERROR_CALIBRATION_FILE, unusable);
    if (records.GetCount() != masterMeasurements.GetCount())
        return vekError(ERROR_CALIBRATION,
                        "Number of Records in Calibrate file does not match number of Commands in Master");
    vekMeasurementCO& calibration = m_data.GetCalibrateData().GetMeasurements();
    for (int i = 0; i < records.GetCount() && result.IsOk(); ++i)
    {
        const vekCMPCalibRecord& record = records.GetAt(i);
        vekMeasurement* measurement = calibration.AddNew();
        vekMeasuredDataCO& data = measurement->GetAtNominal();
        result = vekCMPCalibFilter(data).Filter(masterMeasurements.GetAt(i)->GetNominals(), record.GetPoints(),
                                                vekDataTag(i + 1));
        if (result.IsError())
            break;
        data.SetErrorMode(0);
        data.CalculateErrors(vekCoordinateSystem());
        measurement->GetMeasured().SetFrom(record.GetPoints());
    }
    if (result.IsOk())
        result = CalculateErrors(m_data.GetCalibrateData());
    // A refused file leaves no calibration, not the records read before the one refused:
    // those would correct some commands and refuse the others.
    if (result.IsError())
        ClearCalibrationData();
    return result;
}

vekError vekComparator::CompareMeasurement(vekMeasurement& measurement)
{
    return CompareMeasurement(measurement, -1);
}

vekError vekComparator::CompareMeasurement(vekMeasurement& measurement, int place)
{
    const int n = place >= 0 ? place : m_data.GetComponentData().GetMeasurements().GetCount();
    const vekMeasurementCO& master = m_data.GetMasterData().GetMeasurements();
    if (master.GetCount() <= n)
        return vekError(ERROR_SEQUENCE, "Measure sequence differs from Master");
    const vekMeasurement& masterMeasurement = *master.GetAt(n);
    const vekMeasuredDataCO& reference = masterMeasurement.GetAtNominal();
    vekMeasuredDataCO& data = measurement.GetAtNominal();
    if (!HasMasterNominals(measurement.GetNominals(), masterMeasurement.GetNominals()) ||
        data.GetCount() != reference.GetCount())
        return vekError(ERROR_SEQUENCE, "Nominal definition differs from Master");
    // A point without a correction is refused with the command, never left out of its answer.
    const vekString uncorrected = FindUncorrectable(data, reference.GetErrorsConst(), "Master", n + 1);
    if (!uncorrected.IsEmpty())
        return vekError(ERROR_SEQUENCE, uncorrected);
    data.TransformToCsy(m_data.GetMasterData().GetCoordinateSystem());
    vekMeasuredDataCorrector(reference.GetErrorsConst()).Correct(data);
    const vekMeasurementCO& calibration = m_data.GetCalibrateData().GetMeasurements();
    if (calibration.GetCount() == 0)
        return vekError(0);
    if (calibration.GetCount() <= n)
        return vekError(ERROR_SEQUENCE, "Measure sequence differs from Calibrate");
    const vekMeasuredErrorCO& calibrationErrors = calibration.GetAt(n)->GetAtNominal().GetErrorsConst();
    const vekString uncalibrated = FindUncorrectable(data, calibrationErrors, "Calibration", n + 1);
    if (!uncalibrated.IsEmpty())
        return vekError(ERROR_SEQUENCE, uncalibrated);
    vekCalMDataCorrector(calibrationErrors).Correct(data);
    return vekError(0);
}

void vekComparator::EndCommands(bool sessionEnded)
{
    // What the server still sends under an aborted command's tag is no answer to anything
    // the client may read as data.
    for (int i = 0; !sessionEnded && i < m_commands.GetCount(); ++i)
    {
        auto* command = static_cast<vekIPPCxDataCmdBase*>(m_commands.GetAt(i));
        FailPlace(*command);
        m_endedTags.erase(command->GetTag());
        NoteAbortedTag(command->GetTag(), command->GetState() != vekIPPCxBase::STATE_INITIALISED);
    }
    m_commands.Clear();
    m_refusals.clear();
    m_places.FailOpen();
    if (!sessionEnded)
    {
        FinishPendingEnd();
        return;
    }
    m_endedTags.clear();
    ForgetAbortedTags();
    m_pendingEnd.reset();
    const vekComparatorState& held = GetStateMGR().GetStateInfo().GetState();
    if (held == vekComparatorState::MASTER)
    {
        ResetMaster();
        Message("Master run ended unsaved: its client has gone");
    }
    else if (held == vekComparatorState::MEASURE)
    {
        ResetMeasure();
        Message("Measure run ended: its client has gone");
    }
    GetStateMGR().Reset();
}

void vekComparator::EndLink()
{
    EndCommands(false);
    ForgetAbortedTags();
}

void vekComparator::ForgetAbortedTags()
{
    m_abortedTags.clear();
}

void vekComparator::NoteAbortedTag(int tag, bool acknowledged)
{
    m_abortedTags[tag] = {acknowledged ? Aborted::Acknowledged : Aborted::Unacknowledged,
                          std::chrono::steady_clock::now()};
}

vekError vekComparator::TakeTag(int tag)
{
    const auto aborted = m_abortedTags.find(tag);
    if (aborted == m_abortedTags.end())
        return vekError(0);
    if (aborted->second.state != Aborted::Unacknowledged)
    {
        aborted->second.state = Aborted::Followed;
        return vekError(0);
    }
    vekString hint;
    if (std::chrono::steady_clock::now() - aborted->second.at >= std::chrono::seconds(ABORTED_TAG_HELD_SECONDS))
    {
        hint.Format("Tag %05d taken again: the server has neither acknowledged nor ended the command an emergency "
                    "stop aborted under it %d s ago",
                    tag, ABORTED_TAG_HELD_SECONDS);
        Message(hint.GetString());
        aborted->second.state = Aborted::Followed;
        return vekError(0);
    }
    hint.Format("Tag %05d still in use at the server: an emergency stop aborted its command before the server "
                "acknowledged it, and the server has not ended it; send the command under another tag",
                tag);
    return vekError(vekIPPCxBase::ERROR_TAG_QUEUED, hint);
}

bool vekComparator::FollowAbortedTag(int tag, const vekString& line)
{
    const char kind = line.GetAt(0);
    const auto aborted = m_abortedTags.find(tag);
    if (aborted != m_abortedTags.end())
    {
        if (kind == '&' && aborted->second.state == Aborted::Followed)
        {
            // The new command's: the aborted one is over.
            m_abortedTags.erase(aborted);
            return false;
        }
        if (kind == '&' && aborted->second.state == Aborted::Unacknowledged)
            aborted->second.state = Aborted::Acknowledged;
        if (kind == '%')
            m_abortedTags.erase(aborted);
        return true;
    }
    return false;
}

void vekComparator::ResetAll()
{
    // A Reset that waited is done as the last open command's reply comes, before the host
    // has collected that command's data.
    if (!m_finishingPendingEnd)
        m_output.Clear();
    m_masterLoadFailure.Clear();
    ResetMaster();
    ResetCalibration();
    ResetMeasure();
}

void vekComparator::ResetMaster()
{
    ClearAllData();
    m_masterFile = vekFileName();
    m_commands.Clear();
    ClearPlaces();
}

void vekComparator::ResetMeasureRun()
{
    ClearMeasureData();
    ClearPlaces();
}

void vekComparator::ClearPlaces()
{
    m_places.Clear();
}

void vekComparator::ResetCalibration()
{
    ClearCalibrationData();
    m_commands.Clear();
}

void vekComparator::ResetMeasure()
{
    ClearMeasureData();
    m_commands.Clear();
    ClearPlaces();
}

void vekComparator::ClearAllData()
{
    ClearMasterData();
    ClearCalibrationData();
    ClearMeasureData();
}

void vekComparator::ClearMasterData()
{
    m_data.GetMasterData().Clear();
}

void vekComparator::ClearCalibrationData()
{
    m_data.GetCalibrateData().Clear();
}

void vekComparator::ClearMeasureData()
{
    m_data.GetComponentData().Clear();
}

bool vekComparator::ReportTo(const char* folder)
{
    const std::unique_ptr<vekCMPStateSnapshot> snapshot = TakeStateSnapshot(folder);
    return StateWritten(*snapshot, snapshot->Write());
}

std::unique_ptr<vekCMPStateSnapshot> vekComparator::TakeStateSnapshot(const char* folder)
{
    auto snapshot = std::make_unique<vekCMPStateSnapshot>();
    TakeStateSnapshot(folder, *snapshot);
    return snapshot;
}

void vekComparator::TakeStateSnapshot(const char* folder, vekCMPStateSnapshot& prepared)
{
    vekString root(folder == nullptr ? "" : folder);
    MakeDir(root.GetString());
    vekString name = m_masterFile.GetName();
    if (name.IsBlank())
        name = "NoName";
    const vekFileName below(root.GetString(), name.GetString());
    MakeDir(below.GetFullName().GetString());
    vekDataReporter::SetReportFolder(below.GetFullName().GetString());
    prepared.Take(m_data, below.GetFullName());
}

bool vekComparator::StateWritten(const vekCMPStateSnapshot& snapshot, const vekError& error)
{
    if (error.IsError())
    {
        m_output.WriteResponse("0", error.GetHint());
        return false;
    }
    Message((vekString("Diagnostic file exported to: ") + snapshot.GetOutputFileName()).GetString());
    return true;
}
