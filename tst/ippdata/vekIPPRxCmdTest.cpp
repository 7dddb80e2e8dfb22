// The argument texts of the motion and scan commands, character for character: the order of the
// values, separators, conversions of points to millimetres and of radians to degrees, the
// decimals of each kind of value at the moment of building, and "." under a language with
// a decimal comma.

#include "vekAngle.h"
#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekHeadOrientation.h"
#include "vekIPPRxGotoCmd.h"
#include "vekIPPRxPtMeasCmd.h"
#include "vekIPPRxScanOnCircleCmd.h"
#include "vekIPPRxScanOnCurveCmd.h"
#include "vekIPPRxScanOnHelixCmd.h"
#include "vekIPPRxScanOnLineCmd.h"
#include "vekIPPRxScanOnSurfaceCmd.h"
#include "vekMove.h"
#include "vekString.h"
#include "vekSurfaceProfileCO.h"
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
    // The earlier settings are read in the initializer list, before the body changes them. In the
    // order of the arguments come the unit, then the decimals of lengths, of angles and of edit
    // values.
    UnitsScope(int lengthUnit, int length, int angle, int edit)
        : m_unit(vekUnits::GetLengthUnit()), m_length(vekUnits::GetLengthDecimals()), m_angle(vekUnits::GetAngleDecimals()),
          m_edit(vekUnits::GetEditDecimals())
    {
        vekUnits::SetLengthUnit(lengthUnit);
        vekUnits::SetLengthDecimals(length);
        vekUnits::SetAngleDecimals(angle);
        vekUnits::SetEditDecimals(edit);
    }
    // Scopes may be nested, as the inch block inside CheckMoves is: they end in reverse order, so
    // each one puts back what the scope around it had set.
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

// Builds argument texts with fixed inputs and compares them whole with the expected ones through
// Expect. CheckTexts is the complete pass, and Run makes it once in the C number format and once
// more under a decimal comma. The units and decimals are settings shared by the whole program, so
// each block whose text depends on them holds a UnitsScope. The check number is handed from group
// to group: each takes the first free one and returns the next.
class vekIPPRxCmdTest : public vekUTest
{
public:
    bool Run() override
    {
        // One pass uses 45 numbers, so the second can start at 100 without meeting the first.
        CheckTexts(1);
        {
            // The locale object stays alive until the end of this block, so the whole second pass
            // is built under it.
            const vekUTestCommaLocale comma;
            if (comma.IsActive())
                CheckTexts(100);
            else
                AddNote("No locale with a decimal comma is installed: the texts were built in the C number format only");
        }
        return HasPassed();
    }

private:
    // The comparison is exact, including blanks and upper or lower case, and the message shows
    // both texts so that a difference in one separator can be found.
    void Expect(int check, const vekString& text, const char* expected, const char* what)
    {
        vekString message;
        message.Format("%s should be \"%s\"; is \"%s\"", what, expected, text.GetString());
        Assert(check, text.CompareWithCase(expected), message);
    }

