// The linear point filter: every point decided exactly once and in the order of decision,
// collinear points rejected, corners beyond the tolerance kept, points falling back along the
// line rejected on arrival, the corners of a densely sampled square found, and a stream of
// 10,000,000 points thinned in constant stack.

#include "vekCoordinate.h"
#include "vekPointFilterHandler.h"
#include "vekPointFilterLinear.h"
#include "vekUTest.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Records the decisions as "A<n>" and "R<n>", the user value being the point's number + 1.
class RecordingHandler : public vekPointFilterHandler
{
public:
    void OnStart() override { m_text += "S "; }
    void OnAccept(void* userValue) override { Record('A', userValue); }
    void OnReject(void* userValue) override { Record('R', userValue); }
    void OnFinish() override { m_text += "F"; }
    vekString m_text;

private:
    void Record(char kind, void* userValue)
    {
        vekString item;
        item.Format("%c%d ", kind, static_cast<int>(reinterpret_cast<intptr_t>(userValue)) - 1);
        m_text += item;
    }
};

vekString Run(const std::vector<vekCoordinate>& points, double tolerance)
{
    RecordingHandler handler;
    vekPointFilterLinear filter(tolerance);
    filter.SetHandler(&handler);
    for (size_t n = 0; n < points.size(); ++n)
        filter.Filter(points[n], reinterpret_cast<void*>(static_cast<intptr_t>(n + 1)));
    filter.Finish();
    return handler.m_text;
}

// Counts only, for the long stream.
class CountingHandler : public vekPointFilterHandler
{
public:
    void OnAccept(void*) override { ++m_accepted; }
    void OnReject(void*) override { ++m_rejected; }
    long long m_accepted = 0;
    long long m_rejected = 0;
};

} // namespace

class vekPointFilterLinearUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestStreams();
        TestSquare();
        TestLongStream();
        return HasPassed();
    }

private:
    void TestStreams()
    {
        struct Row
        {
            const char* what;
            std::vector<vekCoordinate> points;
            double tolerance;
            const char* expected;
        };
        const std::vector<Row> rows = {
            {"collinear points", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, 0.1, "S A0 R1 R2 R3 A4 F"},
            {"a right-angle corner", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}}, 0.1, "S A0 R1 A2 R3 A4 F"},
            {"a bend within the tolerance", {{0, 0, 0}, {1, 0, 0}, {2, 0.05, 0}, {3, 0, 0}}, 0.1, "S A0 R1 R2 A3 F"},
            {"a bend beyond the tolerance", {{0, 0, 0}, {1, 0, 0}, {2, 0.5, 0}, {3, 1, 0}}, 0.1, "S A0 A1 R2 A3 F"},
            {"a point falling back within the tolerance", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1.95, 0, 0}, {3, 0, 0}},
             0.1, "S A0 R1 R3 R2 A4 F"},
            {"a point falling back beyond the tolerance", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1.5, 0, 0}}, 0.1,
             "S A0 R1 A2 A3 F"},
            {"a repeated first point", {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0.1, "S A0 R1 R2 A3 F"},
            {"two points", {{0, 0, 0}, {1, 1, 1}}, 0.1, "S A0 A1 F"},
            {"one point", {{5, 5, 5}}, 0.1, "S A0 F"},
        };
        int check = 1;
        for (const Row& row : rows)
        {
            const vekString actual = ::Run(row.points, row.tolerance);
            vekString message;
            message.Format("The decisions for %s", row.what);
            AssertText(check++, actual, row.expected, message);
        }
    }

    // A square path sampled every unit: only the start and the three turns are kept, the end
    // being the last turn's far corner.
    void TestSquare()
    {
        std::vector<vekCoordinate> points;
        for (int n = 0; n <= 10; ++n)
            points.emplace_back(n, 0, 0);
        for (int n = 1; n <= 10; ++n)
            points.emplace_back(10, n, 0);
        for (int n = 9; n >= 0; --n)
            points.emplace_back(n, 10, 0);
        const vekString text = ::Run(points, 0.01);
        vekString accepted;
        for (size_t n = 0; n < points.size(); ++n)
        {
            vekString item;
            item.Format(" A%d ", static_cast<int>(n));
            vekString kept;
            kept.Format("A%d ", static_cast<int>(n));
            if (text.ContainsSubString(item))
                accepted += kept;
        }
        AssertText(20, accepted, "A0 A10 A20 A30 ", "Only the corners of the square should be kept");
    }

    // Recursion per point would need far more than the whole stack for this stream.
    void TestLongStream()
    {
        constexpr long long count = 10000000;
        CountingHandler handler;
        vekPointFilterLinear filter(0.001);
        filter.SetHandler(&handler);
        for (long long n = 0; n < count; ++n)
            filter.Filter(vekCoordinate(static_cast<double>(n) * 1e-3, 0, 0), nullptr);
        filter.Finish();
        vekString message;
        message.Format("A straight stream of 10,000,000 points should keep its two ends and reject the rest; kept %lld, "
                       "rejected %lld",
                       handler.m_accepted, handler.m_rejected);
        Assert(30, handler.m_accepted == 2 && handler.m_rejected == count - 2, message);
    }
};

VEK_REGISTER_UTEST(vekPointFilterLinearUTest);
