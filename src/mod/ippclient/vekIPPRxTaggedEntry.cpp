/*
 * Carries one command from its first response to its end. ProcessResponse lets one response at a
 * time through to ApplyResponse, which checks tag and order, updates the state and informs the
 * handler of acknowledges, data and events. Errors and completions are only recorded there; the
 * owner then asks IsEndedByError or reads the state, and calls DeliverCompletion once the entry is
 * finished.
 */
#include "vekIPPRxTaggedEntry.h"

#include "vekIPPRxHandler.h"
#include "vekIPPRxMasks.h"
#include "vekIPPRxUtils.h"
#include "vekIppRxError.h"


namespace {

// Handlers whose whole mask is one of these get every data payload through OnData.
bool TakesData(const vekMask& mask)
{
    static const vekMask single[] = {
        vekIPPRxUtils::GetCommandMask("EnumTools"),    vekIPPRxUtils::GetCommandMask("EnumAllProp"),
        vekIPPRxUtils::GetCommandMask("GetErrorInfo"), vekIPPRxUtils::GetCommandMask("AlignTool"),
        vekIPPRxUtils::GetCommandMask("EnumCoordSystems")};
    const vekMask* groups[] = {&VEK_IPP_GROUP_POINT, &VEK_IPP_GROUP_PROP,    &VEK_IPP_GROUP_SCAN,
                               &VEK_IPP_GROUP_CSY_TRANSFORM, &VEK_IPP_GROUP_EVENT, &VEK_IPP_GROUP_XTD_ERR,
                               &VEK_IPP_GROUP_CSY, &VEK_IPP_GROUP_ALL};
    // The masks must be equal, not merely overlap: a handler for some of a group's commands does
    // not match that group.
    for (const vekMask* group : groups)
    {
        if (mask == *group)
            return true;
    }
    for (const vekMask& command : single)
    {
        if (mask == command)
            return true;
    }
    return false;
}

} // namespace

vekIPPRxTaggedEntry::vekIPPRxTaggedEntry(const vekMask& mask, vekIPPRxHandlerCO* handlers)
    : vekIPPRxCommand(mask, handlers)
{
}

vekIPPRxTaggedEntry::vekIPPRxTaggedEntry(const vekMask& mask, vekIPPRxHandlerCO* handlers, const vekString& arguments)
    : vekIPPRxCommand(mask, handlers, arguments)
{
}

vekIPPRxTaggedEntry::~vekIPPRxTaggedEntry() = default;

void vekIPPRxTaggedEntry::SetTag(int number, bool event)
{
    m_tagNumber = number;
    m_tagText = vekIPPRxTagHandler::MakeTagText(number, event);
}

void vekIPPRxTaggedEntry::SetEventTag()
{
    // The tag number is left alone, so HasTag does not become true through this call.
    m_tagText = vekIPPRxTagHandler::EVENT_TAG_TEXT;
}

int vekIPPRxTaggedEntry::ProcessResponse(std::unique_ptr<vekIPPRxTagHandler> response)
{
    // A handler that waits inside OnData can receive its command's "%" here. Applying it at once
    // would nest a second delivery in the first, so the inner call queues it and reports APPLIED
    // before its real result is known.
    if (m_applying)
    {
        m_responses.Add(std::move(response)); // applied by the call that is applying one
        return APPLIED;
    }
    m_applying = true;
    int result = ApplyResponse(*response);
    response.reset();
    // Tested anew each round, because applying a queued line can queue more.
    while (!m_responses.IsEmpty())
    {
        std::unique_ptr<vekIPPRxTagHandler> next = m_responses.Take(0);
        result = ApplyResponse(*next);
    }
    m_applying = false;
    return result;
}

int vekIPPRxTaggedEntry::ApplyResponse(const vekIPPRxTagHandler& response)
{
    if (!vekIPPRxTagHandler::SameTag(response.GetTag(), m_tagText))
        return TAG_MISMATCH;
    const int kind = response.GetKind();
    const bool errorAfterEvent = kind == VEK_IPP_ERROR && m_state == VEK_IPP_EVENT;
    const bool eventAfterError = kind == VEK_IPP_EVENT && m_state == VEK_IPP_ERROR;
    // After data (3) a late "&" (2) is refused and the state stays 3. A kind of VEK_IPP_NONE (0)
    // is refused as well once the entry has been sent (1).
    if (kind < m_state && !errorAfterEvent && !eventAfterError)
        return SEQUENCE_LOST;
    m_state = kind;
    // Kept apart from the state, which moves on: IsEndedByError must still know of the "&" when
    // the state is already VEK_IPP_ERROR.
    m_acknowledged = m_acknowledged || kind == VEK_IPP_ACK;
    // The data belongs to the current response only; an acknowledge, error or completion leaves it
    // empty.
    m_data = vekString();
    // Responses without an error text keep the earlier one, so a "%" after an error still ends in
    // OnError.
    if (!response.GetError().IsBlank())
        m_error = response.GetError();
    vekIPPRxHandler* handler = FindHandler();
    // The state and error are already updated, so a command without a handler still runs to its
    // end.
    if (handler == nullptr)
        return APPLIED;
    switch (m_state)
    {
    case VEK_IPP_ACK:
        handler->OnAcknowledge();
        break;
    case VEK_IPP_DATA:
        m_data = response.GetData();
        DeliverData(*handler);
        break;
    case VEK_IPP_EVENT:
        m_data = response.GetData();
        if (response.IsErrorEvent())
            handler->OnErrorEvent(m_data);
        else
            handler->OnEvent(m_data);
        break;
    default:
        break;
    }
    return APPLIED;
}

bool vekIPPRxTaggedEntry::IsEndedByError() const
{
    if (m_state != VEK_IPP_ERROR || m_error.IsBlank())
        return false;
    // After an "&", an error of severity 1 leaves the command waiting for its "%", while severity
    // 2 ends it. Without an "&" any severity ends it.
    return !m_acknowledged || vekIppRxError(m_error).GetLevel() >= ABORTING_SEVERITY;
}

void vekIPPRxTaggedEntry::DeliverData(vekIPPRxHandler& handler) const
{
    const vekMask mask = handler.GetMask();
    // The handler's mask decides, not the command's. A handler whose mask fits neither test hears
    // nothing, though the entry still keeps the data.
    if (mask == VEK_IPP_GROUP_BOOL)
        handler.OnValue(m_data);
    else if (TakesData(mask))
        handler.OnData(m_data);
}

void vekIPPRxTaggedEntry::DeliverCompletion(vekIPPRxHandler* handler) const
{
    if (handler == nullptr)
        return;
    if (m_error.IsBlank())
    {
        handler->OnComplete();
        return;
    }
    static const vekMask setProp = vekIPPRxUtils::GetCommandMask("SetProp");
    if (m_mask == setProp)
        handler->OnData(GetArgumentText());
    handler->OnError(m_error);
}

void vekIPPRxTaggedEntry::CopyFrom(const vekIPPRxTaggedEntry& other)
{
    vekIPPRxCommand::CopyFrom(other);
    m_data = other.m_data;
    m_error = other.m_error;
    // Emptied first because the queue's CopyFrom appends.
    m_responses.Reset();
    m_responses.CopyFrom(other.m_responses);
}
