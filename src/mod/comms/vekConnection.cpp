/*
 * Owns one client's socket and answers for it, with neutral values when there is none, and derives
 * the protocol of a port from the configuration.
 */
#include "vekConnection.h"

#include "vekClientSocket.h"
#include "vekCommsConfig.h"

namespace {
const char kServerSection[] = "SERVER";
const char kIPlusPlus[] = "IPLUSPLUS";
}

vekConnection::vekConnection(vekClientSocket* socket, const vekSocketInfo& info)
    : m_socket(socket)
    , m_info(info)
{
}

vekConnection::vekConnection(vekClientSocket* socket)
    : m_socket(socket)
{
}

vekConnection::~vekConnection()
{
    // Pointers obtained from GetSocket dangle once this has run.
    if (m_socket != nullptr)
    {
        m_socket->Close();
        delete m_socket;
    }
}

bool vekConnection::HasSocket(const vekSocket* socket) const
{
    // Only addresses are compared; null never matches, even if this connection has no socket.
    return socket != nullptr && socket == m_socket;
}

int vekConnection::Send(const vekString& text, int& error)
{
    if (m_socket == nullptr)
    {
        // Error 0 together with -1 marks the missing socket, as no system call was made.
        error = 0;
        return -1;
    }
    return m_socket->SendText(text, error);
}

int vekConnection::GetLocalPort() const
{
    return m_socket != nullptr ? m_socket->GetLocalInfo().GetPort() : 0;
}

vekString vekConnection::GetLocalAddress() const
{
    return m_socket != nullptr ? m_socket->GetLocalInfo().GetAddress() : vekString();
}

int vekConnection::GetType() const
{
    return m_socket != nullptr ? m_socket->GetType() : 0;
}

int GetConnectionType(int port)
{
    vekString key;
    key.AppendInt(port);
    const vekString value = vekCommsConfig::ReadString(kServerSection, key.GetString(), "");
    if (value.IsEmpty())
    {
        // Port 1294 without a key stores one and gives 1, so this query can write to the
        // configuration; port 5000 without a key gives 0 and stores nothing.
        if (port != vekDEFAULT_IPLUSPLUS_PORT)
            return 0;
        vekCommsConfig::WriteString(kServerSection, key.GetString(), kIPlusPlus);
        return 1;
    }
    return value == kIPlusPlus ? 1 : 0;
}

vekString GetConnectionTypeName(int type)
{
    return vekString(type == 1 ? "Connection_I++" : "Connection_???");
}

bool IsIPlusPlusPort(int port)
{
    return GetConnectionType(port) == 1;
}
