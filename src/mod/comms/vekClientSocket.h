#pragma once
// The server's end of one accepted client. Received data go to the server's packet
// handler, which reads them itself; the client's close goes to the server (a close because the
// client stopped reading as its cut-off).

#include "vekSocket.h"

#include <cstdint>
#include <memory>

class vekConnectionDataReal;
class vekIPServer;
namespace platform
{
class Timer;
}

class vekClientSocket : public vekSocket
{
public:
    static constexpr int RECEIVE_BUFFER_SIZE = 66000;
    static constexpr int MAX_RECEIVE = 31999;

    // Type 1 for an I++ port, 0 otherwise. The server may be null (nothing is passed on).
    vekClientSocket(vekIPServer* server, const vekString& name, int type);
    ~vekClientSocket() override;

    // Writes the text's bytes: the byte count, or -1 with the system's socket error in
    // `error`.
    virtual int SendText(const vekString& text, int& error);
    // SendText of the packet's serial form.
    int SendPacket(const vekConnectionDataReal& packet, int& error);
    // One receive of at most MAX_RECEIVE bytes, unpacked into the packet. False when nothing
    // could be read.
    bool ReceivePacket(vekConnectionDataReal& packet);

    const vekString& GetName() const { return m_name; }
    void SetName(const vekString& name) { m_name = name; }
    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }
    vekIPServer* GetServer() const { return m_server; }

    // A client just accepted that has sent nothing yet is taken on (the server announces it)
    // once its first bytes arrive, once it has stayed connected for `milliseconds`, or, when
    // it ends its stream having sent something, then: so a connection that opens and closes
    // again without a byte is never taken for a client.
    void AwaitFirstBytes(int milliseconds);
    // False from AwaitFirstBytes until the client is taken on.
    bool IsTakenOn() const { return m_takenOn; }
    void MarkTakenOn();

protected:
    void OnReceive(int error) override;
    void OnClose(int error) override;

private:
    vekIPServer* m_server;
    vekString m_name;
    int32_t m_type;
    std::unique_ptr<char[]> m_receiveBuffer; // made by the first ReceivePacket
    bool m_takenOn = true;
    std::unique_ptr<platform::Timer> m_takeOnTimer; // made by AwaitFirstBytes
};
