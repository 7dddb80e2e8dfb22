// The cross-section validator: the base checks with anchors as valid tags, every section in
// the plane of the first one (kept as a copy), and the anchor rules read from the counts of
// the profile as they stand before the section is added.

#include "vekCrossSectionSurfaceProfileValidator.h"
#include "vekSurfaceProfileValidatorUTestBase.h"
#include "vekError.h"
#include "vekRange.h"
#include "vekString.h"
#include "vekSurfaceProfileParams.h"
#include "vekSurfaceProfileStats.h"
#include "vekVector.h"

#include <limits>

// Feeds sections to the validator and compares the error code of each answer with the expected
// one, 0 standing for no error. One half changes single values of a good section and steps the
// anchor counts; the other half moves a point around a reference plane. Validators are built anew
// for each case or short sequence, so no reference carries over. The counts live in a statistics
// object that the test itself advances after a validation, because Validate works on a const
// validator and takes the counts as an argument.
class vekCrossSectionSurfaceProfileValidatorUTest : public vekSurfaceProfileValidatorUTestBase
{
public:
    bool Run() override
    {
        CheckCases();
        CheckPlane();
        return HasPassed();
    }

private:
    // The base set of the cases: a rotational anchor.
    static vekSurfaceProfileParams Base()
    {
        // The tag cases rely on this tag being a valid one: check 12 with only the acceleration
        // changed expects no error.
        vekSurfaceProfileParams params = GoodSection(3);
        params.SetAccel(10.0);
        return params;
    }

