// The surface-profile Data() writer: fields in Format order with the unit settings'
// decimals, no comma after the last field, points and vectors in the maker's coordinate
// system, the words, and an unknown token stopping the writing without a broken text.

#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekError.h"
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

class vekProfileDataMakerUTest : public vekUTest
{
public:
    bool Run() override
    {
        const int lengthDecimals = vekUnits::GetLengthDecimals();
        const int editDecimals = vekUnits::GetEditDecimals();
        vekUnits::SetLengthDecimals(3);
        vekUnits::SetEditDecimals(4);
        CheckFormats();
        CheckCoordinateSystem();
        CheckUnknownToken();
        vekUnits::SetLengthDecimals(lengthDecimals);
        vekUnits::SetEditDecimals(editDecimals);
        return HasPassed();
    }

private:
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

    static void FillFormat(vekTokenCO& format, const char* const* texts, const int* categories, int count)
    {
        format.Reset();
        for (int i = 0; i < count; ++i)
            format.Add(new vekToken(texts[i], categories[i])); // owned by the format
    }

    void CheckFormats()
    {
        struct Case
        {
            const char* texts[5];
            int categories[5];
            int count;
            const char* data;
        };
        const Case cases[] = {
            {{"X()", "Y()", "Z()"}, {10, 11, 12}, 3, "1.000,2.000,3.000,4.000,5.000,6.000"},
            {{"IJK()", "tag"}, {14, 40}, 2, "0.0000,1.0000,0.0000,1,0.0000,1.0000,0.0000,2"},
            {{"Speed", "StepW"}, {40, 40}, 2, "12.500,0.250,12.500,0.250"},
            {{"X()", "pi", "pj", "pk"}, {10, 40, 40, 40}, 4, "1.000,0.0000,0.0000,1.0000,4.000,0.0000,0.0000,1.0000"},
            {{"pk", "Z()"}, {40, 12}, 2, "3.000,6.000"},
        };
        vekSurfaceProfileCO profile;
        AddSection(profile, 1.0, 2.0, 3.0, 1);
        AddSection(profile, 4.0, 5.0, 6.0, 2);
        int check = 1;
        for (const Case& c : cases)
        {
            vekTokenCO format(true);
            FillFormat(format, c.texts, c.categories, c.count);
            vekProfileDataMaker maker(&format, vekCoordinateSystem());
            const vekError error = maker.MakeData(profile);
            vekString message;
            message.Format("Format starting %s: no error and the Data text \"%s\" expected (error %d)", c.texts[0],
                           c.data, error.GetCode());
            Assert(check, error.IsOk(), message.GetString());
            AssertText(check, maker.GetData(), c.data, message.GetString());
            ++check;
        }
    }

    void CheckCoordinateSystem()
    {
        const char* texts[] = {"X()", "Y()", "Z()", "IJK()"};
        const int categories[] = {10, 11, 12, 14};
        vekTokenCO format(true);
        FillFormat(format, texts, categories, 4);
        vekCoordinateSystem csy;
        csy.SetOrigin(vekCoordinate(1.0, 1.0, 1.0));
        csy.RotateZ(90.0);
        vekSurfaceProfileCO profile;
        AddSection(profile, 1.0, 2.0, 3.0, 1);
        vekProfileDataMaker maker(&format, csy);
        maker.MakeData(profile);
        AssertText(20, maker.GetData(), "1.000,0.000,2.000,1.0000,0.0000,0.0000",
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
        const Case cases[] = {
            {"Foo()", 99, "Foo() is an unknown Token for Format()"},
            {"Bar", 40, "Bar is an unknown Token for Format()"},
        };
        int check = 30;
        for (const Case& c : cases)
        {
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
            check += 2;
        }
    }
};

VEK_REGISTER_UTEST(vekProfileDataMakerUTest);
