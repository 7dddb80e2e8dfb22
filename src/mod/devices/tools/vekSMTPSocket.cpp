/*
 * Holds one platform TLS client in a pointer that is null until Create and again after Close, so
 * the other calls test it before use. Connect needs Create first, and StartTls needs Connect,
 * which stores the host name for the handshake.
 */
#include "vekSMTPSocket.h"

#include "plNetwork.h"
#include "plTlsClient.h"
#include "vekErrorMGR.h"
#include "vekString.h"

#include <cerrno>

namespace
{
// How long a connect and the sending of one piece may take.
constexpr int CONNECT_TIME = 20000;
constexpr int SEND_TIME = 60000;
} // namespace

vekSMTPSocket::vekSMTPSocket() = default;

// Defined here because deleting the client through unique_ptr needs the complete TlsClient type,
// which the header only declares.
vekSMTPSocket::~vekSMTPSocket()
{
    Close();
}

bool vekSMTPSocket::Create()
{
    Close();
    m_socket = std::make_unique<platform::TlsClient>();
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
    // Kept as given, not as the resolved address, since StartTls passes it on.
    m_host = host.GetString();
    return m_socket->Connect(addresses.front(), port, CONNECT_TIME);
}

bool vekSMTPSocket::Send(const vekString& text)
{
    if (!m_socket || !m_socket->IsConnected())
        return false;
    return m_socket->Send(text.GetString(), text.Length(), SEND_TIME) == text.Length();
}

int vekSMTPSocket::Receive(char* buffer, int size)
{
    if (!m_socket || size < 1)
        return -1;
    // One byte stays free for the zero: size 512 reads at most 511, and a count of 0 or -1 ends
    // the buffer at index 0.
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
    // A lost connection counts as readable, so a waiting caller is not held up.
    readable = m_socket->WaitForData(milliseconds) || !m_socket->IsConnected();
    return true;
}

bool vekSMTPSocket::StartTls(const vekString& caFile, int milliseconds, vekString& reason)
{
    std::string why = "not connected";
    // Without a socket the handshake is skipped and the preset reason stands.
    const bool started = m_socket && m_socket->StartTls(m_host, caFile.GetString(), milliseconds, why);
    if (!started)
        reason = why.c_str();
    return started;
}

bool vekSMTPSocket::IsEncrypted() const
{
    return m_socket && m_socket->IsEncrypted();
}

int vekSMTPSocket::GetLastError() const
{
    return m_socket ? m_socket->GetLastError() : EBADF;
}
