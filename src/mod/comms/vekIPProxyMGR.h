#pragma once
// Base of the proxy managers that join the listening server's clients with a downstream
// server. Status codes for ReportStatus: 0 client connected, 1 trying to connect to the
// server, 2 failed to connect, 3 connected to the server, 4 server disconnected, 5 client
// disconnected, 6 started listening, 7 stopped listening.

class vekString;

class vekIPProxyMGR
{
public:
    static constexpr int STATUS_CLIENT_CONNECTED = 0;
    static constexpr int STATUS_TRYING_TO_CONNECT = 1;
    static constexpr int STATUS_FAILED_TO_CONNECT = 2;
    static constexpr int STATUS_CONNECTED = 3;
    static constexpr int STATUS_SERVER_DISCONNECTED = 4;
    static constexpr int STATUS_CLIENT_DISCONNECTED = 5;
    static constexpr int STATUS_LISTENING = 6;
    static constexpr int STATUS_NOT_LISTENING = 7;

    // The text of a status code ("Client connected", ...); empty for any other code.
    static const char* GetStatusText(int code);

    vekIPProxyMGR();
    vekIPProxyMGR(const vekIPProxyMGR&) = delete;
    vekIPProxyMGR& operator=(const vekIPProxyMGR&) = delete;

    // Connects the downstream side; false when it cannot.
    virtual bool ConnectServer() = 0;
    // A client of the listening server was accepted.
    virtual void OnClientConnected() = 0;
    virtual void SendToClients(const vekString& text) = 0;
    virtual void SendToServer(const vekString& text) = 0;
    virtual void ReportStatus(int code) = 0;
    // Text received from a client.
    virtual void OnClientData(const vekString& text) = 0;
    // Text received from the downstream side.
    virtual void OnServerData(const vekString& text) = 0;
    // ReportStatus (5); then, when no client is left, DisconnectServer.
    virtual void OnClientDisconnected();
    // ReportStatus (4); then, when the server is not connected, DropClients.
    virtual void OnServerDisconnected();
    virtual void StartListening() = 0;
    virtual void StopListening() = 0;
    virtual bool IsListening() const = 0;
    virtual bool IsEnabled() const = 0;
    virtual bool IsServerConnected() const = 0;
    virtual bool IsClientConnected() const = 0;
    // Closes the downstream side.
    virtual void DisconnectServer() = 0;
    // Closes every client.
    virtual void DropClients() = 0;
    virtual ~vekIPProxyMGR();
};
