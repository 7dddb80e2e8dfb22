#pragma once
// Writes measured data as an XML document (root "MeasuredData") and publishes it as XML,
// or through an XSL stylesheet, to its output file. The comparator's master-data and
// state-data writers derive from it and build their files with its element builders:
// coordinates ("X", "Y", "Z"), vectors ("I", "J", "K"), measured points ("Coordinate",
// "Vector", "ER"), nominal points ("VectorPoint" num with "Coordinate" and "Vector"),
// measured-data elements (one "Point" per single-point item: its nominal, and its measured
// point when the item is valid) and coordinate systems. Numbers are written with eight
// decimals, in millimetres; the rotation matrix with seven.

#include "vekDataReporter.h"
#include "vekXMLDoc.h"

#include <cstdint>
#include <memory>

class vekCoordinate;
class vekMatrix;
class vekMeasSinglePt;
class vekMeasuredDataCO;
class vekMeasuredPoint;
class vekMeasuredPointCO;
class vekVector;
class vekVPoint;
class vekVPointCO;
class vekXMLElement;

class vekXMLDataReporter : public vekDataReporter
{
public:
    static constexpr int DECIMALS = 8;
    static constexpr int MATRIX_DECIMALS = 7;

    // A number as the file holds it: the decimals given, never a negative zero.
    static vekString WrittenNumber(double value, int decimals = DECIMALS);

    // The suffix without one leading "."; a new document with the root "MeasuredData".
    explicit vekXMLDataReporter(const char* suffix);
    ~vekXMLDataReporter() override;

    // No file of its own is held open: always ready.
    bool IsReady() override;
    // Records the output file name; a relative name is placed in the report folder. No
    // file is opened.
    void Open(const char* name) override;
    // The sections, each appended to the root: the data's alignment and fit systems as
    // coordinate systems ("Fitting Alignment", "Fitting Result"), "NominalPoints" (nothing
    // for empty data), "ErrorPoints" (nothing without errors) and "Statistics". Each
    // section of a kind is numbered (attribute "num") from 0 over the reporter's life.
    void ReportAlignment() override;
    void ReportFitResult() override;
    void ReportNominalPoints() override;
    void ReportErrorPoints() override;
    void ReportStatistics() override;
    // The data (a vekMeasuredDataCO) reported into the document, then Publish.
    bool ReportData(void* data) override;
    // The sections only; nothing is written.
    bool Generate(vekMeasuredDataCO* data);
    // "Parameters" (attribute "Name") with one "Parameter" ("Key", "Value") per entry;
    // false for no list.
    bool AddParameters(const vekParameterList* parameters) override;
    // "GaugePointCo" with one "GaugePoint" per point.
    bool AddGaugePoints(const vekGaugePointCO* points) override;
    // "Sphere" (numbered) with elevations, radius, centre and axis, and the touch points of
    // the current data; false for no sphere.
    bool AddGaugeSphere(const vekSphereNew* sphere) override;
    // "UserData" (attribute "Id") holding the text; true.
    bool AddUserData(const char* text, const char* id);
    // The document becomes the parsed file (the name resolved on the stylesheet search
    // list). False with ERROR_NO_INPUT (no such file; the document stays) or ERROR_XML (not
    // parsed; the document is then an empty report), the error's text added to the error
    // handler.
    bool Load(const char* fileName);
    bool LoadInputFile(const char* name) override { return Load(name); }
    // The document saved as XML (blank stylesheet) or transformed with the parameters into
    // the output file, which is replaced. A relative output name lies in the report folder.
    // False with ERROR_NO_STYLESHEET or ERROR_XML.
    bool PublishToFile(const char* stylesheet, const vekParameterList* parameters, const char* outputName);
    bool TransformFile(const char* stylesheet, const vekParameterList* parameters, const char* outputName) override
    {
        return PublishToFile(stylesheet, parameters, outputName);
    }
    // The document transformed with the parameters and written as a stream into the output
    // file, which then holds this report only (a report written before is replaced, never
    // extended into two documents). False with ERROR_NO_OUTPUT, ERROR_NO_STYLESHEET or
    // ERROR_XML.
    bool PublishToStream(const char* stylesheet, const vekParameterList* parameters, const char* outputName);

