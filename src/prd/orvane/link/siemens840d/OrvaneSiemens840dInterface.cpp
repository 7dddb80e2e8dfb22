/*
 * Moves files between a control and the user's Perl scripts, driven by a poll timer. OnConnect
 * reads the configuration section named after the interface, resets the state flags and starts
 * polling. Each OnPoll compares the probing file on disk with m_available and, in automatic mode,
 * runs OnExport itself and then checks the import trigger. Exports and imports both end in
 * RunFileScript. The three flags m_available, m_announceWaiting and m_exportFailed carry the state
 * from one poll to the next, so the order in which OnPoll tests and sets them matters.
 */
#include "OrvaneSiemens840dInterface.h"

#include "OrvaneFrameIF.h"
#include "OrvanePerl.h"
#include "plMessageLoop.h"
#include "vekConfig.h"
#include "vekFileName.h"
#include "vekFileUtils.h"
#include "vekPathUtils.h"

#include <ctime>

namespace {

vekString ReadPath(const vekConfig& config, const char* section, const char* key)
{
    vekString path = config.ReadSectionString(section, key, "none");
    NormalisePath(path, false);
    // The length test keeps a lone "/", so a path ending in "/in//" is cut to "/in" while the root
    // stays "/".
    while (path.Length() > 1 && path.GetAt(path.Length() - 1) == '/')
        path.Truncate(path.Length() - 1);
    return path;
}

// The modification time as the C library's asctime writes it, without the line end.
vekString FormatModificationTime(const char* path)
{
    const std::time_t time = static_cast<std::time_t>(GetModificationTime(path));
    std::tm local{};
    localtime_r(&time, &local);
    char text[64];
    // strftime answers 0 when the text does not fit, and the buffer's content is then undefined,
    // so it is not used. %e pads a one-digit day with a space, as asctime does.
    if (std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &local) == 0)
        return vekString();
    return vekString(text);
}

} // namespace

OrvaneSiemens840dInterface::OrvaneSiemens840dInterface(const char* name, int manual)
    : OrvaneInterface(name, manual)
{
}

OrvaneSiemens840dInterface::~OrvaneSiemens840dInterface() = default;

void OrvaneSiemens840dInterface::Start()
{
    OnConnect();
}

void OrvaneSiemens840dInterface::OnConnect()
{
    // Connect works as a toggle: a call while polling only disconnects, so a changed configuration
    // takes effect with the call after it.
    if (IsPolling())
    {
        Disconnect();
        return;
    }
    const char* section = GetName().GetString();
    vekConfig config;
    m_probingFile = ReadPath(config, section, "SPFProbingFile");
    m_msrFolder = ReadPath(config, section, "MSRToDir");
    m_fitFromFolder = ReadPath(config, section, "FitFromDir");
    m_fitToFolder = ReadPath(config, section, "FitToDir");
    m_importScript = config.ReadSectionString(section, "ImportPerl", "none");
    m_exportScript = config.ReadSectionString(section, "ExportPerl", "none");
    // Manual mode reads neither trigger; OnExport then passes only three arguments and OnPoll
    // skips CheckImportTrigger.
    if (GetManualFlag() == 0)
    {
        m_exportTrigger = config.ReadSectionString(section, "AutoExportTrigger", "");
        m_importTrigger.SetFile(config.ReadSectionString(section, "AutoImportTrigger", ""));
    }
    // A probing file that is already there counts as new at the first poll, which is how Connect
    // retries a failed export.
    m_available = false;
    m_announceWaiting = true;
    m_exportFailed = false;
    m_importTrigger.Announce();
    StartPolling(config.ReadSectionInt(section, "PollTime", 1000));

    // The warnings only log: polling has started and goes on even if a folder or script is
    // missing.
    WarnMissingFolder("SPFProbingFile", m_probingFile, true);
    WarnMissingFolder("MSRToDir", m_msrFolder, false);
    WarnMissingFolder("FitFromDir", m_fitFromFolder, false);
    WarnMissingFolder("FitToDir", m_fitToFolder, false);
    WarnMissingScript("ImportPerl", "ImportPerl", m_importScript);
    WarnMissingScript("ExportPerl", "Export", m_exportScript);
}

void OrvaneSiemens840dInterface::WarnMissingScript(const char* key, const char* what, const vekString& script)
{
    // A key left out (its default "none") names no script: that is said, and no file called
    // "none" is looked for.
    if (script.IsBlank() || script == vekString("none")) {
        LogWarning("%s not set", key);
        return;
    }
    const OrvanePerl perl(script.GetString(), nullptr);
    if (!perl.ScriptExists())
        LogWarning("%s %s missing", what, perl.GetScriptPath().GetString());
}

void OrvaneSiemens840dInterface::WarnMissingFolder(const char* key, const vekString& path, bool parent)
{
    // As with the scripts: a key left out names no folder.
    if (path.IsBlank() || path == vekString("none")) {
        LogWarning("%s not set", key);
        return;
    }
    // The probing file itself comes and goes, so for it the folder that holds it is checked
    // instead.
    const vekString folder = parent ? vekFileName(path).GetPath() : path;
    if (GetPathType(folder.GetString()) != vekPATH_FOLDER)
        LogWarning("%s directory %s missing", key, folder.GetString());
}

