#include "vekClientSocket.h"

#include "vekConnectionDataReal.h"
#include "vekIPPacketHDLR.h"
#include "vekIPServer.h"

#include <cerrno>

vekClientSocket::vekClientSocket(vekIPServer* server, const vekString& name, int type)
    : m_server(server)
    , m_name(name)
    , m_type(type)
{
}

vekClientSocket::~vekClientSocket()
{
    m_server = nullptr;
}

int vekClientSocket::SendText(const vekString& text, int& error)
{
    return SendBytes(text.GetString(), text.Length(), error);
}

int vekClientSocket::SendPacket(const vekConnectionDataReal& packet, int& error)
{
    return SendText(packet.GetSerial(), error);
}

bool vekClientSocket::ReceivePacket(vekConnectionDataReal& packet)
{
    if (!m_receiveBuffer)
        m_receiveBuffer = std::make_unique<char[]>(RECEIVE_BUFFER_SIZE);
    const int count = Receive(m_receiveBuffer.get(), MAX_RECEIVE);
    if (count <= 0)
        return false;
    vekString text;
    text.Append(m_receiveBuffer.get(), count);
    packet.SetSerial(text);
    return true;
}

void vekClientSocket::OnReceive(int error)
{
    if (m_server == nullptr)
        return;
    if (vekIPPacketHDLR* handler = m_server->GetPacketHandler())
        handler->OnReceive(this);
}

void vekClientSocket::OnClose(int error)
{
    // The server deletes this socket: nothing of it may be touched afterwards.
    if (m_server == nullptr)
        return;
    if (error == ENOBUFS)
        m_server->OnClientCutOff(this);
    else if (IsConnected())
        m_server->OnClientFinished(this);   // it only sends no more
    else
        m_server->OnConnectionClosed(Describe());
}