    // GoTo and PtMeas: each piece written only when the move asks for it, the separators
    // only between pieces, the head in each alignment mode.
    int CheckMoves(int check)
    {
        // With unit 1 points are written as given. Lengths and angles have 4 decimals and vector
        // parts 6, so the texts show which setting each value follows.
        const UnitsScope units(1, 4, 4, 6);
        const vekCoordinate point(1.0, 2.0, 3.0);
        const vekHeadOrientation turned(90.0, 180.0);
        // This move is given a vector but no point, so the text must begin with IJK and not with a
        // separator.
        vekMove noPosition(vekMove::TOUCH_TRIGGER_POINT);
        noPosition.SetVector(vekVector(0.0, 0.0, 1.0));
        // The point is set first and then switched off with false, which must give the same form
        // of text as a move that had no point at all.
        vekMove positionOnly(vekMove::TOUCH_TRIGGER_POINT, point);
        positionOnly.SetVector(vekVector(0.6, 0.0, -0.8));
        positionOnly.SetPosition(point, false); // the vector stays, the position is dropped
        struct PtMeasCase
        {
            vekMove move;
            const char* expected;
            const char* what;
        };
        // Between pieces there is a comma and a blank, inside IJK a comma alone. A move that asks
        // for nothing gives an empty text.
        const PtMeasCase ptMeas[] = {
            {vekMove(vekMove::TOUCH_TRIGGER_POINT, point), "X(1.0000), Y(2.0000), Z(3.0000)", "PtMeas without a vector"},
            {vekMove(vekMove::TOUCH_TRIGGER_POINT, point, vekVector(0.0, 0.0, 1.0)),
             "X(1.0000), Y(2.0000), Z(3.0000), IJK(0.000000,0.000000,1.000000)", "PtMeas with a vector"},
            {noPosition, "IJK(0.000000,0.000000,1.000000)", "PtMeas of a move without a position"},
            {positionOnly, "IJK(0.600000,0.000000,-0.800000)", "PtMeas of a move whose position was dropped"},
            {vekMove(vekMove::TOUCH_TRIGGER_POINT), "", "PtMeas of a move with neither position nor vector"},
        };
        // One command object builds all the cases, so nothing of one move may stay behind for the
        // next.
        const vekIPPRxPtMeasCmd ptMeasCmd;
        for (const PtMeasCase& c : ptMeas)
            Expect(check++, ptMeasCmd.BuildArguments(c.move), c.expected, c.what);
        {
            // This scope ends before the GoTo cases, which need unit 1 again. 1 inch becomes 25.4
            // mm and -2 inches become -50.8 mm.
            const UnitsScope inch(2, 4, 4, 6);
            Expect(check++, ptMeasCmd.BuildArguments(vekMove(vekMove::TOUCH_TRIGGER_POINT, vekCoordinate(1.0, 0.0, -2.0))),
                   "X(25.4000), Y(0.0000), Z(-50.8000)", "PtMeas in inches");
        }

        // Only the rotary table is set here, so R must stand alone.
        vekMove rotaryOnly(vekMove::USER_INTERMEDIATE);
        rotaryOnly.SetWPosition(90.0);
        vekMove everything(vekMove::USER_INTERMEDIATE, point, turned);
        everything.SetWPosition(-12.5);
        struct GotoCase
        {
            vekMove move;
            int mode;
            const char* expected;
            const char* what;
        };
        // The mode decides how the head is written: 0 as the tool vector, 1 as the tool vector
        // followed by the secondary vector, 2 as the angles A and B. A 90 B 180 gives the tool
        // vector (0, -1, 0). With any unknown mode, tried here as 7 and -1, the head is left out
        // together with its separator, so the position is followed directly by R. Angles take the
        // angle decimals, vector parts the edit decimals.
        const GotoCase gotos[] = {
            {vekMove(vekMove::USER_INTERMEDIATE, point), 0, "X(1.0000), Y(2.0000), Z(3.0000)", "GoTo to a position"},
            {vekMove(vekMove::USER_INTERMEDIATE, point, turned), 2,
             "X(1.0000), Y(2.0000), Z(3.0000), Tool.A(90.0000), Tool.B(180.0000)", "GoTo with head angles"},
            {rotaryOnly, 0, "R(90.0000)", "GoTo of the rotary table alone"},
            {vekMove(vekMove::USER_INTERMEDIATE, turned), 0, "Tool.Alignment(0.000000, -1.000000, 0.000000)",
             "GoTo of the head alone, tool vector"},
            {vekMove(vekMove::USER_INTERMEDIATE, vekHeadOrientation(0.0, 0.0)), 1,
             "Tool.Alignment(0.000000, 0.000000, 1.000000, 0.000000, -1.000000, 0.000000)",
             "GoTo of the head alone, tool and secondary vector"},
            {everything, 2, "X(1.0000), Y(2.0000), Z(3.0000), Tool.A(90.0000), Tool.B(180.0000), R(-12.5000)",
             "GoTo with all three pieces"},
            {everything, 7, "X(1.0000), Y(2.0000), Z(3.0000), R(-12.5000)",
             "GoTo with an unknown alignment mode: no orientation and no empty piece"},
            {vekMove(vekMove::USER_INTERMEDIATE, turned), -1, "", "GoTo of the head alone with an unknown mode"},
            {vekMove(), 0, "", "GoTo of a move that asks for nothing"},
        };
        const vekIPPRxGotoCmd gotoCmd;
        for (const GotoCase& c : gotos)
            Expect(check++, gotoCmd.BuildArguments(c.move, c.mode), c.expected, c.what);
        // The caller goes on from here, so added rows move the numbers of all later checks by
        // themselves.
        return check;
    }

