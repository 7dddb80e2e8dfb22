/*
 * Matches received lines with pending commands and ends those that are finished. ProcessLine looks
 * for an open entry first, then for a remembered ended tag, then falls back to the event entry. A
 * finished entry leaves the list before its handler is told, since that handler may send commands
 * or receive lines and so re-enter this collection. Add supplies the registry and starting state
 * that later processing relies on, and clears any old memory of the tag.
 */
#include "vekIPPRxTaggedEntryCO.h"

#include "vekIPPRxHandler.h"
#include "vekIppRxError.h"

vekIPPRxTaggedEntryCO::vekIPPRxTaggedEntryCO() = default;

vekIPPRxTaggedEntryCO::~vekIPPRxTaggedEntryCO() = default;

int vekIPPRxTaggedEntryCO::Add(std::unique_ptr<vekIPPRxTaggedEntry> entry)
{
    if (entry == nullptr)
        return -1;
    entry->SetHandlerCO(m_handlers);
    entry->SetState(VEK_IPP_SENT);
    // A tag used again must not inherit the old memory, or lines arriving after the new command
    // has left the list would be dropped as leftovers of the earlier one.
    ForgetEnded(entry->GetTagText());
    return Append(std::move(entry));
}

int vekIPPRxTaggedEntryCO::IndexOfTag(const vekString& tag) const
{
    const auto& items = Items();
    for (size_t i = 0; i < items.size(); ++i)
    {
        // Searched from the oldest entry, so of two equal tags the one sent first gets the line.
        if (vekIPPRxTagHandler::SameTag(items[i]->GetTagText(), tag))
            return static_cast<int>(i);
    }
    return -1;
}

bool vekIPPRxTaggedEntryCO::FindByTag(const vekString& tag, vekIPPRxTaggedEntry*& entry) const
{
    const int index = IndexOfTag(tag);
    if (index < 0)
        return false;
    entry = At(index);
    return true;
}

bool vekIPPRxTaggedEntryCO::RemoveByTag(const vekString& tag)
{
    const int index = IndexOfTag(tag);
    if (index < 0)
        return false;
    Take(index);
    return true;
}

void vekIPPRxTaggedEntryCO::RemoveAt(int index)
{
    Take(index);
}

void vekIPPRxTaggedEntryCO::RemoveFirst()
{
    Take(0);
}

bool vekIPPRxTaggedEntryCO::GetFirst(vekIPPRxTaggedEntry*& entry) const
{
    entry = At(0);
    return entry != nullptr;
}

int vekIPPRxTaggedEntryCO::ProcessLine(std::unique_ptr<vekIPPRxTagHandler> response)
{
    if (response == nullptr)
        return vekIPPRxTaggedEntry::APPLIED;
    int index = IndexOfTag(response->GetTag());
    // Asked only when no open entry has the tag, so a live command does not lose lines to a
    // remembered one.
    if (index < 0 && DropsEndedLine(*response))
        return vekIPPRxTaggedEntry::APPLIED;
    // The machine's stopping error under a tag no open command has (one long completed, one
    // never used) still stops what runs: it is taken as the server's own error.
    if (index < 0 && response->GetKind() == VEK_IPP_ERROR &&
        vekIppRxError(response->GetError()).GetLevel() >= vekIPPRxTaggedEntry::ABORTING_SEVERITY)
    {
        // Must come before the line is handed over: the entry compares the tag itself and would
        // answer TAG_MISMATCH to the old one.
        response->TakeAsServerError();
        index = IndexOfTag(vekString(vekIPPRxTagHandler::EVENT_TAG_TEXT));
    }
    if (index < 0)
    {
        // The handler is called directly, without ProcessResponse, so the event entry's state and
        // stored data do not change. With no event entry or no handler the line is dropped.
        const int eventIndex = IndexOfTag(vekString(vekIPPRxTagHandler::EVENT_TAG_TEXT));
        if (eventIndex >= 0)
        {
            if (vekIPPRxHandler* handler = At(eventIndex)->FindHandler())
                handler->OnData(response->GetData());
        }
        return vekIPPRxTaggedEntry::APPLIED;
    }
    vekIPPRxTaggedEntry* entry = At(index);
    const int result = entry->ProcessResponse(std::move(response));
    const bool endedByError = entry->IsEndedByError();
    if (entry->GetState() != VEK_IPP_COMPLETE && !endedByError)
        return result;
    // A handler may have added or removed entries meanwhile: look the entry up again.
    index = -1;
    for (int i = 0; i < m_count && index < 0; ++i)
    {
        // Compares addresses only, which needs no access to the entry itself.
        if (At(i) == entry)
            index = i;
    }
    if (index < 0)
        return result;
    // Ownership moves to this local, which keeps the entry alive through the delivery although it
    // is no longer in the list.
    std::unique_ptr<vekIPPRxTaggedEntry> finished = Take(index);
    // An entry whose "%" was applied within the same call has the state VEK_IPP_COMPLETE and is
    // not remembered, as no "%" is outstanding.
    if (endedByError)
    {
        if (m_ended.size() >= MAX_ENDED_TAGS)
            m_ended.erase(m_ended.begin());
        // Recorded before the delivery, so leftover lines received while the handler runs are
        // already recognised.
        m_ended.push_back(finished->GetTagText());
    }
    // Restored afterwards: a handler's own sends may finish commands inside this delivery.
    const vekString outer = m_finishing;
    m_finishing = finished->GetTagText();
    finished->DeliverCompletion(finished->FindHandler());
    m_finishing = outer;
    return result;
}

bool vekIPPRxTaggedEntryCO::DropsEndedLine(const vekIPPRxTagHandler& response)
{
    for (auto at = m_ended.begin(); at != m_ended.end(); ++at)
    {
        if (!vekIPPRxTagHandler::SameTag(*at, response.GetTag()))
            continue;
        // The erase invalidates the iterator, which is why the method returns straight after it.
        // Other kinds are dropped with the tag still remembered.
        if (response.GetKind() == VEK_IPP_COMPLETE)
            m_ended.erase(at);
        return true;
    }
    return false;
}

void vekIPPRxTaggedEntryCO::ForgetEnded(const vekString& tag)
{
    for (auto at = m_ended.begin(); at != m_ended.end(); ++at)
    {
        if (vekIPPRxTagHandler::SameTag(*at, tag))
        {
            m_ended.erase(at);
            return;
        }
    }
}
