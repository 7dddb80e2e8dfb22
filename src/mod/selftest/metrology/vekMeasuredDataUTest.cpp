// Measured data of one point: the errors of the surface-point, point and line kinds against
// closed-form values, their invariance when nominal and measured geometry move together into
// another coordinate system, weights, copies, equality, comments, the normalised nominal, and
// error modes the surface point does not know (reported as not calculated).

#include "vekCoordinateSystem.h"
#include "vekMeasCircle850.h"
#include "vekMeasLine840.h"
#include "vekMeasPt830.h"
#include "vekMeasSphere860.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredError.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekVPoint.h"

#include <cmath>
#include <memory>

namespace {

// Checks how single measured items turn nominal and measured geometry into an error, from
// one-point kinds up to circles and spheres fitted through many points. The one-point groups start
// mostly from the same small setup, so their expected values follow from one touch position. The
// circle and sphere groups collect generated surface points in a feature, let it fit itself and
// compare radius, error and material side. Where no error can be calculated, a prefilled error
// object is passed in to show what the call changes. All state is local to each group.
bool Close(double value, double expected)
{
    return std::fabs(value - expected) <= 1e-9;
}

// The kind set up on nominal (0, 0, 0) with vector (0, 0, 1), touching (1, 2, 3) with tip 0.
template <class Kind>
Kind Make(double offset = 0.0)
{
    // Three distances follow from this touch: 3 along the normal, sqrt(1 + 4 + 9) = sqrt(14) to
    // the nominal point and sqrt(1 + 4) = sqrt(5) to the Z axis. Tip 0 keeps any radius correction
    // out of them.
    Kind item;
    item.Set(vekCoordinate(0, 0, 0), vekVector(0, 0, 1), offset, vekCoordinate(1, 2, 3), 0.0);
    return item;
}

} // namespace

class vekMeasuredDataUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestKindErrors();
        TestMovedTogether();
        TestWeightAndCopies();
        TestComments();
        TestNominal();
        TestCircles();
        TestSpheres();
        return HasPassed();
    }