    // A section at the point with the vector, its head at A and B, and a band.
    static vekSurfaceProfileSection Section(int type, const vekCoordinate& point, const vekVector& vector, double a,
                                            double b, double width, double height)
    {
        // The head is set on the move before the section is made from it, so that the section
        // carries A and B.
        vekMove move(type, point, vector);
        move.SetHeadOrientation(vekHeadOrientation(a, b), true);
        return vekSurfaceProfileSection(move, width, height);
    }

    // ScanOnCurve: one record per section, the tag from the move's kind, the alignment of
    // the head after each record when asked for.
    int CheckCurves(int check)
    {
        const vekIPPRxScanOnCurveCmd curve;
        // The two kinds of move give the two tags: the scan point is written as 1, the
        // intermediate point as -1. The heads differ too, which lets the aligned text show that
        // each record has its own.
        vekSurfaceProfileCO two;
        two.Add(Section(vekMove::TOUCH_SCAN_POINT, vekCoordinate(1.0, 2.0, 3.0), vekVector(0.0, 0.0, 1.0), 0.0, 0.0, 0.0, 0.0));
        two.Add(Section(vekMove::AUTO_INTERMEDIATE, vekCoordinate(4.0, 5.0, 6.0), vekVector(0.0, 0.0, 1.0), 90.0, 180.0, 0.0,
                        0.0));
        const vekSurfaceProfileCO empty;
        {
            const UnitsScope units(1, 1, 4, 1);
            // With one decimal everywhere the first record is the point "1.0,2.0,3.0", the vector
            // "0.0,0.0,1.0" and the tag "1". The second follows after a bare comma, while groups
            // within a record have a comma and a blank between them.
            Expect(check++, curve.BuildArguments(true, two, false),
                   "Closed(1),Format(X(),Y(),Z(),IJK(),tag),Data(1.0,2.0,3.0, 0.0,0.0,1.0, 1,4.0,5.0,6.0, 0.0,0.0,1.0, -1)",
                   "ScanOnCurve of two sections, closed, without alignment");
            Expect(check++, curve.BuildArguments(false, empty, false), "Closed(0),Format(X(),Y(),Z(),IJK(),tag),Data()",
                   "ScanOnCurve of an empty profile");
            // The six alignment columns depend on the flag alone: they are named in Format even
            // when there is no record to fill them.
            Expect(check++, curve.BuildArguments(false, empty, true),
                   "Closed(0),Format(X(),Y(),Z(),IJK(),tag,pi,pj,pk,si,sj,sk),Data()",
                   "ScanOnCurve of an empty profile with alignment");
        }
        {
            // The alignment is the stylus reversed (as GoTo's tool vector) and the secondary
            // vector, turning as one frame: A 0 B 0 gives (0, 0, 1) and (0, -1, 0), A 90 B 180
            // gives (0, -1, 0) and (0, 0, 1).
            const UnitsScope units(2, 2, 4, 3);
            // Only the points are converted: 1, 2 and 3 inches become 25.40, 50.80 and 76.20,
            // while the vectors keep their length. The alignment comes after the tag, in the order
            // in which Format names it.
            Expect(check++, curve.BuildArguments(false, two, true),
                   "Closed(0),Format(X(),Y(),Z(),IJK(),tag,pi,pj,pk,si,sj,sk),Data("
                   "25.40,50.80,76.20, 0.000,0.000,1.000, 1, 0.000,0.000,1.000, 0.000,-1.000,0.000,"
                   "101.60,127.00,152.40, 0.000,0.000,1.000, -1, 0.000,-1.000,0.000, 0.000,0.000,1.000)",
                   "ScanOnCurve of two sections in inches with alignment");
        }
        return check;
    }

