// The surface-profile Data() writer: fields in Format order with the unit settings'
// decimals, no comma after the last field, points and vectors in the maker's coordinate
// system, the words, and an unknown token stopping the writing without a broken text.

#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekError.h"
#include "vekHeadOrientation.h"
#include "vekProfileDataMaker.h"
#include "vekString.h"
#include "vekSurfaceProfileCO.h"
#include "vekSurfaceProfileSection.h"
#include "vekToken.h"
#include "vekTokenCO.h"
#include "vekUTest.h"
#include "vekUnits.h"
#include "vekVPoint.h"
#include "vekVector.h"

// Writes surface profiles through vekProfileDataMaker and compares the resulting text with
// literals. Run first fixes the decimals in vekUnits, because the expected texts depend on them,
// and puts the old values back at the end. Each check fills a token list, hands its address to a
// maker, calls MakeData on a profile and reads the text with GetData. The text stays in the maker
// until ClearData, so a maker that is used again has to be cleared between runs.
class vekProfileDataMakerUTest : public vekUTest
{
public:
    bool Run() override
    {
        // The decimals are static settings shared with other users of vekUnits. They are saved
        // here and restored before the return, so an early return added between the two would
        // leave 3 and 6 in force.
        const int lengthDecimals = vekUnits::GetLengthDecimals();
        const int editDecimals = vekUnits::GetEditDecimals();
        vekUnits::SetLengthDecimals(3);
        vekUnits::SetEditDecimals(6);
        CheckFormats();
        CheckLoneWords();
        CheckCoordinateSystem();
        CheckUnknownToken();
        vekUnits::SetLengthDecimals(lengthDecimals);
        vekUnits::SetEditDecimals(editDecimals);
        return HasPassed();
    }

private:
    // Only the position and the tag vary between sections; the vector is (0, 1, 0) throughout,
    // which CheckCoordinateSystem relies on for its expected result.
    static void AddSection(vekSurfaceProfileCO& profile, double x, double y, double z, int tag)
    {
        vekMove move;
        move.SetTarget(vekVPoint(vekCoordinate(x, y, z), vekVector(0.0, 1.0, 0.0)));
        move.SetMoveSpeed(12.5);
        vekSurfaceProfileSection section(move, 0.0, 0.0);
        section.SetPointPitch(0.25);
        section.SetTag(tag);
        profile.Add(section);
    }

    // The two arrays run in parallel: categories[i] belongs to texts[i], and count must not exceed
    // either of them. The Reset drops tokens from an earlier use.
    static void FillFormat(vekTokenCO& format, const char* const* texts, const int* categories, int count)
    {
        format.Reset();
        for (int i = 0; i < count; ++i)
            format.Add(new vekToken(texts[i], categories[i])); // owned by the format
    }

