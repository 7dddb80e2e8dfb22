#pragma once
// A client's end of a connection to a server. Received data go to the owning client's
// packet handler (OnReceive, then OnData); the server's close removes the socket from its
// client; the outcome of a connect started without waiting goes to the client.

#include "vekSocket.h"

#include <cstdint>

class vekIPClient;

class vekServerSocket : public vekSocket
{
public:
    static constexpr uint32_t WAIT_FOREVER = 0xFFFFFFFF;

    explicit vekServerSocket(vekIPClient* client);
    ~vekServerSocket() override;

    // Waits, without returning to the message loop and with notifications off, until data
    // arrive (handed to the packet handler: true), the time runs out, the server closes or
    // the connection fails (false). WAIT_FOREVER waits without limit.
    bool WaitForData(uint32_t milliseconds);

    vekIPClient* GetClient() const { return m_client; }

protected:
    // The client's OnSocketConnected.
    void OnConnect(int error) override;
    void OnReceive(int error) override;
    void OnClose(int error) override;

private:
    vekIPClient* m_client;
};
