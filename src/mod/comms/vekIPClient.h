#pragma once
// The outgoing TCP connection of the system: connects to a server with retries, sends
// text to it, receives into one buffer and tells its packet handler when data arrive.
// User-interface thread only; a connect pumps messages while it waits, so notifications
// of other sockets can run inside it (the socket being connected tells nothing until it has
// joined the client), and a handler may even delete the client: the connect then ends at
// once and touches nothing of it. A send never waits.

#include "vekError.h"
#include "vekIPPacketHDLR.h"
#include "vekSocketCO.h"
#include "vekString.h"

#include <cstdint>
#include <memory>

class vekLabelArrayReporter;
class vekServerSocket;

class vekIPClient : public vekIPPacketHDLR
{
public:
    static constexpr int BUSY_IDLE = 0;
    static constexpr int BUSY_RECEIVING = 1;
    static constexpr int BUSY_SENDING = 2;
    static constexpr int RECEIVE_BUFFER_SIZE = 66000;
    static constexpr int MAX_RECEIVE = 31999;

    explicit vekIPClient(const vekString& name);
    vekIPClient(const vekIPClient&) = delete;
    vekIPClient& operator=(const vekIPClient&) = delete;

    // Reads at most MAX_RECEIVE waiting bytes into the receive buffer (which holds only the
    // latest read; empty after an error, whose code GetLastSocketError keeps), then OnText.
    const vekString& OnReceive(vekSocket* socket) override;
    // Nothing here.
    void OnData() override;
    ~vekIPClient() override;
    // Connects a new socket to host (dotted address or name) and port; a failed attempt is
    // retried `retries` times, `interval` seconds apart. Answers IsConnected (false, and
    // nothing of the client touched, when it was deleted meanwhile; no retry once the
    // program is quitting). A connected client gets a second socket.
    virtual bool Connect(const vekString& host, int port, int retries, double interval);
    // Closes and deletes every socket; OnServerClosed is not called.
    virtual void Disconnect();
    // The whole text to every socket, then Log ("Sent", text). Send errors are not reported.
    virtual void Send(const vekString& text);
    // OnReceive for every socket in order; answers the buffer (the last socket's data).
    virtual const vekString& ReceiveAll();
    virtual const vekString& GetReceived() const;
    virtual const vekString& GetBuffer() const;
    virtual bool IsConnected() const;
    // Called after the server closed a socket; nothing here.
    virtual void OnServerClosed();
    // No error here.
    virtual vekError CheckText(const vekString& text);
    // Called by OnReceive with the received text; no error here.
    virtual vekError OnText(const vekString& text);
    // Nothing here; derived clients log their traffic.
    virtual void Log(const char* direction, const vekString& text);

    void SetHost(const vekString& host) { m_host = host; }
    // The host text, or this machine's address when it is empty.
    vekString GetHost() const;
    const vekString& GetName() const { return m_name; }
    void SetPacketHandler(vekIPPacketHDLR* handler) { m_packetHandler = handler; }
    vekIPPacketHDLR* GetPacketHandler() const { return m_packetHandler; }
    void SetLogTarget(vekLabelArrayReporter* target) { m_logTarget = target; }
    vekLabelArrayReporter* GetLogTarget() const { return m_logTarget; }
    int GetBusyState() const { return m_busy; }
    void SetBusyState(int busy) { m_busy = busy; }
    int GetLastSocketError() const { return m_lastSocketError; }
    // Null when not connected.
    vekServerSocket* GetFirstSocket() const;
    // Removes and deletes the socket, then OnServerClosed.
    void RemoveSocket(vekServerSocket* socket);
    // RemoveSocket for every socket, the last first.
    void DisconnectAll();

private:
    vekSocketCO m_sockets;
    vekString m_host;
    vekString m_name;
    vekString m_received;
    int32_t m_busy = BUSY_IDLE;
    int32_t m_lastSocketError = 0;
    vekIPPacketHDLR* m_packetHandler = nullptr;
    vekLabelArrayReporter* m_logTarget = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