    // Four sections i = 4 to 7 at (i + 0.1, i + 0.2, i + 0.3), vector (0, 0, 1), head A 90 and
    // B 90 i mod 360, point pitch i, speed -i; the format grows step by step.
    void CheckFormats()
    {
        vekSurfaceProfileCO profile;
        for (int i = 4; i <= 7; ++i)
        {
            vekMove move;
            move.Set(2, vekVPoint(vekCoordinate(i + 0.1, i + 0.2, i + 0.3), vekVector(0.0, 0.0, 1.0)));
            // B becomes 0, 90, 180 and 270 for i = 4 to 7, since 450 mod 360 is 90 and so on. The
            // quarter turns give four different primary vectors, (0, 1, 0), (-1, 0, 0), (0, -1, 0)
            // and (1, 0, 0), while the secondary stays (0, 0, 1).
            move.SetHeadOrientation(vekHeadOrientation(90.0, (90 * i) % 360), true);
            vekSurfaceProfileSection section(move, i, -i);
            section.SetPointPitch(i);
            // Speed and pitch differ in sign, so two swapped fields would show in the text:
            // section 4 has to end in 4.000,-4.000.
            section.SetMoveSpeed(-i);
            profile.Add(section);
        }
        struct Step
        {
            const char* tokens[3];
            int count;
            int category;
            const char* data;
        };
        // Each data text is the whole output for the format so far, not only for the tokens just
        // added. Fields are grouped by section: after Y() the text runs 4.100,4.200 for section 4
        // and then 5.100,5.200 for section 5. The words pi, pj and pk come in one step because
        // together they write one vector. Some zeros are spelled -0.000000, so a change in how the
        // head vectors are computed can alter the text even where the numbers are equal.
        const Step steps[] = {
            {{"X()"}, 1, 10, "4.100,5.100,6.100,7.100"},
            {{"Y()"}, 1, 11, "4.100,4.200,5.100,5.200,6.100,6.200,7.100,7.200"},
            {{"Z()"}, 1, 12, "4.100,4.200,4.300,5.100,5.200,5.300,6.100,6.200,6.300,7.100,7.200,7.300"},
            {{"IJK()"}, 1, 14,
             "4.100,4.200,4.300,0.000000,0.000000,1.000000,5.100,5.200,5.300,0.000000,0.000000,1.000000,6.100,6.200,"
             "6.300,0.000000,0.000000,1.000000,7.100,7.200,7.300,0.000000,0.000000,1.000000"},
            {{"pi", "pj", "pk"}, 3, 40,
             "4.100,4.200,4.300,0.000000,0.000000,1.000000,-0.000000,1.000000,0.000000,5.100,5.200,5.300,0.000000,"
             "0.000000,1.000000,-1.000000,0.000000,0.000000,6.100,6.200,6.300,0.000000,0.000000,1.000000,-0.000000,"
             "-1.000000,0.000000,7.100,7.200,7.300,0.000000,0.000000,1.000000,1.000000,-0.000000,0.000000"},
            {{"si", "sj", "sk"}, 3, 40,
             "4.100,4.200,4.300,0.000000,0.000000,1.000000,-0.000000,1.000000,0.000000,0.000000,0.000000,1.000000,"
             "5.100,5.200,5.300,0.000000,0.000000,1.000000,-1.000000,0.000000,0.000000,0.000000,0.000000,1.000000,"
             "6.100,6.200,6.300,0.000000,0.000000,1.000000,-0.000000,-1.000000,0.000000,0.000000,0.000000,1.000000,"
             "7.100,7.200,7.300,0.000000,0.000000,1.000000,1.000000,-0.000000,0.000000,0.000000,0.000000,1.000000"},
            {{"StepW"}, 1, 40,
             "4.100,4.200,4.300,0.000000,0.000000,1.000000,-0.000000,1.000000,0.000000,0.000000,0.000000,1.000000,"
             "4.000,5.100,5.200,5.300,0.000000,0.000000,1.000000,-1.000000,0.000000,0.000000,0.000000,0.000000,"
             "1.000000,5.000,6.100,6.200,6.300,0.000000,0.000000,1.000000,-0.000000,-1.000000,0.000000,0.000000,"
             "0.000000,1.000000,6.000,7.100,7.200,7.300,0.000000,0.000000,1.000000,1.000000,-0.000000,0.000000,"
             "0.000000,0.000000,1.000000,7.000"},
            {{"Speed"}, 1, 40,
             "4.100,4.200,4.300,0.000000,0.000000,1.000000,-0.000000,1.000000,0.000000,0.000000,0.000000,1.000000,"
             "4.000,-4.000,5.100,5.200,5.300,0.000000,0.000000,1.000000,-1.000000,0.000000,0.000000,0.000000,"
             "0.000000,1.000000,5.000,-5.000,6.100,6.200,6.300,0.000000,0.000000,1.000000,-0.000000,-1.000000,"
             "0.000000,0.000000,0.000000,1.000000,6.000,-6.000,7.100,7.200,7.300,0.000000,0.000000,1.000000,"
             "1.000000,-0.000000,0.000000,0.000000,0.000000,1.000000,7.000,-7.000"},
        };
        vekTokenCO format(true);
        // The maker is built once, while the list is still empty, and gets only its address.
        // Tokens added later therefore take effect at the next MakeData without a new maker.
        vekProfileDataMaker maker(&format, vekCoordinateSystem());
        // Eight steps with two checks each use the numbers 1 to 16.
        int check = 1;
        for (const Step& step : steps)
        {
            // The count bounds the loop because rows with fewer than three tokens leave null
            // pointers in the rest of the array.
            for (int t = 0; t < step.count; ++t)
                format.Add(new vekToken(step.tokens[t], step.category)); // owned by the format
            const vekError error = maker.MakeData(profile);
            vekString message;
            message.Format("After adding %s: expected no error (got %d)", step.tokens[0], error.GetCode());
            Assert(check++, error.IsOk(), message.GetString());
            message.Format("After adding %s: unexpected Data text", step.tokens[0]);
            AssertText(check++, maker.GetData(), step.data, message.GetString());
            // Without this the next text would follow on from the old one, while the expected
            // texts each start at section 4.
            maker.ClearData();
        }
    }

