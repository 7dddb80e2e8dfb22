// The surface-profile Data() reader: records laid out by the Format list, every record
// validated and converted into a section (position, unit surface vector, tag and move type,
// speed, point pitch, acceleration and the head orientation of the alignment vectors), the
// defaults filling what the format leaves out, the errors of bad records (a tag of 0
// included, which is reported rather than changed), and the data-format mask.

#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekError.h"
#include "vekHeadAngleCalculator.h"
#include "vekHeadAngleInfo.h"
#include "vekHeadGeometry.h"
#include "vekHeadOrientation.h"
#include "vekMeasMethodParams.h"
#include "vekMeasMethodParamsPTR.h"
#include "vekMove.h"
#include "vekProfileDataParser.h"
#include "vekRange.h"
#include "vekString.h"
#include "vekSurfaceProfileCO.h"
#include "vekSurfaceProfileParams.h"
#include "vekSurfaceProfileSection.h"
#include "vekSurfaceProfileValidator.h"
#include "vekToken.h"
#include "vekTokenCO.h"
#include "vekUTest.h"
#include "vekVector.h"

#include <cmath>
#include <memory>

namespace
{
// One record in this layout takes seven numbers: one each for X(), Y() and Z(), three for IJK()
// and one for the tag. FillFormat copies exactly five entries, so its loop bound has to change
// together with this list.
const char* const BASIC[] = {"X()", "Y()", "Z()", "IJK()", "tag"};

// The four names with brackets have categories of their own; everything else, such as tag, pi,
// Speed or StepW, shares 40 and is told apart by its text.
int CategoryOf(const char* text)
{
    const vekString name(text);
    if (name.CompareWithCase("X()"))
        return 10;
    if (name.CompareWithCase("Y()"))
        return 11;
    if (name.CompareWithCase("Z()"))
        return 12;
    if (name.CompareWithCase("IJK()"))
        return 14;
    return 40;
}

// The Basic list followed by the extra words.
void FillFormat(vekTokenCO& format, const char* const* extra, int extraCount, bool basic = true)
{
    // The list is emptied and refilled in place because the parser was given its address: the next
    // ParseData then follows the new layout without a new parser.
    format.Reset();
    // With basic false the format consists of the extra words alone. An extraCount of 0 allows
    // extra to be null, since it is then not read.
    for (int i = 0; basic && i < 5; ++i)
        format.Add(new vekToken(BASIC[i], CategoryOf(BASIC[i]))); // owned by the format
    for (int i = 0; i < extraCount; ++i)
        format.Add(new vekToken(extra[i], CategoryOf(extra[i]))); // owned by the format
}

// Supplies what the parser needs to turn the alignment vectors of a record into a head
// orientation. The caller owns the result and must keep it alive as long as a parser holds the raw
// pointer.
std::unique_ptr<vekHeadAngleCalculator> MakeHeadAngleCalculator()
{
    vekHeadAngleInfo info(true);
    info.SetA(0.0, 120.0, 0.001, 0.0, "A");
    info.SetB(-180.0, 180.0, 0.001, 0.0, "B");
    const vekMeasMethodParamsPTR params(new vekMeasMethodParams(false, 3.0, vekAngle(0, 2.0), vekAngle(0, 30.0), // owned by params
                                                                vekAngle(0, 5.0)));
    return std::make_unique<vekHeadAngleCalculator>(vekHeadGeometry(info, 250.0), params);
}

// These values fill in whatever a format leaves out, and the expected results repeat them: speed
// 10 and pitch 10 in the groups of CheckSections, acceleration 20 in CheckSection. A change here
// has to be made there too.
vekSurfaceProfileParams MakeDefaultParams()
{
    vekSurfaceProfileParams params;
    params.SetPrimaryK(1.0);
    params.SetStepW(10.0);
    params.SetSecondaryJ(-1.0);
    params.SetSpeed(10.0);
    params.SetAccel(20.0);
    return params;
}

// Sections hold surface vectors of length 1 whatever length the data gave, so expected vectors go
// through the same step: 0,1,1 becomes about (0, 0.7071, 0.7071).
vekVector Unit(double i, double j, double k)
{
    vekVector vector(i, j, k);
    vector.Normalise();
    return vector;
}

// What one parsed section should hold. A zero primary also switches off the check of the
// secondary, because CheckSection looks at the secondary only inside the primary's branch.
struct Expected
{
    vekCoordinate position;
    vekVector vector;
    int tag;
    // Follows from the tag: the tables expect 32 with tag 1 and 2 with tag -1.
    int moveType;
    double speed;
    double pitch;
    vekVector primary; // zero: not checked
    vekVector secondary;
};
} // namespace

