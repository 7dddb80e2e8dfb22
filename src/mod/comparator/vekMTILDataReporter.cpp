/*
 * Turns measured items into G-statement text by walking them recursively: WriteItems handles the
 * top level, then calls itself for the points inside a circle or sphere. An item is built in a
 * list of its own and joined to the caller's list only after it has passed its checks, so a
 * half-built feature never reaches the output. Notes gather in m_notes during that walk;
 * WriteStatements empties it beforehand and prints it last. Report puts this between BeginReport
 * and the AllLinesWritten check.
 */
#include "vekMTILDataReporter.h"

#include "vekMSRDataReader.h"
#include "vekMeasCircle850.h"
#include "vekMeasMultiPt.h"
#include "vekMeasSinglePt.h"
#include "vekMeasSphere860.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredDataCO.h"
#include "vekSphereNew.h"
#include "vekStringArray.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr const char* kClosingLine = "  ====================================================================";
constexpr const char* kPointIndent = "  ";

// A statement the capture reader takes whole: shorter than its line buffer refuses.
bool FitsReader(const vekString& line)
{
    // The limit is strict: with a buffer of 100, a line of 98 characters passes and one of 99 is
    // refused.
    return line.Length() < vekMSRDataReader::LINE_BUFFER - 1;
}

// A value that rounds to zero is written without a sign: "-0.0000" reads back as a zero
// that the next write, after any transformation, may give as "0.0000".
vekString WithoutSignedZeros(const vekString& line)
{
    std::string text = line.GetString();
    for (size_t at = text.find('-'); at != std::string::npos; at = text.find('-', at))
    {
        // Scans the zeros and points after the sign. In "X-0.0000 Y-0.0500" the first scan stops
        // at the space, so that sign goes; the second stops at the 5, so that sign stays.
        size_t end = at + 1;
        while (end < text.size() && (text[end] == '0' || text[end] == '.'))
            ++end;
        // At least one zero or point must follow the sign. After an erase the search resumes at
        // the same index, which now holds the next character; a kept sign has to be stepped over
        // or find would return it forever.
        if (end > at + 1 && (end == text.size() || text[end] == ' '))
            text.erase(at, 1);
        else
            ++at;
    }
    return vekString(text.c_str());
}

constexpr const char* kTooLong = "a value too large for a capture statement";
constexpr const char* kRefitted = "written at the origin while its points lie on another sphere: the reader takes "
                                  "that sphere for its nominal, as for a sphere written without one";

// A value as the reader reads it back from its fixed decimals.
double AsRead(double value, int decimals)
{
    // With 4 decimals, 1.23456 becomes the text "1.2346" and then that number.
    vekString text;
    text.Format("%.*lf", decimals, value);
    return std::strtod(text.GetString(), nullptr);
}

// Whether the reader would take another nominal for the sphere written with these points
// (vekMSRDataReader::RefitsSphere), judged on the values as they read back. A sphere
// written without a diameter has no nominal to lose: the sphere its points lie on is what
// the reader is meant to give it.
bool ReadsAnotherSphere(const vekSphereNew& nominal, const std::vector<const vekMeasSinglePt*>& points, int decimals)
{
    const vekCoordinate& c = nominal.GetCenter();
    vekSphereNew asRead;
    asRead.SetCenter(vekCoordinate(AsRead(c.GetX(), decimals), AsRead(c.GetY(), decimals), AsRead(c.GetZ(), decimals)));
    // The statement holds the diameter, so the rounding is applied to the doubled radius. At 4
    // decimals a radius of 0.00004 gives a diameter of 0.0001 and reads back as 0.00005, where
    // rounding the radius itself would give 0.
    asRead.SetRadius(AsRead(2.0 * nominal.GetRadius(), decimals) / 2.0);
    if (!(asRead.GetRadius() > 0.0))
        return false;
    vekMeasuredDataCO read;
    for (const vekMeasSinglePt* point : points)
    {
        const vekCoordinate& p = point->GetNominalPoint();
        const vekCoordinate at(AsRead(p.GetX(), decimals), AsRead(p.GetY(), decimals), AsRead(p.GetZ(), decimals));
        vekMeasSurfPt800 copy;
        // The rounded nominal fills both position arguments, so the touch point of the measurement
        // takes no part in this check.
        copy.Set(at, point->GetNominalVector(), 0, at, 0);
        read.AddClone(copy);
    }
    vekSphereNew fitted;
    return vekMSRDataReader::RefitsSphere(asRead, read, fitted);
}

// Serves both invalid items and features with too few written points. The point counts in these
// texts mirror the limits tested in WriteItems, so change them together.
const char* OmittedReason(int kind)
{
    switch (kind)
    {
    case 850:
        return "a circle of 2 points or fewer";
    case 860:
        return "a sphere of 3 points or fewer";
    default:
        return "an invalid point";
    }
}
} // namespace

vekMTILDataReporter::vekMTILDataReporter(const char* suffix) : vekTXTDataReporter(suffix)
{
}

vekMTILDataReporter::~vekMTILDataReporter() = default;

