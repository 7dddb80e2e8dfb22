#pragma once
// A proxy manager whose clients are those of the frame's listening server.

#include "vekIPProxyMGR.h"

class vekIPServer;

class vekIPServerProxyMGR : public vekIPProxyMGR
{
public:
    // The server is not owned.
    explicit vekIPServerProxyMGR(vekIPServer* server);
    ~vekIPServerProxyMGR() override;

    // The raw text to every client.
    void SendToClients(const vekString& text) override;
    // The server's Start ("Starting"), then ReportStatus (6).
    void StartListening() override;
    // The server's Stop ("Stopping"), then ReportStatus (7) when it was listening.
    void StopListening() override;
    // At least one listening socket.
    bool IsListening() const override;
    // At least one connection.
    bool IsClientConnected() const override;
    // Every client removed (vekIPServer::EVENT_REMOVED each).
    void DropClients() override;

    vekIPServer* GetServer() const { return m_server; }

private:
    vekIPServer* m_server;
};
