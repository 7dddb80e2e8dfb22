/*
 * Files command errors and server errors in separate lists, so tests can count each.
 */
#include "vekIppTestEvents.h"

vekIppTestEvents::vekIppTestEvents() = default;

vekIppTestEvents::~vekIppTestEvents() = default;

void vekIppTestEvents::OnError(const vekIppRxErrorPTR& error)
{
    m_errors.Add(error);
}

void vekIppTestEvents::OnServerError(const vekIppRxErrorPTR& error)
{
    m_warnings.Add(error);
}
