// The checks of one surface-profile section in their order (tag, speed, point pitch, surface
// vector, primary and secondary alignment), the first failure deciding; the hints with
// their values written with "." also under a language with a decimal comma; sections that
// are not finite refused; the statistics of the profile not read.

#include "vekError.h"
#include "vekRange.h"
#include "vekString.h"
#include "vekSurfaceProfileParams.h"
#include "vekSurfaceProfileStats.h"
#include "vekSurfaceProfileValidator.h"
#include "vekSurfaceProfileValidatorUTestBase.h"
#include "vekUTestCommaLocale.h"

#include <limits>

// Starts from a section known to be good, changes it and checks what the validator returns: first
// the error codes, then the hint texts. The code table works on one section that is carried from
// row to row, while the tables for hints and for values that are not finite start afresh for each
// case. The hints are checked twice, the second time under a comma locale if one is installed. A
// last part passes a filled statistics object, which must not change any of the three results
// checked there.
class vekSurfaceProfileValidatorUTest : public vekSurfaceProfileValidatorUTestBase
{
public:
    bool Run() override
    {
        CheckRows();
        // The argument is the first check number. Seven hints use 100 to 106 here and 200 to 206
        // in the second run, so a failure shows which number format it came from.
        CheckHints(100);
        {
            // The inner block limits the lifetime of this object to the second run of the hints;
            // the checks after it run once it has been destroyed.
            const vekUTestCommaLocale comma;
            // Without a suitable locale the run is replaced by a note and does not fail, since
            // what is installed depends on the machine.
            if (comma.IsActive())
                CheckHints(200);
            else
                AddNote("No locale with a decimal comma is installed: the hints were checked in the C number format only");
        }
        CheckNotFinite();
        CheckStatisticsIgnored();
        return HasPassed();
    }

private:
    // The changes accumulate from row to row.
    void CheckRows()
    {
        const vekRange range(0.01, 100.0);
        const vekSurfaceProfileValidator validator(range);
        const vekSurfaceProfileStats statistics;
        // Declared outside the loop because the rows build on each other: most of them repair what
        // an earlier row broke and then break something else.
        vekSurfaceProfileParams params = GoodSection(1);
        struct Row
        {
            // A plain function pointer is enough because the lambdas capture nothing; one with a
            // capture would not convert to it.
            void (*change)(vekSurfaceProfileParams&);
            int code;
            const char* message;
        };
        // The later rows show the order of the checks. One sets tag 0 and speed 0 while the pitch
        // is still 0, and the tag's 3004 wins. With the tag repaired, the speed gives 3005. With
        // speed 20 and K at 0, the pitch gives 3006 before the vector can give 3007. Pitch 2e-9
        // and K 1 then make the section good again. The limits 0.01 and 100 belong to the speed
        // range, while 100.001 does not.
        const Row rows[] = {
            {[](vekSurfaceProfileParams&) {}, 0, "Expected no error"},
            {[](vekSurfaceProfileParams& p) { p.SetK(0.0); }, 3007, "Expected Vector has no norm"},
            {[](vekSurfaceProfileParams& p) { p.SetK(1.0); p.SetPrimaryK(0.0); }, 3007, "Expected Vector has no norm"},
            {[](vekSurfaceProfileParams& p) { p.SetPrimaryK(1.0); p.SetSecondaryJ(0.0); }, 3007,
             "Expected Vector has no norm"},
            {[](vekSurfaceProfileParams& p) { p.SetSecondaryK(1.0); p.SetTag(0); }, 3004, "Expected in valid tag error"},
            {[](vekSurfaceProfileParams& p) { p.SetTag(1); }, 0, "Expected No Error"},
            {[](vekSurfaceProfileParams& p) { p.SetTag(3); }, 3004, "Expected an Invalid tag error"},
            {[](vekSurfaceProfileParams& p) { p.SetTag(2); }, 3004, "Expected Invalid tag error"},
            {[](vekSurfaceProfileParams& p) { p.SetTag(-1); }, 0, "Expected No Error"},
            {[](vekSurfaceProfileParams& p) { p.SetTag(1); p.SetSpeed(0.0); }, 3005, "Expected Invalid speed Error"},
            {[](vekSurfaceProfileParams& p) { p.SetSpeed(200000.0); }, 3005, "Expected Invalid speed Error"},
            {[](vekSurfaceProfileParams& p) { p.SetSpeed(20.0); p.SetStepW(0.0); }, 3006,
             "Expected Invalid Point Pitch Error"},
            // Beyond the rows of the table: order and the ends of the range.
            {[](vekSurfaceProfileParams& p) { p.SetTag(0); p.SetSpeed(0.0); }, 3004,
             "A bad tag is reported before a bad speed"},
            {[](vekSurfaceProfileParams& p) { p.SetTag(1); }, 3005, "A bad speed is reported before a bad pitch"},
            {[](vekSurfaceProfileParams& p) { p.SetSpeed(20.0); p.SetK(0.0); }, 3006,
             "A bad pitch is reported before a bad vector"},
            {[](vekSurfaceProfileParams& p) { p.SetStepW(2e-9); p.SetK(1.0); }, 0, "A pitch of 2e-9 is enough"},
            {[](vekSurfaceProfileParams& p) { p.SetSpeed(0.01); }, 0, "The lowest speed of the range is allowed"},
            {[](vekSurfaceProfileParams& p) { p.SetSpeed(100.0); }, 0, "The highest speed of the range is allowed"},
            {[](vekSurfaceProfileParams& p) { p.SetSpeed(100.001); }, 3005, "A speed just above the range is refused"},
            {[](vekSurfaceProfileParams& p) { p.SetSpeed(20.0); p.SetStepW(-5.0); }, 3006,
             "A negative pitch is refused"},
        };
        int check = 1;
        for (const Row& row : rows)
        {
            // Must run for each row in table order. Removing, moving or inserting a row changes
            // the section that the rows after it see, and also shifts their check numbers.
            row.change(params);
            const vekError result = validator.Validate(params, statistics);
            ExpectCode(check++, result, row.code, row.message);
        }
    }

