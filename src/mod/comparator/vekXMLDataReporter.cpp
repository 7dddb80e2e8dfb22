/*
 * Builds a report as an XML tree in m_document and writes it out plain or through a stylesheet.
 * The Report and Add methods append to the root, and the Write helpers nest below them and share
 * WriteNumber, so numbers look alike throughout. ReportData builds and publishes in one go, while
 * Generate only builds, which leaves room for further parts before PublishToFile or
 * PublishToStream. All of these work on the same document and need its root, so Load and Reset,
 * which replace the document, must come before the parts that are to be kept.
 */
#include "vekXMLDataReporter.h"

#include "vekColor.h"
#include "vekCoordinateSystem.h"
#include "vekErrorInfo.h"
#include "vekErrorInfoCO.h"
#include "vekErrorMGR.h"
#include "vekFileUtils.h"
#include "vekGaugePoint.h"
#include "vekGaugePointCO.h"
#include "vekMatrix.h"
#include "vekMeasSinglePt.h"
#include "vekMeasuredDataCO.h"
#include "vekMeasuredError.h"
#include "vekMeasuredPointCO.h"
#include "vekParameterList.h"
#include "vekPathUtils.h"
#include "vekSignlessZero.h"
#include "vekSphereNew.h"
#include "vekVPointCO.h"
#include "vekXMLElement.h"
#include "vekXMLErrorRep.h"
#include "vekXMLStop.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace
{
const char* const kRootName = "MeasuredData";
// Access mode that makes an existing file writable.
constexpr int ACCESS_WRITABLE = 2;
}

vekXMLDataReporter::vekXMLDataReporter(const char* suffix)
    : vekDataReporter(suffix), m_document(std::make_unique<vekXMLDoc>(kRootName))
{
}

vekXMLDataReporter::~vekXMLDataReporter() = default;

bool vekXMLDataReporter::IsReady()
{
    // There is no file to wait for: the report grows in memory, and the output is only opened on
    // publishing.
    return true;
}

// Only notes the name for Publish and opens nothing. With the report folder "out", the name
// "a.xml" becomes "out/a.xml", while an absolute name stays as it is. OutputPath follows the same
// rule.
void vekXMLDataReporter::Open(const char* name)
{
    m_outputFileName = name;
    if (!IsAbsolutePath(name) && !GetReportFolder().IsEmpty())
        m_outputFileName = GetReportFolder() + "/" + name;
}

// A stylesheet that is not set or does not exist leads to the plain XML here, whereas
// PublishToFile treats a named but absent stylesheet as an error.
bool vekXMLDataReporter::Publish()
{
    const vekString& stylesheet = GetStylesheet();
    if (stylesheet.IsEmpty() || !FileExists(stylesheet))
        return m_document->Save(m_outputFileName);
    return m_document->TransformToFile(stylesheet, m_outputFileName);
}

// Appends a numbered section to the root. The attribute takes the counter's value before the
// increment, and each kind of section has its own counter, so several reports in one document can
// be told apart.
void vekXMLDataReporter::AddSection(const char* name, int32_t& counter, vekXMLElement& added)
{
    AddElement(name, *m_document->GetRootElement(), added);
    added.SetAttribute("num", counter++);
}

const vekMeasuredDataCO* vekXMLDataReporter::CurrentData() const
{
    // Nothing checks the type behind this cast, so the data given to ReportData must be a
    // vekMeasuredDataCO. Without data the result is null, which the callers test.
    return static_cast<const vekMeasuredDataCO*>(GetData());
}

void vekXMLDataReporter::ReportAlignment()
{
    if (const vekMeasuredDataCO* data = CurrentData())
        AddCoordinateSystemTitled("Fitting Alignment", data->GetAlignmentSystem());
}

void vekXMLDataReporter::ReportFitResult()
{
    if (const vekMeasuredDataCO* data = CurrentData())
        AddCoordinateSystemTitled("Fitting Result", data->GetFitSystem());
}