    // Records the output file name as given.
    void SetOutputFile(const char* name) { m_outputFileName = name; }
    const vekString& GetOutputFileName() const { return m_outputFileName; }

    // Without a stylesheet, or one that names no file, saves the document as XML to the
    // output file; otherwise transforms it by the stylesheet into the output file. False
    // when that fails (GetLastXMLError says why).
    bool Publish();
    // A new empty document with the root "MeasuredData".
    void Reset();
    // The XML layer's messages since they were last taken, each once, without the blanks and
    // line ends around it, joined by a blank; they are then cleared.
    vekString GetLastXMLError();
    vekXMLDoc& GetDocument() { return *m_document; }

    // A "CoordinateSystem" element appended to the root (no title attribute for a blank
    // title); false for no system.
    bool AddCoordinateSystem(const vekCoordinateSystem* system) override;
    bool AddCoordinateSystemTitled(const char* title, const vekCoordinateSystem& system);

    // Element builders: each appends its element to the parent.
    void WriteCoordinate(const char* name, const vekCoordinate& point, vekXMLElement& parent);
    void WriteVector(const char* name, const vekVector& vector, vekXMLElement& parent);
    // "Matrix" with "Name" (the given name), then Item00 ... Item22: the rotation part.
    void WriteMatrix(const char* name, const vekMatrix& matrix, vekXMLElement& parent);
    void WriteVectorPoint(const vekVPoint& point, int num, vekXMLElement& parent);
    bool WriteMeasuredPoint(const char* name, const vekMeasuredPoint& point, vekXMLElement& parent);
    // One "Measured" element per point, under an element of that name.
    bool WriteMeasuredPoints(const char* name, const vekMeasuredPointCO& points, vekXMLElement& parent);
    // One "VectorPoint" per point (num = position + 1), under an element of that name.
    bool WriteVectorPoints(const char* name, const vekVPointCO& points, vekXMLElement& parent);
    // A "MeasuredData" element with one "Point" per single-point item of the data.
    bool WriteMeasuredData(const vekMeasuredDataCO& data, vekXMLElement& parent);
    // A "Point": "VectorPoint" num 1 (the nominal) and, for a valid item, "Measured".
    bool WritePoint(const vekMeasSinglePt& item, vekXMLElement& parent);
    // The "CoordinateSystem" element under any parent.
    void WriteCoordinateSystem(const char* title, const vekCoordinateSystem& system, vekXMLElement& parent);

    // An element of that name with the number as text (eight decimals unless told).
    void WriteNumber(const char* name, double value, vekXMLElement& parent, int decimals = DECIMALS);
    // A new element of that name appended to the parent; added is bound to it.
    void AddElement(const char* name, vekXMLElement& parent, vekXMLElement& added);

    static constexpr int16_t ERROR_NO_OUTPUT = 1006;
    static constexpr int16_t ERROR_NO_STYLESHEET = 1007;
    static constexpr int16_t ERROR_XML = 1008;
    static constexpr int16_t ERROR_NO_INPUT = 1009;

private:
    std::unique_ptr<vekXMLDoc> m_document;
    vekString m_outputFileName;
    int32_t m_sphereCount = 0;
    int32_t m_errorPointsCount = 0;
    int32_t m_nominalPointsCount = 0;
    int32_t m_statisticsCount = 0;

    // A numbered section element appended to the root; the counter moves on.
    void AddSection(const char* name, int32_t& counter, vekXMLElement& added);
    const vekMeasuredDataCO* CurrentData() const;
    // The report folder and the name, for a relative name when a folder is set.
    vekString OutputPath(const char* name) const;
    // Sets the code and adds its text to the error handler; false.
    bool Fail(int16_t code);

    // An element of that name with three numbered children of those names.
    void WriteTriple(const char* name, const char* const labels[3], const double values[3], vekXMLElement& parent);
};
