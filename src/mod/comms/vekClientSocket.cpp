#include "vekClientSocket.h"

#include "plTimer.h"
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

void vekClientSocket::AwaitFirstBytes(int milliseconds)
{
    m_takenOn = false;
    if (!m_takeOnTimer)
        m_takeOnTimer = std::make_unique<platform::Timer>();
    m_takeOnTimer->Start(milliseconds,
                         [this]
                         {
                             if (m_server != nullptr)
                                 m_server->TakeOn(this);
                         });
}

void vekClientSocket::MarkTakenOn()
{
    m_takenOn = true;
    if (m_takeOnTimer)
        m_takeOnTimer->Stop();
}

void vekClientSocket::OnReceive(int error)
{
    if (m_server == nullptr)
        return;
    if (!m_takenOn)
    {
        // Its first bytes: the server takes it on, and hands them on when it is read.
        m_server->TakeOn(this);
        return;
    }
    if (vekIPPacketHDLR* handler = m_server->GetPacketHandler())
        handler->OnReceive(this);
}

void vekClientSocket::OnClose(int error)
{
    // The server deletes this socket: nothing of it may be touched afterwards.
    if (m_server == nullptr)
        return;
    if (!m_takenOn)
    {
        // It ends before it was taken on: one that sent something and only ends its stream is
        // taken on now and served as any client that ends its stream; any other is dropped
        // unserved. Either way the server may delete this socket.
        if (error == 0 && IsConnected() && GetBytesWaiting() > 0)
            m_server->TakeOnFinished(this);
        else
            m_server->DropUnserved(this);
        return;
    }
    if (error == ENOBUFS)
        m_server->OnClientCutOff(this);
    else if (IsConnected())
        m_server->OnClientFinished(this);   // it only sends no more
    else
        m_server->OnConnectionClosed(Describe());
}
