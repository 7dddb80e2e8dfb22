/*
 * Gives the notifications default bodies, so that a derived handler overrides just those it needs
 * and has to supply only Clone.
 */
#include "vekIPPRxHandler.h"

#include "vekIPPRxMasks.h"

vekIPPRxHandler::vekIPPRxHandler()
    : m_mask(VEK_IPP_GROUP_PLAIN)
{
}

vekIPPRxHandler::vekIPPRxHandler(const vekMask& mask)
    : m_mask(mask)
{
}

vekIPPRxHandler::~vekIPPRxHandler() = default;

void vekIPPRxHandler::OnAcknowledge()
{
}

void vekIPPRxHandler::OnComplete()
{
}

void vekIPPRxHandler::OnData(const vekString& text)
{
}

void vekIPPRxHandler::OnValue(const vekString& text)
{
}

void vekIPPRxHandler::OnError(const vekString& text)
{
}

void vekIPPRxHandler::OnNotify(int value)
{
}

void vekIPPRxHandler::OnEvent(const vekString& text)
{
}

void vekIPPRxHandler::OnErrorEvent(const vekString& text)
{
    // Goes through the virtual call, so a handler that overrides only OnEvent receives error
    // events too.
    OnEvent(text);
}

void vekIPPRxHandler::TakeResult(vekIPPRxHandler* other)
{
}
