/*
 * Builds report texts from field names and values, runs them through the parser that a derived
 * test supplies and compares the resulting points with what went in. A check typically fills a
 * token format, makes its text through Record and Field, and hands the format and a point
 * collection to MakeParser. ParseData appends to that collection, so a check that wants only the
 * new points resets it first. Check numbers are laid out by hand, and several ranges depend on the
 * number of fields in the table.
 */
#include "vekIPPMPParserUTestBase.h"

#include "vekBenchmark.h"
#include "vekError.h"
#include "vekIPPDataToMPParser.h"
#include "vekMeasuredPoint.h"
#include "vekMeasuredPointCO.h"
#include "vekToken.h"
#include "vekTokenCO.h"
#include "vekUTestProcessorTimer.h"
#include "vekUTestJoined.h"

#include <cmath>

namespace
{
struct FieldKind
{
    const char* name;
    int category;
};

// The order counts. CheckThreePoints and CheckTiming take X, Y, Z, IJK and ER from the first five
// entries, and CheckAllFields fills its twelve values by position, so a new or moved entry means
// changing those too. Categories 14 and 56 mark the fields of three values; the three tool fields
// share 25 and differ only in name.
const FieldKind ALL_FIELDS[] = {{"X", 10},      {"Y", 11},      {"Z", 12},      {"IJK", 14},
                                {"ER", 23},     {"Q", 13},      {"IJKAct", 52}, {"R", 48},
                                {"Tool.A", 25}, {"Tool.B", 25}, {"Tool.C", 25}, {"RotationalCorrections", 56}};

// The "()" is added here because the same bare name also goes to Field, which writes it in the
// parser's own form. The format owns the new token.
void AddToken(vekTokenCO& format, const char* name, int category)
{
    vekString text(name);
    text += "()";
    format.Add(new vekToken(text, category));
}

// The expected values come from sums such as 1 + 0.01, which in binary may differ in the last bits
// from a parsed "1.01", so an exact comparison could fail on a correct result.
bool Near(double value, double expected)
{
    return std::fabs(value - expected) <= 1e-9;
}
} // namespace

vekIPPMPParserUTestBase::vekIPPMPParserUTestBase()
{
    SetBenchmark(new vekBenchmark());
}

void vekIPPMPParserUTestBase::AddAllFields(vekTokenCO& format)
{
    for (const FieldKind& field : ALL_FIELDS)
        AddToken(format, field.name, field.category);
}

// Both arrays must hold at least count entries. The separator is a comma and a blank, whereas the
// callers join whole records with a bare comma; CheckThreePoints relies on its length of two when
// it cuts off a field.
vekString vekIPPMPParserUTestBase::Record(const char* const* names, const char* const* values, int count) const
{
    return Joined(count, [&](int i) { return Field(names[i], values[i]); }, ", ");
}

void vekIPPMPParserUTestBase::CheckThreePoints(const char* shortHint)
{
    vekTokenCO format(true);
    const char* names[] = {"X", "Y", "Z", "IJK", "ER"};
    for (int i = 0; i < 5; ++i)
        AddToken(format, names[i], ALL_FIELDS[i < 4 ? i : 4].category);
    const char* records[3][5] = {{"0", "0", "0", "0,0,1", "1"}, {"10", "0", "0", "0,1,1", "1"}, {"10", "10", "0", "0,0,1", "1"}};
    vekString text;
    for (const auto& record : records)
    {
        if (!text.IsEmpty())
            text += ",";
        text += Record(names, record, 5);
    }
    vekMeasuredPointCO points;
    vekError error = MakeParser(&format, &points)->ParseData(text);
    Assert(1, error.IsOk(), "ParseData should not have returned error");
    Assert(2, points.GetCount() == 3, "Should have parsed 3 profile sections");
    const vekCoordinate positions[] = {vekCoordinate(0, 0, 0), vekCoordinate(10, 0, 0), vekCoordinate(10, 10, 0)};
    // The attack vector points against the IJK of the record: 0,0,1 in the text is expected as
    // 0,0,-1.
    const vekVector attacks[] = {vekVector(0, 0, -1), vekVector(0, -1, -1, true), vekVector(0, 0, -1)};
    for (int i = 0; i < 3; ++i)
    {
        const vekMeasuredPoint* point = points.GetAt(i);
        vekString message;
        message.Format("Profile section %d position wrong", i);
        // Points 0 to 2 use the numbers 3 to 8, a position and an orientation each. The null test
        // stands first so that a missing point fails the check instead of being dereferenced.
        Assert(3 + 2 * i, point != nullptr && point->GetTouchPointConst() == positions[i], message);
        message.Format("Profile section %d orientation wrong", i);
        Assert(4 + 2 * i, point != nullptr && point->GetAttackVector() == attacks[i], message);
    }

    // The same text without its last field.
    vekString shortText(text.GetString(), text.Length() - Field("ER", "1").Length() - 2);
    // Without this the three points of the first parse would stay and the count checked below
    // would be 5, not 2.
    points.Reset();
    error = MakeParser(&format, &points)->ParseData(shortText);
    Assert(9, error.GetCode() == 3001, "ParseData should have Invalid Data error");
    vekString message;
    message.Format("Incorrect Error Hint: \"%s\"", error.GetHint().GetString());
    Assert(10, error.GetHint().CompareWithCase(shortHint), message);
    Assert(10, points.GetCount() == 2, "The two complete points should stay in the collection");
}

