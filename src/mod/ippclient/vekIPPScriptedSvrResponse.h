#pragma once
// One record of a recorded I++ session: a line with its time of day, sent by the recorded
// server (to be replayed) or received by it (a command of the client).

#include "vekRefCountedBase.h"
#include "vekString.h"

#include <cstdint>

class vekIPPScriptedSvrResponse : public vekRefCountedBase
{
public:
    // `time`: milliseconds since midnight.
    vekIPPScriptedSvrResponse(const vekString& text, int time, bool fromServer);
    ~vekIPPScriptedSvrResponse() override;

    const vekString& GetText() const { return m_text; }
    int GetTime() const { return m_time; }
    bool IsFromServer() const { return m_fromServer; }

private:
    vekString m_text;
    int32_t m_time;
    bool m_fromServer;
};