    // A lone "pk" writes nothing; the words are read whatever their case.
    void CheckLoneWords()
    {
        // The lone pk stands first so that a stray comma at the start would show, and two sections
        // bring in the comma between records. Z() 3 is written with the length decimals as 3.000,
        // the tag 1 as a whole number.
        const char* texts[] = {"pk", "Z()", "TAG"};
        const int categories[] = {40, 12, 40};
        vekTokenCO format(true);
        FillFormat(format, texts, categories, 3);
        vekSurfaceProfileCO profile;
        AddSection(profile, 1.0, 2.0, 3.0, 1);
        AddSection(profile, 4.0, 5.0, 6.0, 2);
        vekProfileDataMaker maker(&format, vekCoordinateSystem());
        const vekError error = maker.MakeData(profile);
        Assert(17, error.IsOk(), "A lone pk and a tag should write without error");
        AssertText(17, maker.GetData(), "3.000,1,6.000,2", "A lone pk should write nothing");
    }

    void CheckCoordinateSystem()
    {
        const char* texts[] = {"X()", "Y()", "Z()", "IJK()"};
        const int categories[] = {10, 11, 12, 14};
        vekTokenCO format(true);
        FillFormat(format, texts, categories, 4);
        // Worked through for the point (1, 2, 3): less the origin it is (0, 1, 2), and in axes
        // turned by 90 about Z that reads (1, 0, 2). The vector (0, 1, 0) is only turned, not
        // shifted, and becomes (1, 0, 0).
        vekCoordinateSystem csy;
        csy.SetOrigin(vekCoordinate(1.0, 1.0, 1.0));
        csy.RotateZ(90.0);
        vekSurfaceProfileCO profile;
        AddSection(profile, 1.0, 2.0, 3.0, 1);
        vekProfileDataMaker maker(&format, csy);
        maker.MakeData(profile);
        AssertText(20, maker.GetData(), "1.000,0.000,2.000,1.000000,0.000000,0.000000",
                   "The point and vector should be written in the maker's coordinate system");
        maker.ClearData();
        Assert(21, maker.GetData().IsEmpty(), "ClearData should empty the text");
    }

    void CheckUnknownToken()
    {
        struct Case
        {
            const char* token;
            int category;
            const char* hint;
        };
        // The two rows fail in different ways: 99 is a category the writer does not know, while 40
        // is the one used for pi, StepW and Speed, so there it is the word itself that is not
        // recognised.
        const Case cases[] = {
            {"Foo()", 99, "Foo() is an unknown Token for Format()"},
            {"Bar", 40, "Bar is an unknown Token for Format()"},
        };
        int check = 30;
        for (const Case& c : cases)
        {
            // The valid X() comes first on purpose. A writer that added fields to the text as it
            // went would leave 1.000 behind, and the check for an empty text would catch it.
            const char* texts[] = {"X()", c.token};
            const int categories[] = {10, c.category};
            vekTokenCO format(true);
            FillFormat(format, texts, categories, 2);
            vekSurfaceProfileCO profile;
            AddSection(profile, 1.0, 2.0, 3.0, 1);
            vekProfileDataMaker maker(&format, vekCoordinateSystem());
            const vekError error = maker.MakeData(profile);
            vekString message;
            message.Format("%s should be 3002 \"%s\"; got %d \"%s\"", c.token, c.hint, error.GetCode(),
                           error.GetHint().GetString());
            Assert(check, error.GetCode() == 3002 && error.GetHint().CompareWithCase(c.hint), message.GetString());
            Assert(check + 1, maker.GetData().IsEmpty(), "A Data text with a field missing should not be written");
            // Each case uses two numbers, 30 and 31 for Foo() and then 32 and 33 for Bar.
            check += 2;
        }
    }
};

VEK_REGISTER_UTEST(vekProfileDataMakerUTest);