void vekXMLDataReporter::ReportNominalPoints()
{
    const vekMeasuredDataCO* data = CurrentData();
    // Leaves before AddSection, so an empty data set neither adds a section nor uses up a section
    // number.
    if (data == nullptr || data->GetCount() == 0)
        return;
    vekXMLElement section;
    AddSection("NominalPoints", m_nominalPointsCount, section);
    int num = 0;
    for (int i = 0; i < data->GetCount(); ++i)
    {
        const auto* item = dynamic_cast<const vekMeasSinglePt*>(data->GetAt(i));
        // Items of other kinds are left out and do not advance num, so the numbers run without
        // gaps. In ReportErrorPoints, by contrast, num is the position in the data.
        if (item == nullptr)
            continue;
        vekXMLElement point;
        AddElement("VectorPoint", section, point);
        point.SetAttribute("num", ++num);
        WriteCoordinate("Coordinate", item->GetNominal().GetPoint(), point);
        WriteVector("Vector", item->GetNominal().GetVector(), point);
        WriteNumber("SurfaceOffset", item->GetSurfaceOffset(), point);
        point.AddChild(vekXMLElement("Tag", item->GetTagConst().GetTag(), *m_document));
        WriteNumber("PointWeighting", item->GetWeight(), point);
    }
}

void vekXMLDataReporter::ReportErrorPoints()
{
    const vekMeasuredDataCO* data = CurrentData();
    if (data == nullptr || data->GetErrorsConst().GetCount() == 0)
        return;
    const vekMeasuredErrorCO& errors = data->GetErrorsConst();
    vekXMLElement section;
    AddSection("ErrorPoints", m_errorPointsCount, section);
    // Error k is matched with item k by position alone, so both lists must be in the same order.
    // The loop ends with the shorter one.
    for (int k = 0; k < data->GetCount() && k < errors.GetCount(); ++k)
    {
        const vekMeasuredError& error = *errors.GetAt(k);
        const vekString& tag = data->GetAt(k)->GetTagConst().GetTag();
        vekXMLElement point;
        // Invalid errors stay in the list under their own element name, with number and tag only,
        // so that the numbers of later points do not shift.
        AddElement(error.IsValid() ? "Point" : "InvalidPoint", section, point);
        point.SetAttribute("num", k + 1);
        point.AddChild(vekXMLElement("Tag", tag, *m_document));
        if (!error.IsValid())
            continue;
        const vekColor colour = error.GetColour();
        vekString text;
        // Two hexadecimal digits for each part, padded with zero: red 255, green 128 and blue 0
        // give "#ff8000".
        text.Format("#%02x%02x%02x", colour.GetRed(), colour.GetGreen(), colour.GetBlue());
        point.AddChild(vekXMLElement("Color", text, *m_document));
        double deviations[3] = {0.0, 0.0, 0.0};
        error.GetDeviations(deviations[0], deviations[1], deviations[2]);
        WriteNumber("XDeviation", deviations[0], point);
        WriteNumber("YDeviation", deviations[1], point);
        WriteNumber("ZDeviation", deviations[2], point);
        WriteNumber("UpperTolerance", error.GetTolerance().GetUpper(), point);
        WriteNumber("LowerTolerance", error.GetTolerance().GetLower(), point);
        WriteNumber("Error", error.GetError(), point);
        error.GetGraphic(GetCoordinatePrecision(), text);
        point.AddChild(vekXMLElement("ErrorGraphic", text, *m_document));
    }
}

// The section is written even without data, with zeros. The same zeros are set when the
// calculation fails, so values it may have left behind do not get into the report. The mean square
// is only there because the call asks for it.
void vekXMLDataReporter::ReportStatistics()
{
    double mean = 0.0;
    double range = 0.0;
    double stdDev = 0.0;
    double meanSquare = 0.0;
    if (const vekMeasuredDataCO* data = CurrentData())
        if (!data->GetErrorsConst().CalculateStatistics(mean, range, stdDev, meanSquare))
            mean = range = stdDev = 0.0;
    vekXMLElement section;
    AddSection("Statistics", m_statisticsCount, section);
    WriteNumber("Mean", mean, section);
    WriteNumber("Range", range, section);
    WriteNumber("StandardDeviation", stdDev, section);
}

bool vekXMLDataReporter::ReportData(void* data)
{
    // The order matters: a run that fails is not published, so the output file is not touched.
    return vekDataReporter::ReportData(data) && Publish();
}

