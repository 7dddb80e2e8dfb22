// The pending commands: lookup and removal by tag text, whole tags only, and counts that
// hold through 999 additions and two interleaved removal passes. A command ends at its
// completion or at an error that ends it (a refusal before any acknowledge, or severity 2
// or more), and what its server still sends for it reaches no event handler.

#include "vekIPPRxHandlerCO.h"
#include "vekIPPRxMasks.h"
#include "vekIPPRxTaggedEntryCO.h"
#include "vekIPPRxTestHandler.h"
#include "vekIPPRxUtils.h"
#include "vekUTest.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Counts the errors that end its command besides what the test handler counts.
class ErrorCountingHandler : public vekIPPRxTestHandler
{
public:
    // Public so that the test can read it through the reference it keeps after the handler has
    // moved into the collection.
    int errors = 0;
    void OnError(const vekString&) override { ++errors; }
};

} // namespace

// Run tests lookup and removal on a single collection, while CheckEndedByError feeds response
// lines to fresh collections, so no state passes from one part to the other.
class vekIPPRxTaggedEntryCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        // Declared before entries because the entries keep its address: locals are destroyed in
        // reverse order, so the handlers outlive them.
        vekIPPRxHandlerCO handlers;
        handlers.Add(std::make_unique<vekIPPRxTestHandler>());
        vekIPPRxTaggedEntryCO entries;
        entries.SetHandlerCO(&handlers);

        auto a = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask("StartSession"), &handlers);
        // With false the number becomes a command tag of five digits, 00001; with true, as further
        // down, it becomes an event tag, E0001.
        a->SetTag(1, false);
        entries.Add(std::move(a));
        // Each call uses three assert numbers, so the three calls take 1 to 3, 4 to 6 and 7 to 9.
        CheckFound(entries, "00001", 1);
        auto b = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask("ClearAllErrors"), &handlers);
        b->SetTag(2, false);
        entries.Add(std::move(b));
        CheckFound(entries, "00002", 4);
        // The older command is looked up once more, to show that adding the second one has not
        // hidden it.
        CheckFound(entries, "00001", 7);

        entries.RemoveByTag(vekString("00001"));
        // Starts as null so that assert 11 can show that a failed lookup hands out no entry.
        vekIPPRxTaggedEntry* entry = nullptr;
        Assert(10, !entries.FindByTag(vekString("00001"), entry), "Found command after it was removed");
        Assert(11, entry == nullptr, "Returned pointer to removed command");
        entries.RemoveByTag(vekString("00002"));
        // GetMaxSize must fall to 0 together with the count once the last entry is gone.
        Assert(12, entries.GetCount() == 0 && entries.GetMaxSize() == 0, "Container should be empty");
        entry = nullptr;
        Assert(13, !entries.FindByTag(vekString("00002"), entry), "Found command after it was removed");
        Assert(14, entry == nullptr, "Returned pointer to removed command");

        // Tags are added in ascending order, so tag n stands at index n - 1 until the removals
        // begin.
        for (int n = 1; n <= 999; ++n)
        {
            auto added = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask("ClearAllErrors"), &handlers);
            added->SetTag(n, false);
            entries.Add(std::move(added));
            // A new entry is appended, so count - 1 is its index; after the first Add that is 0.
            entries.GetAt(entries.GetCount() - 1)->SetState(6);
        }
        Assert(15, entries.GetCount() == 999, "Container not filled correctly");
        // Removes the even tags 2 to 998 (2 * 499), which leaves the 500 odd ones of the 999.
        for (int n = 1; n <= 499; ++n)
            entries.RemoveByTag(Tag(2 * n));
        Assert(16, entries.GetCount() == 500, "Container not emptied correctly");
        // By now the remaining tags have moved away from their first positions, so this pass
        // empties the collection only if removal goes by tag and not by index.
        for (int n = 1; n <= 999; n += 2)
            entries.RemoveByTag(Tag(n));
        Assert(17, entries.GetCount() == 0, "Container not emptied correctly");

        // Whole tags only: "00001" finds neither tag 10 nor the event command E0001.
        auto ten = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask("Home"), &handlers);
        ten->SetTag(10, false);
        entries.Add(std::move(ten));
        auto event = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask("OnMoveReportE"), &handlers);
        event->SetTag(1, true);
        entries.Add(std::move(event));
        entry = nullptr;
        Assert(20, !entries.FindByTag(vekString("00001"), entry) && entry == nullptr,
               "The tag 00001 must not find the tags 00010 or E0001");
        Assert(21, entries.FindByTag(vekString("e0001"), entry) && entry != nullptr && entry->GetTagText().CompareWithCase("E0001"),
               "Tags are compared ignoring case");
        // Index 0 is the entry of tag 10, the first one added after the collection was emptied.
        // The test never calls SetState on it, so state 1 is what a newly added entry starts with.
        Assert(22, entries.GetAt(0)->GetState() == 1 && entries.GetAt(0)->GetHandlerCO() == &handlers,
               "An added entry is pending (state 1) with the collection's handlers");
        CheckEndedByError();
        return HasPassed();
    }

