#pragma once
// A listening socket of the TCP server. A waiting client is accepted only on a port
// configured for I++; otherwise it is left waiting in the backlog.

#include "vekSocket.h"

class vekIPServer;

class vekListeningSocket : public vekSocket
{
public:
    explicit vekListeningSocket(vekIPServer* server);
    ~vekListeningSocket() override;

    vekIPServer* GetServer() const { return m_server; }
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
    bool m_queuedBehind = false;
};
