#include "vekMTILDataReporter.h"

#include "vekMSRDataReader.h"
#include "vekMeasCircle850.h"
#include "vekMeasMultiPt.h"
#include "vekMeasSinglePt.h"
#include "vekMeasSphere860.h"
#include "vekMeasuredDataCO.h"
#include "vekStringArray.h"

#include <cmath>
#include <string>

namespace
{
constexpr const char* kClosingLine = "  ====================================================================";
constexpr const char* kPointIndent = "  ";

// A statement the capture reader takes whole: shorter than its line buffer refuses.
bool FitsReader(const vekString& line)
{
    return line.Length() < vekMSRDataReader::LINE_BUFFER - 1;
}

// A circle needs more than 2 points that are written, a sphere more than 3: points left
// out as invalid do not count, or the reader would get a feature it refuses.
bool HasEnoughValidPoints(const vekMeasuredData& item)
{
    const auto* feature = dynamic_cast<const vekMeasMultiPt*>(&item);
    if (feature == nullptr)
        return true;
    int valid = 0;
    const vekMeasuredDataCO& points = feature->GetPointsConst();
    for (int i = 0; i < points.GetCount(); ++i)
        valid += points.GetAt(i)->IsValid() ? 1 : 0;
    return valid > (item.GetKindNumber() == 860 ? 3 : 2);
}

// A value that rounds to zero is written without a sign: "-0.0000" reads back as a zero
// that the next write, after any transformation, may give as "0.0000".
vekString WithoutSignedZeros(const vekString& line)
{
    std::string text = line.GetString();
    for (size_t at = text.find('-'); at != std::string::npos; at = text.find('-', at))
    {
        size_t end = at + 1;
        while (end < text.size() && (text[end] == '0' || text[end] == '.'))
            ++end;
        if (end > at + 1 && (end == text.size() || text[end] == ' '))
            text.erase(at, 1);
        else
            ++at;
    }
    return vekString(text.c_str());
}

constexpr const char* kTooLong = "a value too large for a capture statement";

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
    if (!BeginReport())
        return false;
    WriteStatements();
    return AllLinesWritten();
}

void vekMTILDataReporter::WriteStatements()
{
    m_notes.RemoveAll();
    if (const vekMeasuredDataCO* data = GetMeasuredData())
        WriteItems("", *data, "");
    WriteLine(kClosingLine);
    for (int i = 0; i < m_notes.GetCount(); ++i)
        WriteLine(m_notes.GetString(i).GetString());
}

void vekMTILDataReporter::WriteItems(const char* indent, const vekMeasuredDataCO& items, const char* within)
{
    const int l = GetCoordinatePrecision();
    const int v = GetVectorPrecision();
    int count = 0;
    bool pointWritten = false;
    vekString line;
    for (int i = 0; i < items.GetCount(); ++i)
    {
        const vekMeasuredData& item = *items.GetAt(i);
        const int kind = item.GetKindNumber();
        if (!item.IsValid() || !HasEnoughValidPoints(item))
        {
            NoteOmitted(i, within, item, OmittedReason(kind));
            continue;
        }
        int number = GetPointNumber(item, ++count);
        // The reader takes a circle's or sphere's points only when the first is numbered 1.
        if (*indent != 0 && !pointWritten)
            number = 1;
        // Comments go right before their item's first statement, once it is sure to be written.
        const auto writeComments = [&] {
            if (const vekStringArray* comments = item.GetComments())
                for (int c = 0; c < comments->GetCount(); ++c)
                    WriteLine((vekString("G310 ") + comments->GetString(c)).GetString());
        };
        const double upper = item.GetToleranceConst().GetUpper();
        const double lower = item.GetToleranceConst().GetLower();
        const double weight = item.GetWeight();

        if (const auto* point = dynamic_cast<const vekMeasSinglePt*>(&item))
        {
            const vekCoordinate& p = point->GetNominal().GetPoint();
            const vekVector& n = point->GetNominal().GetVector();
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
            if (!FitsReader(line) || !FitsReader(measured))
            {
                NoteOmitted(i, within, item, kTooLong);
                continue;
            }
            writeComments();
            WriteLine(line.GetString());
            WriteLine(measured.GetString());
            pointWritten = true;
            // A G830 statement holds no vector: the reader gives such a point (0, 0, 1).
            const double half = 0.5 * std::pow(10.0, -v);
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
        else if (const auto* circle = dynamic_cast<const vekMeasCircle850*>(&item))
        {
            const vekArc& nominal = circle->GetNominalCircle();
            const vekCoordinate& c = nominal.GetCenter();
            const vekVector& a = nominal.GetAxis();
            line.Format("G850 N%d X%.*lf Y%.*lf Z%.*lf I%.*lf J%.*lf K%.*lf D%.*lf U%.*lf L%.*lf W%.*lf", number, l,
                        c.GetX(), l, c.GetY(), l, c.GetZ(), v, a.GetI(), v, a.GetJ(), v, a.GetK(), l,
                        2.0 * nominal.GetRadius(), l, upper, l, lower, l, weight);
            line = WithoutSignedZeros(line);
            if (!FitsReader(line))
            {
                NoteOmitted(i, within, item, kTooLong);
                continue;
            }
            writeComments();
            WriteLine(line.GetString());
            vekString where;
            where.Format(" of circle N%d", number);
            WriteItems(kPointIndent, circle->GetPointsConst(), where.GetString());
            line.Format("G851 N%d", number);
            WriteLine(line.GetString());
        }
        else if (const auto* sphere = dynamic_cast<const vekMeasSphere860*>(&item))
        {
            const vekSphereNew& nominal = sphere->GetNominalSphere();
            const vekCoordinate& c = nominal.GetCenter();
            line.Format("G860 N%d X%.*lf Y%.*lf Z%.*lf D%.*lf U%.*lf L%.*lf W%.*lf", number, l, c.GetX(), l, c.GetY(),
                        l, c.GetZ(), l, 2.0 * nominal.GetRadius(), l, upper, l, lower, l, weight);
            line = WithoutSignedZeros(line);
            if (!FitsReader(line))
            {
                NoteOmitted(i, within, item, kTooLong);
                continue;
            }
            writeComments();
            WriteLine(line.GetString());
            vekString where;
            where.Format(" of sphere N%d", number);
            WriteItems(kPointIndent, sphere->GetPointsConst(), where.GetString());
            line.Format("G861 N%d", number);
            WriteLine(line.GetString());
        }
    }
}

vekString vekMTILDataReporter::MeasuredLine(const char* indent, int code, int number, const vekMeasuredPoint& point) const
{
    const int l = GetCoordinatePrecision();
    const vekCoordinate& touch = point.GetTouchPointConst();
    vekString line;
    line.Format("%sG%d N%d X%.*lf Y%.*lf Z%.*lf R%.*lf", indent, code, number, l, touch.GetX(), l, touch.GetY(), l,
                touch.GetZ(), l, point.GetTipRadius());
    return WithoutSignedZeros(line);
}

void vekMTILDataReporter::NoteOmitted(int index, const char* within, const vekMeasuredData& item, const char* reason)
{
    vekString line;
    line.Format("Note: item %d%s (tag %s) not written: %s", index + 1, within, item.GetTagConst().GetTag().GetString(),
                reason);
    m_notes.Add(line);
}
