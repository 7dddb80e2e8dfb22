/*
 * Counts the notifications a handler receives and keeps the last answer as a flag, so that a test
 * can read afterwards what reached it; the payload text itself is not stored.
 */
#include "vekIPPRxTestHandler.h"

#include "vekIPPRxMasks.h"

vekIPPRxTestHandler::vekIPPRxTestHandler()
    : vekIPPRxHandler(VEK_IPP_GROUP_PLAIN)
{
}

vekIPPRxTestHandler::vekIPPRxTestHandler(vekMask mask)
    : vekIPPRxHandler(mask)
{
}

void vekIPPRxTestHandler::OnAcknowledge()
{
    ++m_acknowledgeCount;
}

void vekIPPRxTestHandler::OnComplete()
{
    ++m_completeCount;
}

void vekIPPRxTestHandler::OnData(const vekString& text)
{
    ++m_dataCount;
}

void vekIPPRxTestHandler::OnValue(const vekString& text)
{
    int value = 0;
    text.GetAsInteger(value);
    m_flag = value != 0;
}

vekIPPRxHandler* vekIPPRxTestHandler::Clone() const
{
    // The caller owns the copy, whose counts then run on independently of this handler's.
    auto* copy = new vekIPPRxTestHandler(GetMask());
    copy->m_acknowledgeCount = m_acknowledgeCount;
    copy->m_dataCount = m_dataCount;
    copy->m_completeCount = m_completeCount;
    copy->m_flag = m_flag;
    return copy;
}

void vekIPPRxTestHandler::Reset()
{
    m_acknowledgeCount = 0;
    m_dataCount = 0;
    m_completeCount = 0;
    m_flag = false;
}
