#pragma once
// Reads the listening server's clients as the proxies do (at most READ_SIZE bytes per
// receive; the socket notifies again at once while more waits, so a stream is read in one
// trip of the loop) and cuts each client's text into lines with an assembler of its own, so
// one client's unfinished text never joins another client's line. Each complete line goes to
// the line sink once, in arrival order. A client whose unfinished line passes the limit is
// told to the overflow sink and dropped from the server; the other clients go on. The
// owner calls Forget when the server removes a client (vekIPServer::EVENT_REMOVED), so its
// rest goes too.

#include "vekIPCommandBuilder.h"
#include "vekIPPacketHDLR.h"
#include "vekString.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

class vekIPServer;
class vekSocket;

class vekIPClientLineHDLR : public vekIPPacketHDLR
{
public:
    static constexpr int READ_SIZE = 2047;

    using LineSink = std::function<void(vekSocket* client, const vekString& line)>;
    using OverflowSink = std::function<void(vekSocket* client)>;
    using BatchSink = std::function<void(bool begin)>;
    using FaultSink = std::function<void(vekSocket* client, int error)>;

    // The server (not owned) is the one whose clients are read; it drops overflowing clients.
    explicit vekIPClientLineHDLR(vekIPServer* server, int readSize = READ_SIZE,
                                 int maxLineLength = vekIPCommandBuilder::DEFAULT_MAX_LINE_LENGTH);
    ~vekIPClientLineHDLR() override;

    void SetLineSink(LineSink sink) { m_lineSink = std::move(sink); }
    void SetOverflowSink(OverflowSink sink) { m_overflowSink = std::move(sink); }
    // Told before (true) and after (false) the lines of one receive are handed on.
    void SetBatchSink(BatchSink sink) { m_batchSink = std::move(sink); }
    // Told a receive that failed, with the socket's error; a receive that found nothing
    // waiting is no failure.
    void SetFaultSink(FaultSink sink) { m_faultSink = std::move(sink); }

    // One receive from the client's socket, its complete lines to the line sink; answers the
    // text read (empty when nothing could be read).
    const vekString& OnReceive(vekSocket* socket) override;
    // Nothing here.
    void OnData() override;

    // Forgets the client of the description (vekSocket::Describe, the data of
    // vekIPServer::EVENT_REMOVED); answers its unfinished rest.
    vekString Forget(const vekString& description);
    // Forgets every client.
    void Clear();
    // Clients with an assembler, and the bytes of their unfinished rests.
    int GetClientCount() const { return static_cast<int>(m_builders.size()); }
    size_t GetPendingBytes() const;

private:
    vekIPServer* m_server;
    int m_readSize;
    int m_maxLineLength;
    std::unique_ptr<char[]> m_buffer;
    vekString m_last;
    LineSink m_lineSink;
    OverflowSink m_overflowSink;
    BatchSink m_batchSink;
    FaultSink m_faultSink;
    std::map<std::string, std::shared_ptr<vekIPCommandBuilder>> m_builders;
    // The description of the socket read last, kept while that socket lives and its
    // connection's names stay the same.
    const vekSocket* m_lastSocket = nullptr;
    std::shared_ptr<const bool> m_lastSocketAlive;
    std::string m_lastPeerAddress;
    int m_lastPeerPort = 0;
    int m_lastLocalPort = 0;
    std::string m_lastKey;

    // The socket's description, the key of its assembler.
    const std::string& KeyOf(const vekSocket& socket);
    // A receive that answered count: a failure (not "nothing waits") to the fault sink.
    void ReportFailedReceive(vekSocket* socket, int count);
};