private:
    // Gives the text that SetTag(n, false) gives an entry: Tag(42) is "00042". The zeros matter
    // because lookup compares whole tags.
    static vekString Tag(int n)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%05d", n);
        return vekString(text);
    }

    // The lines one command of tag 00005 receives; after them it is pending or ended (and
    // how often its handler heard of an error or a completion); a line the server sends
    // after the end is dropped, neither an event nor the start of another command.
    void CheckEndedByError()
    {
        struct Row
        {
            std::vector<const char*> lines;
            bool pending;
            // An error of severity 1 after the acknowledge is not reported at once: the count
            // stays 0 and the command pending. The % that follows then ends the command with one
            // error and no completion.
            int errors;
            int completions;
            // Tags remembered as ended whose % has not come yet. An error that ends the command
            // makes this 1, and the late % brings it back to 0, as the row with "# late" shows.
            int endedTags;
        };
        const Row rows[] = {
            {{"00005 &", "00005 %"}, false, 0, 1, 0},
            {{"00005 &", "00005 ! Error(1, 0504, \"warned\", \"Warning\")"}, true, 0, 0, 0},
            {{"00005 &", "00005 ! Error(1, 0504, \"warned\", \"Warning\")", "00005 %"}, false, 1, 0, 0},
            // An error whose severity cannot be read counts as stopping.
            {{"00005 &", "00005 ! something went wrong"}, false, 1, 0, 1},
            {{"00005 &", "00005 ! Error(2,1003,\"SimRefused\",\"Sim_refused\")"}, false, 1, 0, 1},
            {{"00005 ! Error(3, 0507, \"Home\", \"Illegal command\")"}, false, 1, 0, 1},
            {{"00005 &", "00005 ! Error(2, 1000, \"Home\", \"Machine in error state\")"}, false, 1, 0, 1},
            {{"00005 &", "00005 ! Error(3, 0509, \"Home\", \"Bad Argument\")", "00005 # late", "00005 %"},
             false,
             1,
             0,
             0},
            {{"00005 &", "00005 ! Error(9, 0001, \"Home\", \"Fatal\")", "00005 %"}, false, 1, 0, 0},
        };
        for (const Row& row : rows)
        {
            // Both collections are made anew for each row, so every count starts at 0 and no ended
            // tag is left from the row before.
            vekIPPRxHandlerCO handlers;
            auto owned = std::make_unique<ErrorCountingHandler>();
            // Taken before the move: moving a unique_ptr passes on ownership but leaves the object
            // where it is, so the reference holds as long as handlers lives.
            ErrorCountingHandler& handler = *owned;
            handlers.Add(std::move(owned));
            auto eventsOwned = std::make_unique<vekIPPRxTestHandler>(VEK_IPP_GROUP_EVENT);
            vekIPPRxTestHandler& events = *eventsOwned;
            handlers.Add(std::move(eventsOwned));
            vekIPPRxTaggedEntryCO entries;
            entries.SetHandlerCO(&handlers);
            // Without an event entry the check for dropped lines would prove little. A line of an
            // unknown tag goes to the event handler as data, so a data count of 0 there shows that
            // late lines were dropped and not passed on.
            auto eventEntry = std::make_unique<vekIPPRxTaggedEntry>(VEK_IPP_GROUP_EVENT, &handlers);
            eventEntry->SetEventTag();
            entries.Add(std::move(eventEntry));
            auto home = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask("Home"), &handlers);
            home->SetTag(5, false);
            entries.Add(std::move(home));
            vekString sequence;
            for (const char* line : row.lines)
            {
                entries.ProcessLine(std::make_unique<vekIPPRxTagHandler>(vekString(line)));
                sequence += vekString(line) + " | ";
            }
            vekIPPRxTaggedEntry* entry = nullptr;
            // A command counts as ended when its tag can no longer be found, whether it completed
            // or failed.
            const bool pending = entries.FindByTag(vekString("00005"), entry);
            vekString message;
            message.Format("After %s the command should be %s with %d error(s), %d completion(s), %d ended tag(s) and no event; "
                           "it is %s with %d, %d, %d and %d event(s)",
                           sequence.GetString(), row.pending ? "pending" : "ended", row.errors, row.completions, row.endedTags,
                           pending ? "pending" : "ended", handler.errors, handler.GetCompleteCount(), entries.GetEndedTagCount(),
                           events.GetDataCount());
            // All rows share number 30; the message lists the lines fed in and so tells which row
            // failed.
            Assert(30, pending == row.pending && handler.errors == row.errors && handler.GetCompleteCount() == row.completions &&
                           entries.GetEndedTagCount() == row.endedTags && events.GetDataCount() == 0,
                   message);
        }
        // A tag sent again after its command was refused belongs to the new command.
        vekIPPRxHandlerCO handlers;
        handlers.Add(std::make_unique<ErrorCountingHandler>());
        vekIPPRxTaggedEntryCO entries;
        entries.SetHandlerCO(&handlers);
        auto first = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask("Home"), &handlers);
        first->SetTag(7, false);
        entries.Add(std::move(first));
        // Refused before any acknowledge, so the command ends here and tag 7 is remembered as
        // ended, waiting for a % that its server may still send.
        entries.ProcessLine(std::make_unique<vekIPPRxTagHandler>(vekString("00007 ! Error(3, 0507, \"Home\", \"Illegal command\")")));
        auto again = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask("Home"), &handlers);
        again->SetTag(7, false);
        // Adding a command under tag 7 must also forget the ended one. Otherwise the & and % below
        // would be taken for late lines of the refused command, and the new one would stay
        // pending.
        entries.Add(std::move(again));
        entries.ProcessLine(std::make_unique<vekIPPRxTagHandler>(vekString("00007 &")));
        entries.ProcessLine(std::make_unique<vekIPPRxTagHandler>(vekString("00007 %")));
        vekIPPRxTaggedEntry* entry = nullptr;
        Assert(31, !entries.FindByTag(vekString("00007"), entry) && entries.GetEndedTagCount() == 0,
               "A command sent again under a refused command's tag should complete at its own %");
    }

    // Looks up a tag that must be there, using the assert numbers check to check + 2, and then
    // changes the entry through the pointer it got.
    void CheckFound(vekIPPRxTaggedEntryCO& entries, const char* tag, int check)
    {
        vekIPPRxTaggedEntry* entry = nullptr;
        const bool found = entries.FindByTag(vekString(tag), entry);
        Assert(check, found, "Failed to find command");
        Assert(check + 1, entry != nullptr, "Failed to return entry pointer");
        Assert(check + 2, found && entry != nullptr && entry->GetTagText().CompareWithCase(tag), "Failed to return correct tag");
        // The asserts above only report, so a failed lookup must be kept from dereferencing a null
        // pointer here.
        if (found && entry != nullptr)
            entry->SetState(6);
    }
};

VEK_REGISTER_UTEST(vekIPPRxTaggedEntryCOUTest);