    void CheckCases()
    {
        const vekRange range(0.01, 100.0);
        {
            // A: the previous section at Z 100, this one at Z 10: 90 off the plane.
            vekCrossSectionSurfaceProfileValidator validator(range, vekVector(0.0, 0.0, 1.0, false));
            // One object serves as the previous section and as the one under test. The validator
            // must therefore have copied it at Z 100; if it looked at the changed object, the
            // distance would be 0 instead of 90 and no error would come.
            vekSurfaceProfileParams params = Base();
            params.SetZ(100.0);
            params.SetTag(1);
            validator.SetPreviousParams(params);
            params.SetZ(10.0);
            ExpectCode(2, validator.Validate(params, vekSurfaceProfileStats()), 3003, "Expected out of plane error");
        }
        struct Single
        {
            int check;
            // A plain function pointer, so the lambdas in the table must not capture anything.
            void (*change)(vekSurfaceProfileParams&);
            int code;
            const char* message;
        };
        // The three cases without a norm clear one component each, so they need GoodSection to
        // supply vectors that have no other component; a tilted vector there would still have a
        // length here. Of the tags, -1, 1, 2 and the base tag pass, while 0, 4 and -2 give 3004.
        const Single singles[] = {
            {2, [](vekSurfaceProfileParams& p) { p.SetK(0.0); }, 3007, "Expected Vector has no norm"},
            {3, [](vekSurfaceProfileParams& p) { p.SetPrimaryK(0.0); p.SetAccel(20.0); }, 3007, "Expected Vector has no norm"},
            {4, [](vekSurfaceProfileParams& p) { p.SetSecondaryJ(0.0); p.SetAccel(20.0); }, 3007,
             "Expected Vector has no norm"},
            {10, [](vekSurfaceProfileParams& p) { p.SetSpeed(0.0); }, 3005, "Expected Invalid speed Error"},
            {11, [](vekSurfaceProfileParams& p) { p.SetSpeed(200000.0); p.SetAccel(200.0); }, 3005,
             "Expected Invalid speed Error"},
            {12, [](vekSurfaceProfileParams& p) { p.SetStepW(0.0); p.SetAccel(25.0); }, 3006,
             "Expected Invalid Point Pitch Error"},
            {10, [](vekSurfaceProfileParams& p) { p.SetTag(0); p.SetAccel(20.0); }, 3004, "Expected in valid tag error"},
            {11, [](vekSurfaceProfileParams& p) { p.SetTag(1); p.SetAccel(20.0); }, 0, "Expected No Error"},
            {12, [](vekSurfaceProfileParams& p) { p.SetAccel(20.0); }, 0, "Expected No Error"},
            {13, [](vekSurfaceProfileParams& p) { p.SetTag(2); }, 0, "Expected No Error"},
            {14, [](vekSurfaceProfileParams& p) { p.SetTag(-1); }, 0, "Expected No Error"},
            {15, [](vekSurfaceProfileParams& p) { p.SetTag(4); }, 3004, "Tag 4 is no tag of a cross section"},
            {16, [](vekSurfaceProfileParams& p) { p.SetTag(-2); }, 3004, "Tag -2 is no tag of a cross section"},
        };
        for (const Single& s : singles)
        {
            // No previous section is set, so the plane rule stays out of these cases.
            const vekCrossSectionSurfaceProfileValidator validator(range, vekVector(0.0, 0.0, 1.0, false));
            // Taken afresh for each row, so the change of one row does not leak into the next.
            vekSurfaceProfileParams params = Base();
            s.change(params);
            // Empty counts keep the anchor limits from hiding the code that the row expects.
            const vekSurfaceProfileStats statistics;
            ExpectCode(s.check, validator.Validate(params, statistics), s.code, s.message);
        }
        {
            // H: a translational anchor after exactly one rotational anchor.
            const vekCrossSectionSurfaceProfileValidator validator(range, vekVector(0.0, 0.0, 1.0, false));
            vekSurfaceProfileParams params = Base();
            vekSurfaceProfileStats statistics;
            // The section is judged against the counts without itself, so Validate comes before
            // AddRotational.
            const vekError first = validator.Validate(params, statistics);
            statistics.AddRotational();
            ExpectCode(3, first, 0, "Expected no error");
            params.SetTag(2);
            // The same translational section gives 3008 with one rotational anchor counted and
            // 3009 with two: once the limit is reached, it takes precedence over the unfinished
            // rotation.
            ExpectCode(4, validator.Validate(params, statistics), 3008, "Expected Translation mid Rotation error");
            statistics.AddRotational();
            ExpectCode(20, validator.Validate(params, statistics), 3009,
                   "A translational anchor after two rotational anchors: too many rotational anchors");
        }
        {
            // I: two rotational anchors are accepted, the next section is not.
            const vekCrossSectionSurfaceProfileValidator validator(range, vekVector(0.0, 0.0, 1.0, false));
            const vekSurfaceProfileParams params = Base();
            vekSurfaceProfileStats statistics;
            // The counts before the three calls are 0, 1 and 2, so the third section is the first
            // to meet a full count.
            const int codes[] = {0, 0, 3009};
            const char* messages[] = {"Expected no error", "Expected no error", "Expected Too Many Rotational Anchors error"};
            for (int i = 0; i < 3; ++i)
            {
                const vekError result = validator.Validate(params, statistics);
                // Counted even when the section was refused, so the count is 3 after the loop. The
                // check that follows thus shows that the limit holds above two as well, and for a
                // section that is no anchor itself.
                statistics.AddRotational();
                ExpectCode(5 + i, result, codes[i], messages[i]);
            }
            vekSurfaceProfileParams onSurface = params;
            onSurface.SetTag(1);
            ExpectCode(21, validator.Validate(onSurface, statistics), 3009,
                   "A section on the surface after three rotational anchors");
        }
        {
            // J: one translational anchor is accepted, the next section is not.
            const vekCrossSectionSurfaceProfileValidator validator(range, vekVector(0.0, 0.0, 1.0, false));
            vekSurfaceProfileParams params = Base();
            params.SetTag(2);
            vekSurfaceProfileStats statistics;
            ExpectCode(8, validator.Validate(params, statistics), 0, "Expected no error");
            statistics.AddTranslational();
            ExpectCode(9, validator.Validate(params, statistics), 3010, "Expected Too Many Translational Anchors error");
            // The limit closes the profile for other sections too, not just for a second
            // translational anchor.
            params.SetTag(-1);
            ExpectCode(22, validator.Validate(params, statistics), 3010, "A section off the surface after a translational anchor");
            // Sections on and off the surface are not limited.
            vekSurfaceProfileStats surfaces;
            for (int i = 0; i < 5; ++i)
            {
                surfaces.AddOnSurface();
                surfaces.AddOffSurface();
            }
            // The params still carry tag -1 from above. With five sections of each kind counted
            // but no anchor, the same section that gave 3010 is now accepted.
            ExpectCode(23, validator.Validate(params, surfaces), 0, "Sections on and off the surface set no limit");
        }
    }