    // Runs under whatever number format the caller has active, and expects the same texts each
    // time. A hint with a decimal comma, such as "0,00", would fail.
    void CheckHints(int check)
    {
        const vekSurfaceProfileValidator validator(vekRange(0.01, 100.0));
        const vekSurfaceProfileStats statistics;
        struct Case
        {
            void (*change)(vekSurfaceProfileParams&);
            const char* hint;
        };
        // The numbers have two decimals and no grouping, so 1000000000.0 appears as 1000000000.00.
        // A primary alignment of (1e-12, 0, 0) is not exactly zero but is still refused, and its
        // hint shows 0.00. The negative zero of the last case must keep its sign and print as
        // -0.00.
        const Case cases[] = {
            {[](vekSurfaceProfileParams& p) { p.SetTag(4); }, "Invalid tag \"4\", must be +1 or -1"},
            {[](vekSurfaceProfileParams& p) { p.SetSpeed(1000000000.0); }, "Speed out of range of ScanPar.KSpeed (1000000000.00)"},
            {[](vekSurfaceProfileParams& p) { p.SetSpeed(-0.5); }, "Speed out of range of ScanPar.KSpeed (-0.50)"},
            {[](vekSurfaceProfileParams& p) { p.SetStepW(0.0); }, "Point pitch too low (0.00)"},
            {[](vekSurfaceProfileParams& p) { p.SetI(0.0); p.SetK(0.0); }, "Surface Vector has no normal (0.00,0.00,0.00)"},
            {[](vekSurfaceProfileParams& p) { p.SetPrimaryI(1e-12); p.SetPrimaryK(0.0); },
             "Primary Alignment has no normal (0.00,0.00,0.00)"},
            {[](vekSurfaceProfileParams& p) { p.SetSecondaryJ(-0.0); },
             "Secondary Alignment has no normal (0.00,-0.00,0.00)"},
        };
        for (const Case& c : cases)
        {
            // Each case starts from a new good section, so the one change is the sole reason for
            // the refusal and for the hint.
            vekSurfaceProfileParams params = GoodSection(1);
            c.change(params);
            const vekError result = validator.Validate(params, statistics);
            AssertText(check++, result.GetHint(), c.hint, "The hint of a refused section");
        }
    }