// The format is made anew for each field, so the count comes from that one token. IJKAct has
// category 52 and therefore counts as one value, unlike IJK.
void vekIPPMPParserUTestBase::CheckComponentCounts(int tripleCount)
{
    int check = 11;
    for (const FieldKind& field : ALL_FIELDS)
    {
        vekTokenCO format(true);
        AddToken(format, field.name, field.category);
        vekMeasuredPointCO points;
        const int expected = field.category == 14 || field.category == 56 ? tripleCount : 1;
        vekString message;
        message.Format("Wrong Parameter count for token %s()", field.name);
        Assert(check++, MakeParser(&format, &points)->GetComponentCount() == expected, message);
    }
}

void vekIPPMPParserUTestBase::CheckTiming(double singleBudget, double toolBudget, double tripleBudget)
{
    vekTokenCO format(true);
    const char* names[] = {"X", "Y", "Z", "IJK", "ER"};
    for (int i = 0; i < 5; ++i)
        AddToken(format, names[i], ALL_FIELDS[i].category);
    const char* values[] = {"1", "2", "3", "4,5,6", "7"};
    const vekString record = Record(names, values, 5);
    // The text starts with one record, so the loop adds 199 to make 200. The line end after the
    // last record must not be taken for part of a value or for another record.
    vekString text(record);
    for (int i = 1; i < 200; ++i)
    {
        text += ",";
        text += record;
    }
    text += "\r\n";

    // Each time is the best of three runs of the processor time: the first run of a kind pays
    // for memory the process touches for the first time, which a loaded machine makes dear.
    const int runs = 3;
    vekMeasuredPointCO points;
    vekError error;
    const double parse200 = vekUTestProcessorTimer::Best(runs, [&] {
        points.Reset();
        error = MakeParser(&format, &points)->ParseData(text);
    });
    AssertFactoredTime(100, parse200, 0.03, "Time to Parse 200 Points");
    Assert(100, error.IsOk(), "200 points ending in a line end should parse without error");
    // 50 parses of 200 points make the 10000. The reset belongs outside the inner loop, where the
    // points must add up, but inside the timed function, since three runs without it would leave
    // 30000.
    const double parse10k = vekUTestProcessorTimer::Best(runs, [&] {
        points.Reset();
        for (int i = 0; i < 50; ++i)
            error = MakeParser(&format, &points)->ParseData(text);
    });
    AssertFactoredTime(101, parse10k, 1.5, "Time to Parse 10k Points");
    Assert(102, points.GetCount() == 10000, "Wrong num points");
    // The second coordinate is the touch point plus the IJK of the record: (1,2,3) + (4,5,6) =
    // (5,7,9).
    vekMeasuredPoint expected(vekCoordinate(1, 2, 3), vekCoordinate(5, 7, 9), 7.0);
    // Differences are counted first and checked once, so that a fault common to all points gives
    // one message and not 10000.
    int wrong = 0;
    for (int i = 0; i < points.GetCount(); ++i)
        wrong += points.GetAt(i)->IsEqual(expected) ? 0 : 1;
    vekString message;
    message.Format("Invalid Point Parsed: %d of the 10000 points differ", wrong);
    Assert(103, wrong == 0, message);

    // Each field takes three numbers, for the error, the time and the count, so twelve fields use
    // 104 to 139. ER, the fifth, has 116 to 118.
    int check = 104;
    for (const FieldKind& field : ALL_FIELDS)
    {
        const bool triple = field.category == 14 || field.category == 56;
        vekTokenCO single(true);
        AddToken(single, field.name, field.category);
        const vekString one = Field(field.name, triple ? "1,2,3" : "1");
        vekString data(one);
        for (int i = 1; i < 10000; ++i)
        {
            data += ",";
            data += one;
        }
        vekMeasuredPointCO singlePoints;
        const double took = vekUTestProcessorTimer::Best(runs, [&] {
            singlePoints.Reset();
            error = MakeParser(&single, &singlePoints)->ParseData(data);
        });
        Assert(check++, error.IsOk(), "Expected No Error");
        // Fields of three values take tripleBudget, the tool fields toolBudget and the rest
        // singleBudget.
        AssertFactoredTime(check++, took, triple ? tripleBudget : field.category == 25 ? toolBudget : singleBudget,
                           field.name);
        message.Format("%s alone: wrong num points parsed (%d)", field.name, singlePoints.GetCount());
        Assert(check++, singlePoints.GetCount() == 10000, message);
    }
}

