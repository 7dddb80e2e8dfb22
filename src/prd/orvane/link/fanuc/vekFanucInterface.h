#pragma once
// The machine interface of the type "Fanuc16i". While a probing cycle runs on the control it
// leaves each probed point in macro variables (#850 point number, #851-#853 approach point,
// #854 probe radius, #855-#857 measured surface point, #890-#892 nominal point) and raises bit 6
// of PMC byte R1463. The interface samples the bit at each poll and appends every point as a
// G800 and a G801 line to a capture file "PC_<YYYYMMDDhhmm>.msr" of the capture folder
// (section Capture, LocalPath); point number 0 ends a sequence. The capture file is exported
// to a folder (manual mode) or announced by an export trigger file (automatic mode); fitting
// results (".fit" files of "#<macro>=<value>" lines) are written back into macro variables,
// each one checked by reading it back.
//
// Section "Fanuc16i": PollTime (100 ms), and in automatic mode AutoExportTrigger,
// AutoImportTrigger and the macro numbers of the tolerances R_L (685), R_U (686), R_W (687),
// R_O (688). Section Capture: LocalPath, ArchivePath.

#include "OrvaneImportTrigger.h"
#include "OrvaneInterface.h"
#include "vekCoordinate.h"

#include <cstdint>
#include <memory>

class OrvaneFanucLib;

class vekFanucInterface : public OrvaneInterface
{
public:
    // The library of the offline simulator, installed by the program that has one; without
    // it the offline flag changes nothing. The argument tells whether the interface reads the
    // point tolerances (automatic mode).
    using OfflineLibraryFactory = std::unique_ptr<OrvaneFanucLib> (*)(bool tolerancesRead);
    static void SetOfflineLibraryFactory(OfflineLibraryFactory factory);

    // The strobe: bit 6 of PMC byte R1463.
    static constexpr int STROBE_ADDRESS = 1463;
    static constexpr int STROBE_BIT = 6;
    // A read-back must come within this of the value written.
    static constexpr double READ_BACK_TOLERANCE = 0.001;

    vekFanucInterface(const char* name, int manual);
    ~vekFanucInterface() override;

    // Takes the library (offline simulator or the control), then connects.
    void Start() override;
    // Disconnects when connected; otherwise connects, reads the section, polls and logs the
    // parameters.
    void OnConnect() override;
    void Disconnect() override;
    void OnExport() override;
    void OnUpdateExport(OrvaneCommandUI& ui) override;
    // Asks for a fitting file and, after a yes, imports it (ImportAndArchive).
    void OnImport() override;
    void OnUpdateImport(OrvaneCommandUI& ui) override;
    void OnCaptureInfo() override;
    void OnUpdateCaptureInfo(OrvaneCommandUI& ui) override;
    // The capture cycle, and in automatic mode the import trigger.
    void OnPoll() override;

    // Reads one point from the macro variables; false (nothing changed) when the control is not
    // alive, or when the point number cannot be read.
    bool CaptureProbeInfo();
    // Appends the point's two lines (point 1 starts a new capture file); false with a message
    // box when the capture folder or file cannot be used.
    bool WriteCaptureLines();
    // Automatic mode: the export trigger file names the capture file.
    void WriteExportTrigger();
    // The macro variable as a number; false for an empty text or one that is not a number
    // (the library's "FAULT").
    bool ReadMacroValue(int16_t number, double& value);
    // Writes and reads back; true only when the value read is within 0.001 of the value.
    bool WriteMacroChecked(int16_t number, double value, int16_t decimals);
    // Writes every "#<number>=<value>" line of the file into the control; stops at the first
    // write that does not read back, reported in a message box and in the log with the macro
    // numbers written and those not written. False when the file could not be read or a write
    // failed.
    bool ImportFittingFile(const vekString& path);
    // The import the operator confirmed: the file into the control, then archived and "Imported
    // <file>" logged; a failed import logs "Not imported <file>" and leaves the file out of the
    // archive. The control's parameters are logged after either. False when the import failed.
    bool ImportAndArchive(const vekString& path);
    // Appends the fitting file's lines to the file of its name in the archive folder.
    void ArchiveImportFile(const vekString& path);
    void CheckImportTrigger();
    // Logs the translation and the two rotations held in the control.
    void ReadParameters();
    // Deletes every "<folder>*.<suffix>" file (suffix ignoring case).
    static void DeleteFiles(const vekString& folder, const char* suffix);
    // A row: the point number (" " for 0 or less), the label and `count` of the values with
    // eight decimals.
    void LogPointRow(int point, const char* label, int count, double v1, double v2, double v3, double v4);

    // One assignment of a fitting file's line: the macro number, the value and its decimals (the
    // characters after the first "." of the value text, else its whole length). False for a
    // line without one, a number that is not a macro number or a value that is not a number.
    static bool ParseFittingLine(const vekString& line, int16_t& number, double& value, int16_t& decimals);

    bool IsConnected() const { return m_connected; }
    const vekString& GetCaptureFile() const { return m_captureFile; }
    OrvaneFanucLib* GetLibrary() const { return m_library.get(); }

private:
    std::unique_ptr<OrvaneFanucLib> m_library;
    int m_strobe = 0;
    vekString m_exportTrigger;
    OrvaneImportTrigger m_importTrigger;
    vekString m_captureFile;
    bool m_connected = false;
    int m_pointNumber = 0;
    double m_probeRadius = -1.0;
    vekCoordinate m_directionPoint;
    vekCoordinate m_surfacePoint;
    vekCoordinate m_nominalPoint;
    double m_toleranceO = 0.0;
    double m_toleranceU = 2.0;
    double m_toleranceL = -2.0;
    double m_toleranceW = 1.0;
    int m_macroO = 688;
    int m_macroU = 686;
    int m_macroL = 685;
    int m_macroW = 687;
    // The export folder chosen last, with its closing separator.
    vekString m_exportFolder;

    bool IsStrobeSet();
    // The capture of a rising edge, or of a point number that changed while the bit stayed
    // set (the cycle cleared and raised it again between two polls).
    void CapturePoint();
    // #850 as an integer (truncated); false when it cannot be read or leaves the int range.
    bool ReadPointNumber(int& number);
    double ReadMacroOrZero(int16_t number);
    vekCoordinate ReadMacroPoint(int16_t first, int16_t second, int16_t third);
    // A name of the capture folder that no file has yet: the minute's name, else with the
    // seconds, else with a counter.
    vekString MakeCaptureFileName(const vekString& folder) const;
    void LogParameterRow(const char* label, const char* const* formats, const int16_t* numbers, int count);
};