    // A value that is not finite is never taken for a good one.
    void CheckNotFinite()
    {
        // Comparisons such as < and > are false for a NaN, so a test that merely looks for values
        // outside the limits would let it through.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        const vekSurfaceProfileValidator validator(vekRange(0.01, 100.0));
        const vekSurfaceProfileStats statistics;
        struct Case
        {
            double value;
            // The value is passed as a parameter because nan and inf are local variables: a lambda
            // that captured them could not be stored in this function pointer.
            void (*set)(vekSurfaceProfileParams&, double);
            int code;
            const char* hint;
        };
        // An infinite pitch lies above any lower limit and must still be refused, with the same
        // "too low" hint. For a vector one bad component is enough, even if the others are good:
        // (0, nan, 1) has no normal. The hint shows the value as nan, inf or -inf.
        const Case cases[] = {
            {nan, [](vekSurfaceProfileParams& p, double v) { p.SetSpeed(v); }, 3005, "Speed out of range of ScanPar.KSpeed (nan)"},
            {inf, [](vekSurfaceProfileParams& p, double v) { p.SetStepW(v); }, 3006, "Point pitch too low (inf)"},
            {nan, [](vekSurfaceProfileParams& p, double v) { p.SetStepW(v); }, 3006, "Point pitch too low (nan)"},
            {nan, [](vekSurfaceProfileParams& p, double v) { p.SetJ(v); }, 3007, "Surface Vector has no normal (0.00,nan,1.00)"},
            {-inf, [](vekSurfaceProfileParams& p, double v) { p.SetPrimaryI(v); }, 3007,
             "Primary Alignment has no normal (-inf,0.00,1.00)"},
            {inf, [](vekSurfaceProfileParams& p, double v) { p.SetSecondaryK(v); }, 3007,
             "Secondary Alignment has no normal (0.00,-1.00,inf)"},
        };
        // Each case uses two numbers, the even one for the code and the odd one for the hint, so
        // the six cases take 300 to 311.
        int check = 300;
        for (const Case& c : cases)
        {
            vekSurfaceProfileParams params = GoodSection(1);
            c.set(params, c.value);
            const vekError result = validator.Validate(params, statistics);
            // The expected hint also serves as the message of the code check, which identifies the
            // case when it fails.
            ExpectCode(check++, result, c.code, c.hint);
            AssertText(check++, result.GetHint(), c.hint, "The hint of a section with a value that is not finite");
        }
    }

    // The base validator accepts only sections on and off the surface, which no anchor
    // count limits: whatever the profile holds, a good section passes and a bad one fails
    // with its own code.
    void CheckStatisticsIgnored()
    {
        const vekSurfaceProfileValidator validator(vekRange(0.01, 100.0));
        // Holds three of each of the counted kinds, so a validator that reacted to any of these
        // counts would give a different result from the one expected below.
        vekSurfaceProfileStats crowded;
        for (int i = 0; i < 3; ++i)
        {
            crowded.AddRotational();
            crowded.AddTranslational();
            crowded.AddOnSurface();
        }
        vekSurfaceProfileParams params = GoodSection(1);
        ExpectCode(400, validator.Validate(params, crowded), 0, "A good section with anchors counted in the profile");
        // The same section is carried on. It passes with tag -1, keeps that tag when the pitch
        // becomes 0, and must then fail with the pitch's own code 3006.
        params.SetTag(-1);
        ExpectCode(401, validator.Validate(params, crowded), 0, "A good off-surface section with anchors counted");
        params.SetStepW(0.0);
        ExpectCode(402, validator.Validate(params, crowded), 3006, "A bad pitch with anchors counted");
    }
};

VEK_REGISTER_UTEST(vekSurfaceProfileValidatorUTest);
