// Measured errors: validity, the tolerance gauge text, weights, tolerance classes with the
// warning band, exaggerated values and points, colours of the classes, the error
// collection's statistics and mean points (an empty collection has none), and the settings.

#include "vekColor.h"
#include "vekCoordinateSystem.h"
#include "vekMeasuredError.h"
#include "vekMeasuredErrorCO.h"
#include "vekMeasuredErrorIT.h"
#include "vekMeasuredErrorStats.h"
#include "vekString.h"
#include "vekUTest.h"
#include "vekVPoint.h"

#include <cmath>
#include <limits>

namespace {

// An absolute, inclusive bound for results that carry rounding; a NaN never counts as near.
bool Near(double value, double expected)
{
    return std::fabs(value - expected) <= 1e-9;
}

// Restores the two process-wide settings when the test ends.
class SettingsGuard
{
public:
    // Reads the current settings as they are, so the guard has to be constructed before a test
    // changes either of them.
    SettingsGuard() : m_exaggeration(vekMeasuredError::GetExaggeration()), m_band(vekMeasuredError::GetWarningBand()) {}
    ~SettingsGuard()
    {
        vekMeasuredError::SetExaggeration(m_exaggeration);
        vekMeasuredError::SetWarningBand(m_band);
    }

private:
    int m_exaggeration;
    double m_band;
};

} // namespace

// Checks single errors first and then collections of them, with expected values worked out by
// hand. The exaggeration and the warning band are static settings shared by all errors, so Run
// saves them in a guard and starts with a band of 0. Tests that need a band set one and put it
// back to 0, which leaves the following tests unaffected. The exaggeration is changed once and
// returns to its former value only when the guard is destroyed.
class vekMeasuredErrorUTest : public vekUTest
{
public:
    bool Run() override
    {
        // Must stay a named local declared before the first setter. Its destructor then runs after
        // the last test and brings back the values found on entry.
        const SettingsGuard guard;
        vekMeasuredError::SetWarningBand(0);
        TestValidity();
        TestGraphic();
        TestWeight();
        TestZones();
        TestExaggeration();
        TestColours();
        TestCollection();
        return HasPassed();
    }

private:
    // The origin with a vector along Z makes results easy to read: an error of value v has its
    // measured point at (0, 0, v).
    const vekVPoint m_nominal{vekCoordinate(0, 0, 0), vekVector(0, 0, 1)};

    static vekMeasuredTolerance Tolerance(double lower, double upper)
    {
        vekMeasuredTolerance tolerance;
        tolerance.SetLower(lower);
        tolerance.SetUpper(upper);
        return tolerance;
    }

    void TestValidity()
    {
        vekMeasuredError a;
        Assert(1, !a.IsValid(), "Error should initialise to invalid");
        // Fills in the nominal, the value and the measured point but does not mark the error as
        // calculated. The constructor taking the same two arguments does, as check 4 shows.
        a.SetFromNominal(m_nominal, 1);
        Assert(2, !a.IsValid(), "SetFromNominal should leave the error invalid");
        Assert(3, a.GetMeasuredPoint() == vekCoordinate(0, 0, 1), "The measured point should lie the value along the vector");
        const vekMeasuredError b(m_nominal, 1);
        Assert(4, b.IsValid(), "An error built from a nominal and a value should be valid");
        vekMeasuredError c;
        // A vector of length 0 gives no direction to measure along, so SetResult must answer false
        // and leave the error invalid. The same object then accepts a proper nominal.
        Assert(5, !c.SetResult(vekVPoint(vekCoordinate(), vekVector()), 1, vekCoordinate()) && !c.IsValid(),
               "A result without a vector should not be calculated");
        Assert(6, c.SetResult(m_nominal, 2, vekCoordinate(0, 0, 2)) && c.IsValid(), "A result with a vector should be valid");
        double dx = 0, dy = 0, dz = 0;
        vekMeasuredError d(vekVPoint(vekCoordinate(1, 2, 3), vekVector(0, 1, 0)), 0.5, vekCoordinate(1.5, 2.5, 3));
        d.GetDeviations(dx, dy, dz);
        // The deviations are plain differences per axis, 1.5 - 1, 2.5 - 2 and 3 - 3. They are not
        // projected onto the vector (0, 1, 0), which would have made dx 0.
        Assert(7, Near(dx, 0.5) && Near(dy, 0.5) && Near(dz, 0), "The deviations should be measured minus nominal point");
    }