// The first half of ReportData: the tree is filled but not written. The caller adds what else it
// needs and then publishes.
bool vekXMLDataReporter::Generate(vekMeasuredDataCO* data)
{
    return vekDataReporter::ReportData(data);
}

// Null is refused before the list element is made, so a failed call leaves the document unchanged.
// An empty list still gives its named element.
bool vekXMLDataReporter::AddParameters(const vekParameterList* parameters)
{
    if (parameters == nullptr)
        return false;
    vekXMLElement list;
    AddElement("Parameters", *m_document->GetRootElement(), list);
    list.SetAttribute("Name", parameters->GetName());
    for (int i = 0; i < parameters->GetCount(); ++i)
    {
        vekXMLElement entry;
        AddElement("Parameter", list, entry);
        entry.AddChild(vekXMLElement("Key", parameters->GetName(i), *m_document));
        entry.AddChild(vekXMLElement("Value", parameters->GetValueAt(i), *m_document));
    }
    return true;
}

// Null counts as an empty list here: the element is written without children and the answer is
// true.
bool vekXMLDataReporter::AddGaugePoints(const vekGaugePointCO* points)
{
    vekXMLElement list;
    AddElement("GaugePointCo", *m_document->GetRootElement(), list);
    for (int i = 0; points != nullptr && i < points->GetCount(); ++i)
    {
        const vekGaugePoint* gauge = points->GetAt(i);
        if (gauge == nullptr)
            continue;
        vekXMLElement point;
        AddElement("GaugePoint", list, point);
        // The number is the position in the list, so a null entry leaves a gap: the first and
        // third of three entries get 1 and 3 when the second is null.
        point.SetAttribute("num", i + 1);
        // Both points go through one loop, so they have the same children and differ only in the
        // element name.
        const struct
        {
            const char* name;
            const vekVPoint& value;
        } parts[] = {{"GaugeVPoint", gauge->GetGaugeVPoint()}, {"TransformedVPoint", gauge->GetTransformedVPoint()}};
        for (const auto& part : parts)
        {
            vekXMLElement element;
            AddElement(part.name, point, element);
            WriteCoordinate("Coordinate", part.value.GetPoint(), element);
            WriteVector("Vector", part.value.GetVector(), element);
        }
        WriteNumber("GaugeLift", gauge->GetGaugeLift(), point);
    }
    return true;
}

// Writes the sphere and, below it, the touch points of the current data. The points come from the
// data given to the last report run, not from the sphere, so that run has to precede this call if
// they are wanted.
bool vekXMLDataReporter::AddGaugeSphere(const vekSphereNew* sphere)
{
    if (sphere == nullptr)
        return false;
    vekXMLElement element;
    AddSection("Sphere", m_sphereCount, element);
    WriteNumber("StartElevation", sphere->GetMinElevation(), element);
    WriteNumber("EndElevation", sphere->GetMaxElevation(), element);
    WriteNumber("Radius", sphere->GetRadius(), element);
    WriteCoordinate("Center", sphere->GetCenter(), element);
    WriteVector("Axis", sphere->GetAxis(), element);
    const vekMeasuredDataCO* data = CurrentData();
    // A sphere without points is complete, so this is a success and not a failure.
    if (data == nullptr || data->GetCount() == 0)
        return true;
    vekXMLElement points;
    AddElement("VectorPoints", element, points);
    int num = 0;
    for (int i = 0; i < data->GetCount(); ++i)
    {
        const auto* item = dynamic_cast<const vekMeasSinglePt*>(data->GetAt(i));
        if (item == nullptr)
            continue;
        vekXMLElement point;
        AddElement("VectorPoint", points, point);
        point.SetAttribute("num", ++num);
        WriteCoordinate("Coordinate", item->GetMeasuredPoint().GetTouchPointConst(), point);
        // The direction is the same constant for every point; the measured normal is not written
        // here.
        WriteVector("Vector", vekVector(0.0, 0.0, 1.0), point);
        WriteNumber("Radius", item->GetMeasuredPoint().GetTipRadius(), point);
    }
    return true;
}

