/*
 * Names, opens and fills report files. Open builds the path from the shared folder and time stamp
 * plus the reporter's own suffix; Report then runs the chosen section hooks, which derived classes
 * override to write their part. The folder, stamp and stylesheet list are function statics without
 * a lock, read each time a name is built or looked up, so a change also reaches reporters that
 * already exist but not files already opened. Call Open before Report or ReportData, which
 * otherwise run no section.
 */
#include "vekDataReporter.h"

#include "vekErrorInfo.h"
#include "vekErrorMGR.h"
#include "vekPathList.h"
#include "vekPathUtils.h"
#include "vekUtils.h"

#include <cerrno>
#include <cstring>

namespace
{
vekString& ReportFolder()
{
    // Built on first use, so it is ready even when another static object's constructor asks for
    // it.
    static vekString folder("./");
    return folder;
}

vekString& ReportTimeStamp()
{
    static vekString stamp;
    return stamp;
}

// The text without one leading ".".
vekString WithoutLeadingDot(const char* suffix)
{
    // Drops a single dot, so "xml" and ".xml" both give "xml", while "..xml" keeps one. Callers
    // add the separating dot themselves.
    if (suffix != nullptr && *suffix == '.')
        ++suffix;
    return vekString(suffix);
}

// folder + "/" + name, without doubling a separator the folder already ends with.
vekString InFolder(const vekString& folder, const vekString& name)
{
    vekString path(folder);
    // Both separator styles count: "./" with "a" gives "./a", and "/out" with "a" gives "/out/a".
    const char last = folder.GetAt(folder.Length() - 1);
    if (last != '/' && last != '\\')
        path += "/";
    path += name;
    return path;
}

// The name without its suffix: the last "." behind the last separator, and what follows.
vekString WithoutSuffix(const char* name)
{
    vekString base(name);
    const char* text = base.GetString();
    const char* dot = std::strrchr(text, '.');
    const char* slash = std::strrchr(text, '/');
    const char* backslash = std::strrchr(text, '\\');
    // Keep whichever separator comes later, since a path may mix both kinds.
    if (backslash != nullptr && (slash == nullptr || backslash > slash))
        slash = backslash;
    // A dot before the last separator belongs to a folder: "run.1/part" stays whole, while
    // "out/part.txt" becomes "out/part".
    if (dot != nullptr && (slash == nullptr || dot > slash))
        base.Truncate(static_cast<int>(dot - text));
    return base;
}
} // namespace

vekDataReporter::vekDataReporter(const char* suffix)
    : m_suffix(WithoutLeadingDot(suffix))
{
}

vekDataReporter::~vekDataReporter() = default;

bool vekDataReporter::IsReady()
{
    return IsOpen();
}

bool vekDataReporter::Report()
{
    if (!IsReady())
        return false;
    // Works on a copy, so a section that changes the flags affects the next report and not the
    // rest of this one.
    const uint32_t flags = m_sectionFlags;
    if (flags & SECTION_ALIGNMENT)
        ReportAlignment();
    if (flags & SECTION_FIT_RESULT)
        ReportFitResult();
    if (flags & SECTION_NOMINAL_POINTS)
        ReportNominalPoints();
    if (flags & SECTION_ERROR_POINTS)
        ReportErrorPoints();
    if (flags & SECTION_STATISTICS)
        ReportStatistics();
    return true;
}

// Builds and records a path but opens nothing. Unlike MakeOutputName it adds no dot, so the suffix
// text must bring its own.
vekString vekDataReporter::AddOutput(const char* name, const char* suffixText)
{
    vekString path = InFolder(GetReportFolder(), vekString(name));
    path += GetReportTimeStamp();
    path += suffixText;
    // The two arrays grow together, so the same index gives a name and its path. A repeated name
    // is added again.
    m_outputNames.Add(vekString(name));
    m_outputPaths.Add(path);
    return path;
}

vekString vekDataReporter::MakeOutputName(const char* name, const char* suffix)
{
    vekString path = InFolder(GetReportFolder(), vekString(name));
    path += GetReportTimeStamp();
    path += ".";
    path += WithoutLeadingDot(suffix);
    return path;
}

void vekDataReporter::Open(const char* name)
{
    // With stamp "_7" and suffix "xml", the name "part.txt" becomes "part_7.xml". The stored base
    // name stays "part", without the stamp.
    m_baseName = WithoutSuffix(name);
    vekString fileName(m_baseName);
    fileName += GetReportTimeStamp();
    fileName += ".";
    fileName += m_suffix;
    if (!IsAbsolutePath(fileName) && !GetReportFolder().IsEmpty())
        fileName = InFolder(GetReportFolder(), fileName);
    SetFileName(fileName);
    // Cleared so that a value left by an earlier call is not reported as the reason for this
    // failure.
    errno = 0;
    if (vekFile::Open('w'))
        return;
    // Saved at once, because the translation and string work below may change errno.
    const int reason = errno;
    m_errorCode = ERROR_NO_FILE;
    vekString message = Translate("Failed to create output file");
    if (reason != 0)
    {
        message += ": ";
        message += std::strerror(reason);
    }
    vekErrorMGR::Report(message, GetFileName(), -1, -1, vekSEVERITY_MESSAGE);
}