    void TestGraphic()
    {
        struct Series
        {
            double lower, upper, first;
            const char* texts[11];
        };
        // Each tolerance is 8 wide and the gauge has 9 cells, so a step of 1 moves the star by one
        // cell. Entry 0 lies 1 below the lower limit and entry 10 lies 1 above the upper, where
        // the text gives the overshoot instead. The bar marks 0: for (-2, 6) it stands in the
        // third cell. It is missing when 0 is outside the tolerance, and the star covers it when
        // the value is 0.
        const Series series[] = {
            {-4, 4, -5,
             {"-1.000 <<<", "<*---|---->", "<-*--|---->", "<--*-|---->", "<---*|---->", "<----*---->", "<----|*--->",
              "<----|-*-->", "<----|--*->", "<----|---*>", ">>> 1.000"}},
            {-2, 6, -3,
             {"-1.000 <<<", "<*-|------>", "<-*|------>", "<--*------>", "<--|*----->", "<--|-*---->", "<--|--*--->",
              "<--|---*-->", "<--|----*->", "<--|-----*>", ">>> 1.000"}},
            {2, 10, 1,
             {"-1.000 <<<", "<*-------->", "<-*------->", "<--*------>", "<---*----->", "<----*---->", "<-----*--->",
              "<------*-->", "<-------*->", "<--------*>", ">>> 1.000"}},
            {-10, -2, -11,
             {"-1.000 <<<", "<*-------->", "<-*------->", "<--*------>", "<---*----->", "<----*---->", "<-----*--->",
              "<------*-->", "<-------*->", "<--------*>", ">>> 1.000"}},
        };
        vekMeasuredError a;
        // Four series of 11 texts use the numbers 10 to 53, which stay clear of check 60 below. A
        // further series would run into it.
        int check = 10;
        for (const Series& s : series)
        {
            a.SetTolerance(Tolerance(s.lower, s.upper));
            for (int i = 0; i < 11; ++i)
            {
                // Sets the value but keeps the tolerance given above, and the gauge is drawn
                // although the error stays invalid.
                a.SetFromNominal(m_nominal, s.first + i);
                vekString text;
                a.GetGraphic(3, text);
                vekString message;
                message.Format("Graphic of %g in (%g, %g) should be \"%s\", was \"%s\"", s.first + i, s.lower, s.upper,
                               s.texts[i], text.GetString());
                Assert(check++, text.CompareWithCase(s.texts[i]), message);
            }
        }
        // Comparisons with NaN are false, so such a value is neither below the lower limit nor
        // above the upper one and could pass for one inside.
        a.SetValue(std::numeric_limits<double>::quiet_NaN());
        vekString text;
        a.GetGraphic(3, text);
        Assert(60, text.Find("<--") < 0 || text.Find("*") < 0, "A value that is not a number should not be drawn inside the gauge");
    }

    void TestWeight()
    {
        vekMeasuredError b;
        Assert(70, Near(b.GetWeight(), 1), "Point weighting not initialised");
        for (double weight : {0.5, 0.2, 1.9})
        {
            b.SetWeight(weight);
            Assert(71, Near(b.GetWeight(), weight), "Point weighting not set");
        }
        b.SetWeight(-1.9);
        // Negative weights are clamped to 0, not negated and not ignored: the 1.9 set before must
        // be gone.
        Assert(72, b.GetWeight() == 0, "A negative weight should be stored as 0");
        b.SetWeight(2.5);
        b.SetValue(2);
        Assert(73, Near(b.GetWeightedValue(), 5), "The weighted value should be weight times value");
        vekMeasuredError c;
        c = b;
        Assert(74, Near(c.GetWeight(), b.GetWeight()), "Point weighting not copied?");
    }