bool vekXMLDataReporter::AddUserData(const char* text, const char* id)
{
    vekXMLElement element;
    // The two-argument AddChild hands back the element as it stands in the tree, so that the
    // attribute set next ends up in the document.
    m_document->GetRootElement()->AddChild(vekXMLElement("UserData", text, *m_document), element);
    element.SetAttribute("Id", id);
    return true;
}

// Always answers false, so that a caller can record the error and leave in a single return
// statement.
bool vekXMLDataReporter::Fail(int16_t code)
{
    SetErrorCode(code);
    vekErrorMGR::Add(GetReporterErrorText(code));
    return false;
}

vekString vekXMLDataReporter::OutputPath(const char* name) const
{
    if (!IsAbsolutePath(name) && !GetReportFolder().IsEmpty())
        return GetReportFolder() + "/" + name;
    return vekString(name);
}

bool vekXMLDataReporter::Load(const char* fileName)
{
    // The input is looked up by the same rule as a stylesheet. When it does not exist, the current
    // document is kept.
    const vekString path = ResolveStylesheet(fileName);
    if (!FileExists(path))
        return Fail(ERROR_NO_INPUT);
    // From here on the old content is gone, whether or not the file can be parsed.
    m_document = std::make_unique<vekXMLDoc>();
    if (m_document->Load(path) && m_document->GetRootElement() != nullptr)
        return true;
    // Every builder appends to the root: a document that did not parse gives way to an
    // empty report, never to one without a root.
    Reset();
    return Fail(ERROR_XML);
}

bool vekXMLDataReporter::PublishToFile(const char* stylesheet, const vekParameterList* parameters,
                                       const char* outputName)
{
    // A blank stylesheet asks for the tree as it is; the parameters then have no effect.
    const bool plain = vekString(stylesheet).IsBlank();
    const vekString resolved = plain ? vekString() : ResolveStylesheet(stylesheet);
    if (!plain && !FileExists(resolved))
        return Fail(ERROR_NO_STYLESHEET); // before the output is touched, so nothing is lost
    const vekString path = OutputPath(outputName);
    if (FileExists(path))
    {
        // Windows does not delete a read-only file, so the access is changed first.
        SetFileAccess(path, ACCESS_WRITABLE);
        RemoveFile(path);
    }
    if (plain)
        return m_document->Save(path);
    if (m_document->TransformToFile(resolved, path, parameters))
        return true;
    // Only the code is set, without the entry in the error manager that Fail would add.
    SetErrorCode(ERROR_XML);
    return false;
}

// Unlike PublishToFile this has no plain form: the stylesheet must exist.
bool vekXMLDataReporter::PublishToStream(const char* stylesheet, const vekParameterList* parameters,
                                         const char* outputName)
{
    const vekString resolved = ResolveStylesheet(stylesheet);
    if (!FileExists(resolved))
        return Fail(ERROR_NO_STYLESHEET); // before the output is touched, so nothing is lost
    const vekString path = OutputPath(outputName);
    // Opening an existing file for writing fails while it is read-only, so the access is changed
    // before the stream is made.
    if (FileExists(path))
        SetFileAccess(path, ACCESS_WRITABLE);
    // A fresh file: a report written there before is replaced, so the file always holds
    // one well-formed result.
    std::ofstream stream(path.GetString(), std::ios::out | std::ios::trunc | std::ios::binary);
    if (!stream.is_open())
        return Fail(ERROR_NO_OUTPUT);
    const bool done = m_document->TransformToStream(resolved, stream, parameters);
    if (!done)
        SetErrorCode(ERROR_XML);
    // Closed before the test because closing flushes what is still buffered, and a full disk may
    // only show then. The transformation can thus succeed and the answer still be false.
    stream.close();
    return done && !stream.fail();
}

void vekXMLDataReporter::Reset()
{
    // Only the document is replaced. The section counters and the output name keep their values,
    // so the next section of a kind carries on with its number.
    m_document = std::make_unique<vekXMLDoc>(kRootName);
}

