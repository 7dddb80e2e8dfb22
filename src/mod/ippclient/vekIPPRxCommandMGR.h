#pragma once
// The client side of one I++ session: owns the connection (the TCP client, or the replay
// client for a host "^fs:<log path>", "@" standing for ":"), numbers and sends commands,
// keeps each sent command as a pending tagged entry until its completion and feeds every
// received line to the entries. The entry "E0000", registered at Connect, receives the
// server's events and every line of no pending tag.
//
// A command is refused before anything is sent when there is no client or its mask names
// no command. A tag still open is not used again (the counter wraps at 9999): the send
// takes the next free tag instead, never waiting, and is refused when every tag is open.
// The waits asked for end when the command is acknowledged or completed, when the
// connection is lost (reported by the health-check event), or after the wait limit; a wait
// that runs out is reported (vekErrorMGR and the client's log) and answers false.

#include "vekIPPRxTaggedEntryCO.h"

#include <cstdint>
#include <memory>

class vekIPPDMEClient;
class vekIPPRxHandlerCO;

class vekIPPRxCommandMGR
{
public:
    static constexpr int DEFAULT_WAIT_LIMIT_MS = 30000;
    // The highest tag number; the counter wraps to 1 after it.
    static constexpr int MAX_TAG = 9999;

    vekIPPRxCommandMGR();
    vekIPPRxCommandMGR(const vekIPPRxCommandMGR&) = delete;
    vekIPPRxCommandMGR& operator=(const vekIPPRxCommandMGR&) = delete;
    // Disconnects and deletes the client, then the pending entries.
    ~vekIPPRxCommandMGR();

    // Closes and deletes a previous client, resets the pending entries, registers the event
    // entry and opens the new client (`retries` further attempts `interval` seconds apart;
    // port 0: the configured one). False, and no client, when it cannot be opened. The
    // handler registry is not owned and must outlive the session.
    bool Connect(const vekString& host, vekIPPRxHandlerCO* handlers, int retries, double interval, int port);
    // Sends the command with a command tag (its own when it has one, else the client's
    // counter) and keeps it pending; with `wait`, returns when it has completed. False when
    // the command was refused (nothing sent) or a wait ran out.
    bool SendCommand(std::unique_ptr<vekIPPRxTaggedEntry> entry, bool wait);
    // The same with an event tag ("E%04d"); answers the tag number used, -1 when refused.
    int SendEventCommand(std::unique_ptr<vekIPPRxTaggedEntry> entry, bool wait);
    // True once the command of that tag is acknowledged or no longer pending; false when
    // the connection is lost or the wait limit passes (reported).
    bool WaitForAcknowledge(int tag, bool event);
    // True once the command of that tag is no longer pending; false when the connection is
    // lost or the wait limit passes (reported).
    bool WaitForCompletion(int tag, bool event);
    // One received line to the pending entries; answers the entry's result (0, 1 or 2).
    int OnLine(const vekString& text);

    // The client is connected and a command is pending beside the event entry.
    bool IsBusy() const;
    // A notification from the interface that owns the manager; the manager takes no action
    // on it.
    void Notify(int /*value*/) {}
    bool HasClient() const { return m_client != nullptr; }
    vekIPPDMEClient* GetClient() const { return m_client.get(); }
    vekIPPRxTaggedEntryCO& GetEntries() { return m_entries; }
    vekIPPRxHandlerCO* GetHandlerRegistry() const { return m_entries.GetHandlerCO(); }
    int GetLastTag() const { return m_lastTag; }
    bool GetWaitForAcknowledge() const { return m_waitForAcknowledge; }
    void SetWaitForAcknowledge(bool wait) { m_waitForAcknowledge = wait; }
    // The longest a wait lasts without the awaited response, in milliseconds.
    int GetWaitLimit() const { return m_waitLimit; }
    void SetWaitLimit(int milliseconds) { m_waitLimit = milliseconds > 0 ? milliseconds : DEFAULT_WAIT_LIMIT_MS; }

private:
    std::unique_ptr<vekIPPDMEClient> m_client;
    vekIPPRxTaggedEntryCO m_entries;
    int32_t m_lastTag = 0;
    bool m_waitForAcknowledge = false;
    int32_t m_waitLimit = DEFAULT_WAIT_LIMIT_MS;

    // Tags, adds and sends the entry; answers the tag number, -1 when refused.
    int Dispatch(std::unique_ptr<vekIPPRxTaggedEntry> entry, bool event, bool advanceAfterWaits, bool wait, bool& waited);
    // Waits until done() or the connection is lost or the limit passes; reports a time-out.
    template <class Done>
    bool WaitUntil(const vekString& tag, const char* what, Done done);
    void Refuse(const char* reason, const vekIPPRxTaggedEntry& entry);
};
