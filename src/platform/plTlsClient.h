#pragma once
// A blocking TCP client whose connection can turn to TLS on the way (STARTTLS), for the mail
// sender. Plain until StartTls; every byte after it goes encrypted. Runs on the caller's thread
// and blocks it for at most the times given; nothing else runs while it waits.
//
// The server's certificate is checked against the system's store of authorities and, when a
// file is given, also against the certificates in that file (a private authority); it must
// name the host the caller gives. A certificate that fails either check ends the handshake.

#include <memory>
#include <string>

namespace platform {

class TlsClient
{
public:
    TlsClient();
    ~TlsClient();   // closes
    TlsClient(const TlsClient&) = delete;
    TlsClient& operator=(const TlsClient&) = delete;

    // Connects to a dotted IPv4 address; false when refused, unreachable or out of time.
    bool Connect(const std::string& address, int port, int milliseconds);
    // Sends all bytes, waiting up to the time for them to leave: the byte count, or -1.
    int Send(const char* data, int length, int milliseconds);
    // Reads waiting bytes without waiting: the byte count; 0 when the peer has closed and
    // nothing waits; -1 when nothing waits.
    int Receive(char* buffer, int maximum);
    // Waits up to the time until bytes wait (true), or the time passes or the peer closes.
    bool WaitForData(int milliseconds);
    // The TLS handshake as client on the open connection, the certificate checked for the
    // host name `peerName`; `caFile` (PEM; empty: none) adds authorities to the system's.
    // False, with the reason, when the handshake or a check fails or no certificate could be
    // read from the file; a failed check's reason names the certificate: its subject, its
    // issuer and its dates.
    bool StartTls(const std::string& peerName, const std::string& caFile, int milliseconds, std::string& reason);
    bool IsEncrypted() const;
    bool IsConnected() const;
    void Close();
    // The system's error number (errno) closest to the last failure; 0 after success.
    int GetLastError() const;

private:
    struct Channel;
    std::unique_ptr<Channel> m_channel;
};

} // namespace platform