private:
    // A fresh error object is used per call, so nothing is left over from an earlier item. The
    // value is returned even when the error is not valid, so callers have to look at the flag as
    // well.
    double ErrorOf(const vekMeasuredData& item, bool& valid)
    {
        vekMeasuredError error;
        item.CalculateError(error);
        valid = error.IsValid();
        return error.GetError();
    }

    void TestKindErrors()
    {
        bool valid = false;
        struct Case
        {
            int mode;
            double expected;
        };
        // Mode 1 measures along the normal and mode 0 takes the straight distance to the nominal
        // point, about 3.742.
        const Case surface[] = {{1, 3}, {0, std::sqrt(14.0)}, {2, 3}};
        int check = 1;
        for (const Case& c : surface)
        {
            vekMeasSurfPt800 item = Make<vekMeasSurfPt800>();
            item.SetErrorMode(static_cast<int16_t>(c.mode));
            const double value = ErrorOf(item, valid);
            vekString message;
            message.Format("The surface point in mode %d should give %.9g, was %.9g", c.mode, c.expected, value);
            Assert(check++, valid && Close(value, c.expected), message);
        }
        // The flag must stay behind the ErrorOf call: operands are evaluated from left to right,
        // and in front it would still hold the result of the previous item.
        Assert(5, Close(ErrorOf(Make<vekMeasPt830>(), valid), std::sqrt(14.0)) && valid, "The point kind should give sqrt(14)");
        Assert(6, Close(ErrorOf(Make<vekMeasLine840>(), valid), std::sqrt(5.0)) && valid,
               "The line kind with the Z axis should give sqrt(5)");
        Assert(7, Close(ErrorOf(Make<vekMeasSurfPt800>(0.5), valid), 2.5), "An offset of 0.5 should reduce the error to 2.5");

        vekMeasSurfPt800 reversed = Make<vekMeasSurfPt800>();
        // The nominal vector becomes (0, 0, -1), and the error must stay 3 and not turn into -3.
        reversed.GetNominalRef().GetVectorRef().Reverse();
        Assert(8, Close(ErrorOf(reversed, valid), 3), "A reversed nominal vector should give the same error");

        vekMeasSurfPt800 unknown = Make<vekMeasSurfPt800>();
        unknown.SetErrorMode(3);
        // The error starts out calculated with the value 7, so check 9 shows that CalculateError
        // actively marks it.
        vekMeasuredError error(vekVPoint(vekCoordinate(), vekVector(0, 0, 1)), 7.0);
        unknown.CalculateError(error);
        Assert(9, !error.IsCalculated() && !error.IsValid(), "Error mode 3 should give an error marked not calculated");

        vekMeasSurfPt800 invalid = Make<vekMeasSurfPt800>();
        invalid.SetValid(false);
        // The previous call left the error marked not calculated, so it is set up anew. Afterwards
        // the 7 must still be there: for an invalid item only the mark changes, and callers must
        // not trust the value.
        error = vekMeasuredError(vekVPoint(vekCoordinate(), vekVector(0, 0, 1)), 7.0);
        invalid.CalculateError(error);
        Assert(10, !error.IsCalculated() && error.GetError() == 7.0, "An invalid item should only mark the error not calculated");

        // A line point closer to the axis than the tip radius: the corrected point lies
        // beyond the axis and the value is still not negative.
        vekMeasLine840 close;
        // The touch is 0.5 from the axis and the tip radius is 2, so a plain subtraction would
        // give 0.5 - 2 = -1.5.
        close.Set(vekCoordinate(0, 0, 0), vekVector(0, 0, 1), 0.0, vekCoordinate(0.5, 0, 1), 2.0);
        Assert(11, ErrorOf(close, valid) >= 0 && valid, "A line error should never be negative");

        vekMeasSurfPt800 tip;
        // The tip radius is taken off the height of the touch: 6 - 1 = 5.
        tip.Set(vekCoordinate(0, 0, 0), vekVector(0, 0, 1), 0.0, vekCoordinate(0, 0, 6), 1.0);
        Assert(12, Close(ErrorOf(tip, valid), 5), "A touch 6 above the plane with tip 1 should give 5");
    }

    // Nominal and measured geometry moved together into a system: the same errors.
    void TestMovedTogether()
    {
        // A shift combined with two rotations changes every coordinate, so moving only the nominal
        // or only the measured point would change the distances.
        vekCoordinateSystem system("Test MeasuredData");
        system.Translate(vekCoordinate(2.345, 3.567, -4.789));
        system.RotateX(20);
        system.RotateZ(-10);
        int check = 20;
        bool valid = false;
        // Holding the items by base pointer sends all three kinds through the same virtual calls.
        const std::unique_ptr<vekMeasuredData> items[] = {std::make_unique<vekMeasSurfPt800>(Make<vekMeasSurfPt800>()),
                                                          std::make_unique<vekMeasPt830>(Make<vekMeasPt830>()),
                                                          std::make_unique<vekMeasLine840>(Make<vekMeasLine840>())};
        for (const auto& item : items)
        {
            // The transforms change the item in place, so each error has to be read before the
            // next step. The last one also shows that TransformFromCsy undoes TransformToCsy
            // within the tolerance.
            const double before = ErrorOf(*item, valid);
            item->TransformToCsy(system);
            const double moved = ErrorOf(*item, valid);
            item->TransformFromCsy(system);
            const double back = ErrorOf(*item, valid);
            vekString message;
            message.Format("Kind %d should give %.9g in the system too, was %.9g (%.9g back)", item->GetKindNumber(), before,
                           moved, back);
            Assert(check++, Close(before, moved) && Close(before, back), message);
        }
    }

    void TestWeightAndCopies()
    {
        vekMeasSurfPt800 item = Make<vekMeasSurfPt800>();
        // The item has already been through Set in Make, so this also shows that Set leaves
        // weight, mode, validity and tag at their defaults.
        Assert(30, item.GetWeight() == 1.0 && item.GetErrorMode() == 1 && item.GetValid() &&
                       item.GetTagConst().GetTag().CompareWithCase("-1") && !item.HasComments(),
               "A new item should have weight 1, error mode 1, be valid, tag \"-1\" and no comments");
        // The setters return the item and can be chained. The offset brings the error from 3 down
        // to 2.5.
        item.SetWeight(0.25).SetSurfaceOffset(0.5);
        vekMeasuredError error;
        item.CalculateError(error);
        Assert(31, error.GetWeight() == 0.25 && Close(error.GetError(), 2.5), "The error should carry the item's weight");
        // The item keeps the negative weight as given, as check 33 confirms; only the weight
        // passed on to the error is limited to 0.
        item.SetWeight(-3);
        item.CalculateError(error);
        Assert(32, error.GetWeight() == 0, "A negative item weight should give the error weight 0");
        const vekMeasSurfPt800 copy(item);
        Assert(33, copy.IsEqual(item) && copy.GetWeight() == -3, "A copy should be equal and keep the weight");
        vekMeasSurfPt800 other(item);
        // The difference is far below the 1e-9 used by Close, so equality of items must compare
        // weights without such a tolerance.
        other.SetWeight(-3 + 1e-12);
        Assert(34, !other.IsEqual(item), "Weights 1e-12 apart should make items unequal");
        // Clone returns a new object that the caller owns, hence the unique_ptr.
        const std::unique_ptr<vekMeasuredData> clone(item.Clone());
        Assert(35, clone && clone->IsEqual(item) && clone->GetKindNumber() == 800, "A clone should be an equal surface point");
    }

    void TestComments()
    {
        vekStringArray lines;
        lines.Add("   one  ");
        lines.Add("two    ");
        vekMeasSurfPt800 item = Make<vekMeasSurfPt800>();
        item.SetComments(lines);
        Assert(40, item.HasComments() && item.GetComments()->GetCount() == 2 &&
                       item.GetComments()->GetString(0).CompareWithCase("one") &&
                       item.GetComments()->GetString(1).CompareWithCase("two"),
               "Comment lines should be stored trimmed of blanks");
        // The copy is made while the comments are still there. If both items shared one list,
        // clearing it below would empty the copy too.
        vekMeasSurfPt800 copy(item);
        // An empty array removes the comments altogether, so HasComments turns false.
        item.SetComments(vekStringArray());
        Assert(41, !item.HasComments() && copy.HasComments() && copy.GetComments()->GetString(0).CompareWithCase("one"),
               "Clearing the comments should leave a copy's own");
        // At this point copy has two comment lines and item has none, yet they must compare equal.
        Assert(42, copy.IsEqual(item), "Comments should not take part in equality");
    }

    void TestNominal()
    {
        vekMeasSurfPt800 item;
        item.SetNominal(vekVPoint(vekCoordinate(1, 2, 3), vekVector(0, 0, 10)));
        Assert(50, item.GetNominalPoint() == vekCoordinate(1, 2, 3) && Close(item.GetNominalVector().GetLength(), 1),
               "The nominal vector should be read normalised");
        // Writing through the reference changes Z of the stored vector and leaves it at length 8.
        // The stored vector is therefore not guaranteed to be of unit length; code that needs a
        // unit vector should read GetNominalVector.
        item.GetNominalRef().GetVectorRef()[2] = 8;
        Assert(51, Close(item.GetNominalRef().GetVector().GetLength(), 8), "The stored vector should be the written one");
        Assert(52, Close(item.GetNominalVector().GetLength(), 1), "The next read should normalise again");
        // A vector of length 0 has no direction to normalise, so reading it must give an invalid
        // vector and not a division by zero.
        vekMeasSurfPt800 zero;
        Assert(53, !zero.IsValid() && !zero.GetNominalVector().IsValid(), "A zero nominal vector should stay zero and invalid");
    }

    // Surface points of a feature about the centre: the nominal at the nominal radius with
    // the outward (boss) or inward (bore) normal, the touch (tip centre) one tip radius off
    // the surface on the probe side, moved by the shift.
    static vekMeasSurfPt800 FeaturePoint(const double c[3], const double direction[3], double radius, bool bore,
                                         const double shift[3])
    {
        // For centre (5, 5, 0), radius 10 and direction (1, 0, 0) the nominal is (15, 5, 0). A
        // boss then has the normal (1, 0, 0) and an unshifted touch at (16, 5, 0), a bore the
        // normal (-1, 0, 0) and a touch at (14, 5, 0).
        const double side = bore ? -1.0 : 1.0;
        const vekCoordinate nominal(c[0] + radius * direction[0], c[1] + radius * direction[1], c[2] + radius * direction[2]);
        const vekVector normal(side * direction[0], side * direction[1], side * direction[2]);
        vekCoordinate touch;
        // This distance must equal the tip radius given to Set below. The tip centres then lie on
        // radius 11 or 9, and the tip correction brings both back to 10.
        nominal.OffsetAlong(normal, 1.0, touch);
        // Only the touch is shifted. The nominal stays put, so the shift shows up as the distance
        // between measured and nominal centre.
        touch.Add(vekCoordinate(shift[0], shift[1], shift[2]));
        vekMeasSurfPt800 item;
        item.Set(nominal, normal, 0.0, touch, 1.0);
        return item;
    }

    void TestCircles()
    {
        const double centre[3] = {5, 5, 0};
        int check = 60;
        for (bool bore : {true, false})
        {
            for (double shiftX : {0.0, 0.3})
            {
                // The shift is either zero or (0.3, 0.4, 0), whose length sqrt(0.09 + 0.16) = 0.5
                // is the expected error. The radius must stay 10 either way.
                const double shift[3] = {shiftX, shiftX > 0 ? 0.4 : 0.0, 0};
                vekMeasCircle850 circle;
                vekArc nominal;
                nominal.SetCenter(vekCoordinate(5, 5, 0));
                nominal.SetRadius(10);
                circle.SetNominalCircle(nominal);
                for (int k = 0; k < 8; ++k)
                {
                    // The step is only a rounded eighth of a full turn. That does no harm, because
                    // cosine and sine of any angle give a unit direction and the point still lies
                    // on the circle.
                    const double direction[3] = {std::cos(k * 0.785398), std::sin(k * 0.785398), 0};
                    circle.GetPoints().AddClone(FeaturePoint(centre, direction, 10, bore, shift));
                }
                const vekArc& measured = circle.GetMeasuredCircle();
                vekMeasuredError error;
                circle.CalculateError(error);
                const double expected = shiftX > 0 ? 0.5 : 0.0;
                vekString message;
                // The expected error is printed as the shift too, since the two are the same
                // length.
                message.Format("A %s of radius 10 shifted by %.1f should be fitted with radius 10 and error %.1f, was %.12g and %.12g",
                               bore ? "bore" : "boss", expected, expected, measured.GetRadius(), error.GetError());
                // The nominal arc is never told which side the material is on. The expected 0 for
                // a bore and 1 for a boss must come from the points.
                Assert(check++, circle.IsValid() && Close(measured.GetRadius(), 10) && error.IsValid() &&
                                    Close(error.GetError(), expected) && measured.GetMaterialSide() == (bore ? 0 : 1),
                       message);
            }
        }
        // The two points lie opposite each other, and infinitely many circles pass through two
        // points, so no fit is possible.
        vekMeasCircle850 two;
        const double shift[3] = {0, 0, 0};
        for (int k = 0; k < 2; ++k)
        {
            const double direction[3] = {k == 0 ? 1.0 : -1.0, 0, 0};
            two.GetPoints().AddClone(FeaturePoint(centre, direction, 10, true, shift));
        }
        Assert(70, !two.IsValid(), "A circle of two points should not be valid");
        vekMeasuredError error(vekVPoint(vekCoordinate(), vekVector(0, 0, 1)), 7.0);
        two.CalculateError(error);
        Assert(71, !two.HasMeasuredCircle() && !error.IsCalculated(),
               "A circle that cannot be fitted should give an error marked not calculated");
        // The third point is off the line through the other two, which is just enough to fix a
        // circle. If the copy shared its point collection with the source, two would become valid
        // as well.
        vekMeasCircle850 copy(two);
        const double up[3] = {0, 1, 0};
        copy.GetPoints().AddClone(FeaturePoint(centre, up, 10, true, shift));
        Assert(72, copy.IsValid() && copy.GetMeasuredCircle().GetRadius() > 0 && !two.IsValid(),
               "A third point on a copy should make the copy fit while the source stays as it was");
    }

    void TestSpheres()
    {
        const double centre[3] = {-2, 1, 3};
        const double directions[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        int check = 80;
        for (bool bore : {false, true})
        {
            // The length of this shift is sqrt(0.09 + 0.16) = 0.5 again, this time with a part
            // along Z.
            const double shift[3] = {0.3, 0, -0.4};
            vekMeasSphere860 sphere;
            vekSphereNew nominal;
            nominal.SetCenter(vekCoordinate(-2, 1, 3));
            nominal.SetRadius(10);
            for (const auto& direction : directions)
                sphere.GetPoints().AddClone(FeaturePoint(centre, direction, 10, bore, shift));
            // The nominal sphere is set after the points here, while the circle test sets its
            // nominal first; the feature has to work in either order. The surface type is not
            // given, so 1 for solid and 0 for hollow must follow from the points.
            sphere.SetNominalSphere(nominal);
            vekMeasuredError error;
            sphere.CalculateError(error);
            vekString message;
            message.Format("A %s sphere shifted by 0.5 should be fitted with radius 10 and error 0.5, was %.12g and %.12g",
                           bore ? "hollow" : "solid", sphere.GetMeasuredSphere().GetRadius(), error.GetError());
            Assert(check++, sphere.IsValid() && Close(sphere.GetMeasuredSphere().GetRadius(), 10) && error.IsValid() &&
                                Close(error.GetError(), 0.5) && sphere.GetNominalSphere().GetSurfaceType() == (bore ? 0 : 1),
                   message);
        }
        vekMeasSphere860 few;
        const double none[3] = {0, 0, 0};
        // The first three directions are +X, -X and +Y. A sphere needs at least four points that
        // do not lie in one plane.
        for (int k = 0; k < 3; ++k)
            few.GetPoints().AddClone(FeaturePoint(centre, directions[k], 10, false, none));
        vekMeasuredError error(vekVPoint(vekCoordinate(), vekVector(0, 0, 1)), 7.0);
        few.CalculateError(error);
        Assert(90, !few.IsValid() && !error.IsCalculated(), "Three points should make no sphere and no error");

        vekMeasSphere860 h;
        vekMeasCircle850 j;
        int offsetCheck = 91;
        // Both features go through their common base, so the offset handling is checked once for
        // each with the same code. Three checks per feature use the numbers 91 to 96.
        for (vekMeasMultiPt* feature : {static_cast<vekMeasMultiPt*>(&h), static_cast<vekMeasMultiPt*>(&j)})
        {
            Assert(offsetCheck++, Close(feature->GetSurfaceOffset(), 0), "Surface offset not initialised");
            feature->SetSurfaceOffset(12.3);
            Assert(offsetCheck++, Close(feature->GetSurfaceOffset(), 12.3), "Surface offset not set");
            // The offset is read from the clone through the base pointer, which shows that Clone
            // copies the base part of the feature as well as its own.
            const std::unique_ptr<vekMeasuredData> copy(feature->Clone());
            Assert(offsetCheck++, copy && Close(copy->GetSurfaceOffset(), 12.3), "Surface offset not copied?");
        }
    }
};

VEK_REGISTER_UTEST(vekMeasuredDataUTest);
