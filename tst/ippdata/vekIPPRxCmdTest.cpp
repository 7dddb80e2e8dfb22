// The argument texts of the scan commands, character for character: the order of the
// values, separators, conversions of points to millimetres and of radians to degrees, the
// decimals of each kind of value at the moment of building, and "." under a language with
// a decimal comma.

#include "vekAngle.h"
#include "vekCoordinate.h"
#include "vekIPPRxScanOnCircleCmd.h"
#include "vekIPPRxScanOnCurveCmd.h"
#include "vekIPPRxScanOnHelixCmd.h"
#include "vekIPPRxScanOnLineCmd.h"
#include "vekString.h"
#include "vekUTest.h"
#include "vekUTestCommaLocale.h"
#include "vekUnits.h"
#include "vekVector.h"

#include <limits>

namespace
{
// Sets the unit and the decimals for one block of checks and puts the earlier ones back.
class UnitsScope
{
public:
    UnitsScope(int lengthUnit, int length, int angle, int edit)
        : m_unit(vekUnits::GetLengthUnit()), m_length(vekUnits::GetLengthDecimals()), m_angle(vekUnits::GetAngleDecimals()),
          m_edit(vekUnits::GetEditDecimals())
    {
        vekUnits::SetLengthUnit(lengthUnit);
        vekUnits::SetLengthDecimals(length);
        vekUnits::SetAngleDecimals(angle);
        vekUnits::SetEditDecimals(edit);
    }
    ~UnitsScope()
    {
        vekUnits::SetLengthUnit(m_unit);
        vekUnits::SetLengthDecimals(m_length);
        vekUnits::SetAngleDecimals(m_angle);
        vekUnits::SetEditDecimals(m_edit);
    }

private:
    int m_unit, m_length, m_angle, m_edit;
};
} // namespace

class vekIPPRxCmdTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckTexts(1);
        {
            const vekUTestCommaLocale comma;
            if (comma.IsActive())
                CheckTexts(100);
            else
                AddNote("No locale with a decimal comma is installed: the texts were built in the C number format only");
        }
        return HasPassed();
    }

private:
    void Expect(int check, const vekString& text, const char* expected, const char* what)
    {
        vekString message;
        message.Format("%s should be \"%s\"; is \"%s\"", what, expected, text.GetString());
        Assert(check, text.CompareWithCase(expected), message);
    }

    void CheckTexts(int check)
    {
        const vekCoordinate centre(1.0, 2.0, 3.0);
        const vekCoordinate start(-4.5, 5.25, 0.0);
        const vekVector normal(0.0, 0.0, 1.0);
        {
            const UnitsScope units(1, 4, 4, 6);
            const vekIPPRxScanOnCircleCmd circle;
            Expect(check++,
                   circle.BuildArguments(centre, start, normal, vekAngle(0, 360.0), vekAngle(1, 1.5707963267948966), vekAngle(0, 10.0)),
                   "1.0000,2.0000,3.0000,-4.5000,5.2500,0.0000,0.000000,0.000000,1.000000,360.0000,90.0000,10.0000",
                   "ScanOnCircle in mm with 4 length, 4 angle and 6 edit decimals");

            const vekIPPRxScanOnHelixCmd helix;
            Expect(check++, helix.BuildArguments(centre, start, normal, 3.141592653589793, -0.5, 0.01, 2.5),
                   "1.0000,2.0000,3.0000,-4.5000,5.2500,0.0000,0.000000,0.000000,1.000000,180.0000,-28.6479,0.5730,2.5000",
                   "ScanOnHelix with its angles given in radians");

            const vekIPPRxScanOnLineCmd line;
            Expect(check++, line.BuildArguments(centre, start, vekVector(0.6, -0.8, 0.0), 0.125),
                   "1.0000,2.0000,3.0000,-4.5000,5.2500,0.0000,0.600000,-0.800000,0.000000,0.1250", "ScanOnLine");
            Expect(check++, line.BuildHintArguments(45.5, 0.01), "45.5000,0.0100", "ScanOnLineHint");

            const vekIPPRxScanOnCurveCmd curve;
            Expect(check++, curve.BuildDensityArguments(0.5, 12.0, true), "Dis(0.5000),Angle(12.0000),AtNominals(1)",
                   "ScanOnCurveDensity at nominals");
            Expect(check++, curve.BuildDensityArguments(-1.0, 0.0, false), "Dis(-1.0000),Angle(0.0000),AtNominals(0)",
                   "ScanOnCurveDensity not at nominals");
        }
        {
            // Points given in inches go out in millimetres; plain lengths stay as given.
            const UnitsScope units(2, 4, 2, 3);
            const vekIPPRxScanOnLineCmd line;
            Expect(check++, line.BuildArguments(vekCoordinate(1.0, 0.0, -0.5), vekCoordinate(2.0, 0.0, 0.0), normal, 0.1),
                   "25.4000,0.0000,-12.7000,50.8000,0.0000,0.0000,0.000,0.000,1.000,0.1000", "ScanOnLine with inches");
            Expect(check++, line.BuildHintArguments(45.556, 0.01), "45.56,0.0100", "ScanOnLineHint with 2 angle decimals");
        }
        {
            // The decimals are those at the moment of building, not of construction.
            const vekIPPRxScanOnCurveCmd curve;
            const UnitsScope units(1, 1, 0, 6);
            Expect(check++, curve.BuildDensityArguments(0.25, 89.6, false), "Dis(0.2),Angle(90),AtNominals(0)",
                   "ScanOnCurveDensity with 1 length and 0 angle decimals");
        }
        {
            // One value that is not finite empties the whole text.
            const double nan = std::numeric_limits<double>::quiet_NaN();
            const double inf = std::numeric_limits<double>::infinity();
            const vekIPPRxScanOnCircleCmd circle;
            const vekIPPRxScanOnHelixCmd helix;
            const vekIPPRxScanOnLineCmd line;
            const vekIPPRxScanOnCurveCmd curve;
            const vekString texts[] = {
                circle.BuildArguments(centre, vekCoordinate(0.0, nan, 0.0), normal, vekAngle(0, 1.0), vekAngle(0, 1.0), vekAngle(0, 1.0)),
                circle.BuildArguments(centre, start, normal, vekAngle(0, 1.0), vekAngle(0, 1.0), vekAngle(0, inf)),
                helix.BuildArguments(centre, start, normal, 1.0, 1.0, 1.0, -inf),
                helix.BuildArguments(centre, start, vekVector(nan, 0.0, 1.0), 1.0, 1.0, 1.0, 1.0),
                line.BuildArguments(centre, start, normal, nan),
                line.BuildHintArguments(inf, 0.1),
                curve.BuildDensityArguments(nan, 1.0, true),
            };
            for (const vekString& text : texts)
                Expect(check++, text, "", "A text with a value that is not finite");
        }
    }
};

VEK_REGISTER_UTEST(vekIPPRxCmdTest);