void OrvaneSiemens840dInterface::Disconnect()
{
    // Without this test a second call would log "Not Connected" again.
    if (!IsPolling())
        return;
    StopPolling();
    LogMessage("Not Connected");
}

void OrvaneSiemens840dInterface::OnPoll()
{
    // Once the program is stopping, a probing file or trigger that is (still) there starts no
    // export or import: a poll that comes before the window closes would run the script anew.
    if (platform::MessageLoop::IsStopRequested())
        return;
    if (m_announceWaiting)
    {
        LogMessage("Waiting for %s", m_probingFile.GetString());
        if (GetManualFlag() == 0)
            LogMessage("Or %s", m_importTrigger.GetFile().GetString());
        m_announceWaiting = false;
    }
    const bool present = GetPathType(m_probingFile.GetString()) == vekPATH_FILE;
    // m_available is raised before OnExport, which lowers it again on success. A probing file
    // still there at the next poll is then taken for a new one.
    if (present && !m_available)
    {
        LogMessage("File available for Export (%s)", FormatModificationTime(m_probingFile.GetString()).GetString());
        m_available = true;
        m_exportFailed = false;
        if (GetManualFlag() == 0)
            OnExport();
    }
    else if (present && m_exportFailed && GetManualFlag() == 0 &&
             (GetModificationTime(m_probingFile.GetString()) != m_failedTime ||
              GetFileSize(m_probingFile.GetString()) != m_failedSize))
    {
        // Cleared before the new attempt, because OnExport sets it again with the new time and
        // size if the script fails once more. After a failure at 1200 bytes, a poll that finds the
        // same time and 1200 bytes does nothing, while one that finds 1850 runs the script.
        m_exportFailed = false;
        OnExport();
    }
    // The value of present dates from before the export, so a file that the script has just
    // removed is not reported as disappeared.
    if (m_available && !present)
    {
        LogError("File has disappeared");
        m_available = false;
        m_exportFailed = false;
    }
    // A stop that came while the export ran starts no import either: the trigger, which an
    // import removes, stays for the next start.
    if (GetManualFlag() == 0 && !platform::MessageLoop::IsStopRequested())
        CheckImportTrigger();
}

bool OrvaneSiemens840dInterface::RunFileScript(const vekString& script, const vekString* arguments, int count,
                                               const char* label)
{
    OrvanePerl runner(script.GetString(), [this](const vekString& line) { LogError("%s", line.GetString()); });
    for (int i = 0; i < count; ++i)
    {
        // A refused argument ends the call before the script runs, so no script sees a shortened
        // list.
        if (!runner.AddArgument(arguments[i].GetString()))
        {
            LogError("Operation failed (%s): too many arguments", runner.GetScriptPath().GetString());
            return false;
        }
    }
    if (runner.RunScript() != 0)
        return false;
    // g_Out is fetched and logged before EndScript, so a logged "Exported" can still be followed
    // by a result of false.
    vekString out;
    runner.GetScalar(vekPERL_OUT, out);
    LogMessage("%s %s", label, out.GetString());
    // The END blocks run right after that row; when they fail, so does the export or import, as
    // when its body fails.
    return runner.EndScript();
}

void OrvaneSiemens840dInterface::OnExport()
{
    const vekString arguments[] = {vekString("-d"), m_probingFile, m_msrFolder, m_exportTrigger};
    // The export trigger stands last in the array so that a count of 3 leaves it out in manual
    // mode.
    const int count = GetManualFlag() == 0 ? 4 : 3;
    if (RunFileScript(m_exportScript, arguments, count, "Exported"))
    {
        m_available = false;
        m_announceWaiting = true;
        m_exportFailed = false;
        return;
    }
    // After a failed manual export m_available is unchanged, so the command stays enabled for
    // another try.
    if (GetManualFlag() == 0)
    {
        m_exportFailed = true;
        // Taken after the script has run, so that changes the failed script made to the file
        // itself do not count as a reason to retry.
        m_failedTime = GetModificationTime(m_probingFile.GetString());
        m_failedSize = GetFileSize(m_probingFile.GetString());
        LogError("Automatic export of %s failed; it is tried again when the file changes or at Connect",
                 m_probingFile.GetString());
    }
}

void OrvaneSiemens840dInterface::OnUpdateExport(OrvaneCommandUI& ui)
{
    ui.enabled = m_available && GetManualFlag() != 0;
}

void OrvaneSiemens840dInterface::OnImport()
{
    vekString start = m_fitFromFolder;
    start += GetPathSeparator();
    const vekString chosen = SelectFittingFile("Import Fitting Data", start.GetString(), "spf");
    if (!chosen.IsEmpty())
        ImportFile(chosen);
}

bool OrvaneSiemens840dInterface::ImportFile(const vekString& path)
{
    const vekString arguments[] = {path, m_fitToFolder};
    return RunFileScript(m_importScript, arguments, 2, "Imported");
}

void OrvaneSiemens840dInterface::CheckImportTrigger()
{
    m_importTrigger.Check(*this, [this](const vekString& file) { return ImportFile(file); });
}

void OrvaneSiemens840dInterface::OnCaptureInfo()
{
    OpenWithShell(m_probingFile);
}

void OrvaneSiemens840dInterface::OnUpdateCaptureInfo(OrvaneCommandUI& ui)
{
    OnUpdateExport(ui);
}
