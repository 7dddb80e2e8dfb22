/*
 * Streams a master as XML text: an optional coordinate system, then the nominal and measured
 * points of each measurement, into a new file that takes the target's place only when whole. The
 * shorter ReportMaster resolves the path and makes the file, its overload checks and commits it,
 * and WriteMaster between them drives one vekXMLTextWriter through the helpers. The writer carries
 * the open elements from one function to the next, so every Start needs its End on each path. Save
 * goes another way: it validates and stores the inherited document tree, which the streaming
 * methods do not fill.
 */
#include "vekMasterDataReporter.h"

#include "vekCMPMasterData.h"
#include "vekCoordinateSystem.h"
#include "vekDataPath.h"
#include "vekMeasSinglePt.h"
#include "vekMeasurement.h"
#include "vekMatrix.h"
#include "vekXMLElement.h"
#include "vekXMLErrorRep.h"
#include "vekXMLLibrary.h"
#include "vekXMLTextWriter.h"

#include "plReplacingFile.h"


#include <cerrno>
#include <cstring>

namespace
{
// A measured measurement carries its command's tag; a loaded one carries it on its measured
// data's name too.
const vekString& TagOf(const vekMeasurement& measurement)
{
    if (measurement.GetTag().IsValid())
        return measurement.GetTag().GetTag();
    return measurement.GetAtNominal().GetName().GetTag();
}

// Pairs labels[i] with values[i], so both arrays must have the same order. The element is closed
// here but no line is ended, which lets a caller put several triples on one line.
void StreamTriple(vekXMLTextWriter& writer, const char* name, const char* const labels[3], const double values[3],
                 int decimals = vekXMLDataReporter::DECIMALS)
{
    writer.Start(name);
    for (int i = 0; i < 3; ++i)
        writer.Number(labels[i], values[i], decimals);
    writer.End();
}

void StreamCoordinate(vekXMLTextWriter& writer, const char* name, const vekCoordinate& point)
{
    static const char* const kLabels[3] = {"X", "Y", "Z"};
    const double values[3] = {point.GetX(), point.GetY(), point.GetZ()};
    StreamTriple(writer, name, kLabels, values);
}

void StreamVector(vekXMLTextWriter& writer, const char* name, const vekVector& vector)
{
    static const char* const kLabels[3] = {"I", "J", "K"};
    const double values[3] = {vector.GetI(), vector.GetJ(), vector.GetK()};
    StreamTriple(writer, name, kLabels, values);
}

// A "Point": the nominal as "VectorPoint" num 1 and, for a valid item, "Measured".
void StreamPoint(vekXMLTextWriter& writer, const vekMeasSinglePt& item)
{
    writer.Start("Point");
    writer.Start("VectorPoint");
    // The number is fixed because a Point holds exactly one nominal.
    writer.Attribute("num", 1);
    StreamCoordinate(writer, "Coordinate", item.GetNominal().GetPoint());
    StreamVector(writer, "Vector", item.GetNominal().GetVector());
    writer.End();
    // An invalid item keeps its Point with the nominal alone, so it still has its place in the
    // list.
    if (item.IsValid())
    {
        const vekMeasuredPoint& point = item.GetMeasuredPoint();
        writer.Start("Measured");
        StreamCoordinate(writer, "Coordinate", point.GetTouchPointConst());
        StreamVector(writer, "Vector", point.GetSurfaceNormal());
        writer.Number("ER", point.GetTipRadius(), vekXMLDataReporter::DECIMALS);
        writer.End();
    }
    writer.End();
    writer.LineEnd();
}
} // namespace

vekMasterDataReporter::vekMasterDataReporter() : vekXMLDataReporter("mst")
{
    // The base constructor has already made the document with its own root name; this gives it the
    // root that WriteMaster also starts with.
    GetDocument().GetRootElement()->SetName("Master");
}

vekMasterDataReporter::~vekMasterDataReporter() = default;

bool vekMasterDataReporter::ReportMaster(const vekCMPMasterData& master)
{
    const std::string path = vekXMLLibrary::ResolveFileName(GetOutputFileName().GetString());
    if (path.empty())
    {
        vekXMLErrorRep::ReportGeneric(nullptr, "The master file %s is read-only", path.c_str());
        return false;
    }
    platform::ReplacingFile file(path);
    // The path lives until the call returns, so the raw pointer to its text stays valid for the
    // messages.
    return ReportMaster(master, file, path.c_str());
}

