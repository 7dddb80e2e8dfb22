#pragma once
// The listening sockets of a TCP server, in the order they were opened.

#include "vekSocketCO.h"

class vekIPServer;

class vekListenerMGR
{
public:
    explicit vekListenerMGR(vekIPServer* server);
    vekListenerMGR(const vekListenerMGR&) = delete;
    vekListenerMGR& operator=(const vekListenerMGR&) = delete;
    // Closes every listening socket.
    ~vekListenerMGR();

    // Listens on the port for every local address with room for as many waiting clients as
    // the system allows (clients wait there while their port serves another). False when the port
    // cannot be opened (taken, also by this server, or not allowed); nothing is kept then.
    bool Listen(int port);
    // Closes the first listening socket on the port; nothing when none listens there.
    void StopListening(int port);
    void CloseAll();
    bool HasListeners() const { return !m_sockets.IsEmpty(); }

    vekIPServer* GetServer() const { return m_server; }
    vekSocketCO& GetSockets() { return m_sockets; }
    const vekSocketCO& GetSockets() const { return m_sockets; }

private:
    vekIPServer* m_server;
    vekSocketCO m_sockets;
};