    void TestZones()
    {
        vekMeasuredError d;
        d.SetTolerance(Tolerance(-5, 5));
        // The band is a percentage of the whole tolerance width. Here 5 percent of 10 is 0.5, so
        // the warning zones reach from -5 to -4.5 and from 4.5 to 5.
        vekMeasuredError::SetWarningBand(5);
        struct Case
        {
            double value;
            int zone;
            const char* message;
        };
        // The zone codes are -1 below and 1 above the tolerance, -2 and 2 inside it but near the
        // lower or upper limit, and 0 elsewhere. Both edges of a warning zone belong to it, so 4.5
        // and 5 give 2 while 4.4 gives 0.
        const Case cases[] = {{-4.5, -2, "Should be approaching lower"}, {-4.4, 0, "Should be in tol"},
                              {4.4, 0, "Should be in tol"},            {4.5, 2, "Should be approaching upper"},
                              {5.1, 1, "Should be over tol"},          {-5.1, -1, "Should be under tol"},
                              {5, 2, "The upper limit itself should be inside, approaching"}};
        int check = 80;
        for (const Case& c : cases)
        {
            d.SetValue(c.value);
            int marker = 0;
            int zero = 0;
            Assert(check++, d.GetGraphicPositions(10, marker, zero) == c.zone, c.message);
        }
        // An unusable percentage must leave the earlier 5 in force, neither clamping it to 100 nor
        // resetting it.
        vekMeasuredError::SetWarningBand(150);
        Assert(90, vekMeasuredError::GetWarningBand() == 5, "A warning band of 150 percent should be ignored");
        vekMeasuredError::SetWarningBand(0);
        d.SetTolerance(Tolerance(1, 1));
        d.SetValue(1);
        int marker = 0;
        int zero = 0;
        // With equal limits there is no width to scale by, so the position has to be fixed without
        // a division. The zero mark is -1 because 0 does not lie in (1, 1).
        Assert(91, d.GetGraphicPositions(10, marker, zero) == 0 && marker == 6 && zero == -1,
               "A tolerance of no width should put the marker in the middle");
        d.SetTolerance(Tolerance(-1, 1));
        d.SetValue(3);
        Assert(92, d.IsOutOfTolerance(), "3 should lie outside (-1, 1)");
        d.SetValue(1);
        Assert(93, !d.IsOutOfTolerance(), "The limits should lie inside the tolerance");
    }

    void TestExaggeration()
    {
        vekMeasuredError e;
        e.SetTolerance(Tolerance(-1, 1));
        vekMeasuredError::SetExaggeration(10);
        // Times the exaggeration of 10 this comes to just above 1e-9, the limit below which an
        // error is drawn as 0.1. The last digit of the constant matters for that.
        e.SetFromNominal(m_nominal, 1.0000000000000002e-10);
        vekCoordinate p;
        e.GetExaggeratedTolerancePoint(p);
        // The tolerance point lies at the limit times the exaggeration, 1 * 10, however small the
        // error is. The sign of the value picks the limit, so the negative value below gives -1 *
        // 10.
        Assert(100, p.GetZ() == 10, "Tolerance*Exaggeration should be 10");
        e.SetValue(-1.0000000000000002e-10);
        e.GetExaggeratedTolerancePoint(p);
        Assert(101, p.GetZ() == -10, "Tolerance*Exaggeration should be -10");
        Assert(102, e.GetExaggeratedValue() < 0, "Should be -ve");
        e.SetValue(1.0000000000000002e-10);
        Assert(103, e.GetExaggeratedValue() > 0, "Should be +ve");
        // Drawn at -1e-10 this would be within 1e-9 of 0, so a fixed 0.1 with the sign of the
        // error takes its place.
        e.SetValue(-1e-11);
        Assert(105, e.GetExaggeratedValue() == -0.1, "An error drawn within 1e-9 of 0 should become -0.1 when negative");
        e.SetValue(1e-11);
        Assert(106, e.GetExaggeratedValue() == 0.1, "An error drawn within 1e-9 of 0 should become 0.1 otherwise");
        e.SetValue(0.25);
        e.GetExaggeratedPoint(p);
        Assert(104, Near(e.GetExaggeratedValue(), 2.5) && Near(p.GetZ(), 2.5), "An error of 0.25 should be drawn 2.5 out");
    }

    // Errors above, within and below the tolerance and in both warning zones get the colours
    // of their classes.
    void TestColours()
    {
        vekMeasuredError::SetWarningBand(10);
        struct Case
        {
            double value;
            int red, green, blue;
        };
        // In order: above, within, below, near the upper limit, near the lower limit. A band of 10
        // percent of the width 4 is 0.4, so the upper warning zone starts at 1.6 and holds 1.9.
        const Case cases[] = {{3, 230, 0, 0}, {0, 0, 230, 0}, {-3, 240, 0, 247}, {1.9, 0, 153, 255}, {-1.9, 230, 230, 0}};
        int check = 110;
        for (const Case& c : cases)
        {
            vekMeasuredError error(m_nominal, c.value);
            error.SetTolerance(Tolerance(-2, 2));
            const vekColor colour = error.GetColour();
            vekString message;
            message.Format("An error of %g in (-2, 2) should be (%d, %d, %d), was (%d, %d, %d)", c.value, c.red, c.green,
                           c.blue, colour.GetRed(), colour.GetGreen(), colour.GetBlue());
            Assert(check++, colour.GetRed() == c.red && colour.GetGreen() == c.green && colour.GetBlue() == c.blue &&
                                colour.GetAlpha() == 255,
                   message);
        }
        vekMeasuredError::SetWarningBand(0);
    }

