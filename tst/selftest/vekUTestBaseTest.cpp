// The test base and its collection: verdicts, notes, timing checks, the data root and growth.

#include "vekBenchmark.h"
#include "vekUTest.h"
#include "vekUTestCo.h"

#include <cstdio>

namespace
{
// A plain test used as the object under test.
class Probe : public vekUTest
{
};

bool EndsWith(const vekString& text, const char* tail)
{
    return text.ContainsSubString(tail, true, true);
}
} // namespace

class vekUTestBaseTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckVerdicts();
        CheckNotes();
        CheckTimes();
        CheckDataPaths();
        CheckCollection();
        return HasPassed();
    }

private:
    void CheckVerdicts()
    {
        Probe empty;
        Assert(1, empty.HasPassed() && empty.GetPassCount() == 0 && empty.GetFailCount() == 0,
               "a test without checks must pass with no counts");
        Assert(2, empty.GetNotes() == "No notes found", "a test without notes must say so");
        Assert(3, empty.GetNumber() == -1, "the number must be -1 before SetIdentity");

        Probe probe;
        const bool failed = probe.Assert(3, false, "x");
        const bool passed = probe.Assert(4, true, "y");
        Assert(4, !failed && passed, "Assert must answer its condition");
        Assert(5, !probe.HasPassed(), "one failed check must fail the test");
        Assert(6, probe.GetPassCount() == 1 && probe.GetFailCount() == 1 && probe.GetCheckCount() == 2,
               "pass and fail counts are wrong");
        Assert(7, probe.GetFailedCheck(0) == 3 && probe.GetFailureMessage(0).CompareWithCase("x"),
               "the failed check's number and message were not kept");
    }

    void CheckNotes()
    {
        Probe one;
        one.AddNote("a");
        Assert(10, one.GetNotes().CompareWithCase("a"), "a single note must replace the default text");
        one.AddNote("b");
        Assert(11, one.GetNotes().CompareWithCase("a<br>b"), "notes must be joined by <br> without blanks");
    }

    void CheckTimes()
    {
        Probe strict;
        Assert(20, !strict.AssertTime(1, 0.5, 0.5, "t"), "a time equal to the allowed time must fail");
        Assert(21, strict.GetNotes() == "No notes found", "a failed timing check must add no note");

        Probe ok;
        Assert(22, ok.AssertTime(1, 0.4, 0.5, "t"), "a time below the allowed time must pass");
        Assert(23, EndsWith(ok.GetNotes(), "Took(0.400) Allowed(0.500)</font>") &&
                       ok.GetNotes().ContainsSubString("<font size=1>"),
               "a passed timing check must add a small-font note with both times");

        vekBenchmark measure;
        const double factor = vekBenchmark::GetFactor();
        Assert(24, factor > 0.0, "the machine factor must be measured");
        Probe scaled;
        Assert(25, scaled.AssertFactoredTime(1, 0.9 / factor, 1.0, "t"),
               "a time below the factored allowance must pass");
        Assert(26, !scaled.AssertFactoredTime(2, 1.1 / factor, 1.0, "t"),
               "a time above the factored allowance must fail");
    }

    void CheckDataPaths()
    {
        Assert(30, GetUTestDataPath("").CompareWithCase("../../../tst/data/"), "the data root is wrong");
        const vekString sub = GetUTestDataPath("a//b");
        Assert(31, sub.CompareWithCase("../../../tst/data/a/b/"),
               "a sub-folder must be normalised with the platform separator and a closing one");
        Assert(32, GetUTestDataPath("a\\b").CompareWithCase("../../../tst/data/a/b/"),
               "a backslash from outside must become the platform separator");

        // The data root resolves from the executable's folder to the repository's tst/data.
        const vekString marker = GetDataFilePath(".keep");
        FILE* f = std::fopen(marker, "rb");
        Assert(33, f != nullptr, "the test-data root does not resolve to tst/data");
        if (f)
            std::fclose(f);
    }

    void CheckCollection()
    {
        vekUTestCo tests;
        Assert(40, !tests.HasTestAt(0), "an empty collection must have no test at 0");
        for (int n = 1; n <= 65; ++n)
        {
            vekUTest* t = new Probe();
            t->SetIdentity(n, "Probe", "vektest");
            tests.Add(t);
        }
        Assert(41, tests.GetCount() == 65 && tests.GetMaxSize() == 128,
               "the 65th test must grow the storage from 64 to 128 entries");
        bool ordered = true;
        for (int i = 0; i < tests.GetCount(); ++i)
            ordered = ordered && tests.GetAt(i)->GetNumber() == i + 1;
        Assert(42, ordered, "growing must keep the tests in order");
        Assert(43, tests.FindByNumber(66) == nullptr, "an unknown number must give null");

        vekUTest* again = new Probe();
        again->SetIdentity(7, "Later", "vektest");
        tests.Add(again);
        Assert(44, tests.FindByNumber(7) == again, "with two tests of one number the later one must be found");
    }
};

VEK_REGISTER_UTEST(vekUTestBaseTest);