// Feeds Data texts to vekProfileDataParser and compares the sections, the error codes and the
// format mask. CheckSections and CheckErrors share one parser, token list and profile, all created
// in Run; the parser works through pointers to them, so a case is set up by emptying the profile
// and refilling the list before ParseData. TestDataFormat needs no data and builds a parser for
// each row. All three number their assertions through the one counter in m_check.
class vekProfileDataParserUTest : public vekUTest
{
public:
    bool Run() override
    {
        // Has to come before the first parser, as both Run and TestDataFormat pass the raw pointer
        // on.
        m_calculator = MakeHeadAngleCalculator();
        vekTokenCO format;
        FillFormat(format, nullptr, 0);
        vekSurfaceProfileCO profile;
        // The error cases are built around this range: speeds of -1 and 1000 lie outside 0.01 to
        // 100, while a speed of 1 lies inside.
        vekSurfaceProfileValidator validator(vekRange(0.01, 100.0));
        vekProfileDataParser parser(&format, m_calculator.get(), vekHeadOrientation(), vekVector(0.0, 0.0, -1.0),
                                    vekCoordinateSystem(), 0);
        // Validator, defaults and target profile are all in place before the first ParseData. The
        // parser receives addresses of locals here; validator, profile and format are declared
        // before it and so are destroyed after it.
        parser.SetValidator(&validator);
        parser.SetDefaultParams(MakeDefaultParams());
        parser.SetProfileCO(&profile);

        // CheckSections depends on the defaults set above and does not renew them, so it runs
        // before CheckErrors, whose failing records change the parser's current values.
        CheckSections(parser, format, profile);
        CheckErrors(parser, format, profile);
        TestDataFormat();
        return HasPassed();
    }

private:
    void CheckSection(const vekSurfaceProfileCO& profile, int group, int index, const Expected& expected)
    {
        vekString where;
        where.Format("Group %d profile section %d ", group, index);
        const vekSurfaceProfileSection* section = profile.GetAt(index);
        // The lines below use the pointer, so a missing section ends this check; the caller still
        // goes on to the next index.
        if (!Check(section != nullptr, where + "missing"))
            return;
        const vekMove& move = section->GetMove();
        Check(move.GetPosition() == expected.position, where + "position wrong");
        Check(move.GetVector() == expected.vector, where + "orientation wrong");
        Check(section->GetTag() == expected.tag, where + "tag wrong");
        Check(move.GetType() == expected.moveType, where + "move type wrong");
        Check(std::fabs(move.GetMoveSpeed() - expected.speed) <= 1e-9, where + "speed wrong");
        Check(std::fabs(section->GetPointPitch() - expected.pitch) <= 1e-9, where + "pointpitch wrong");
        // No format in this test has a field for the acceleration, so each section must show the
        // 20 from MakeDefaultParams.
        Check(std::fabs(move.GetMoveAccel() - 20.0) <= 1e-9, where + "accel wrong");
        // A unit vector has length 1 and an unset one 0, so 0.5 separates them without comparing
        // floating-point numbers for equality.
        if (expected.primary.GetLength() > 0.5)
        {
            vekVector primary;
            vekVector secondary;
            // The section stores a head orientation, not the alignment vectors from the data, so
            // these are computed back from the angles. The vector (0, 0, -1) is the same one Run
            // passes to the parser's constructor; both places have to agree for the round trip to
            // return the original primary and secondary.
            move.GetHeadOrientation().CalcPrimaryAndSecondary(vekVector(0.0, 0.0, -1.0), primary, secondary);
            // The probe vector turned round has to lie along the primary too. This ties the
            // orientation itself to the data and not only the vectors computed from it.
            vekVector tool = move.GetHeadOrientation().GetProbeVector();
            tool.Reverse();
            Check(tool.IsParallel(expected.primary) && primary.IsParallel(expected.primary),
                   where + "primary vector wrong");
            if (expected.secondary.GetLength() > 0.5)
                Check(secondary.IsParallel(expected.secondary), where + "secondary vector wrong");
        }
    }

