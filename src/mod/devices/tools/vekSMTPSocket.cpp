#include "vekSMTPSocket.h"

#include "plNetwork.h"
#include "plSocket.h"
#include "vekErrorMGR.h"
#include "vekString.h"

#include <cerrno>

vekSMTPSocket::vekSMTPSocket() = default;

vekSMTPSocket::~vekSMTPSocket()
{
    Close();
}

bool vekSMTPSocket::Create()
{
    Close();
    m_socket = std::make_unique<platform::Socket>();
    m_socket->EnableNotifications(false);
    return true;
}

bool vekSMTPSocket::Connect(const vekString& host, int port)
{
    if (!m_socket)
        return false;
    std::vector<std::string> addresses;
    if (!platform::Network::ResolveIPv4(host.GetString(), addresses) || addresses.empty()) {
        vekErrorMGR::Add("WSAEINVAL - invalid argument\r\n");
        return false;
    }
    return m_socket->Connect(addresses.front(), port);
}

bool vekSMTPSocket::Send(const vekString& text)
{
    if (!m_socket || !m_socket->IsConnected())
        return false;
    return m_socket->Send(text.GetString(), text.Length()) == text.Length();
}

int vekSMTPSocket::Receive(char* buffer, int size)
{
    if (!m_socket || size < 1)
        return -1;
    const int count = m_socket->Receive(buffer, size - 1);
    buffer[count > 0 ? count : 0] = '\0';
    return count;
}

void vekSMTPSocket::Close()
{
    if (m_socket)
        m_socket->Close();
    m_socket.reset();
}

bool vekSMTPSocket::IsReadable(bool& readable, int milliseconds)
{
    readable = false;
    if (!m_socket) {
        vekString text;
        text.Format("Socket error occurred : %d\r\n", EBADF);
        vekErrorMGR::Add(text.GetString());
        return false;
    }
    readable = m_socket->WaitForData(milliseconds) || !m_socket->IsConnected();
    return true;
}

int vekSMTPSocket::GetLastError() const
{
    return m_socket ? m_socket->GetLastError() : EBADF;
}