// Joins the recorded messages with blanks, leaving out empty and repeated ones. Reading clears the
// records, so a second call answers with an empty text until something new is recorded.
vekString vekXMLDataReporter::GetLastXMLError()
{
    // libxml2 often reports one failure twice (the save and the output buffer's close).
    vekString text;
    if (const vekErrorInfoCO* records = vekXMLErrorRep::GetRecords())
    {
        std::vector<vekString> seen;
        for (int i = 0; i < records->GetCount(); ++i)
        {
            vekString message = records->GetAt(i).GetMessage();
            // Trimmed before the comparison, so that two copies of a message that differ only in
            // their line end count as one.
            message.RemoveTrailingCharSet(" \t\r\n");
            message.RemoveLeadingChars(' ');
            if (message.IsEmpty() || std::any_of(seen.begin(), seen.end(), [&](const vekString& earlier) {
                    return earlier.CompareWithCase(message.GetString());
                }))
                continue;
            seen.push_back(message);
            if (!text.IsEmpty())
                text += " ";
            text += message;
        }
    }
    vekXMLErrorRep::Clear();
    return text;
}

bool vekXMLDataReporter::AddCoordinateSystem(const vekCoordinateSystem* system)
{
    // Null gives false and adds nothing. The empty title makes WriteCoordinateSystem leave the
    // title attribute out.
    return system != nullptr && AddCoordinateSystemTitled("", *system);
}

bool vekXMLDataReporter::AddCoordinateSystemTitled(const char* title, const vekCoordinateSystem& system)
{
    WriteCoordinateSystem(title, system, *m_document->GetRootElement());
    return true;
}

// Creates the child for this document and hands it back through added, which the caller then fills
// with attributes and children.
void vekXMLDataReporter::AddElement(const char* name, vekXMLElement& parent, vekXMLElement& added)
{
    parent.AddChild(vekXMLElement(name, *m_document), added);
}

// Small negative values round to a signed zero: -0.0001 with three decimals reads "-0.000" and is
// returned as "0.000". The sign is judged on the finished text, since only there is the rounding
// known.
vekString vekXMLDataReporter::WrittenNumber(double value, int decimals)
{
    return vekSignlessZero::Apply(vekString(value, decimals));
}

// Numbers should enter the tree through here and not as text of the caller's own, or they lose the
// common decimals and the signless zero.
void vekXMLDataReporter::WriteNumber(const char* name, double value, vekXMLElement& parent, int decimals)
{
    parent.AddChild(vekXMLElement(name, WrittenNumber(value, decimals), *m_document));
}

// Label and value are matched by index, so the two arrays must be in the same order.
void vekXMLDataReporter::WriteTriple(const char* name, const char* const labels[3], const double values[3],
                                     vekXMLElement& parent)
{
    vekXMLElement element;
    AddElement(name, parent, element);
    for (int i = 0; i < 3; ++i)
        WriteNumber(labels[i], values[i], element);
}

void vekXMLDataReporter::WriteCoordinate(const char* name, const vekCoordinate& point, vekXMLElement& parent)
{
    static const char* const kLabels[3] = {"X", "Y", "Z"};
    const double values[3] = {point.GetX(), point.GetY(), point.GetZ()};
    WriteTriple(name, kLabels, values, parent);
}

void vekXMLDataReporter::WriteVector(const char* name, const vekVector& vector, vekXMLElement& parent)
{
    static const char* const kLabels[3] = {"I", "J", "K"};
    const double values[3] = {vector.GetI(), vector.GetJ(), vector.GetK()};
    WriteTriple(name, kLabels, values, parent);
}

// The element is called "Matrix" whatever the name, which goes into a child of its own. Only the
// three rows and columns read here are written.
void vekXMLDataReporter::WriteMatrix(const char* name, const vekMatrix& matrix, vekXMLElement& parent)
{
    vekXMLElement element;
    AddElement("Matrix", parent, element);
    element.AddChild(vekXMLElement("Name", name, *m_document));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            vekString item;
            // The indices start at zero: the first row's third value is "Item02".
            item.Format("Item%d%d", row, column);
            WriteNumber(item, matrix.Get(row, column), element, MATRIX_DECIMALS);
        }
}