// Each value carries the number of its point and its place in the record, so a value read into the
// wrong field or point shows up. In point 2, X is 2.01 and Tool.A is 2.11; Q and IJKAct are whole
// numbers, 208 and 209.
void vekIPPMPParserUTestBase::CheckAllFields()
{
    vekTokenCO format(true);
    AddAllFields(format);
    vekString text;
    for (int n = 1; n <= 4; ++n)
    {
        vekString v[12];
        v[0].Format("%d.01", n);
        v[1].Format("%d.02", n);
        v[2].Format("%d.03", n);
        v[3].Format("%d.04,%d.05,%d.06", n, n, n);
        v[4].Format("%d.07", n);
        v[5].Format("%d08", n);
        v[6].Format("%d09", n);
        // Entries 7 to 10 are R and the three tool fields: k + 3 gives the decimals 10 to 13,
        // which continue the series after 09.
        for (int k = 7; k < 11; ++k)
            v[k].Format("%d.%d", n, k + 3);
        v[11].Format("%d.14,%d.15,%d.16", n, n, n);
        const char* names[12];
        const char* values[12];
        for (int k = 0; k < 12; ++k)
        {
            names[k] = ALL_FIELDS[k].name;
            // These pointers refer to the strings in v, so v must stay alive and unchanged until
            // Record has built the text.
            values[k] = v[k].GetString();
        }
        if (n > 1)
            text += ",";
        text += Record(names, values, 12);
    }
    vekMeasuredPointCO points;
    Assert(1, MakeParser(&format, &points)->ParseData(text).IsOk(), "Expected no Error");
    Assert(1, points.GetCount() == 4, "Expected 4 points");
    for (int n = 1; n <= 4 && n <= points.GetCount(); ++n)
    {
        vekMeasuredPoint& p = *points.GetAt(n - 1);
        const vekCoordinate& touch = p.GetTouchPointConst();
        // Fourteen checks per point, since the rotational corrections are checked as three values:
        // point 1 has 200 to 213 and point 4 has 242 to 255.
        const int base = 200 + 14 * (n - 1);
        Assert(base + 0, Near(touch.GetX(), n + 0.01), "Wrong X Value");
        Assert(base + 1, Near(touch.GetY(), n + 0.02), "Wrong Y Value");
        Assert(base + 2, Near(touch.GetZ(), n + 0.03), "Wrong Z Value");
        // The surface normal keeps the sign of IJK, in contrast to the attack vector checked in
        // CheckThreePoints.
        Assert(base + 3, p.GetSurfaceNormal() == vekVector(n + 0.04, n + 0.05, n + 0.06, true), "Wrong Normal");
        Assert(base + 4, Near(p.GetTipRadius(), n + 0.07), "Wrong ER Value");
        Assert(base + 5, p.GetQ() == 100 * n + 8, "Wrong Q Value");
        Assert(base + 6, p.GetIJKAct() == 100 * n + 9, "Wrong IJKAct value");
        Assert(base + 7, Near(p.GetRotaryW(), n + 0.10), "Wrong R Value");
        Assert(base + 8, Near(p.GetToolA(), n + 0.11), "Wrong Tool.A Value");
        Assert(base + 9, Near(p.GetToolB(), n + 0.12), "Wrong Tool.B Value");
        Assert(base + 10, Near(p.GetToolC(), n + 0.13), "Wrong Tool.C Value");
        Assert(base + 11, Near(p.GetRotationalCorrectionA(), n + 0.14), "Wrong RotCorr A Value");
        Assert(base + 12, Near(p.GetRotationalCorrectionB(), n + 0.15), "Wrong RotCorr B Value");
        Assert(base + 13, Near(p.GetRotationalCorrectionC(), n + 0.16), "Wrong RotCorr C Value");
    }
}