    void CheckSections(vekProfileDataParser& parser, vekTokenCO& format, vekSurfaceProfileCO& profile)
    {
        const vekVector none(0.0, 0.0, 0.0);
        const vekVector up(0.0, 0.0, 1.0);
        const vekVector slope = Unit(0, 1, 1);
        const vekVector x(1.0, 0.0, 0.0);
        const char* const primary[] = {"pi", "pj", "pk"};
        const char* const alignment[] = {"pi", "pj", "pk", "si", "sj", "sk"};
        const char* const speed[] = {"Speed"};
        const char* const pitch[] = {"StepW"};
        const char* const speedPitch[] = {"Speed", "StepW"};
        struct Group
        {
            const char* const* extra;
            // Number of words after the Basic list. Each adds one number to the record, so the
            // alignment layout has 7 + 6 = 13 numbers.
            int extraCount;
            const char* data;
            int count;
            Expected sections[5];
        };
        // Each data text is one flat list of numbers that the format cuts into records: the first
        // has 21 numbers, 21 / 7 = 3 sections. Blanks after the commas must not matter. In the
        // alignment group the third record has tag -1 and so move type 2, and the fourth has
        // another secondary vector, so values carried over from a neighbouring record would show.
        // With Speed before StepW, the pair 5.5, 0.2 means speed 5.5 and pitch 0.2.
        const Group groups[] = {
            {nullptr, 0, "0,0,0, 0,0,1, 1, 10,0,0, 0,1,1, 1, 10,10,0, 0,0,1, 1", 3,
             {{vekCoordinate(0, 0, 0), up, 1, 32, 10, 10, none, none},
              {vekCoordinate(10, 0, 0), slope, 1, 32, 10, 10, none, none},
              {vekCoordinate(10, 10, 0), up, 1, 32, 10, 10, none, none}}},
            {primary, 3, "0,0,0, 0,0,1, 1, 0,0,1,  10,0,0, 0,0,1, 1, 0,-1,0", 2,
             {{vekCoordinate(0, 0, 0), up, 1, 32, 10, 10, vekVector(0, 0, -1), none},
              {vekCoordinate(10, 0, 0), up, 1, 32, 10, 10, vekVector(0, -1, 0), none}}},
            {alignment, 6,
             " 287.7333,675.7266,169.8663, -0.0008,-0.8984,0.4391, 1, 0.0000,0.0000,1.0000, 1.0000, "
             "0.0000,0.0000,298.4215,667.3478,161.5296, -0.2376,-0.5567,0.7960, 1, 0.0000,0.0000,1.0000, "
             "1.0000, 0.0000,0.0000,315.9800,675.6313,169.9519, -0.4662,-0.6066,0.6440,-1, "
             "0.0000,0.0000,1.0000, 1.0000, 0.0000,0.0000,334.6262,664.8760,159.2857, -0.3968,-0.4367,0.8074, "
             "1, 0.0000,0.0000,1.0000, 0.0000,-1.0000,0.0000,344.1548,660.6158,159.1684, "
             "-0.4367,-0.3968,0.8074, 1, 0.0000,0.0000,1.0000, 1.0000, 0.0000,0.0000",
             5,
             {{vekCoordinate(287.7333, 675.7266, 169.8663), Unit(-0.0008, -0.8984, 0.4391), 1, 32, 10, 10, up, x},
              {vekCoordinate(298.4215, 667.3478, 161.5296), Unit(-0.2376, -0.5567, 0.7960), 1, 32, 10, 10, up, x},
              {vekCoordinate(315.98, 675.6313, 169.9519), Unit(-0.4662, -0.6066, 0.6440), -1, 2, 10, 10, up, x},
              {vekCoordinate(334.6262, 664.876, 159.2857), Unit(-0.3968, -0.4367, 0.8074), 1, 32, 10, 10, up,
               vekVector(0, -1, 0)},
              {vekCoordinate(344.1548, 660.6158, 159.1684), Unit(-0.4367, -0.3968, 0.8074), 1, 32, 10, 10, up, x}}},
            {speed, 1, "0,0,0, 0,0,1, 1, 14,  10,0,0, 0,1,1, 1, 15", 2,
             {{vekCoordinate(0, 0, 0), up, 1, 32, 14, 10, none, none},
              {vekCoordinate(10, 0, 0), slope, 1, 32, 15, 10, none, none}}},
            {pitch, 1, "0,0,0, 0,0,1, 1, 0.1,  10,0,0, 0,1,1, 1, 2.0", 2,
             {{vekCoordinate(0, 0, 0), up, 1, 32, 10, 0.1, none, none},
              {vekCoordinate(10, 0, 0), slope, 1, 32, 10, 2.0, none, none}}},
            {speedPitch, 2, "0,0,0, 0,0,1, 1, 5.5, 0.2,  10,0,0, 0,1,1, 1, 15, 1.0", 2,
             {{vekCoordinate(0, 0, 0), up, 1, 32, 5.5, 0.2, none, none},
              {vekCoordinate(10, 0, 0), slope, 1, 32, 15, 1.0, none, none}}},
        };
        int group = 1;
        for (const Group& entry : groups)
        {
            // Emptied so that the count and the indexes below belong to this group alone.
            profile.Reset();
            FillFormat(format, entry.extra, entry.extraCount);
            const vekError error = parser.ParseData(entry.data);
            vekString message;
            message.Format("Group %d: ParseData should not have returned error (%d %s)", group, error.GetCode(),
                           error.GetHint().GetString());
            Check(error.IsOk(), message);
            message.Format("Group %d: should have parsed %d profile sections, got %d", group, entry.count,
                           profile.GetCount());
            Check(profile.GetCount() == entry.count, message);
            // Runs to the expected count, not the parsed one, so each section that did not arrive
            // is reported by its own index.
            for (int i = 0; i < entry.count; ++i)
                CheckSection(profile, group, i, entry.sections[i]);
            ++group;
        }
    }

