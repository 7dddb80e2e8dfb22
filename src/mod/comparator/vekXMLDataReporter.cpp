#include "vekXMLDataReporter.h"

#include "vekCoordinateSystem.h"
#include "vekFileUtils.h"
#include "vekMatrix.h"
#include "vekMeasSinglePt.h"
#include "vekMeasuredDataCO.h"
#include "vekMeasuredPointCO.h"
#include "vekPathUtils.h"
#include "vekVPointCO.h"
#include "vekXMLElement.h"
#include "vekXMLErrorRep.h"

namespace
{
const char* const kRootName = "MeasuredData";
}

vekXMLDataReporter::vekXMLDataReporter(const char* suffix)
    : vekDataReporter(suffix), m_document(std::make_unique<vekXMLDoc>(kRootName))
{
}

vekXMLDataReporter::~vekXMLDataReporter() = default;

bool vekXMLDataReporter::IsReady()
{
    return true;
}

void vekXMLDataReporter::Open(const char* name)
{
    m_outputFileName = name;
    if (!IsAbsolutePath(name) && !GetReportFolder().IsEmpty())
        m_outputFileName = GetReportFolder() + "/" + name;
}

bool vekXMLDataReporter::Publish()
{
    const vekString& stylesheet = GetStylesheet();
    if (stylesheet.IsEmpty() || !FileExists(stylesheet))
        return m_document->Save(m_outputFileName);
    return m_document->TransformToFile(stylesheet, m_outputFileName);
}

void vekXMLDataReporter::Reset()
{
    m_document = std::make_unique<vekXMLDoc>(kRootName);
}

vekString vekXMLDataReporter::GetLastXMLError()
{
    return vekXMLErrorRep::TakeMessages();
}

bool vekXMLDataReporter::AddCoordinateSystem(const vekCoordinateSystem* system)
{
    return system != nullptr && AddCoordinateSystemTitled("", *system);
}

bool vekXMLDataReporter::AddCoordinateSystemTitled(const char* title, const vekCoordinateSystem& system)
{
    WriteCoordinateSystem(title, system, *m_document->GetRootElement());
    return true;
}

void vekXMLDataReporter::AddElement(const char* name, vekXMLElement& parent, vekXMLElement& added)
{
    parent.AddChild(vekXMLElement(name, *m_document), added);
}

void vekXMLDataReporter::WriteNumber(const char* name, double value, vekXMLElement& parent, int decimals)
{
    parent.AddChild(vekXMLElement(name, vekString(value, decimals), *m_document));
}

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

void vekXMLDataReporter::WriteMatrix(const char* name, const vekMatrix& matrix, vekXMLElement& parent)
{
    vekXMLElement element;
    AddElement("Matrix", parent, element);
    element.AddChild(vekXMLElement("Name", name, *m_document));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            vekString item;
            item.Format("Item%d%d", row, column);
            WriteNumber(item, matrix.Get(row, column), element, MATRIX_DECIMALS);
        }
}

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

bool vekXMLDataReporter::WriteMeasuredPoints(const char* name, const vekMeasuredPointCO& points, vekXMLElement& parent)
{
    vekXMLElement element;
    AddElement(name, parent, element);
    for (int i = 0; i < points.GetCount(); ++i)
        WriteMeasuredPoint("Measured", *points.GetPointAt(i), element);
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

bool vekXMLDataReporter::WriteMeasuredData(const vekMeasuredDataCO& data, vekXMLElement& parent)
{
    vekXMLElement element;
    AddElement("MeasuredData", parent, element);
    for (int i = 0; i < data.GetCount(); ++i)
        if (const auto* item = dynamic_cast<const vekMeasSinglePt*>(data.GetAt(i)))
            WritePoint(*item, element);
    return true;
}

bool vekXMLDataReporter::WritePoint(const vekMeasSinglePt& item, vekXMLElement& parent)
{
    vekXMLElement element;
    AddElement("Point", parent, element);
    WriteVectorPoint(item.GetNominal(), 1, element);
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
    if (!vekString(title).IsBlank())
        element.SetAttribute("title", title);
    const vekString& order = system.GetDefaultOrder();
    element.AddChild(vekXMLElement("Order", order, *m_document));
    static const char* const kAngles[3] = {"Alpha", "Beta", "Gamma"};
    double angles[3] = {0.0, 0.0, 0.0};
    system.GetEulerAngles(angles[0], angles[1], angles[2], order, false);
    WriteTriple("Rotation", kAngles, angles, element);
    WriteCoordinate("Translation", system.GetOrigin(), element);
    vekVector primary;
    vekVector secondary;
    double primaryAngle = 0.0;
    double secondaryAngle = 0.0;
    system.GetPrimarySecondaryRotation(primary, primaryAngle, secondary, secondaryAngle);
    WriteVector("PrimaryAxis", primary, element);
    WriteVector("SecondaryAxis", secondary, element);
    WriteMatrix("TransformMatrix", system.GetMatrix(), element);
}
