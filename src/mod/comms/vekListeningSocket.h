#pragma once
// A listening socket of the TCP server. A waiting client is accepted only on a port
// configured for I++ when the port began to listen; otherwise it is left waiting in the
// backlog. The port's kind is kept from then: a configuration file that is moved aside or
// rewritten meanwhile does not turn the port's clients away.

#include "vekSocket.h"

class vekIPServer;

class vekListeningSocket : public vekSocket
{
public:
    // `type` is the port's kind of connection (GetConnectionType) as configured now.
    vekListeningSocket(vekIPServer* server, int type);
    ~vekListeningSocket() override;

    vekIPServer* GetServer() const { return m_server; }
    int GetType() const { return m_type; }
    bool IsIPlusPlus() const { return m_type == 1; }
    // Whether the clients in this port's queue came while the port served another: noted when
    // one comes then, forgotten once the queue is empty.
    void NoteClientQueuedBehind() { m_queuedBehind = true; }
    bool HasQueuedBehind() const { return m_queuedBehind; }
    void ForgetQueuedBehindWhenEmpty()
    {
        if (!HasClientWaiting())
            m_queuedBehind = false;
    }

protected:
    void OnAccept(int error) override;

private:
    vekIPServer* m_server;
    int m_type;
    bool m_queuedBehind = false;
};