    void CheckErrors(vekProfileDataParser& parser, vekTokenCO& format, vekSurfaceProfileCO& profile)
    {
        const char* const primary[] = {"pi", "pj", "pk"};
        const char* const alignment[] = {"pi", "pj", "pk", "si", "sj", "sk"};
        const char* const speed[] = {"Speed"};
        const char* const pitch[] = {"StepW"};
        struct Case
        {
            const char* const* extra;
            int extraCount;
            const char* data;
            int code;
            // Shows that parsing stops at the first bad record but does not undo the good ones
            // before it: with a faulty second record the expected count is 1.
            int sections; // sections kept before the failing record
            const char* what;
        };
        // Each row breaks one rule in one record, and the position of that record sets the number
        // of sections kept. In the first row the third record has six numbers instead of seven,
        // which gives 3001 with two sections left. The row with code 0 is the counterpart to the
        // tag errors: tags -1 and 1 may be mixed in one text, and all three sections arrive.
        const Case cases[] = {
            {nullptr, 0, "0,0,0, 0,0,1, 1, 10,0,0, 0,1,1, 1, 10,10,0, 0,0,1", 3001, 2, "Invalid Data"},
            {nullptr, 0, "0,0,0, 0,0,0, 1, 10,0,0, 0,1,1, 1, 10,10,0, 0,0,1, 1", 3007, 0, "Invalid Vector"},
            {primary, 3, "0,0,0, 0,0,1, 1, 0,0,1,  10,0,0, 0,0,1, 1, 0,0,0", 3007, 1, "Invalid primary"},
            {alignment, 6, "0,0,0, 0,0,1, 1, 0,0,1, 0,-1,0,  10,0,0, 0,0,1, 1, 0,0,1, 0,0,0", 3007, 1,
             "Invalid secondary"},
            {speed, 1, "0,0,0, 0,0,1, 1,-1, 10,0,0, 0,1,1, 1, 1", 3005, 0, "Speed Out of Range (low)"},
            {speed, 1, "0,0,0, 0,0,1, 1,1, 10,0,0, 0,1,1, 1,1000", 3005, 1, "Speed Out of Range (high)"},
            {pitch, 1, "0,0,0, 0,0,1, 1,-1, 10,0,0, 0,1,1, 1, 1", 3006, 0, "StepW Out of Range"},
            // A tag of 0 names neither side of the surface: it is reported, never made 1.
            {nullptr, 0, "0,0,0, 0,0,1, -1, 10,0,0, 0,1,1, 0, 10,0,0, 0,1,1, 1", 3004, 1, "Invalid Tag (0)"},
            {nullptr, 0, "0,0,0, 0,0,1, -1, 10,0,0, 0,1,1, 1, 10,0,0, 0,1,1, -1", 0, 3, "no error (tags -1 and 1)"},
            {nullptr, 0, "0,0,0, 0,0,1, -1, 10,0,0, 0,1,1, 1, 10,0,0, 0,1,1, 2", 3004, 2, "Invalid Tag (2)"},
            // A value that is no number is an error, never a silent 0.
            {nullptr, 0, "0,0,0, 0,0,1, 1, 10,abc,0, 0,1,1, 1", 3001, 1, "Invalid Data (no number)"},
            {nullptr, 0, "0,0,0, 0,0,1, 1, 10,0,0, 0,x,1, 1", 3001, 1, "Invalid Data (no number in IJK)"},
        };
        int number = 1;
        for (const Case& entry : cases)
        {
            profile.Reset();
            // Needed for each case, not just once. The case with speed 1000 is followed by one
            // whose format has no Speed field; without fresh defaults that case could take over
            // the 1000 and report 3005 instead of the expected 3006.
            parser.SetDefaultParams(MakeDefaultParams());
            FillFormat(format, entry.extra, entry.extraCount);
            const vekError error = parser.ParseData(entry.data);
            vekString message;
            message.Format("Error case %d: ParseData should have returned %d (%s), got %d (%s)", number, entry.code,
                           entry.what, error.GetCode(), error.GetHint().GetString());
            Check(error.GetCode() == entry.code, message);
            message.Format("Error case %d: %d sections should stay, got %d", number, entry.sections,
                           profile.GetCount());
            Check(profile.GetCount() == entry.sections, message);
            ++number;
        }
        profile.Reset();
        FillFormat(format, nullptr, 0);
        // The table compares codes only, so the hint is checked here. The text has 20 numbers for
        // records of seven: one more makes 21, three records, and six fewer make 14, two records,
        // hence +1 or -6.
        const vekError error = parser.ParseData(cases[0].data);
        Check(error.GetHint().CompareWithCase("Incorrect number of fields in Data (+1 or -6 needed)"),
               vekString("Incorrect Error Hint: ") + error.GetHint());
        // A failing record keeps its values; the next parse starts over from the defaults.
        parser.SetDefaultParams(MakeDefaultParams());
        profile.Reset();
        FillFormat(format, speed, 1);
        // Index 4 is the row reported as error case 5, whose first record has speed -1. The index
        // is fixed, so a row inserted above it in the table would select other data.
        parser.ParseData(cases[4].data);
        // The speed of -1 was refused with 3005 and gave no section, yet GetCurrent still has to
        // return it: -1 + 1 is 0, within the tolerance.
        Check(std::fabs(parser.GetCurrent().GetSpeed() + 1.0) <= 1e-9, "A failing record should keep its values");
    }

