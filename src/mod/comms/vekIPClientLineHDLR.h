#pragma once
// Reads the listening server's clients as the proxies do (at most READ_SIZE bytes per
// receive; the socket notifies again at once while more waits, so a stream is read in one
// trip of the loop) and cuts each client's text into lines with an assembler of its own, so
// one client's unfinished text never joins another client's line. A client is known by its
// socket, not by its description, so two clients never share an assembler whatever their
// names. Each complete line goes to the owner once, in arrival order. A client whose
// unfinished line passes the limit is told to the owner and dropped from the server; the
// other clients go on. The owner calls ForgetGoneClients when the server removes a client
// (vekIPServer::EVENT_REMOVED), so its rest goes too and a socket made later at the same
// address starts afresh.

#include "vekIPCommandBuilder.h"
#include "vekIPPacketHDLR.h"
#include "vekString.h"

#include <cstddef>
#include <map>
#include <memory>

class vekIPClientLineOwner;
class vekIPServer;
class vekSocket;

class vekIPClientLineHDLR : public vekIPPacketHDLR
{
public:
    static constexpr int READ_SIZE = 2047;

    // The server is the one whose clients are read; it drops overflowing clients. The owner
    // is told the lines. Neither is owned; a null owner is told nothing.
    vekIPClientLineHDLR(vekIPServer* server, vekIPClientLineOwner* owner, int readSize = READ_SIZE,
                        int maxLineLength = vekIPCommandBuilder::DEFAULT_MAX_LINE_LENGTH);
    ~vekIPClientLineHDLR() override;

    // One receive from the client's socket, its complete lines to the owner; answers the
    // text read (empty when nothing could be read).
    const vekString& OnReceive(vekSocket* socket) override;
    // Nothing here.
    void OnData() override;

    // Forgets every client whose socket is no longer a connection of the server (all of them
    // without a server); answers their unfinished rests.
    vekString ForgetGoneClients();
    // Forgets every client.
    void Clear();
    // A LF alone ends a client's line too (G-code files written on a Unix system); off unless set.
    void SetLineFeedEnds(bool ends) { m_lineFeedEnds = ends; }
    // Clients with an assembler, and the bytes of their unfinished rests.
    int GetClientCount() const { return static_cast<int>(m_builders.size()); }
    size_t GetPendingBytes() const;
    // The client's unfinished rest (empty for a client it does not know).
    vekString GetRest(const vekSocket* socket) const;

private:
    vekIPServer* m_server;
    vekIPClientLineOwner* m_owner;
    int m_readSize;
    int m_maxLineLength;
    std::unique_ptr<char[]> m_buffer;
    vekString m_last;
    bool m_lineFeedEnds = false;
    // Held shared: the owner may end the client, and its entry, while its lines are handed on.
    std::map<const vekSocket*, std::shared_ptr<vekIPCommandBuilder>> m_builders;

    // The socket's assembler is still this one: the client has not gone meanwhile.
    bool IsCurrent(const vekSocket* socket, const std::shared_ptr<vekIPCommandBuilder>& builder) const;
    // A receive that answered count: a failure (not "nothing waits") to the owner.
    void ReportFailedReceive(vekSocket* socket, int count);
};
