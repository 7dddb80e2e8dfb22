#pragma once
// The client layer's TCP connection to a downstream I++ server (a DME): numbers commands
// (tags 1 to 9999, wrapping to 1), cuts received data into lines at LF (one CR before it
// dropped) and hands each line to its command manager, logs the traffic to a log target,
// and passes the manager a health-check event when the server drops the connection.
//
// Received data without a line end stay pending up to the network layer's line limit;
// a server that passes it is reported and disconnected (its loss then reaches the
// manager as the health-check event), so it cannot make the memory grow.

#include "vekIPClient.h"
#include "vekString.h"

#include <cstdint>

class vekIPPRxCommandMGR;

class vekIPPDMEClient : public vekIPClient
{
public:
    static constexpr int DEFAULT_PORT = 1294;
    static constexpr int TAG_COMMAND = 1;
    static constexpr int TAG_EVENT = 2;
    static constexpr const char* SERVER_LOST_LINE = "E0000 # Info(9,999,HealthCheck,\"Server has disconnected\")";

    // `maxPending`: the longest unfinished line kept (the network layer's limit by default).
    explicit vekIPPDMEClient(int maxPending = 0);
    ~vekIPPDMEClient() override;

    // Cuts what the socket just read into lines and hands them to the manager.
    void OnData() override;
    void Send(const vekString& text) override;
    bool IsConnected() const override;
    // Passes the health-check event line to the manager.
    void OnServerClosed() override;
    // A row "direction, tag, text, time" to the log target, when one is set.
    void Log(const char* direction, const vekString& text) override;

    // Connects to the host text (this machine when empty) at the port (0: key PORTS of
    // section SERVER, default 1294), with `retries` further attempts `interval` seconds
    // apart. Answers whether a socket is connected.
    virtual bool Open(int retries, double interval, int port);
    // The next complete pending line; reads once from the sockets when none is complete.
    // Empty when there is still none.
    virtual void ReadLine(vekString& line);
    // Waits at most that long for data on the first socket and dispatches them; false when
    // the time ran out, the connection failed or there is no socket. A socket that the
    // server closed meanwhile is removed (OnServerClosed follows). Called while a line is
    // being dispatched, it first dispatches the lines already pending.
    virtual bool WaitForData(uint32_t milliseconds);
    // True when replies reach the manager inside Send (the replay client).
    virtual bool DeliversDuringSend() const;

    // Makes this client its own packet handler and tells it its manager (not owned).
    void SetManager(vekIPPRxCommandMGR* manager);
    vekIPPRxCommandMGR* GetManager() const { return m_manager; }
    // Advances the tag counter, then "%05d " (TAG_COMMAND) or "E%04d " (TAG_EVENT) of it,
    // the text and "\r\n".
    void MakeTaggedLine(const vekString& text, vekString& line, int kind);
    // The acknowledge and completion texts of the last tagged line; the shared text that
    // both write (unchanged before the first tagged line).
    const vekString& GetAcknowledgeText();
    const vekString& GetCompleteText();
    // The number that the next command receives.
    int GetTagCounter() const { return m_tagCounter; }
    // counter + 1, 9999 wrapping to 1.
    void AdvanceTag();
    // Bytes received and not yet cut into lines.
    int GetPendingLength() const { return m_pending.Length() - m_consumed; }

protected:
    // Hands the line to the manager.
    void PassLine(const vekString& line);
    bool IsDispatching() const { return m_dispatching; }
    void SetDispatching(bool dispatching) { m_dispatching = dispatching; }

private:
    vekIPPRxCommandMGR* m_manager = nullptr;
    int32_t m_tagCounter = 1;
    int32_t m_lastTagKind = TAG_COMMAND;
    bool m_tagged = false;
    bool m_dispatching = false;

    // Passes every complete pending line on; true when there was one.
    bool DispatchPending();
    int32_t m_maxPending;
    vekString m_pending;
    int32_t m_consumed = 0; // bytes at the front of m_pending already cut into lines
    vekString m_shared;

    // Takes the next complete line out of the pending text; false when none is complete.
    bool PopLine(vekString& line);
    // Drops what was cut already.
    void Compact();
    void ReportOverflow();
};
