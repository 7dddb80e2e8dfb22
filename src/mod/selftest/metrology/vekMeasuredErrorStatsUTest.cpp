// The error-statistics record: defaults, setters and getters, modifiable references,
// comparison and the text form.

#include "vekMeasuredErrorStats.h"
#include "vekString.h"
#include "vekUTest.h"

#include <cmath>

// Takes one record through its life in a single sequence: zero on construction, set, read back,
// written through a reference, copied, compared and printed. The order counts, since later checks
// rely on values left by earlier ones.
class vekMeasuredErrorStatsUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekMeasuredErrorStats st;
        Assert(1, st.GetMean() == 0, "Mean should be 0");
        Assert(2, st.GetRange() == 0, "Range should be 0");
        Assert(3, st.GetStdDev() == 0, "Std Dev should be 0");
        Assert(4, st.GetSrr() == 0, "Srr, should be 0");
        st.SetMean(10.0);
        st.SetRange(20.0);
        st.SetStdDev(30.0);
        st.SetSrr(40.0);
        Assert(5, st.GetMean() == 10, "Mean should be 10");
        Assert(6, st.GetRange() == 20, "Range should be 20");
        Assert(7, st.GetStdDev() == 30, "Std Dev should be 30");
        Assert(8, st.GetSrr() == 40, "Srr, should be 40");
        Assert(9, st.GetMeanRef() == 10, "Mean should be 10");
        Assert(10, st.GetRangeRef() == 20, "Range should be 20");
        Assert(11, st.GetStdDevRef() == 30, "Std Dev should be 30");
        Assert(12, st.GetSrrRef() == 40, "Srr, should be 40");
        // Srr does not appear in the text. Shorter numbers are padded on the left, hence the
        // leading blank before 10.0000.
        Assert(13, st.ToString().CompareWithCase(" 10.0000  20.0000  30.0000"), "Get as string failure: " + st.ToString());
        st.GetRangeRef() = 21;
        Assert(14, st.GetRange() == 21, "A value written through its reference should be read back");
        vekMeasuredErrorStats other(st);
        Assert(15, other.IsEqual(st), "A copy should be equal");
        // Both differences are applied to 40 afresh, so they lie on either side of the 1e-9 limit:
        // 1e-6 is outside it and 1e-10 inside.
        other.SetSrr(40 + 1e-6);
        Assert(16, !other.IsEqual(st), "Records whose Srr differ by 1e-6 should differ");
        other.SetSrr(40 + 1e-10);
        Assert(17, other.IsEqual(st), "Records within 1e-9 should be equal");
        st.SetMean(-1234.56789);
        // The number outgrows its padding and is not cut off. The 21.0000 comes from the earlier
        // write through GetRangeRef.
        Assert(18, st.ToString().CompareWithCase("-1234.5679  21.0000  30.0000"), "Negative means should be rounded to four places");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekMeasuredErrorStatsUTest);
