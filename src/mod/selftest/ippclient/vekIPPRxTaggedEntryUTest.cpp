// A command follows its response lines: the state each line sets, the data a data line
// leaves and its delivery to the handler, sequence-lost and tag-mismatch refusals, the tag's
// validity, completion and error delivery, and lines that arrive while a handler of the
// same command still runs (a refused one among them must not keep the command pending).

#include "vekIPPRxHandlerCO.h"
#include "vekIPPRxMasks.h"
#include "vekIPPRxTaggedEntryCO.h"
#include "vekIPPRxTestHandler.h"
#include "vekIPPRxUtils.h"
#include "vekUTest.h"
#include "vekUTestJoined.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

// Parses a line and returns it as a unique_ptr, because ProcessResponse and ProcessLine take
// ownership of the parsed line.
std::unique_ptr<vekIPPRxTagHandler> Line(const char* text)
{
    return std::make_unique<vekIPPRxTagHandler>(vekString(text));
}

// Records every notification as text, and runs an action on acknowledge.
class RecordingHandler : public vekIPPRxHandler
{
public:
    explicit RecordingHandler(const vekMask& mask) : vekIPPRxHandler(mask) {}
    // One text per notification in the order of arrival. The prefix names the method that was
    // called, so a test can tell a payload delivered as data from the same payload delivered as a
    // value or an event.
    std::vector<std::string> calls;
    // Empty unless a test sets it. It lets a test feed in further lines while the entry is still
    // busy notifying this handler.
    std::function<void()> onAcknowledge;

    void OnAcknowledge() override
    {
        // Recorded before the action runs, so whatever the action causes stands behind "ack" in
        // the list.
        calls.emplace_back("ack");
        if (onAcknowledge)
            onAcknowledge();
    }
    void OnComplete() override { calls.emplace_back("complete"); }
    void OnData(const vekString& text) override { calls.emplace_back(std::string("data:") + text.GetString()); }
    void OnValue(const vekString& text) override { calls.emplace_back(std::string("value:") + text.GetString()); }
    void OnError(const vekString& text) override { calls.emplace_back(std::string("error:") + text.GetString()); }
    void OnEvent(const vekString& text) override { calls.emplace_back(std::string("event:") + text.GetString()); }
    // The copy takes over the mask only; its list and its action start empty. The caller owns the
    // returned object.
    vekIPPRxHandler* Clone() const override { return new RecordingHandler(GetMask()); }
};


} // namespace

class vekIPPRxTaggedEntryUTest : public vekUTest
{
public:
    bool Run() override
    {
        // Shared by the blocks below: handlers added in one block are still there in the next,
        // until handlers.Reset() is called in the third.
        vekIPPRxHandlerCO handlers;
        {
            vekIPPRxTaggedEntry a(vekIPPRxUtils::GetCommandMask("StartSession"), &handlers);
            a.SetTag(1, false);
            // The handler collection is still empty when this acknowledge arrives; the first
            // handler is added only before the completion.
            SetExpectedAsserts(3);
            int r = a.ProcessResponse(Line("00001 &"));
            CheckExpectedAsserts(1);
            Assert(2, r == 0, "Should be no repsonse error");
            Assert(3, a.GetState() == VEK_IPP_ACK, "Incorrect state");
            // The entry holds the address of the collection, so a handler added after the entry
            // was built is still in it when the completion arrives.
            handlers.Add(std::make_unique<vekIPPRxTestHandler>(VEK_IPP_GROUP_PLAIN));
            r = a.ProcessResponse(Line("00001 %"));
            Assert(4, r == 0, "Should be no repsonse error");
            Assert(5, a.GetState() == VEK_IPP_COMPLETE, "Incorrect state");
            Assert(6, a.GetData().IsEmpty(), "Should be no data");
        }
        {
            vekIPPRxTaggedEntry b(vekIPPRxUtils::GetCommandMask("Get"), &handlers);
            b.SetTag(1, false);
            // Add takes ownership and returns the stored handler. The cast holds because the
            // object was created as this type in the same line, and p is used in this block only.
            auto* p = static_cast<vekIPPRxTestHandler*>(handlers.Add(std::make_unique<vekIPPRxTestHandler>(VEK_IPP_GROUP_POINT)));
            int r = b.ProcessResponse(Line("00001 &"));
            Assert(7, r == 0, "Should be no repsonse error");
            Assert(8, b.GetState() == VEK_IPP_ACK, "Incorrect state");
            r = b.ProcessResponse(Line("00001 # X(1.2345), Y(0.2345), Z(0.489)"));
            // The answer to Get goes to OnData, which counts it, and not to OnValue, which would
            // only set the flag.
            Assert(9, p->GetDataCount() == 1, "Should only have 1 data set?");
            Assert(10, r == 0, "Should be no repsonse error");
            Assert(11, b.GetState() == VEK_IPP_DATA, "Incorrect state");
            Assert(12, b.GetData().CompareWithCase("X(1.2345), Y(0.2345), Z(0.489)"), "Data not correct");
            r = b.ProcessResponse(Line("00001 %"));
            Assert(13, r == 0, "Should be no repsonse error");
            Assert(14, b.GetState() == VEK_IPP_COMPLETE, "Incorrect state");
            // The completion clears the text that the data line left, so data must be read before
            // the % is processed.
            Assert(15, b.GetData().IsEmpty(), "Should be no data");
            Assert(16, b.GetTagText().CompareWithCase("00001"), "Invalid tag string");
            SetExpectedAsserts(1);
            // A completed entry takes no more data: the line is refused with 2, raises one assert,
            // and leaves the state at VEK_IPP_COMPLETE.
            r = b.ProcessResponse(Line("00001 # X(1.2345), Y(0.2345), Z(0.489)"));
            CheckExpectedAsserts(17);
            Assert(18, r == 2 && b.GetState() == VEK_IPP_COMPLETE, "Should be sequence lost error");
            // The tag is checked before the sequence. This line also comes after the end of the
            // command, yet the result is 1 for the foreign tag and not 2.
            r = b.ProcessResponse(Line("00002 %"));
            Assert(19, r == 1, "Should be Tag miss match error");
        }
        {
            SetExpectedAsserts(1);
            handlers.Reset();
            handlers.Add(std::make_unique<vekIPPRxTestHandler>(VEK_IPP_GROUP_POINT));
            vekIPPRxTaggedEntry c(vekIPPRxUtils::GetCommandMask("Get"), &handlers);
            c.SetTag(2, false);
            // The entry has tag 2 and the line tag 1, so it is refused although data would be
            // allowed in this state.
            const int r = c.ProcessResponse(Line("00001 # X(1.2345), Y(0.2345), Z(0.489)"));
            Assert(20, r == 1, "Should be Tag miss match error");
            CheckExpectedAsserts(21);
        }
        {
            vekIPPRxTaggedEntry d(vekIPPRxUtils::GetCommandMask("StartSession"), &handlers);
            // An entry has no valid tag until SetTag is called, whatever its command mask.
            Assert(22, !d.HasTag(), "Expected the default tag to be invalid");
            d.SetTag(10000, false);
            Assert(23, d.HasTag(), "Expected the tag to be valid now");
            Assert(24, d.GetTag() == 10000, "Expected the tag to be set now");
            SetExpectedAsserts(1);
            // An event tag is E and four digits, as in E0001, and 10000 has five. The call must
            // raise one assert and leave the tag as it was.
            d.SetTag(10000, true);
            CheckExpectedAsserts(25);
            Assert(26, d.HasTag(), "Expected the tag to be valid now");
            Assert(27, d.GetTag() == 10000, "Expected the tag to be set now");
            // Set as the last statement of the block on purpose: the only thing that runs before
            // CheckExpectedAsserts(28) is the destruction of d, which has a tag but never received
            // a response. That is where the one assert is expected.
            SetExpectedAsserts(1);
        }
        // Must stay outside the block, since d is destroyed at the closing brace.
        CheckExpectedAsserts(28);

        CheckOrder();
        CheckDelivery();
        CheckRefusedWhileQueued();
        return HasPassed();
    }

private:
    // Which kinds may follow which state.
    void CheckOrder()
    {
        struct OrderRow
        {
            int state;
            const char* line;
            // 0 means accepted, 1 a foreign tag and 2 a line out of sequence. A refused line
            // leaves the state unchanged, so stateAfter equals state in the rows with 1 or 2.
            int result;
            int stateAfter;
        };
        // An acknowledge may not follow data, but it may be left out: % is accepted straight after
        // VEK_IPP_SENT. Data may follow data. The unknown status ? is refused with 2, both before
        // and after the acknowledge.
        const OrderRow rows[] = {
            {VEK_IPP_DATA, "00001 &", 2, VEK_IPP_DATA},   {VEK_IPP_SENT, "00001 %", 0, VEK_IPP_COMPLETE},
            {VEK_IPP_DATA, "00001 # more", 0, VEK_IPP_DATA}, {VEK_IPP_EVENT, "00001 ! Error(1)", 0, VEK_IPP_ERROR},
            {VEK_IPP_ERROR, "E0000 # X(1)", 1, VEK_IPP_ERROR}, {VEK_IPP_SENT, "00001 ? odd", 2, VEK_IPP_SENT},
            {VEK_IPP_ACK, "00001 ? odd", 2, VEK_IPP_ACK},
        };
        for (const OrderRow& row : rows)
        {
            // Built without handlers, so only the result and the state are tested here; delivery
            // has its own method.
            vekIPPRxTaggedEntry entry(vekIPPRxUtils::GetCommandMask("Get"), nullptr);
            entry.SetTag(1, false);
            // Puts the entry straight into the starting state, so a row needs no lines to lead up
            // to it.
            entry.SetState(row.state);
            const int result = entry.ProcessResponse(Line(row.line));
            vekString message;
            message.Format("\"%s\" in state %d: expected result %d and state %d, got %d and %d", row.line, row.state,
                           row.result, row.stateAfter, result, entry.GetState());
            Assert(40, result == row.result && entry.GetState() == row.stateAfter, message.GetString());
        }
        // The event entry follows other rules than a command: it is not finished by an error,
        // because E0000 lines go on arriving for as long as it is pending.
        vekIPPRxTaggedEntry events(VEK_IPP_GROUP_EVENT, nullptr);
        events.SetEventTag();
        events.SetState(VEK_IPP_ERROR);
        Assert(41, events.ProcessResponse(Line("E0000 # X(1)")) == 0 && events.GetState() == VEK_IPP_EVENT,
               "An event may follow an error");
    }

    // What reaches the handler, by the mask it was registered with, through the collection.
    void CheckDelivery()
    {
        struct DeliveryRow
        {
            // The mask the handler is registered with, which need not be the command's own. It
            // decides whether a payload arrives as value, as data or not at all.
            vekMask handlerMask;
            const char* command;
            const char* arguments;
            std::vector<const char*> lines;
            const char* calls;
        };
        // The same "# V(1)" reaches a handler for VEK_IPP_GROUP_ALL but not one registered with
        // the mask of GetDMEVersion alone, while EnumTools' own mask does receive its data.
        // SetProp hands its own arguments to the handler as "(Tool.A(1))", although the server
        // sent no data line. After an error, the % adds no "complete".
        const DeliveryRow rows[] = {
            {VEK_IPP_GROUP_BOOL, "IsHomed", "", {"00001 &", "00001 # IsHomed(1)", "00001 %"}, "ack|value:IsHomed(1)|complete"},
            {VEK_IPP_GROUP_PLAIN, "Home", "", {"00001 &", "00001 # ignored", "00001 %"}, "ack|complete"},
            {VEK_IPP_GROUP_ALL, "GetDMEVersion", "", {"00001 # V(1)", "00001 %"}, "data:V(1)|complete"},
            {vekIPPRxUtils::GetCommandMask("EnumTools"), "EnumTools", "", {"00001 # \"A\"", "00001 # \"B\"", "00001 %"},
             "data:\"A\"|data:\"B\"|complete"},
            {VEK_IPP_GROUP_PLAIN, "Home", "", {"00001 &", "00001 ! Error(3, 0500, \"x\")", "00001 %"},
             "ack|error:Error(3, 0500, \"x\")"},
            {VEK_IPP_GROUP_PROP, "SetProp", "Tool.A(1)", {"00001 &", "00001 ! Error(3, 0510, \"x\")", "00001 %"},
             "ack|data:(Tool.A(1))|error:Error(3, 0510, \"x\")"},
            {vekIPPRxUtils::GetCommandMask("GetDMEVersion"), "GetDMEVersion", "", {"00001 # V(1)", "00001 %"}, "complete"},
        };
        // Two numbers per row, so the seven rows use 50 to 63 and stay below the 70 used further
        // down.
        int check = 50;
        for (const DeliveryRow& row : rows)
        {
            vekIPPRxHandlerCO handlers;
            // The pointer is kept because the collection owns the handler, and its calls are read
            // after the last line.
            auto* handler = static_cast<RecordingHandler*>(handlers.Add(std::make_unique<RecordingHandler>(row.handlerMask)));
            vekIPPRxTaggedEntryCO entries;
            entries.SetHandlerCO(&handlers);
            auto entry = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask(row.command), &handlers,
                                                              vekString(row.arguments));
            entry->SetTag(1, false);
            entries.Add(std::move(entry));
            for (const char* line : row.lines)
                entries.ProcessLine(Line(line));
            const std::string got = Joined(handler->calls);
            vekString message;
            message.Format("%s: expected \"%s\", got \"%s\"", row.command, row.calls, got.c_str());
            Assert(check++, got == row.calls, message.GetString());
            // Each row ends with %, and the entry must be gone by then whether the command
            // succeeded or failed.
            Assert(check++, entries.GetCount() == 0, "A completed command leaves the pending collection");
        }

        // Lines of no pending tag go to the event entry's handler as data; its events as events.
        vekIPPRxHandlerCO handlers;
        auto* events = static_cast<RecordingHandler*>(handlers.Add(std::make_unique<RecordingHandler>(VEK_IPP_GROUP_EVENT)));
        vekIPPRxTaggedEntryCO entries;
        entries.SetHandlerCO(&handlers);
        auto eventEntry = std::make_unique<vekIPPRxTaggedEntry>(VEK_IPP_GROUP_EVENT, &handlers);
        eventEntry->SetEventTag();
        entries.Add(std::move(eventEntry));
        auto home = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask("Home"), &handlers);
        home->SetTag(1, false);
        entries.Add(std::move(home));
        // Completes Home without an acknowledge and removes it. The & in the next line therefore
        // finds no pending command and reaches the event handler as data with empty text, the
        // first "data:"; "Bad" gives the last one.
        entries.ProcessLine(Line("00001 %"));
        entries.ProcessLine(Line("00001 &"));
        entries.ProcessLine(Line("E0000 # X(1)"));
        entries.ProcessLine(Line("Bad"));
        const std::string got = Joined(events->calls);
        vekString message;
        message.Format("Stray lines and events: expected \"data:|event:X(1)|data:\", got \"%s\"", got.c_str());
        Assert(70, got == "data:|event:X(1)|data:", message.GetString());
        // Home has left the collection, so the one entry that remains is the event entry, which
        // neither the event nor the stray lines may end.
        Assert(71, entries.GetCount() == 1, "The event entry stays pending");
    }

    // A handler that waits receives more lines of its own command: they are queued, a
    // refused one is dropped, and the completion behind it still ends the command.
    void CheckRefusedWhileQueued()
    {
        vekIPPRxHandlerCO handlers;
        auto* handler = static_cast<RecordingHandler*>(handlers.Add(std::make_unique<RecordingHandler>(VEK_IPP_GROUP_PLAIN)));
        vekIPPRxTaggedEntryCO entries;
        entries.SetHandlerCO(&handlers);
        auto entry = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask("Home"), &handlers);
        entry->SetTag(1, false);
        entries.Add(std::move(entry));
        // The action captures locals by reference, which is sound because it runs only inside the
        // ProcessLine call below, while they all exist.
        handler->onAcknowledge = [&]() {
            handler->onAcknowledge = nullptr;
            // The status ? is refused in any case; what matters is its place in the queue ahead of
            // the %. If processing stopped at the refused line, the completion behind it would
            // never be handled.
            entries.ProcessLine(Line("00001 ? garbled"));
            entries.ProcessLine(Line("00001 %"));
        };
        // The handler runs inside this call, so the two lines it feeds in arrive before the
        // acknowledge is fully processed. All three must be dealt with by the time the call
        // returns.
        entries.ProcessLine(Line("00001 &"));
        const std::string got = Joined(handler->calls);
        vekString message;
        message.Format("A refused line queued before the completion: expected \"ack|complete\", got \"%s\"", got.c_str());
        Assert(80, got == "ack|complete", message.GetString());
        Assert(81, entries.GetCount() == 0, "The command must not stay pending behind a refused line");
    }
};

VEK_REGISTER_UTEST(vekIPPRxTaggedEntryUTest);
