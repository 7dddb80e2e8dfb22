#pragma once
// The outgoing TCP connection of the system: connects to a server with retries, sends
// text to it, receives into one buffer and tells its packet handler when data arrive.
// User-interface thread only. Connect waits and runs nothing else while it waits (no message,
// timer or notification), so nothing can end the client's link or free the client under it;
// StartConnect waits for nothing and tells the outcome as a notification. A send never waits.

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
    // Connects a new socket to host (dotted address or name) and port, waiting without
    // handling anything else; a failed attempt is retried `retries` times, `interval` seconds
    // apart. Answers IsConnected. Once the program is asked to stop, the attempt under way
    // and the retries are given up, so the stop is not held up. A connected client gets a
    // second socket.
    virtual bool Connect(const vekString& host, int port, int retries, double interval);
    // Starts the same connect and returns at once: false (nothing started) when the host or
    // port cannot be used. The outcome comes later as a notification, OnConnectEnded: true
    // once the socket has joined the client, false after the last attempt failed; retries
    // wait for their interval on the message loop. A connect under way is abandoned first.
    bool StartConnect(const vekString& host, int port, int retries, double interval);
    // True from StartConnect until OnConnectEnded or an abandon.
    bool IsConnecting() const { return m_pending != nullptr; }
    // Ends a connect under way without telling OnConnectEnded; its socket is closed.
    void AbandonConnect();
    // Closes and deletes every socket and abandons a connect under way; OnServerClosed is
    // not called.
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
    // The socket's close notification: RemoveSocket, with GetCloseError telling OnServerClosed
    // why (ENOBUFS: the server took nothing while more than the send limit waited for it).
    void OnSocketClosed(vekServerSocket* socket, int error);
    // Inside OnServerClosed, the error of the close notification that removed the socket; 0
    // elsewhere, and when the client itself closed it.
    int GetCloseError() const { return m_closeError; }
    // RemoveSocket for every socket, the last first, after abandoning a connect under way.
    void DisconnectAll();
    // The connect notification of the socket StartConnect is connecting (error 0: connected).
    void OnSocketConnected(vekServerSocket* socket, int error);

protected:
    // How a StartConnect ended; nothing here. The client may be deleted inside.
    virtual void OnConnectEnded(bool connected);

private:
    struct PendingConnect;
    vekSocketCO m_sockets;
    vekString m_host;
    vekString m_name;
    vekString m_received;
    int32_t m_busy = BUSY_IDLE;
    int32_t m_lastSocketError = 0;
    int m_closeError = 0;
    vekIPPacketHDLR* m_packetHandler = nullptr;
    vekLabelArrayReporter* m_logTarget = nullptr;
    std::unique_ptr<PendingConnect> m_pending;   // the connect StartConnect runs

    // The next attempt of the connect under way, after its pause.
    void RetryConnect();
};
