// The scan-data handler base: the filter decides what is stored, a full batch is written
// out, the response text keeps the output handler's room, and the count moves only when the
// derived handler moves it.

#include "vekDataFilter.h"
#include "vekOutputHDLRBase.h"
#include "vekScanData.h"
#include "vekScanDataHDLR.h"
#include "vekString.h"
#include "vekTokenCO.h"
#include "vekUTest.h"

namespace {
// Only X can differ between instances; the other readings are constants. The text that
// BatchHandler stores can therefore be predicted from the constructor argument.
class FixedScanData : public vekScanData
{
public:
    explicit FixedScanData(double x) : m_x(x) {}
    double GetX() override { return m_x; }
    double GetY() override { return 0.0; }
    double GetZ() override { return 0.0; }
    double GetI() override { return 0.0; }
    double GetJ() override { return 0.0; }
    double GetK() override { return 1.0; }
    int GetIJKAct() override { return 0; }
    double GetTipRadius() override { return 1.0; }
    int GetQ() override { return 0; }
    double GetW() override { return 0.0; }
    double GetToolA() override { return 0.0; }
    double GetToolB() override { return 0.0; }
    double GetToolC() override { return 0.0; }
    double GetRotCorrA() override { return 0.0; }
    double GetRotCorrB() override { return 0.0; }
    double GetRotCorrC() override { return 0.0; }

private:
    double m_x;
};

// Ignores the item and answers the public flag, so a test can switch between accepting and
// refusing between two HandleData calls on the same handler.
class SwitchFilter : public vekDataFilter
{
public:
    bool Accept(vekScanData&) override { return m_accept; }
    bool m_accept = true;
};

// Discards what is written to it and offers no filters of its own, which leaves the SwitchFilter
// as the only filter object in these tests. What matters here is its room of 16000, on which the
// remaining-length checks rest.
class FixedOutput : public vekOutputHDLRBase
{
public:
    void WriteData(const vekString&, const vekString&) override {}
    int GetMaxCount() override { return 16000; }
    vekTokenCO& GetFormat1() override { return m_tokens; }
    vekTokenCO& GetFormat2() override { return m_tokens; }
    void OnRotaryValue(double, const vekCoordinateSystem*) override {}
    void WriteError(const vekString&, const vekError&) override {}
    void WriteResponse(const vekString&, const vekString&) override {}
    vekDataFilter* GetFilter1() override { return nullptr; }
    vekDataFilter* GetFilter2() override { return nullptr; }

private:
    vekTokenCO m_tokens;
};

// Stores the X of each item in its response and writes out batches of `required`.
class BatchHandler : public vekScanDataHDLR
{
public:
    BatchHandler(vekDataFilter* filter, vekOutputHDLRBase* output, int required)
        : vekScanDataHDLR(filter, output), m_required(required)
    {
    }
    int GetRequiredCount() override { return m_required; }
    // The base leaves counting to the derived class, so the increment belongs here: without it the
    // count would stay at 0 and no batch of three would ever fill. An X of 1.5 appends the four
    // characters "1.5;".
    void StoreData(vekScanData& data) override
    {
        vekString text;
        text.Format("%g;", data.GetX());
        GetResponse() += text;
        IncrementCount();
    }
    // Count and response are emptied together, so the next batch starts from nothing. The
    // m_outputs counter survives and gives the number of batches written over the handler's life.
    bool Output() override
    {
        ++m_outputs;
        ResetCount();
        ClearResponse();
        return true;
    }
    int m_required;
    int m_outputs = 0;
};
} // namespace

class vekScanDataHDLRUTest : public vekUTest
{
public:
    bool Run() override
    {
        int n = 1;
        SwitchFilter filter;
        FixedOutput output;
        FixedScanData data(1.5);

        BatchHandler fresh(&filter, &output, 100);
        Assert(n++, fresh.GetCount() == 0 && fresh.GetResponse().IsEmpty(), "A new handler has count 0 and no response");
        Assert(n++, fresh.GetFilter() == &filter && fresh.GetOutputHandler() == &output,
               "The handler should answer the filter and output handler it was given");
        Assert(n++, fresh.GetResponse().MaxLength() >= 16000 && fresh.GetRemainingLength() == 16000,
               "The response should have the output handler's room");
        fresh.SetResponse("Test String");
        // "Test String" has 11 characters, so 15989 of the 16000 remain.
        Assert(n++, fresh.GetResponse().CompareWithCase("Test String") && fresh.GetRemainingLength() == 16000 - 11,
               "The response set should read back and shorten the remaining length");
        fresh.ClearResponse();
        Assert(n++, fresh.GetResponse().IsEmpty(), "ClearResponse should empty the response");
        for (int i = 0; i < 6; ++i)
            fresh.IncrementCount();
        Assert(n++, fresh.GetCount() == 6, "Six increments from 0 should give 6");
        fresh.ResetCount();
        Assert(n++, fresh.GetCount() == 0, "ResetCount should give 0");

        // A required count of 0 means no batching: each accepted item is written out at once.
        BatchHandler unlimited(&filter, &output, 0);
        int outputs = 0;
        for (int i = 0; i < 5; ++i)
            outputs += unlimited.HandleData(data) ? 1 : 0;
        filter.m_accept = false;
        for (int i = 0; i < 5; ++i)
            outputs += unlimited.HandleData(data) ? 1 : 0;
        // Five items are accepted and five refused. The two totals check different things:
        // m_outputs counts the calls to Output, while outputs counts the HandleData calls that
        // answered true.
        Assert(n++, unlimited.m_outputs == 5 && outputs == 5, "Each accepted item should reach the output");

        struct Row
        {
            bool accept;
            int offered;
            int count;
            int outputs;
            const char* message;
        };
        // The rows run in order on one handler, so each starts from the state the previous one
        // left. With batches of 3, the count goes to 2, then the third item writes batch 1 and
        // gives 0; four refusals change nothing; of the last four, three write batch 2 and one
        // stays. Reordering the rows would change the expected numbers.
        const Row rows[] = {
            {true, 2, 2, 0, "Two of three items stored, no output yet"},
            {true, 1, 0, 1, "The third item completes the batch and is written out"},
            {false, 4, 0, 1, "Refused items are neither stored nor written"},
            {true, 4, 1, 2, "Four more: one batch out and one item waiting"},
        };
        BatchHandler batches(&filter, &output, 3);
        for (const Row& row : rows)
        {
            filter.m_accept = row.accept;
            for (int i = 0; i < row.offered; ++i)
                batches.HandleData(data);
            vekString text;
            text.Format("%s: count %d (expected %d), outputs %d (expected %d)", row.message, batches.GetCount(),
                        row.count, batches.m_outputs, row.outputs);
            Assert(n++, batches.GetCount() == row.count && batches.m_outputs == row.outputs, text.GetString());
        }
        // Output cleared the response after the second batch, so only the last item's text is
        // left.
        Assert(n++, batches.GetResponse().CompareWithCase("1.5;"), "The waiting item should be in the response");

        // Both pointers are null and the batch size is 1, so the first item already reaches
        // Output. That override never uses the output handler, which is why HandleData can still
        // answer true while the remaining length is 0.
        BatchHandler unfiltered(nullptr, nullptr, 1);
        Assert(n++, unfiltered.HandleData(data) && unfiltered.GetRemainingLength() == 0,
               "Without filter every item is accepted; without output handler nothing remains");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekScanDataHDLRUTest);
