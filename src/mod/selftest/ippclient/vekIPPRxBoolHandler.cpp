/*
 * Records the replies to boolean commands: the two counts add up over successive commands, while
 * the flag holds just the latest answer, until Reset clears them for the next command.
 */
#include "vekIPPRxBoolHandler.h"

#include "vekIPPRxMasks.h"

vekIPPRxBoolHandler::vekIPPRxBoolHandler()
    : vekIPPRxHandler(VEK_IPP_GROUP_BOOL)
{
}

vekIPPRxBoolHandler::vekIPPRxBoolHandler(vekMask mask)
    : vekIPPRxHandler(mask)
{
}

void vekIPPRxBoolHandler::OnAcknowledge()
{
    ++m_acknowledgeCount;
}

void vekIPPRxBoolHandler::OnComplete()
{
    ++m_completeCount;
}

void vekIPPRxBoolHandler::OnValue(const vekString& text)
{
    // Starts at 0 so that a text without an integer gives false; "-3" gives true, as does any
    // other non-zero number.
    int value = 0;
    text.GetAsInteger(value);
    m_flag = value != 0;
}

vekIPPRxHandler* vekIPPRxBoolHandler::Clone() const
{
    auto* copy = new vekIPPRxBoolHandler(GetMask());
    copy->m_acknowledgeCount = m_acknowledgeCount;
    copy->m_dataCount = m_dataCount;
    copy->m_completeCount = m_completeCount;
    copy->m_flag = m_flag;
    return copy;
}

void vekIPPRxBoolHandler::Reset()
{
    // The mask stays, so the handler goes on serving the same commands.
    m_acknowledgeCount = 0;
    m_completeCount = 0;
    m_flag = false;
}
