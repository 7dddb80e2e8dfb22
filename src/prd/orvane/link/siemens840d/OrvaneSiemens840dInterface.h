#pragma once
// The machine interface of the type "Siemens840d": it exchanges files with the control. It
// watches the probing file that a measuring cycle writes and hands it to the user's export
// script, which turns it into measurement files; fitting results (".spf") go to the user's
// import script, which puts them where the control picks them up. In automatic mode the
// export runs as soon as the probing file appears and an import trigger file replaces the
// Import command. Each export or import runs in a fresh Perl interpreter; the script's g_Out is
// logged.
//
// Section "Siemens840d": SPFProbingFile, MSRToDir, FitFromDir, FitToDir, ImportPerl,
// ExportPerl (all "none" by default), PollTime (1000 ms), and in automatic mode
// AutoExportTrigger (passed to the export script) and AutoImportTrigger.
//
// A failed automatic export is reported once and tried again when the probing file changes
// (its time or size) or at the next Connect; it is not repeated at every poll.

#include "OrvaneImportTrigger.h"
#include "OrvaneInterface.h"

#include <cstdint>

class vekPerl;

class OrvaneSiemens840dInterface : public OrvaneInterface
{
public:
    OrvaneSiemens840dInterface(const char* name, int manual);
    ~OrvaneSiemens840dInterface() override;

    void Start() override;
    // Disconnects while polling; otherwise reads the section, polls and warns about every
    // folder and script that is missing.
    void OnConnect() override;
    void Disconnect() override;
    // Runs the export script with "-d", the probing file, the MSR folder and in automatic mode
    // the export trigger file; on success logs "Exported <g_Out>" and waits for the next file.
    void OnExport() override;
    void OnUpdateExport(OrvaneCommandUI& ui) override;
    // Asks for a ".spf" file in the fitting source folder and imports it.
    void OnImport() override;
    void OnCaptureInfo() override;
    void OnUpdateCaptureInfo(OrvaneCommandUI& ui) override;
    void OnPoll() override;

    // Runs the import script with the file and the fitting target folder; on success logs
    // "Imported <g_Out>". False when the script failed.
    bool ImportFile(const vekString& path);
    void CheckImportTrigger();

    bool IsAvailable() const { return m_available; }
    const vekString& GetProbingFile() const { return m_probingFile; }

private:
    vekString m_probingFile;
    vekString m_msrFolder;
    vekString m_fitFromFolder;
    vekString m_fitToFolder;
    vekString m_importScript;
    vekString m_exportScript;
    vekString m_exportTrigger;
    OrvaneImportTrigger m_importTrigger;
    bool m_available = false;
    bool m_announceWaiting = true;
    // The probing file as it was when an automatic export failed; a change retries it.
    bool m_exportFailed = false;
    int64_t m_failedTime = 0;
    int64_t m_failedSize = 0;

    // Runs a script in its own interpreter with the arguments; logs "<label> <g_Out>" once its body
    // succeeded, then ends it: false when the body or its END blocks failed.
    bool RunFileScript(const vekString& script, const vekString* arguments, int count, const char* label);
    void WarnMissingFolder(const char* key, const vekString& path, bool parent);
    // "<what> <path> missing" when the script the key names does not exist; "<key> not set"
    // when the key names none.
    void WarnMissingScript(const char* key, const char* what, const vekString& script);
};
