// Delivery of callback records: event handlers walked by their iterator, listener
// broadcasts, and the process-wide language callback and progress reporter.

#include "vekCallbackInfo.h"
#include "vekEventHDLR.h"
#include "vekEventHDLRCO.h"
#include "vekEventHDLRIT.h"
#include "vekListener.h"
#include "vekListenerCO.h"
#include "vekProgressBase.h"
#include "vekString.h"
#include "vekUTest.h"

#include <memory>
#include <vector>

namespace
{
// Points at Run's local vector while the handler and listener tests execute. Run clears it before
// that vector dies, and both recorders test it for null first, so a later call records nothing
// instead of writing to a dead vector.
std::vector<int>* s_calls = nullptr;
// Raised by the constructor and lowered by the destructor of CountingHDLR, so a collection that
// deleted its handlers would show up as a count below 10 in check 7.
int s_liveHandlers = 0;

class CountingHDLR : public vekEventHDLR
{
public:
    explicit CountingHDLR(int id) : m_id(id) { ++s_liveHandlers; }
    ~CountingHDLR() override { --s_liveHandlers; }
    int HandleEvent(vekCallbackInfo& info) override
    {
        if (s_calls)
            s_calls->push_back(m_id);
        // The text grows by one letter per call on the same record. Ten handlers leave ten
        // letters, whereas a copy made for each handler would leave the caller's text empty.
        info.GetText() += "h";
        return m_id;
    }

    int m_id;
};

class RecordingListener : public vekListener
{
public:
    explicit RecordingListener(int id, vekListenerCO* addOnNotify = nullptr) : m_id(id), m_addTo(addOnNotify) {}
    void OnNotify(vekCallbackInfo& info) override
    {
        if (s_calls)
            s_calls->push_back(m_id);
        m_lastId = info.GetId();
        m_lastData = info.GetData();
        if (m_addTo && m_late)
        {
            m_addTo->Add(m_late);
            // Cleared after one use so that a second broadcast adds nothing. Check 34 depends on
            // this: it expects 3 slots, and a second Add would make 4.
            m_addTo = nullptr;
        }
    }

    int m_id;
    vekListenerCO* m_addTo;
    vekListener* m_late = nullptr;
    int m_lastId = -1;
    void* m_lastData = nullptr;
};

// Writes its answer into the record's own text and returns 1. For an id other than 10001 it
// returns 0 and leaves the text alone.
int32_t TranslateToUpper(vekCallbackInfo& info)
{
    if (info.GetId() != 10001)
        return 0;
    info.GetText().Capitalise();
    return 1;
}

// Overrides only Begin, SetText and End, with empty bodies, so the GetState, Step and SetPosition
// that check 43 calls are those of the base class.
class TestProgress : public vekProgressBase
{
public:
    void Begin(const vekString&, int, int, bool) override {}
    void SetText(const vekString&) override {}
    void End() override {}
};
} // namespace

class vekEventHDLRITUTest : public vekUTest
{
public:
    bool Run() override
    {
        std::vector<int> calls;
        s_calls = &calls;
        TestHandlers(calls);
        TestListeners(calls);
        s_calls = nullptr;
        TestHooks();
        return HasPassed();
    }

private:
    void TestHandlers(std::vector<int>& calls)
    {
        // Owns the handlers for the whole method. The collections below are given raw pointers;
        // they are declared later and so are destroyed first.
        std::vector<std::unique_ptr<CountingHDLR>> handlers;
        for (int i = 0; i < 10; ++i)
            handlers.push_back(std::make_unique<CountingHDLR>(i));
        {
            vekEventHDLRCO collection;
            bool slotsRight = true;
            for (auto& handler : handlers)
            {
                vekEventHDLR** slot = collection.Add(handler.get());
                slotsRight = slotsRight && slot && *slot == handler.get();
            }
            Assert(1, slotsRight && collection.GetCount() == 10, "Add should answer a slot holding the handler");

            vekEventHDLRIT it(&collection);
            bool same = true;
            int steps = 0;
            // The iterator starts before the first handler, so Next has to run once before
            // GetPosition gives 0. The same holds for the dispatch walk below.
            while (it.Next())
            {
                same = same && it.GetPosition() == steps && it.GetHandler() == handlers[static_cast<size_t>(steps)].get();
                ++steps;
            }
            Assert(2, same && steps == 10, "A forward walk should give the ten handlers at positions 0 to 9");
            Assert(3, it.GetHandler() == nullptr, "GetHandler past the end should answer null");

            // Dispatch as the event manager does: every handler, in order, with one record.
            calls.clear();
            vekCallbackInfo info(77, nullptr);
            const vekEventHDLRCO& readOnly = collection;
            vekEventHDLRIT dispatch(&readOnly);
            while (dispatch.Next())
                dispatch.GetHandler()->HandleEvent(info);
            Assert(4, calls == std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) && SameText(info.GetText(), "hhhhhhhhhh"),
                   "Dispatch should call every handler in order with the same record");

            collection.ClearFrom(7);
            Assert(5, collection.GetCount() == 10 && collection.GetAt(6) == handlers[6].get() && collection.GetAt(7) == nullptr &&
                          collection.GetAt(9) == nullptr,
                   "ClearFrom(7) should null slots 7 to 9 and keep the count");
            Assert(6, collection.GetAt(10) == nullptr && collection.GetAt(-1) == nullptr && collection.GetCount() == 10,
                   "GetAt outside the collection should answer null and add nothing");
        }
        // The inner block has ended, so the collection is gone while the vector still owns all ten
        // handlers.
        Assert(7, s_liveHandlers == 10, "Destroying the collection must not delete the handlers");

