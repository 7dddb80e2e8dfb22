// Shared I++ errors: holders share one error, which goes with its last holder; the
// collection keeps, copies, removes and searches them; and the event sink's hooks are
// empty and reached through the base.

#include "vekIppRxError.h"
#include "vekIppRxErrorPTR.h"
#include "vekIppRxErrorPTRCO.h"
#include "vekMove.h"
#include "vekString.h"
#include "vekUTest.h"
#include "zolServerEvents.h"

namespace
{
// Shared by two checks, so each sets it back to 0 before creating errors.
int g_destroyed = 0;

// An error that counts its destruction.
class CountedError : public vekIppRxError
{
public:
    explicit CountedError(const char* payload) : vekIppRxError(vekString(payload)) {}
    // Holders delete through the base type, so the count relies on the base destructor being
    // virtual.
    ~CountedError() override { ++g_destroyed; }
};

// A sink that records the hooks it overrides; the others stay the base's empty ones.
class RecordingEvents : public zolServerEvents
{
public:
    // A null holder is logged as -1, which stays distinct from the starting 0 that means the hook
    // was not reached.
    void OnError(const vekIppRxErrorPTR& error) override
    {
        m_log += "E";
        m_lastNumber = error.Get() ? error->GetIPPError() : -1;
    }
    void OnToolChanged(const vekString& toolName) override { m_log += vekString("T:") + toolName; }
    void OnCommandsComplete() override { m_log += "C"; }
    void OnPositionChanged(const vekMove& position) override
    {
        m_log += "P";
        m_position = position;
    }

    // Each overridden hook appends its own mark, so the text shows both which hooks ran and in
    // what order.
    vekString m_log;
    int m_lastNumber = 0;
    vekMove m_position;
};
} // namespace

// The first two checks keep their holders in an inner block and read g_destroyed again after it
// closes, when the last releases have happened. The third drives a recording sink through a base
// reference and then a plain one directly.
class vekIppRxErrorPTRCOTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckSharing();
        CheckCollection();
        CheckEvents();
        return HasPassed();
    }