bool vekMasterDataReporter::ReportMaster(const vekCMPMasterData& master, platform::ReplacingFile& file, const char* name)
{
    // Asked before anything is written: on POSIX systems a rename depends on the folder's
    // permissions, so it could replace a file that is itself read-only.
    if (file.IsTargetReadOnly())
    {
        vekXMLErrorRep::ReportGeneric(nullptr, "The master file %s is read-only", name);
        return false;
    }
    // Written in pieces to a new file of ours and renamed over the name once whole: a master
    // that cannot be written leaves the file before it as it was, a file another user planted
    // under the name or a link there is replaced, never written into, and the text is never
    // held whole in memory.
    if (!file.IsOpen())
    {
        vekXMLErrorRep::ReportGeneric(nullptr, "I/O error : %s: %s", std::strerror(file.GetError()), name);
        return false;
    }
    // WriteMaster records its own reason for a refusal, so only a system error is added below.
    // Returning here skips Commit, and the target keeps its old content.
    if (!WriteMaster(master, &file.GetStream()))
    {
        // The reason the system gave for a write that failed (a full disk, a quota).
        if (file.GetWriteError() != 0)
            vekXMLErrorRep::ReportGeneric(nullptr, "I/O error : %s: %s", std::strerror(file.GetWriteError()), name);
        return false;
    }
    // Only Commit puts the new text under the name. Its failure is read from GetError, like a
    // failed open, and not from GetWriteError.
    if (file.Commit(0666))
        return true;
    vekXMLErrorRep::ReportGeneric(nullptr, "I/O error : %s: %s", std::strerror(file.GetError()), name);
    return false;
}

// Makes the same writer calls with or without a stream, so a mere check meets the same values as a
// real write.
bool vekMasterDataReporter::WriteMaster(const vekCMPMasterData& master, std::ostream* stream)
{
    vekXMLTextWriter writer(stream);
    writer.Start("Master");
    writer.LineEnd();
    if (master.HasLocation())
        WriteLocation(*master.GetLocation(), writer);
    writer.Start("Measurements");
    writer.LineEnd();
    const vekMeasurementCO& all = master.GetMeasurements();
    // Once the writer has failed, no further measurement is started. The closing calls after the
    // loop still run, and Finish gives the verdict.
    for (int i = 0; i < all.GetCount() && writer.IsGood(); ++i)
    {
        const vekMeasurement& measurement = *all.GetAt(i);
        writer.Start("Measurement");
        writer.Attribute("tag", TagOf(measurement));
        writer.Start("MeasuredData");
        writer.LineEnd();
        // Items that are not single points are passed over, so a measurement without single points
        // has an empty MeasuredData.
        const vekMeasuredDataCO& data = measurement.GetAtNominal();
        for (int k = 0; k < data.GetCount(); ++k)
            if (const vekMeasSinglePt* item = data.GetAt(k)->AsSinglePoint())
                StreamPoint(writer, *item);
        writer.End();
        writer.End();
        writer.LineEnd();
    }
    writer.End();
    writer.LineEnd();
    writer.End();
    writer.LineEnd();
    // The calls above are not checked one by one; a problem met in them surfaces here as the
    // writer's problem text.
    if (writer.Finish())
        return true;
    vekXMLErrorRep::ReportGeneric(nullptr, "The master cannot be written: %s", writer.GetProblem().c_str());
    return false;
}

// Writes the same elements in the same order as WriteCoordinateSystem of the base class, but as
// text and without a title. A change to one layout has to be made in the other as well.
void vekMasterDataReporter::WriteLocation(const vekCoordinateSystem& system, vekXMLTextWriter& writer)
{
    writer.Start("CoordinateSystem");
    writer.Attribute("name", system.GetName());
    const vekString& order = system.GetDefaultOrder();
    writer.Leaf("Order", order);
    static const char* const kAngles[3] = {"Alpha", "Beta", "Gamma"};
    double angles[3] = {0.0, 0.0, 0.0};
    // The angles only have a meaning together with the rotation order, so the same order that was
    // written above is passed here.
    system.GetEulerAngles(angles[0], angles[1], angles[2], order, false);
    StreamTriple(writer, "Rotation", kAngles, angles);
    StreamCoordinate(writer, "Translation", system.GetOrigin());
    vekVector primary;
    vekVector secondary;
    double primaryAngle = 0.0;
    double secondaryAngle = 0.0;
    system.GetPrimarySecondaryRotation(primary, primaryAngle, secondary, secondaryAngle);
    StreamVector(writer, "PrimaryAxis", primary);
    StreamVector(writer, "SecondaryAxis", secondary);
    writer.Start("Matrix");
    writer.Leaf("Name", "TransformMatrix");
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            // Row 1, column 2 gives "Item12". Adding to '0' works because both indices stay below
            // ten, and the final 0 ends the string.
            const char name[] = {'I', 't', 'e', 'm', static_cast<char>('0' + row), static_cast<char>('0' + column), 0};
            writer.Number(name, system.GetMatrix().Get(row, column), vekXMLDataReporter::MATRIX_DECIMALS);
        }
    writer.End();
    writer.End();
    writer.LineEnd();
}

bool vekMasterDataReporter::Save()
{
    // An invalid document stops at the first condition, so the output file is not touched.
    return GetDocument().Validate(vekDataPath(SCHEMA_PATH, vekDATAPATH_INSTALL)) &&
           GetDocument().Save(GetOutputFileName());
}