        vekEventHDLRCO many;
        // The ten handlers are added over and over, so the one at position p must be handler p %
        // 10; position 2999, for example, holds handler 9.
        for (int i = 0; i < 3000; ++i)
            many.Add(handlers[static_cast<size_t>(i % 10)].get());
        vekEventHDLRIT backwards(&many);
        // After Reset, Prev is expected to walk towards the front, and stepping off it leaves
        // position -1.
        backwards.Reset();
        bool right = true;
        while (backwards.Prev())
            right = right && backwards.GetHandler() == handlers[static_cast<size_t>(backwards.GetPosition() % 10)].get();
        Assert(8, right && backwards.GetPosition() == -1, "A backward walk over several pages should give every handler");
    }

    void TestListeners(std::vector<int>& calls)
    {
        vekListenerCO listeners;
        // Count 0 has already reached room 0, so full is the expected answer before anything was
        // added.
        Assert(20, listeners.GetCount() == 0 && listeners.GetMaxSize() == 0 && listeners.IsFull(), "A new listener collection is full");
        RecordingListener first(1), second(2), third(3);
        listeners.Add(&first);
        Assert(21, listeners.GetMaxSize() == 8, "The first Add should make room for 8 listeners");
        listeners.Add(&second);
        listeners.Add(&third);

        calls.clear();
        int data = 0;
        vekCallbackInfo info(42, &data);
        Assert(22, listeners.Notify(info) == 3, "Notify should answer the number of listeners");
        Assert(23, calls == std::vector<int>({1, 2, 3}), "Notify should call the listeners in the order added");
        Assert(24, third.m_lastId == 42 && third.m_lastData == &data, "Each listener should get the same record");

        RecordingListener stranger(9);
        Assert(25, listeners.Remove(&stranger) == 3, "Removing a listener never added should keep all three");
        // The operands run from left to right, so Remove has already closed the gap when GetAt
        // reads slots 0 and 1.
        Assert(26, listeners.Remove(&second) == 2 && listeners.GetAt(0) == &first && listeners.GetAt(1) == &third,
               "Removing the middle listener should keep the first and third in order");
        Assert(27, listeners.GetAt(2) == nullptr && listeners.GetAt(-1) == nullptr, "GetAt outside the collection should answer null");

        calls.clear();
        listeners.NotifyCode(43, &data);
        Assert(28, calls == std::vector<int>({1, 3}) && first.m_lastId == 43, "NotifyCode should broadcast a record with the code");

        // Two listeners remain, so seven more Adds make nine, one beyond the room for 8. Adding
        // the same listener each time also shows that duplicates are kept as separate entries.
        for (int i = 0; i < 7; ++i)
            listeners.Add(&second);
        Assert(29, listeners.GetCount() == 9 && listeners.GetMaxSize() == 16, "The ninth Add should grow the room to 16");
        Assert(30, listeners.GetAt(0) == &first && listeners.GetAt(1) == &third && listeners.GetAt(8) == &second,
               "Growth should keep the listeners in order");
        calls.clear();
        listeners.NotifyCode(1, nullptr);
        Assert(31, calls.size() == 9, "A listener added twice should be notified twice");

        // A listener added during a broadcast is notified in the same broadcast.
        vekListenerCO growing;
        RecordingListener late(5);
        RecordingListener adder(4, &growing);
        adder.m_late = &late;
        // At the start of the broadcast the collection holds only adder. Its OnNotify adds late
        // behind it, so the running Notify must go by the current count, not by one taken at its
        // start, to reach late.
        growing.Add(&adder);
        calls.clear();
        growing.NotifyCode(0, nullptr);
        Assert(33, calls == std::vector<int>({4, 5}), "A listener added during Notify should be notified too");

        growing.Add(nullptr);
        calls.clear();
        vekCallbackInfo again(0, nullptr);
        // Three slots count here: adder, late and the null one. The answer includes the null slot
        // although only two listeners are called.
        Assert(34, growing.Notify(again) == 3 && calls == std::vector<int>({4, 5}), "A null listener slot should be skipped");
    }

    void TestHooks()
    {
        // The callback is process-wide, so the one found here is put back after the checks for the
        // code that runs later.
        vekLanguageCallback saved = GetLanguageCallback();
        SetLanguageCallback(&TranslateToUpper);
        Assert(40, GetLanguageCallback() == &TranslateToUpper, "SetLanguageCallback should install the callback");
        vekCallbackInfo request(10001, nullptr);
        request.SetText("hello");
        const int answer = GetLanguageCallback()(request);
        Assert(41, answer == 1 && SameText(request.GetText(), "HELLO") && request.GetText().CompareWithCase("HELLO"),
               "The callback should answer through the record's text");
        SetLanguageCallback(saved);

        vekProgressBase* previous = vekProgressBase::GetCurrent();
        TestProgress progress;
        vekProgressBase::SetCurrent(&progress);
        Assert(42, vekProgressBase::GetCurrent() == &progress, "SetCurrent should install the reporter");
        Assert(43, !progress.GetState() && progress.Step() == 0 && progress.SetPosition(5) == 0,
               "The base answers false and 0 where it has a body");
        // Must happen before progress goes out of scope, or the process-wide pointer would be left
        // pointing at a destroyed object.
        vekProgressBase::SetCurrent(previous);
        Assert(44, vekProgressBase::GetCurrent() == previous, "SetCurrent should restore the previous reporter");
    }
};

VEK_REGISTER_UTEST(vekEventHDLRITUTest);