private:
    void CheckSharing()
    {
        g_destroyed = 0;
        {
            // The holder takes over the raw pointer. The count then goes 1, 2 with copy, 3 with
            // assigned, 4 with the clone, back to 3 when the clone is deleted, and to 1 when the
            // inner block ends.
            vekIppRxErrorPTR first(new CountedError("Error(3, 0509, \"x\", \"Bad Argument\")"));
            Assert(1, first.Get()->GetRefCount() == 1, "A new error should have its first holder as owner");
            {
                const vekIppRxErrorPTR copy(first);
                vekIppRxErrorPTR assigned;
                assigned = copy;
                Assert(2, copy.Get() == first.Get() && assigned.Get() == first.Get() && first.Get()->GetRefCount() == 3,
                       "Copies and assignments should share the error");
                // Clone gives a new holder on the heap that the caller must delete; deleting it
                // releases one reference and not the error itself.
                vekIppRxErrorPTR* clone = first.Clone();
                Assert(3, clone->Get() == first.Get() && first.Get()->GetRefCount() == 4, "A clone should share the error");
                delete clone;
            }
            Assert(4, g_destroyed == 0 && first.Get()->GetRefCount() == 1, "The error should live while a holder is left");
        }
        Assert(5, g_destroyed == 1, "The error should go with its last holder, once");
    }

    void CheckCollection()
    {
        g_destroyed = 0;
        {
            vekIppRxErrorPTRCO errors;
            Assert(10, !errors.ContainsErrorNumber(509) && errors.GetCount() == 0, "An empty collection holds no number");
            // The temporary holder dies at the end of this statement, leaving the collection as
            // sole owner. That is why RemoveAt(0) below must destroy the error at once. The
            // payload's "0509" is searched for as 509.
            errors.Add(vekIppRxErrorPTR(new CountedError("Error(3, 0509, \"x\", \"Bad Argument\")")));
            Assert(11, errors.ContainsErrorNumber(509) && !errors.ContainsErrorNumber(510), "509 should be held, 510 not");
            // With one item, 1 is the first index past the end and -1 the first below the start,
            // so these are the two nearest misses.
            errors.RemoveAt(1);
            errors.RemoveAt(-1);
            Assert(12, errors.GetCount() == 1, "Removing at the count or below 0 should change nothing");
            errors.RemoveAt(0);
            Assert(13, errors.GetCount() == 0 && !errors.ContainsErrorNumber(509) && g_destroyed == 1,
                   "Removing the only item should drop its error");

            // Four different numbers make a shifted or wrongly removed item visible by its number
            // alone.
            for (const char* payload : {"1000: [1] a", "1001: [2] b", "1002: [3] c", "1003: [4] d"})
                errors.Add(new CountedError(payload));
            // Taken before the removals below, so it still holds all four errors while the first
            // collection is cut down.
            const vekIppRxErrorPTRCO copy(errors);
            {
                const vekIppRxErrorPTR mine = errors.GetAt(2);
                const vekIppRxErrorPTR theirs = copy.GetAt(2);
                Assert(14, copy.GetCount() == 4 && mine.Get() == theirs.Get() && mine->GetRefCount() == 4,
                       "A copied collection should share every error (held by both collections and two holders here)");
            }
            // Takes out 1001, so 1002 moves from index 2 to 1 and 1003 from 3 to 2. The copy still
            // holds 1001, so nothing is destroyed.
            errors.RemoveAt(1);
            const bool order = errors.GetCount() == 3 && errors.GetAt(0)->GetIPPError() == 1000 &&
                               errors.GetAt(1)->GetIPPError() == 1002 && errors.GetAt(2)->GetIPPError() == 1003;
            Assert(15, order && copy.ContainsErrorNumber(1001), "Later items should move down; the copy should keep its own");
            Assert(16, errors.GetAt(3).IsNull() && errors.GetAt(-1).IsNull(), "An index outside should give a null holder");
            // The argument is the count to keep: three items become one. The 1 expected in
            // g_destroyed is still the error 509 from before, as the copy holds the two dropped
            // here.
            errors.Shrink(1);
            Assert(17, errors.GetCount() == 1 && g_destroyed == 1, "Shrinking should release, and the copy keeps the errors alive");
            errors.Reset();
            Assert(18, errors.GetCount() == 0, "Reset should empty the collection");
        }
        // One error from the first part and four from the second make 5; the four go only when the
        // copy is destroyed at the end of the block.
        Assert(19, g_destroyed == 5, "Every error should go when its last holder goes");
    }

    void CheckEvents()
    {
        RecordingEvents recording;
        // Calling through the base reference makes virtual dispatch choose the hook. The order of
        // the calls matters: error, position, tool and completion give E, P, T: with the name, and
        // C, and the calls between them must add nothing.
        vekServerEvents& sink = recording;
        const vekIppRxErrorPTR error(new vekIppRxError(vekString("1503: Tool not defined")));
        sink.OnError(error);
        sink.OnServerError(error);
        sink.OnErrorStatusRead();
        sink.OnGoToEvent();
        sink.OnPointMeasured();
        vekMove position(vekMove::USER_INTERMEDIATE, vekCoordinate(1.0, -2.0, 3.5));
        position.SetWPosition(45.0);
        sink.OnPositionChanged(position);
        sink.OnScanData();
        sink.OnPropertyChanged();
        sink.OnToolChanged(vekString("Probe.1.20.2.A0.0-B0.0"));
        sink.OnKeyF1();
        sink.OnKeyPress();
        sink.OnCommandsComplete();
        sink.OnServerDisconnected();
        sink.OnSpareHook1();
        sink.OnSpareHook11();
        Assert(30, recording.m_log.CompareWithCase("EPT:Probe.1.20.2.A0.0-B0.0C") && recording.m_lastNumber == 1503,
               "Only the overridden hooks should act, reached through the base");
        Assert(32, recording.m_position == position, "The position hook should be given the move reported");

        zolServerEvents plain;
        plain.OnError(error);
        plain.OnToolChanged(vekString("Tool"));
        plain.OnCommandsComplete();
        plain.OnPositionChanged(position);
        // Only the local holder may be left. This covers the recording sink too, which keeps the
        // error's number and not a holder.
        Assert(31, error->GetRefCount() == 1, "The empty hooks should keep no reference to the error");
    }
};

VEK_REGISTER_UTEST(vekIppRxErrorPTRCOTest);