    void TestCollection()
    {
        vekMeasuredErrorCO errors;
        // Starting from -1 shows that the call really writes zeros when there is nothing to count,
        // and does not just leave its arguments alone.
        double mean = -1, range = -1, deviation = -1, square = -1;
        Assert(120, !errors.CalculateStatistics(mean, range, deviation, square) && mean == 0 && range == 0 && deviation == 0,
               "An empty collection should have no statistics, all 0");
        vekCoordinate point(7, 7, 7);
        // Unlike the statistics, the mean points leave their argument untouched on failure, so a
        // caller has to look at the returned value.
        Assert(121, !errors.GetMeanMeasuredPoint(point) && !errors.GetMeanNominalPoint(point) && point == vekCoordinate(7, 7, 7),
               "An empty collection should have no mean point");
        for (int v = 1; v <= 3; ++v)
            errors.AddError(vekMeasuredError(vekVPoint(vekCoordinate(v, 0, 0), vekVector(0, 0, 1)), v));
        // The squared distances from the mean 2 are 1, 0 and 1. Their sum is divided by the count
        // 3, not by 2, and the mean square is (1 + 4 + 9) / 3.
        Assert(122, errors.CalculateStatistics(mean, range, deviation, square) && Near(mean, 2) && Near(range, 2) &&
                        Near(deviation, std::sqrt(2.0 / 3)) && Near(square, 14.0 / 3),
               "Errors 1, 2, 3 should give mean 2, range 2, deviation sqrt(2/3), mean square 14/3");
        Assert(123, errors.GetMeanMeasuredPoint(point) && point == vekCoordinate(2, 0, 2), "The mean measured point should be (2, 0, 2)");
        Assert(124, errors.GetMeanNominalPoint(point) && point == vekCoordinate(2, 0, 0), "The mean nominal point should be (2, 0, 0)");
        // Marks the error as invalid without removing it. Over 2 and 3 the mean is 2.5 and both
        // lie 0.5 away from it, so the deviation is 0.5.
        errors.GetAt(0)->SetCalculated(false);
        vekMeasuredErrorStats stats;
        Assert(125, errors.CalculateStatistics(stats) && Near(stats.GetMean(), 2.5) && Near(stats.GetRange(), 1) &&
                        Near(stats.GetStdDev(), 0.5),
               "With the first error invalid only 2 and 3 should count");
        Assert(126, errors.CountInvalid() == 1, "One error should be invalid");
        errors.GetAt(2)->SetTolerance(Tolerance(-1, 1));
        Assert(127, errors.CountOutOfTolerance() == 1, "The error of 3 in (-1, 1) should be out of tolerance");
        for (int i = 0; i < 3; ++i)
            errors.GetAt(i)->SetCalculated(false);
        Assert(128, !errors.GetMean(mean) && mean == 0, "Without a valid error there should be no mean");

        vekMeasuredErrorCO copy;
        // The errors are all invalid by now and still have to be copied. Different pointers show
        // that the copy has its own objects, so transforming it does not touch the source.
        copy.SetFrom(errors);
        Assert(129, copy.GetCount() == 3 && copy.GetAt(2) != errors.GetAt(2) && copy.GetAt(2)->GetError() == 3,
               "SetFrom should copy the errors");
        vekCoordinateSystem system;
        system.SetOrigin(vekCoordinate(1, 0, 0));
        copy.TransformToCsy(system);
        // The new origin is 1 along X, so the first nominal (1, 0, 0) becomes (0, 0, 0) and its
        // measured point (1, 0, 1) becomes (0, 0, 1).
        Assert(130, copy.GetAt(0)->GetPoint() == vekCoordinate(0, 0, 0) && copy.GetAt(0)->GetMeasuredPoint() == vekCoordinate(0, 0, 1),
               "Transforming the collection should move every error");
        vekMeasuredErrorIT it(copy);
        int visited = 0;
        // The walk starts before the first error, so Next comes before GetError. Once Next has
        // answered false, GetError gives null.
        while (it.Next())
            visited += it.GetError() != nullptr ? 1 : 0;
        Assert(131, visited == 3 && it.GetError() == nullptr, "The walk should visit the three errors");
        Assert(132, copy.RemoveAt(0) && copy.GetCount() == 2 && copy.GetAt(0)->GetError() == 2, "RemoveAt should drop the first error");
    }
};

VEK_REGISTER_UTEST(vekMeasuredErrorUTest);