// Uses six numbers in a row from check on: two for the fresh point, three for the bad values and
// one for the cut triple. The caller must keep them free.
void vekIPPMPParserUTestBase::CheckFaults(int check)
{
    vekTokenCO xyz(true);
    AddToken(xyz, "X", 10);
    AddToken(xyz, "Y", 11);
    AddToken(xyz, "Z", 12);
    const char* names[] = {"X", "Y", "Z"};
    {
        // Values left on the work point before parsing are not carried into the records.
        vekMeasuredPointCO points;
        std::unique_ptr<vekIPPDataToMPParser> parser = MakeParser(&xyz, &points);
        // The format holds only X, Y and Z, so nothing in the text would overwrite these three
        // settings; they vanish only if the parser starts each record anew.
        parser->ReadR("5");
        parser->SetToolA(7.0);
        parser->GetWorkPoint().SetApproachPoint(vekCoordinate(9, 9, 9));
        const char* first[] = {"1", "2", "3"};
        const char* second[] = {"4", "5", "6"};
        vekString text = Record(names, first, 3) + "," + Record(names, second, 3);
        const bool ok = parser->ParseData(text).IsOk() && points.GetCount() == 2;
        // Starting from ok makes a failed parse fail this check as well, and the loop is then
        // skipped, so no missing point is read.
        bool fresh = ok;
        for (int i = 0; ok && i < 2; ++i)
        {
            const vekMeasuredPoint& p = *points.GetAt(i);
            fresh = fresh && p.GetRotaryW() == 0.0 && !p.HasHeadAngle() &&
                    p.GetApproachPointConst() == vekCoordinate(0, 0, 0);
        }
        Assert(check++, fresh, "Every record should start from a fresh point (no W, head angle or approach carried over)");
        Assert(check++, ok && points.GetAt(1)->GetTouchPointConst() == vekCoordinate(4, 5, 6),
               "The second record should hold its own touch point");
    }

    // Bad values: 3001 naming the value, the complete records before it kept.
    struct Bad
    {
        const char* values[6];
        const char* inHint;
        int pointsKept;
    };
    // The six values form two records. A fault among the first three leaves no point, one among
    // the last three leaves the first record. Hexadecimal notation counts as a bad number, and for
    // the empty value there is no text to look for in the hint.
    const Bad bad[] = {
        {{"1", "abc", "3", "4", "5", "6"}, "abc", 0},
        {{"1", "2", "3", "4", "5", "0x10"}, "0x10", 1},
        {{"1", "2", "3", "4", "", "6"}, nullptr, 1},
    };
    for (const Bad& b : bad)
    {
        vekMeasuredPointCO points;
        const vekString text = Record(names, b.values, 3) + "," + Record(names, b.values + 3, 3);
        const vekError error = MakeParser(&xyz, &points)->ParseData(text);
        vekString message;
        message.Format("\"%s\" should be 3001%s%s with %d points kept; code %d, hint \"%s\", %d points", text.GetString(),
                       b.inHint ? " naming " : "", b.inHint ? b.inHint : "", b.pointsKept, error.GetCode(),
                       error.GetHint().GetString(), points.GetCount());
        Assert(check++,
               error.GetCode() == 3001 && (b.inHint == nullptr || error.GetHint().Find(b.inHint) >= 0) &&
                   points.GetCount() == b.pointsKept,
               message);
    }

    // A text ending inside an IJK triple: an error, not a record completed from repeats.
    vekTokenCO ijk(true);
    AddToken(ijk, "X", 10);
    AddToken(ijk, "IJK", 14);
    const char* ijkNames[] = {"X", "IJK"};
    const char* whole[] = {"1", "0,0,1"};
    // Only two of the three IJK values are given, so the text ends before the record is complete.
    const char* cut[] = {"2", "0,1"};
    vekMeasuredPointCO points;
    const vekString text = Record(ijkNames, whole, 2) + "," + Record(ijkNames, cut, 2);
    const vekError error = MakeParser(&ijk, &points)->ParseData(text);
    vekString message;
    message.Format("A record cut inside IJK (\"%s\") should be 3001 with one point; code %d, %d points", text.GetString(),
                   error.GetCode(), points.GetCount());
    Assert(check++, error.GetCode() == 3001 && points.GetCount() == 1, message);
}