    // The plane through the first section: tolerance 1e-9 along the normal, any distance
    // within the plane, a copy of the section kept, a plane normal of any length but not none.
    void CheckPlane()
    {
        const vekRange range(0.01, 100.0);
        const vekSurfaceProfileStats statistics;
        // A test of the form "distance greater than tolerance" is false for this value and would
        // let the point through; the row that uses it makes sure that it is refused.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // The distance is taken along the normal at unit length. For the normal (0, 0, 5) and
        // 5e-10 off, the bare dot product is 2.5e-9, above the tolerance, but divided by 5 it is
        // 5e-10 and passes. In the slanted plane, (2, 1, 50) minus (1, 2, 3) is (1, -1, 47), whose
        // product with (1, 1, 0) is 0, while (2, 2, 3) lies about 0.707 off.
        struct Case
        {
            vekVector normal;
            double x, y, z;
            int code;
            const char* message;
        };
        // The reference point is (1, 2, 3).
        const Case cases[] = {
            {vekVector(0.0, 0.0, 1.0, false), 1.0, 2.0, 3.0, 0, "The reference point itself"},
            {vekVector(0.0, 0.0, 1.0, false), 500.0, -40.0, 3.0, 0, "A point far away within the plane"},
            {vekVector(0.0, 0.0, 1.0, false), 1.0, 2.0, 3.001, 3003, "A point 0.001 above the plane"},
            {vekVector(0.0, 0.0, 1.0, false), 1.0, 2.0, 2.999, 3003, "A point 0.001 below the plane"},
            {vekVector(0.0, 0.0, 5.0, false), 7.0, 2.0, 3.0 + 5e-10, 0, "A point 5e-10 off, with a normal of length 5"},
            {vekVector(0.0, 0.0, 5.0, false), 7.0, 2.0, 3.0 + 2e-9, 3003, "A point 2e-9 off, with a normal of length 5"},
            {vekVector(1.0, 1.0, 0.0, false), 2.0, 1.0, 50.0, 0, "A point in a slanted plane"},
            {vekVector(1.0, 1.0, 0.0, false), 2.0, 2.0, 3.0, 3003, "A point off a slanted plane"},
            {vekVector(0.0, 0.0, 1.0, false), 1.0, 2.0, nan, 3003, "A point that is not finite"},
            {vekVector(0.0, 0.0, 0.0, false), 1.0, 2.0, 3.0, 3007, "A plane without a normal accepts no point"},
        };
        // Starts above the highest number of CheckCases, 23. The ten rows take 40 to 49, so a
        // failing number minus 40 is the row, counted from 0; a new row shifts the checks after
        // the loop.
        int check = 40;
        for (const Case& c : cases)
        {
            vekCrossSectionSurfaceProfileValidator validator(range, c.normal);
            vekSurfaceProfileParams params = Base();
            params.SetX(1.0);
            params.SetY(2.0);
            params.SetZ(3.0);
            // Must come before the coordinates are overwritten with those of the row, since the
            // reference is the point (1, 2, 3).
            validator.SetReference(params);
            params.SetX(c.x);
            params.SetY(c.y);
            params.SetZ(c.z);
            ExpectCode(check++, validator.Validate(params, statistics), c.code, c.message);
        }
        {
            // Without a reference no plane rule applies; the reference is a copy.
            vekCrossSectionSurfaceProfileValidator validator(range, vekVector(0.0, 0.0, 1.0, false));
            vekSurfaceProfileParams params = Base();
            params.SetZ(-7.0);
            ExpectCode(check++, validator.Validate(params, statistics), 0, "No reference: any point");
            Assert(check++, !validator.HasReference() && validator.GetReference() == nullptr, "No reference was set");
            // With no reference yet, the previous section becomes the reference, just as
            // SetReference would make it.
            validator.SetPreviousParams(params);
            params.SetZ(8.0);
            // The params already hold Z 8 here, so a stored pointer to them would show 8 instead
            // of -7. HasReference is asked first because GetReference gives null without one.
            Assert(check++, validator.HasReference() && validator.GetReference()->GetZ() == -7.0,
                   "The reference should be a copy taken when it was set (Z -7)");
            ExpectCode(check++, validator.Validate(params, statistics), 3003, "A point 15 above the copied reference");
            params.SetZ(-7.0);
            params.SetX(99.0);
            // Unlike the call above, this one meets a reference that is already set and must
            // overwrite it; X tells the two apart, as Z is -7 in both.
            validator.SetReference(params);
            Assert(check++, validator.GetReference()->GetX() == 99.0, "A new reference replaces the earlier one");
        }
    }
};

VEK_REGISTER_UTEST(vekCrossSectionSurfaceProfileValidatorUTest);
