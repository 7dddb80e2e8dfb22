/*
 * Stores the three values given at construction; the class offers no way to change them.
 */
#include "vekIPPScriptedSvrResponse.h"

vekIPPScriptedSvrResponse::vekIPPScriptedSvrResponse(const vekString& text, int time, bool fromServer)
    : m_text(text)
    , m_time(time)
    , m_fromServer(fromServer)
{
}

vekIPPScriptedSvrResponse::~vekIPPScriptedSvrResponse() = default;
