#pragma once
// The pending I++ commands in the order of sending; owns them. Routes every received line
// to the entry of its tag; an entry that completes is taken out before its handler hears
// of the completion. Lines of no pending tag go to the event entry ("E0000") as data.
//
// An entry ended by an error (vekIPPRxTaggedEntry::IsEndedByError) is taken out and told
// of its end at once, as at a completion with that error, so no wait for it runs on. Its
// tag is remembered until the "%" a server may still send for it (or until the tag is sent
// again): the rest of that command's lines are dropped there, not taken for events.

#include "vekIPPRxOwnedPtrs.h"
#include "vekIPPRxTaggedEntry.h"

#include <memory>
#include <vector>

class vekIPPRxHandlerCO;

class vekIPPRxTaggedEntryCO : public vekIPPRxOwnedPtrs<vekIPPRxTaggedEntry>
{
public:
    vekIPPRxTaggedEntryCO();
    vekIPPRxTaggedEntryCO(const vekIPPRxTaggedEntryCO&) = delete;
    vekIPPRxTaggedEntryCO& operator=(const vekIPPRxTaggedEntryCO&) = delete;
    ~vekIPPRxTaggedEntryCO() override;

    // Takes ownership and appends; gives the entry this collection's handler registry and
    // the state VEK_IPP_SENT; answers the index (-1 for no entry).
    int Add(std::unique_ptr<vekIPPRxTaggedEntry> entry);
    // The first entry whose tag text equals the text (ignoring case, equal length); `entry`
    // is left unchanged when there is none.
    bool FindByTag(const vekString& tag, vekIPPRxTaggedEntry*& entry) const;
    // Deletes the first entry of that tag text; false when none.
    bool RemoveByTag(const vekString& tag);
    void RemoveAt(int index);
    void RemoveFirst();
    bool GetFirst(vekIPPRxTaggedEntry*& entry) const;
    vekIPPRxTaggedEntry* GetAt(int index) const { return At(index); }

    // The registry (not owned) that every entry added receives.
    void SetHandlerCO(vekIPPRxHandlerCO* handlers) { m_handlers = handlers; }
    vekIPPRxHandlerCO* GetHandlerCO() const { return m_handlers; }

    // Routes one parsed line; answers the result of the entry's ProcessResponse, 0 for a
    // line that went to the event entry.
    int ProcessLine(std::unique_ptr<vekIPPRxTagHandler> response);

    // Tags of commands ended by an error whose "%" has not come yet.
    int GetEndedTagCount() const { return static_cast<int>(m_ended.size()); }
    // The tag text of the command whose completion (or error) is being delivered to its
    // handler, so that what an error hook does can name the command; empty outside.
    const vekString& GetFinishingTag() const { return m_finishing; }

private:
    // The most ended tags remembered; the oldest is forgotten first.
    static constexpr size_t MAX_ENDED_TAGS = 256;

    vekIPPRxHandlerCO* m_handlers = nullptr;
    std::vector<vekString> m_ended;
    vekString m_finishing;

    int IndexOfTag(const vekString& tag) const;
    // True (and the tag forgotten at its "%") when the line belongs to an ended command.
    bool DropsEndedLine(const vekIPPRxTagHandler& response);
    void ForgetEnded(const vekString& tag);
};
