#pragma once
// The I++ proxy: measuring clients of the frame's listening server send I++ lines, each goes
// through the plug-in host and, unless the plug-in answers or replaces it, on to the
// downstream I++ server; the server's lines come back through the plug-in to every client.
//
// Lines are processed one at a time, in arrival order, with their direction kept, even when
// a blocking connect or send pumps messages and further data arrive meanwhile: those lines
// wait in the pending queue. Each client has its own line assembler (dropped with the client
// when its unfinished line passes the cap), the server one per session. There is one
// downstream link however many clients connect while it is being made; lines that clients
// send meanwhile wait and go out once the link is up. What the lines of one received text
// produce is gathered and sent in one go per side, each side's bytes in order.
// User-interface thread only.

#include "OrvaneIPClient.h"
#include "vekError.h"
#include "vekIPCommandBuilder.h"
#include "vekIPServerProxyMGR.h"
#include "vekString.h"

#include <deque>
#include <memory>

class OrvaneIPPInterface;
class OrvaneIPPPktHDLR;
class vekIPClientLineHDLR;
class vekIPServer;
class vekStringArray;
class vekzolProxyMGR;

class OrvaneIPPMGR : public vekIPServerProxyMGR
{
public:
    static constexpr int LINE_FROM_CLIENT = 0;
    static constexpr int LINE_FROM_SERVER = 1;

    // The listening server and the owner are not owned.
    OrvaneIPPMGR(vekIPServer* server, const vekString& host, int port, int retries, double retryInterval,
                 OrvaneIPPInterface* owner);
    // Stops listening (every client removed), then closes the downstream link.
    ~OrvaneIPPMGR() override;

    // The plug-in host (not owned); without one every line passes unchanged.
    void SetPlugin(vekzolProxyMGR* host) { m_plugin = host; }
    // Text read by a packet handler: the server-side handler's goes to OnServerData.
    void OnPacket(OrvaneIPPPktHDLR* handler, const vekString& text);
    // The plug-in's diagnostic report into the folder; its messages are logged as "Plugin".
    vekError ReportTo(const char* folder);

    bool ConnectServer() override;
    // Event 10006: the first client makes the downstream link, later ones share it.
    void OnClientConnected() override;
    // To every client, logged as "Sent".
    void SendToClients(const vekString& text) override;
    void SendToServer(const vekString& text) override;
    void ReportStatus(int code) override;
    // Text of a source that is no client of the listening server (it has its own assembler).
    void OnClientData(const vekString& text) override;
    void OnServerData(const vekString& text) override;
    // Reports 4, ends the downstream session (plug-in counts, held answers and the server's
    // unfinished rest are forgotten) and drops the clients when the server is gone.
    void OnServerDisconnected() override;
    // Listens on the server's ports; reports 6 only when listening, and a port list that
    // gives no listener is warned about once until listening works again.
    void StartListening() override;
    bool IsEnabled() const override;
    bool IsServerConnected() const override;
    void DisconnectServer() override;
    void DropClients() override;
    // A line from a client, or one the interface makes itself: it takes its turn behind the
    // line being processed, like every other line.
    virtual void ProcessClientLine(const vekString& line);

    // Event 10003: the client of the description is forgotten (its unfinished text with it).
    void OnClientRemoved(const vekString& description);

    // Texts received between these calls are one batch: what their lines produce is sent
    // once the outermost batch ends, and only then logged. Batches nest.
    void BeginBatch();
    void EndBatch();

    // For tests: lines waiting behind the one being processed, and the nesting depth.
    int GetPendingCount() const { return static_cast<int>(m_pending.size()); }
    int GetNestingCount() const { return m_nesting; }
    bool IsConnecting() const { return m_connecting; }
    OrvaneIPClient& GetClient() { return m_client; }

private:
    struct PendingLine
    {
        int kind;
        vekString line;
    };

    vekString m_host;
    int m_port;
    int m_retries;
    double m_retryInterval;
    std::unique_ptr<vekIPClientLineHDLR> m_clientHandler;
    std::unique_ptr<OrvaneIPPPktHDLR> m_serverHandler;
    OrvaneIPPInterface* m_owner;
    vekIPCommandBuilder m_localLines;   // lines the owner feeds through OnClientData
    vekIPCommandBuilder m_serverLines;
    vekzolProxyMGR* m_plugin = nullptr;
    int m_nesting = 0;
    std::deque<PendingLine> m_pending;
    int m_batch = 0;          // received texts whose lines are being handed on
    vekString m_toServer;     // gathered for the downstream server
    vekString m_toClients;    // gathered for every client
    bool m_connecting = false;
    bool m_listenWarned = false;
    OrvaneIPClient m_client;

    // Processes the line now, or queues it when a line is being processed further up.
    void Dispatch(const vekString& line, int kind);
    // Processes the queued lines in order, also those queued meanwhile.
    void ProcessPending();
    // Unless a line or a send is under way further up: processes the queued lines and sends
    // what was gathered, until nothing is left.
    void Drain();
    void Process(const vekString& line, int kind);
    void HandleClientLine(const vekString& line);
    void HandleServerLine(const vekString& line);
    // The text to the downstream server; false when it could not be sent.
    bool Forward(const vekString& text);
    // Installs the client-side handler on the listening server.
    void InstallClientHandler();
    void RemoveClientHandler();
    void LogMessages(const vekStringArray& messages);
};