void vekDataReporter::ReportAlignment()
{
}

void vekDataReporter::ReportFitResult()
{
}

void vekDataReporter::ReportNominalPoints()
{
}

void vekDataReporter::ReportErrorPoints()
{
}

void vekDataReporter::ReportStatistics()
{
}

// The pointer is stored even when Report answers false, and it stays set afterwards, so the data
// must outlive any later use through GetData.
bool vekDataReporter::ReportData(void* data)
{
    m_data = data;
    return Report();
}

// This hook and the ones after it let callers use any reporter through the base class; false tells
// them that nothing was done.
bool vekDataReporter::AddCoordinateSystem(const vekCoordinateSystem*)
{
    return false;
}

bool vekDataReporter::AddParameters(const vekParameterList*)
{
    return false;
}

bool vekDataReporter::AddGaugePoints(const vekGaugePointCO*)
{
    return false;
}

bool vekDataReporter::AddGaugeSphere(const vekSphereNew*)
{
    return false;
}

bool vekDataReporter::ReportMeasuredData(void*)
{
    return false;
}

bool vekDataReporter::LoadInputFile(const char*)
{
    return false;
}

bool vekDataReporter::TransformToFile(int, const vekParameterList*, const char*)
{
    return false;
}

bool vekDataReporter::TransformFile(const char*, const vekParameterList*, const char*)
{
    return false;
}

void vekDataReporter::NewDocument()
{
}

vekString vekDataReporter::ResolveStylesheet(const char* name)
{
    vekPathList& paths = GetStylesheetPaths();
    // An absolute name skips the search and is answered unchanged.
    if (!paths.IsEmpty() && !IsAbsolutePath(name))
    {
        const vekString& found = paths.FindFile(name);
        if (!found.IsEmpty())
            return found;
    }
    return vekString(name);
}

vekString vekDataReporter::GetDocumentText()
{
    return vekString();
}

void vekDataReporter::SetCoordinatePrecision(int16_t decimals)
{
    // Zero is a valid precision; a negative value leaves the old one in place.
    if (decimals >= 0)
        m_coordinatePrecision = decimals;
}

void vekDataReporter::SetMiddlePrecision(int16_t decimals)
{
    if (decimals >= 0)
        m_middlePrecision = decimals;
}

void vekDataReporter::SetVectorPrecision(int16_t decimals)
{
    if (decimals >= 0)
        m_vectorPrecision = decimals;
}

void vekDataReporter::SetSections(uint32_t mask, bool on)
{
    if (on)
        m_sectionFlags |= mask;
    else
        m_sectionFlags &= ~mask;
}

void vekDataReporter::SetStylesheet(const char* name)
{
    vekPathList& paths = GetStylesheetPaths();
    if (!paths.IsEmpty())
    {
        const vekString& found = paths.FindFile(name);
        if (!found.IsEmpty())
        {
            m_stylesheet = found;
            return;
        }
    }
    m_stylesheet = name;
}

void vekDataReporter::SetReportFolder(const char* folder)
{
    vekString& stored = ReportFolder();
    stored = folder;
    // Made absolute now, so that a later change of the current folder does not move the reports.
    NormalisePath(stored);
    MakeAbsoluteFromCurrent(stored);
}

const vekString& vekDataReporter::GetReportFolder()
{
    return ReportFolder();
}

void vekDataReporter::SetReportTimeStamp(const char* stamp)
{
    ReportTimeStamp() = stamp;
}

const vekString& vekDataReporter::GetReportTimeStamp()
{
    return ReportTimeStamp();
}

void vekDataReporter::SetStylesheetPath(const char* path)
{
    vekPathList& paths = GetStylesheetPaths();
    paths.RemoveAll();
    paths.Append(path);
    paths.MakeAllAbsolute(vekString());
}

void vekDataReporter::AddStylesheetPath(const char* path)
{
    GetStylesheetPaths().Append(path);
}

vekPathList& vekDataReporter::GetStylesheetPaths()
{
    static vekPathList paths(".;");
    return paths;
}

vekString vekDataReporter::GetReporterErrorText(int code)
{
    // Narrowed to 16 bits first, as the stored error codes are: 66537 wraps to 1001 and gets that
    // code's text.
    switch (static_cast<int16_t>(code))
    {
    case 0: return Translate("NO error - script is wrong and outputting an error, but there wasn't one");
    case 1001: return Translate("Reporter Not found");
    case 1002: return Translate("Empty Reporter Error");
    case 1003: return Translate("Reporter base error");
    case 1004: return Translate("Unknown type of reporter object");
    case 1006: return Translate("Failed to create output file");
    case 1007: return Translate("Failed to find stylesheet file");
    case 1008: return Translate("An XML processing error occured");
    case 1009: return Translate("Failed to find input file");
    default: break;
    }
    vekString text;
    // The prefix ends in a space and the format adds another, so untranslated text has two before
    // the number. Code 1005 has no case and ends up here.
    text.Format("%s %d", Translate("Unknown Data Reporter error: ").GetString(), static_cast<int16_t>(code));
    return text;
}
