#pragma once
// Base of the report writers: owns the output file, decides where the output goes and how
// it is named, and runs the report sections that the section flags choose. Output names are
// the report folder, "/", the name, the report time stamp, "." and the suffix; the report
// folder, the time stamp and the stylesheet search list are shared by all reporters.

#include "vekFile.h"
#include "vekStringArray.h"

#include <cstdint>

class vekCoordinateSystem;
class vekGaugePointCO;
class vekParameterList;
class vekPathList;
class vekSphereNew;

class vekDataReporter : public vekFile
{
public:
    // Section flags: each set bit runs one section, in this order.
    static constexpr uint32_t SECTION_ALIGNMENT = 0x01;
    static constexpr uint32_t SECTION_FIT_RESULT = 0x04;
    static constexpr uint32_t SECTION_NOMINAL_POINTS = 0x08;
    static constexpr uint32_t SECTION_ERROR_POINTS = 0x10;
    static constexpr uint32_t SECTION_STATISTICS = 0x20;

    // Error code of a reporter whose output file could not be opened.
    static constexpr int16_t ERROR_NO_FILE = 1001;

    // The suffix without one leading "."; precisions 4, 3 and 6; sections
    // SECTION_NOMINAL_POINTS, SECTION_ERROR_POINTS and SECTION_STATISTICS.
    explicit vekDataReporter(const char* suffix);
    ~vekDataReporter() override;

    // The output file is open.
    virtual bool IsReady();
    // False, running nothing, when not IsReady; otherwise runs the sections whose flags are
    // set and answers true.
    virtual bool Report();
    // Registers the name and answers its full path: report folder, "/", name, time stamp and
    // the suffix text unchanged.
    virtual vekString AddOutput(const char* name, const char* suffixText);
    // Report folder, "/", name, time stamp, "." and the suffix (one leading "." dropped).
    virtual vekString MakeOutputName(const char* name, const char* suffix);
    // Opens (created or emptied) the base name (the name without its suffix) + time stamp +
    // "." + suffix, in the report folder when relative. Failure: ERROR_NO_FILE and the
    // reason (the system's) recorded in the error handler with the file name.
    virtual void Open(const char* name);
    // The five sections; nothing in the base.
    virtual void ReportAlignment();
    virtual void ReportFitResult();
    virtual void ReportNominalPoints();
    virtual void ReportErrorPoints();
    virtual void ReportStatistics();
    // Keeps the data (not owned) and answers Report.
    virtual bool ReportData(void* data);
    // Hooks that only XML reporters fill; false or nothing in the base.
    virtual bool AddCoordinateSystem(const vekCoordinateSystem* coordinateSystem);
    virtual bool AddParameters(const vekParameterList* parameters);
    virtual bool AddGaugePoints(const vekGaugePointCO* points);
    virtual bool AddGaugeSphere(const vekSphereNew* sphere);
    virtual bool ReportMeasuredData(void* data);
    virtual bool LoadInputFile(const char* name);
    virtual bool TransformToFile(int kind, const vekParameterList* parameters, const char* outputName);
    virtual bool TransformFile(const char* stylesheet, const vekParameterList* parameters, const char* outputName);
    virtual void NewDocument();
    // The name looked up in the stylesheet search list when the list is not empty and the
    // name is relative; the name itself when the look-up finds nothing.
    virtual vekString ResolveStylesheet(const char* name);
    // Empty in the base.
    virtual vekString GetDocumentText();

    int16_t GetErrorCode() const { return m_errorCode; }
    const vekString& GetSuffix() const { return m_suffix; }
    const vekString& GetBaseName() const { return m_baseName; }
    const vekStringArray& GetOutputNames() const { return m_outputNames; }
    const vekStringArray& GetOutputPaths() const { return m_outputPaths; }
    int16_t GetCoordinatePrecision() const { return m_coordinatePrecision; }
    int16_t GetMiddlePrecision() const { return m_middlePrecision; }
    int16_t GetVectorPrecision() const { return m_vectorPrecision; }
    // The setters ignore negative values.
    void SetCoordinatePrecision(int16_t decimals);
    void SetMiddlePrecision(int16_t decimals);
    void SetVectorPrecision(int16_t decimals);
    uint32_t& GetSectionFlags() { return m_sectionFlags; }
    void SetSectionFlags(uint32_t flags) { m_sectionFlags = flags; }
    // on adds the mask's bits, off removes them.
    void SetSections(uint32_t mask, bool on);
    // The name looked up in the stylesheet search list when the list is not empty; the name
    // itself when the look-up finds nothing.
    void SetStylesheet(const char* name);
    const vekString& GetStylesheet() const { return m_stylesheet; }
    void* GetData() const { return m_data; }

    // Shared by all reporters. The folder is made absolute against the current folder when
    // it is relative; default "./".
    static void SetReportFolder(const char* folder);
    static const vekString& GetReportFolder();
    // Placed between the name and the suffix of every output file; default empty.
    static void SetReportTimeStamp(const char* stamp);
    static const vekString& GetReportTimeStamp();
    // Empties the stylesheet search list, adds the path and makes relative entries absolute.
    static void SetStylesheetPath(const char* path);
    static void AddStylesheetPath(const char* path);
    // Default ".;" (the current folder).
    static vekPathList& GetStylesheetPaths();
    // The text of a reporter error code (taken as 16-bit); unknown codes give
    // "Unknown Data Reporter error:  <code>".
    static vekString GetReporterErrorText(int code);

protected:
    void SetErrorCode(int16_t code) { m_errorCode = code; }

private:
    int16_t m_errorCode = 0;
    vekString m_suffix;
    vekString m_baseName;
    vekStringArray m_outputNames;
    vekStringArray m_outputPaths;
    int16_t m_coordinatePrecision = 4;
    int16_t m_middlePrecision = 3;
    int16_t m_vectorPrecision = 6;
    uint32_t m_sectionFlags = SECTION_NOMINAL_POINTS | SECTION_ERROR_POINTS | SECTION_STATISTICS;
    vekString m_stylesheet;
    void* m_data = nullptr;
};