bool vekMTILDataReporter::Report()
{
    // WriteStatements returns nothing, so success is judged once, after the last line.
    if (!BeginReport())
        return false;
    WriteStatements();
    return AllLinesWritten();
}

void vekMTILDataReporter::WriteStatements()
{
    // Without this a second report would repeat the notes of the first.
    m_notes.RemoveAll();
    std::vector<vekString> lines;
    if (const vekMeasuredDataCO* data = GetMeasuredData())
        WriteItems("", *data, "", lines);
    // Statements carry their own signless zeros; comments are written as they were read.
    for (const vekString& line : lines)
        WriteLineAsIs(line.GetString());
    WriteLine(kClosingLine);
    for (int i = 0; i < m_notes.GetCount(); ++i)
        WriteLine(m_notes.GetString(i).GetString());
}

// The indent doubles as the level: empty at the top, not empty inside a feature. The nested call's
// return value decides whether the feature has enough points.
int vekMTILDataReporter::WriteItems(const char* indent, const vekMeasuredDataCO& items, const char* within,
                                    std::vector<vekString>& lines, std::vector<const vekMeasSinglePt*>* points)
{
    const int l = GetCoordinatePrecision();
    const int v = GetVectorPrecision();
    // count advances for each valid item, even one dropped later, while written counts only the
    // items kept. If the second of three valid items is too long, the third is still offered
    // number 3.
    int count = 0;
    int written = 0;
    vekString line;
    for (int i = 0; i < items.GetCount(); ++i)
    {
        const vekMeasuredData& item = *items.GetAt(i);
        const int kind = item.GetKindNumber();
        if (!item.IsValid())
        {
            NoteOmitted(i, within, item, OmittedReason(kind));
            continue;
        }
        // If the first valid point of a feature was dropped as too large, the next would start at
        // 2; written is still 0 then, so it is given 1 instead.
        int number = GetPointNumber(item, ++count);
        // The reader takes a circle's or sphere's points only when the first is numbered 1.
        if (*indent != 0 && written == 0)
            number = 1;
        // The item's statements, its comments right before the first; kept only when the
        // item is written whole.
        std::vector<vekString> statements;
        if (const vekStringArray* comments = item.GetComments())
            for (int c = 0; c < comments->GetCount(); ++c)
                statements.push_back(vekString("G310 ") + comments->GetString(c));
        const double upper = item.GetToleranceConst().GetUpper();
        const double lower = item.GetToleranceConst().GetLower();
        const double weight = item.GetWeight();

        if (const auto* point = dynamic_cast<const vekMeasSinglePt*>(&item))
        {
            const vekCoordinate& p = point->GetNominal().GetPoint();
            const vekVector& n = point->GetNominal().GetVector();
            // Each "%.*lf" takes its precision from the argument before the value: l for lengths
            // and weight, v for vector components. A missing or swapped pair shifts all the
            // arguments after it.
            if (kind == 830)
                line.Format("G830 N%d X%.*lf Y%.*lf Z%.*lf O%.*lf U%.*lf L%.*lf W%.*lf", number, l, p.GetX(), l,
                            p.GetY(), l, p.GetZ(), l, point->GetSurfaceOffset(), l, upper, l, lower, l, weight);
            else
                line.Format("%sG%d N%d X%.*lf Y%.*lf Z%.*lf I%.*lf J%.*lf K%.*lf O%.*lf U%.*lf L%.*lf W%.*lf",
                            kind == 800 ? indent : "", kind, number, l, p.GetX(), l, p.GetY(), l, p.GetZ(), v,
                            n.GetI(), v, n.GetJ(), v, n.GetK(), l, point->GetSurfaceOffset(), l, upper, l, lower, l,
                            weight);
            line = WithoutSignedZeros(line);
            const vekString measured = MeasuredLine(indent, kind + 1, number, point->GetMeasuredPoint());
            // Both lines are built before either is stored, so the nominal and measured statements
            // go in as a pair or not at all.
            if (!FitsReader(line) || !FitsReader(measured))
            {
                NoteOmitted(i, within, item, kTooLong);
                continue;
            }
            statements.push_back(line);
            statements.push_back(measured);
            // These pointers refer to the collection's own items, not to copies, and include only
            // points that were written.
            if (points != nullptr)
                points->push_back(point);
            // A G830 statement holds no vector: the reader gives such a point (0, 0, 1).
            const double half = 0.5 * std::pow(10.0, -v);
            // half is half a unit of the last written decimal: with v = 4 it is 0.00005, so a K of
            // 0.99996 counts as 1 and 0.9999 brings the note. The negated form also catches NaN.
            if (kind == 830 && !(std::fabs(n.GetI()) <= half && std::fabs(n.GetJ()) <= half && std::fabs(n.GetK() - 1.0) <= half))
            {
                vekString note;
                note.Format("Note: item %d%s (tag %s) written without its vector (%.*lf, %.*lf, %.*lf): a G830 point "
                            "holds none and reads back with (0, 0, 1)",
                            i + 1, within, item.GetTagConst().GetTag().GetString(), v, n.GetI(), v, n.GetJ(), v,
                            n.GetK());
                m_notes.Add(note);
            }
        }
        else if (const auto* feature = dynamic_cast<const vekMeasMultiPt*>(&item))
        {
            const char* name = nullptr;
            double diameter = 0.0;
            const vekSphereNew* sphereNominal = nullptr;
            if (const auto* circle = dynamic_cast<const vekMeasCircle850*>(&item))
            {
                const vekArc& nominal = circle->GetNominalCircle();
                const vekCoordinate& c = nominal.GetCenter();
                const vekVector& a = nominal.GetAxis();
                name = "circle";
                diameter = 2.0 * nominal.GetRadius();
                line.Format("G850 N%d X%.*lf Y%.*lf Z%.*lf I%.*lf J%.*lf K%.*lf D%.*lf U%.*lf L%.*lf W%.*lf", number,
                            l, c.GetX(), l, c.GetY(), l, c.GetZ(), v, a.GetI(), v, a.GetJ(), v, a.GetK(), l, diameter,
                            l, upper, l, lower, l, weight);
            }
            else if (const auto* sphere = dynamic_cast<const vekMeasSphere860*>(&item))
            {
                const vekSphereNew& nominal = sphere->GetNominalSphere();
                const vekCoordinate& c = nominal.GetCenter();
                name = "sphere";
                sphereNominal = &nominal;
                diameter = 2.0 * nominal.GetRadius();
                line.Format("G860 N%d X%.*lf Y%.*lf Z%.*lf D%.*lf U%.*lf L%.*lf W%.*lf", number, l, c.GetX(), l,
                            c.GetY(), l, c.GetZ(), l, diameter, l, upper, l, lower, l, weight);
            }
            else
            {
                continue;
            }
            line = WithoutSignedZeros(line);
            // A radius near the largest double has a diameter beyond it: "inf" no reader takes.
            if (!std::isfinite(diameter) || !FitsReader(line))
            {
                NoteOmitted(i, within, item, kTooLong);
                continue;
            }
            statements.push_back(line);
            // Counted as written: points left out (invalid, or too large) do not make up a
            // feature the reader would take.
            const int notes = m_notes.GetCount();
            // Makes the notes of nested points read like "item 2 of circle N3".
            vekString where;
            where.Format(" of %s N%d", name, number);
            // This list and the count below hide the outer variables of the same names until the
            // block ends; the increment at the end of the loop still reaches the outer counter.
            std::vector<const vekMeasSinglePt*> written;
            // The points are appended to this feature's own statements, so dropping the feature
            // drops them too.
            const int count = WriteItems(kPointIndent, feature->GetPointsConst(), where.GetString(), statements, &written);
            // A sphere with five points, two of them dropped, has 3 left and is not written; a
            // circle with 3 left is.
            if (count <= (kind == 860 ? 3 : 2))
            {
                // Takes back the notes the nested points added, newest first, so that a single
                // note speaks for the whole feature. With 2 notes before and 3 added, the list
                // shrinks to 2 and then gains one.
                while (m_notes.GetCount() > notes)
                    m_notes.RemoveAt(m_notes.GetCount() - 1);
                NoteOmitted(i, within, item, OmittedReason(kind));
                continue;
            }
            if (sphereNominal != nullptr && ReadsAnotherSphere(*sphereNominal, written, l))
            {
                vekString note;
                note.Format("Note: item %d%s (tag %s) %s", i + 1, within, item.GetTagConst().GetTag().GetString(), kRefitted);
                m_notes.Add(note);
            }
            // The closing statement repeats the opening number: G850 N3 ends with G851 N3.
            line.Format("G%d N%d", kind + 1, number);
            statements.push_back(line);
        }
        else
        {
            continue;
        }
        // The only place where an item reaches the caller's list. Each continue above skips both
        // this and the increment, so the returned count matches what was appended.
        lines.insert(lines.end(), statements.begin(), statements.end());
        ++written;
    }
    return written;
}

vekString vekMTILDataReporter::MeasuredLine(const char* indent, int code, int number, const vekMeasuredPoint& point) const
{
    const int l = GetCoordinatePrecision();
    const vekCoordinate& touch = point.GetTouchPointConst();
    vekString line;
    // The signs of zeros are removed before returning, so the caller's length check sees the final
    // text.
    line.Format("%sG%d N%d X%.*lf Y%.*lf Z%.*lf R%.*lf", indent, code, number, l, touch.GetX(), l, touch.GetY(), l,
                touch.GetZ(), l, point.GetTipRadius());
    return WithoutSignedZeros(line);
}

// The index is the position in the collection, not the N number, so skipped items count too: index
// 0 reads "item 1". The within text brings its own leading space.
void vekMTILDataReporter::NoteOmitted(int index, const char* within, const vekMeasuredData& item, const char* reason)
{
    vekString line;
    line.Format("Note: item %d%s (tag %s) not written: %s", index + 1, within, item.GetTagConst().GetTag().GetString(),
                reason);
    m_notes.Add(line);
}