    // YQScanOnSurface: the spacing first, then the point pitch, then the count; one record
    // per section with its band and the head's two vectors, turned into the coordinate
    // system when asked for.
    int CheckSurfaces(int check)
    {
        const vekIPPRxScanOnSurfaceCmd surface;
        const vekCoordinateSystem identity;
        vekCoordinateSystem turned; // turned +90 degrees about Z and moved
        // The origin is far from zero on purpose: if a point or a direction were moved as well as
        // turned, the numbers would show it.
        turned.SetFromAxes(vekCoordinate(10.0, 20.0, 30.0), vekVector(0.0, 1.0, 0.0), vekVector(-1.0, 0.0, 0.0),
                           vekVector(0.0, 0.0, 1.0));
        vekSurfaceProfileCO one;
        one.Add(Section(vekMove::TOUCH_SCAN_POINT, vekCoordinate(100.0, 300.0, 150.0), vekVector(0.0, 1.0, 0.0), 0.0, 0.0,
                        10.0, 25.0));
        // The second section goes into a copy, because the first text below still needs the
        // profile with one section.
        vekSurfaceProfileCO two(one);
        two.Add(Section(vekMove::TOUCH_SCAN_POINT, vekCoordinate(-1.5, 0.0, 2.0), vekVector(0.6, 0.0, 0.8), 90.0, 180.0,
                        0.5, 1.0));
        // The column names are the same in every text, with or without sections, so they are kept
        // here once and put in through %s.
        static const char FORMAT[] = "Format(Psx,Psy,Psz,Psi,Psj,Psk,width,height,PV1i,PV1j,PV1k,PV2i,PV2j,PV2k), Data(";
        vekString expected;
        {
            const UnitsScope units(1, 4, 4, 6);
            expected.Format("25.0000, 2.5000, 1, %s 100.0000,300.0000,150.0000, 0.000000,1.000000,0.000000, "
                            "10.0000,25.0000, 0.000000,0.000000,1.000000, 0.000000,-1.000000,0.000000)",
                            FORMAT);
            // The call passes count, pitch, spacing, but the text has them the other way round.
            // The three values differ, so a swap cannot go unnoticed.
            Expect(check++, surface.BuildArguments(1, 2.5, 25.0, one, false, identity), expected,
                   "YQScanOnSurface of pitch 2.5, spacing 25 and count 1: spacing, pitch, count");
            // Without sections the brackets close at once, "Data()"; the blank after the opening
            // bracket in the other texts belongs to the first record.
            expected.Format("0.5000, 10.0000, 3, %s)", FORMAT);
            Expect(check++, surface.BuildArguments(3, 10.0, 0.5, vekSurfaceProfileCO(), false, identity), expected,
                   "YQScanOnSurface of pitch 10, spacing 0.5 and count 3 without sections");
        }
        {
            // Points, widths and heights in inches go out in mm; pitch and spacing stay.
            const UnitsScope units(2, 2, 4, 1);
            expected.Format("1.00, 0.50, 2, %s 2540.00,7620.00,3810.00, 0.0,1.0,0.0, 254.00,635.00, 0.0,0.0,1.0, 0.0,-1.0,0.0"
                            ", -38.10,0.00,50.80, 0.6,0.0,0.8, 12.70,25.40, 0.0,-1.0,0.0, 0.0,0.0,1.0)",
                            FORMAT);
            // The turned system is passed but the flag is false, so the head vectors must come out
            // as they are. The width of 10 inches becomes 254.00 and the height of 25 becomes
            // 635.00, but the spacing of 1 stays 1.00.
            Expect(check++, surface.BuildArguments(2, 0.5, 1.0, two, false, turned), expected,
                   "YQScanOnSurface of two sections in inches, vectors not turned");
            // Only the head's vectors turn: (0, -1, 0) becomes (-1, 0, 0), (0, 0, 1) stays;
            // points and section vectors are written as given.
            expected.Format("1.00, 0.50, 2, %s 2540.00,7620.00,3810.00, 0.0,1.0,0.0, 254.00,635.00, 0.0,0.0,1.0, -1.0,0.0,0.0"
                            ", -38.10,0.00,50.80, 0.6,0.0,0.8, 12.70,25.40, -1.0,0.0,0.0, 0.0,0.0,1.0)",
                            FORMAT);
            // Each new part is the old vector measured along one axis of the system. For (0, -1,
            // 0) that is -1 along X (0, 1, 0) and 0 along Y and Z, so (-1, 0, 0). Turning the
            // wrong way would give (1, 0, 0).
            Expect(check++, surface.BuildArguments(2, 0.5, 1.0, two, true, turned), expected,
                   "YQScanOnSurface of two sections in inches, head vectors turned into the system");
        }
        return check;
    }