// The caller chooses the number: WritePoint passes 1 for its single nominal, WriteVectorPoints the
// position counted from one.
void vekXMLDataReporter::WriteVectorPoint(const vekVPoint& point, int num, vekXMLElement& parent)
{
    vekXMLElement element;
    AddElement("VectorPoint", parent, element);
    element.SetAttribute("num", num);
    WriteCoordinate("Coordinate", point.GetPoint(), element);
    WriteVector("Vector", point.GetVector(), element);
}

bool vekXMLDataReporter::WriteMeasuredPoint(const char* name, const vekMeasuredPoint& point, vekXMLElement& parent)
{
    vekXMLElement element;
    AddElement(name, parent, element);
    WriteCoordinate("Coordinate", point.GetTouchPointConst(), element);
    WriteVector("Vector", point.GetSurfaceNormal(), element);
    WriteNumber("ER", point.GetTipRadius(), element);
    return true;
}

// False means that the thread was asked to stop. The points written up to then remain in the tree,
// so the caller must not treat the document as complete.
bool vekXMLDataReporter::WriteMeasuredPoints(const char* name, const vekMeasuredPointCO& points, vekXMLElement& parent)
{
    vekXMLElement element;
    AddElement(name, parent, element);
    for (int i = 0; i < points.GetCount(); ++i)
    {
        // Asked before each point, so a long list ends soon after the request.
        if (vekXMLStop::IsThisThreadStopped())
            return false;
        WriteMeasuredPoint("Measured", *points.GetPointAt(i), element);
    }
    return true;
}

bool vekXMLDataReporter::WriteVectorPoints(const char* name, const vekVPointCO& points, vekXMLElement& parent)
{
    vekXMLElement element;
    AddElement(name, parent, element);
    for (int i = 0; i < points.GetCount(); ++i)
        WriteVectorPoint(points.Get(i), i + 1, element);
    return true;
}

// Takes over single points only and passes over other items without a trace in the output.
bool vekXMLDataReporter::WriteMeasuredData(const vekMeasuredDataCO& data, vekXMLElement& parent)
{
    vekXMLElement element;
    AddElement("MeasuredData", parent, element);
    for (int i = 0; i < data.GetCount(); ++i)
        if (const auto* item = dynamic_cast<const vekMeasSinglePt*>(data.GetAt(i)))
            WritePoint(*item, element);
    return true;
}

// Builds in the tree what StreamPoint of the master reporter writes as text, so the two have to be
// changed together.
bool vekXMLDataReporter::WritePoint(const vekMeasSinglePt& item, vekXMLElement& parent)
{
    vekXMLElement element;
    AddElement("Point", parent, element);
    WriteVectorPoint(item.GetNominal(), 1, element);
    // The nominal is written in either case; a missing "Measured" is how a reader recognises an
    // invalid item.
    if (item.IsValid())
        WriteMeasuredPoint("Measured", item.GetMeasuredPoint(), element);
    return true;
}

void vekXMLDataReporter::WriteCoordinateSystem(const char* title, const vekCoordinateSystem& system,
                                               vekXMLElement& parent)
{
    vekXMLElement element;
    AddElement("CoordinateSystem", parent, element);
    element.SetAttribute("name", system.GetName());
    // A blank title gives no attribute at all instead of an empty one.
    if (!vekString(title).IsBlank())
        element.SetAttribute("title", title);
    const vekString& order = system.GetDefaultOrder();
    element.AddChild(vekXMLElement("Order", order, *m_document));
    static const char* const kAngles[3] = {"Alpha", "Beta", "Gamma"};
    double angles[3] = {0.0, 0.0, 0.0};
    // The angles are taken for the very order written above; with another order the same three
    // numbers would describe a different rotation.
    system.GetEulerAngles(angles[0], angles[1], angles[2], order, false);
    WriteTriple("Rotation", kAngles, angles, element);
    WriteCoordinate("Translation", system.GetOrigin(), element);
    vekVector primary;
    vekVector secondary;
    double primaryAngle = 0.0;
    double secondaryAngle = 0.0;
    // The call delivers axes and angles together, but only the axes are written.
    system.GetPrimarySecondaryRotation(primary, primaryAngle, secondary, secondaryAngle);
    WriteVector("PrimaryAxis", primary, element);
    WriteVector("SecondaryAxis", secondary, element);
    WriteMatrix("TransformMatrix", system.GetMatrix(), element);
}