    void TestDataFormat()
    {
        struct Row
        {
            const char* tokens[5];
            int count;
            const vekMask* mask;
            const char* name;
            // False rows matter as much as true ones: they show that a token does not set bits
            // belonging to other tokens.
            bool matched;
        };
        // Some masks cover several tokens. One of pi, pj or pk is enough for the primary
        // alignment, one of si, sj or sk for the secondary, and a word from either set for the
        // head angle. So pi alone matches PRIMARYALIGNMENT and HEADANGLE but not
        // SECONDARYALIGNMENT. The x() row shows that lower case counts as well, and the NONE row
        // that this mask has no bit in common with the Basic format.
        const Row rows[] = {
            {{"X()", "Y()", "Z()", "IJK()", "tag"}, 5, &vekDATAFORMAT_X, "vekDATAFORMAT_X", true},
            {{"X()", "Y()", "Z()", "IJK()", "tag"}, 5, &vekDATAFORMAT_Y, "vekDATAFORMAT_Y", true},
            {{"X()", "Y()", "Z()", "IJK()", "tag"}, 5, &vekDATAFORMAT_Z, "vekDATAFORMAT_Z", true},
            {{"X()", "Y()", "Z()", "IJK()", "tag"}, 5, &vekDATAFORMAT_IJK, "vekDATAFORMAT_IJK", true},
            {{"X()", "Y()", "Z()", "IJK()", "tag"}, 5, &vekDATAFORMAT_NONE, "vekDATAFORMAT_NONE", false},
            {{"X()", "Y()", "Z()", "IJK()", "tag"}, 5, &vekDATAFORMAT_PRIMARYALIGNMENT, "vekDATAFORMAT_PRIMARYALIGNMENT", false},
            {{"X()", "Y()", "Z()", "IJK()", "tag"}, 5, &vekDATAFORMAT_HEADANGLE, "vekDATAFORMAT_HEADANGLE", false},
            {{"x()"}, 1, &vekDATAFORMAT_X, "vekDATAFORMAT_X", true},
            {{"X()"}, 1, &vekDATAFORMAT_Y, "vekDATAFORMAT_Y", false},
            {{"X()", "Y()", "Z()", "pi"}, 4, &vekDATAFORMAT_PI, "vekDATAFORMAT_PI", true},
            {{"X()", "Y()", "Z()", "pi"}, 4, &vekDATAFORMAT_PRIMARYALIGNMENT, "vekDATAFORMAT_PRIMARYALIGNMENT", true},
            {{"X()", "Y()", "Z()", "pi"}, 4, &vekDATAFORMAT_HEADANGLE, "vekDATAFORMAT_HEADANGLE", true},
            {{"X()", "Y()", "Z()", "pi"}, 4, &vekDATAFORMAT_SECONDARYALIGNMENT, "vekDATAFORMAT_SECONDARYALIGNMENT", false},
            {{"IJK()", "pj"}, 2, &vekDATAFORMAT_PJ, "vekDATAFORMAT_PJ", true},
            {{"IJK()", "pj"}, 2, &vekDATAFORMAT_PRIMARYALIGNMENT, "vekDATAFORMAT_PRIMARYALIGNMENT", true},
            {{"IJK()", "pj"}, 2, &vekDATAFORMAT_PI, "vekDATAFORMAT_PI", false},
            {{"pk"}, 1, &vekDATAFORMAT_PK, "vekDATAFORMAT_PK", true},
            {{"pk"}, 1, &vekDATAFORMAT_HEADANGLE, "vekDATAFORMAT_HEADANGLE", true},
            {{"X()", "Y()", "Z()", "si"}, 4, &vekDATAFORMAT_SI, "vekDATAFORMAT_SI", true},
            {{"X()", "Y()", "Z()", "si"}, 4, &vekDATAFORMAT_SECONDARYALIGNMENT, "vekDATAFORMAT_SECONDARYALIGNMENT", true},
            {{"X()", "Y()", "Z()", "si"}, 4, &vekDATAFORMAT_PRIMARYALIGNMENT, "vekDATAFORMAT_PRIMARYALIGNMENT", false},
            {{"IJK()", "sj"}, 2, &vekDATAFORMAT_SJ, "vekDATAFORMAT_SJ", true},
            {{"IJK()", "sj"}, 2, &vekDATAFORMAT_HEADANGLE, "vekDATAFORMAT_HEADANGLE", true},
            {{"sk"}, 1, &vekDATAFORMAT_SK, "vekDATAFORMAT_SK", true},
            {{"sk"}, 1, &vekDATAFORMAT_SECONDARYALIGNMENT, "vekDATAFORMAT_SECONDARYALIGNMENT", true},
            {{"sk"}, 1, &vekDATAFORMAT_SJ, "vekDATAFORMAT_SJ", false},
        };
        for (const Row& row : rows)
        {
            vekTokenCO format;
            // Passing false leaves out the Basic list; with it, X() and the rest would be present
            // in each row and the rows expecting no match would fail.
            FillFormat(format, row.tokens, row.count, false);
            // Only DataFormat is asked, which reads the token list, so no validator, defaults or
            // profile are set.
            vekProfileDataParser parser(&format, m_calculator.get(), vekHeadOrientation(), vekVector(0.0, 0.0, -1.0),
                                        vekCoordinateSystem(), 0);
            vekString message(row.matched ? "DataFormat should have matched " : "DataFormat should not have matched ");
            message += row.name;
            message += " (format starting ";
            message += row.tokens[0];
            message += ")";
            // IsAnySet is true as soon as one bit is shared, which is why a single word can match
            // a mask made of several. Comparing with matched covers both kinds of row in one
            // check.
            Check((parser.DataFormat() & *row.mask).IsAnySet() == row.matched, message);
        }
    }

    // Numbers are given out in the order the checks run, so an early return in CheckSection moves
    // all later ones. That is why the messages name the group, section or case: the number alone
    // does not lead back to a table row.
    bool Check(bool condition, const vekString& message) { return Assert(m_check++, condition, message.GetString()); }
    bool Check(bool condition, const char* message) { return Assert(m_check++, condition, message); }

    // Held as a member because parsers in two methods use it through a raw pointer; it must not be
    // replaced while one of them is in use.
    std::unique_ptr<vekHeadAngleCalculator> m_calculator;
    int m_check = 1;
};

VEK_REGISTER_UTEST(vekProfileDataParserUTest);
