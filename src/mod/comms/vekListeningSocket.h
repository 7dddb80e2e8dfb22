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

protected:
    void OnAccept(int error) override;

private:
    vekIPServer* m_server;
};
