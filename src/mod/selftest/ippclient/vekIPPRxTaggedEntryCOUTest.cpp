// The pending commands: lookup and removal by tag text, whole tags only, and counts that
// hold through 999 additions and two interleaved removal passes.

#include "vekIPPRxHandlerCO.h"
#include "vekIPPRxTaggedEntryCO.h"
#include "vekIPPRxTestHandler.h"
#include "vekIPPRxUtils.h"
#include "vekUTest.h"

#include <cstdio>
#include <memory>

class vekIPPRxTaggedEntryCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekIPPRxHandlerCO handlers;
        handlers.Add(std::make_unique<vekIPPRxTestHandler>());
        vekIPPRxTaggedEntryCO entries;
        entries.SetHandlerCO(&handlers);

        auto a = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask("StartSession"), &handlers);
        a->SetTag(1, false);
        entries.Add(std::move(a));
        CheckFound(entries, "00001", 1);
        auto b = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask("ClearAllErrors"), &handlers);
        b->SetTag(2, false);
        entries.Add(std::move(b));
        CheckFound(entries, "00002", 4);
        CheckFound(entries, "00001", 7);

        entries.RemoveByTag(vekString("00001"));
        vekIPPRxTaggedEntry* entry = nullptr;
        Assert(10, !entries.FindByTag(vekString("00001"), entry), "Found command after it was removed");
        Assert(11, entry == nullptr, "Returned pointer to removed command");
        entries.RemoveByTag(vekString("00002"));
        Assert(12, entries.GetCount() == 0 && entries.GetMaxSize() == 0, "Container should be empty");
        entry = nullptr;
        Assert(13, !entries.FindByTag(vekString("00002"), entry), "Found command after it was removed");
        Assert(14, entry == nullptr, "Returned pointer to removed command");

        for (int n = 1; n <= 999; ++n)
        {
            auto added = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask("ClearAllErrors"), &handlers);
            added->SetTag(n, false);
            entries.Add(std::move(added));
            entries.GetAt(entries.GetCount() - 1)->SetState(6);
        }
        Assert(15, entries.GetCount() == 999, "Container not filled correctly");
        for (int n = 1; n <= 499; ++n)
            entries.RemoveByTag(Tag(2 * n));
        Assert(16, entries.GetCount() == 500, "Container not emptied correctly");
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
        Assert(22, entries.GetAt(0)->GetState() == 1 && entries.GetAt(0)->GetHandlerCO() == &handlers,
               "An added entry is pending (state 1) with the collection's handlers");
        return HasPassed();
    }

private:
    static vekString Tag(int n)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%05d", n);
        return vekString(text);
    }

    void CheckFound(vekIPPRxTaggedEntryCO& entries, const char* tag, int check)
    {
        vekIPPRxTaggedEntry* entry = nullptr;
        const bool found = entries.FindByTag(vekString(tag), entry);
        Assert(check, found, "Failed to find command");
        Assert(check + 1, entry != nullptr, "Failed to return entry pointer");
        Assert(check + 2, found && entry != nullptr && entry->GetTagText().CompareWithCase(tag), "Failed to return correct tag");
        if (found && entry != nullptr)
            entry->SetState(6);
    }
};

VEK_REGISTER_UTEST(vekIPPRxTaggedEntryCOUTest);