    // Starts at the given check number and runs the simple commands first, then the moves, curves
    // and surfaces, and last the values that are not finite.
    void CheckTexts(int check)
    {
        const vekCoordinate centre(1.0, 2.0, 3.0);
        const vekCoordinate start(-4.5, 5.25, 0.0);
        const vekVector normal(0.0, 0.0, 1.0);
        {
            const UnitsScope units(1, 4, 4, 6);
            const vekIPPRxScanOnCircleCmd circle;
            // The first argument of an angle tells its unit: 0 is degrees, 1 is radians. Half of
            // pi in radians must therefore be written as 90.0000, next to two angles that stay as
            // they are.
            Expect(check++,
                   circle.BuildArguments(centre, start, normal, vekAngle(0, 360.0), vekAngle(1, 1.5707963267948966), vekAngle(0, 10.0)),
                   "1.0000,2.0000,3.0000,-4.5000,5.2500,0.0000,0.000000,0.000000,1.000000,360.0000,90.0000,10.0000",
                   "ScanOnCircle in mm with 4 length, 4 angle and 6 edit decimals");

            const vekIPPRxScanOnHelixCmd helix;
            // The three angles are plain doubles in radians: pi gives 180.0000, -0.5 gives
            // -28.6479 and 0.01 gives 0.5730. The last value, 2.5, is not an angle and is written
            // unchanged.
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
            // A negative distance is passed on as it is, neither refused nor brought to zero.
            Expect(check++, curve.BuildDensityArguments(-1.0, 0.0, false), "Dis(-1.0000),Angle(0.0000),AtNominals(0)",
                   "ScanOnCurveDensity not at nominals");
        }
        {
            // Points given in inches go out in millimetres; plain lengths stay as given.
            const UnitsScope units(2, 4, 2, 3);
            const vekIPPRxScanOnLineCmd line;
            // The points are multiplied by 25.4, so -0.5 becomes -12.7000, but the last argument
            // 0.1 stays 0.1000. The normal shows the 3 edit decimals.
            Expect(check++, line.BuildArguments(vekCoordinate(1.0, 0.0, -0.5), vekCoordinate(2.0, 0.0, 0.0), normal, 0.1),
                   "25.4000,0.0000,-12.7000,50.8000,0.0000,0.0000,0.000,0.000,1.000,0.1000", "ScanOnLine with inches");
            // With equal decimals the earlier hint text could not tell the two values apart; here
            // the first follows the 2 angle decimals and the second the 4 length decimals.
            Expect(check++, line.BuildHintArguments(45.556, 0.01), "45.56,0.0100", "ScanOnLineHint with 2 angle decimals");
        }
        {
            // The decimals are those at the moment of building, not of construction.
            const vekIPPRxScanOnCurveCmd curve;
            // The command exists before the settings change, so decimals stored by its constructor
            // would give another text. 0.25 with one decimal is an exact half and goes to the even
            // digit, "0.2"; 89.6 without decimals becomes "90", with no point.
            const UnitsScope units(1, 1, 0, 6);
            Expect(check++, curve.BuildDensityArguments(0.25, 89.6, false), "Dis(0.2),Angle(90),AtNominals(0)",
                   "ScanOnCurveDensity with 1 length and 0 angle decimals");
        }
        // These groups set their own units, so they do not depend on the blocks above; only the
        // check number is passed along.
        check = CheckMoves(check);
        check = CheckCurves(check);
        check = CheckSurfaces(check);
        {
            // One value that is not finite empties the whole text.
            const double nan = std::numeric_limits<double>::quiet_NaN();
            const double inf = std::numeric_limits<double>::infinity();
            const vekIPPRxScanOnCircleCmd circle;
            const vekIPPRxScanOnHelixCmd helix;
            const vekIPPRxScanOnLineCmd line;
            const vekIPPRxScanOnCurveCmd curve;
            // The first section is good and the second has one infinite coordinate, so the good
            // record must be dropped as well and not sent as a shorter curve.
            vekSurfaceProfileCO oddCurve;
            oddCurve.Add(Section(vekMove::TOUCH_SCAN_POINT, centre, normal, 0.0, 0.0, 0.0, 0.0));
            oddCurve.Add(Section(vekMove::TOUCH_SCAN_POINT, vekCoordinate(0.0, 0.0, inf), normal, 0.0, 0.0, 0.0, 0.0));
            vekSurfaceProfileCO oddSurface;
            // Here only the height of the band is not a number; point, vector and head are all
            // finite.
            oddSurface.Add(Section(vekMove::TOUCH_SCAN_POINT, centre, normal, 0.0, 0.0, 1.0, nan));
            // No UnitsScope is needed, since an empty text does not depend on units or decimals.
            // The bad value stands in a different place from entry to entry: a point, an angle, a
            // vector, a plain length, the head, or the pitch and spacing of a profile without
            // sections.
            const vekString texts[] = {
                circle.BuildArguments(centre, vekCoordinate(0.0, nan, 0.0), normal, vekAngle(0, 1.0), vekAngle(0, 1.0), vekAngle(0, 1.0)),
                circle.BuildArguments(centre, start, normal, vekAngle(0, 1.0), vekAngle(0, 1.0), vekAngle(0, inf)),
                helix.BuildArguments(centre, start, normal, 1.0, 1.0, 1.0, -inf),
                helix.BuildArguments(centre, start, vekVector(nan, 0.0, 1.0), 1.0, 1.0, 1.0, 1.0),
                line.BuildArguments(centre, start, normal, nan),
                line.BuildHintArguments(inf, 0.1),
                curve.BuildDensityArguments(nan, 1.0, true),
                vekIPPRxPtMeasCmd().BuildArguments(vekMove(vekMove::TOUCH_TRIGGER_POINT, vekCoordinate(nan, 0.0, 0.0))),
                vekIPPRxGotoCmd().BuildArguments(vekMove(vekMove::USER_INTERMEDIATE, vekHeadOrientation(inf, 0.0)),
                                                 vekIPPRxGotoCmd::ALIGN_HEAD_ANGLES),
                curve.BuildArguments(false, oddCurve, false),
                vekIPPRxScanOnSurfaceCmd().BuildArguments(1, 1.0, 1.0, oddSurface, false, vekCoordinateSystem()),
                vekIPPRxScanOnSurfaceCmd().BuildArguments(1, nan, 1.0, vekSurfaceProfileCO(), false, vekCoordinateSystem()),
                vekIPPRxScanOnSurfaceCmd().BuildArguments(1, 1.0, -inf, vekSurfaceProfileCO(), false, vekCoordinateSystem()),
            };
            // All entries share one message, so the check number, counted in the order of the
            // array, tells which text was not empty.
            for (const vekString& text : texts)
                Expect(check++, text, "", "A text with a value that is not finite");
        }
    }
};

VEK_REGISTER_UTEST(vekIPPRxCmdTest);
