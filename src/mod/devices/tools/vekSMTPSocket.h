#pragma once
// The blocking TCP client of the SMTP connection over the platform's TLS-capable client.
// Connect and the waits block the caller's thread (nothing else runs meanwhile); Receive
// never waits. StartTls turns the open connection to TLS (STARTTLS).

#include <memory>
#include <string>

class vekString;

namespace platform {
class TlsClient;
}

class vekSMTPSocket
{
public:
    vekSMTPSocket();
    virtual ~vekSMTPSocket();   // closes

    // Makes a fresh, unconnected socket (an open one is closed first). Always true here.
    bool Create();
    // Connects to a dotted address or a host name. A name that cannot be resolved records
    // "WSAEINVAL - invalid argument\r\n" with the error manager; false on any failure.
    bool Connect(const vekString& host, int port);
    // Sends all the text's bytes; false on failure or without a connection.
    bool Send(const vekString& text);
    // Reads waiting bytes without waiting, at most size - 1, and ends them with a zero byte:
    // the byte count; 0 when the peer has closed; -1 when nothing waits or on failure.
    int Receive(char* buffer, int size);
    void Close();
    // Waits up to the time until bytes wait or the peer has closed (readable: true). False
    // without a socket, with "Socket error occurred : %s\r\n" recorded.
    bool IsReadable(bool& readable, int milliseconds = 0);
    // The TLS handshake on the open connection; the server's certificate must name the host
    // given to Connect and be signed by an authority of the system's store or of caFile (PEM,
    // may be empty). False with the reason on failure.
    bool StartTls(const vekString& caFile, int milliseconds, vekString& reason);
    bool IsEncrypted() const;
    // The system's error number of the last failure.
    int GetLastError() const;

private:
    std::unique_ptr<platform::TlsClient> m_socket;
    // The host as given to Connect: the name the server's certificate must hold.
    std::string m_host;
};
