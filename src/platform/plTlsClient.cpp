/*
 * Drives a QSslSocket with its blocking waitFor calls, so no event loop is needed. Connect builds
 * a new Channel with its socket, StartTls may turn that open connection to TLS, and Send and
 * Receive use the same socket before and after. Close throws the Channel away together with its
 * last error. Connect, Send and StartTls record errors there; Receive and WaitForData only return
 * their result.
 */
#include "plTlsClient.h"

#include <QDateTime>
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslSocket>
#include <QString>

#include <cerrno>

namespace platform {

struct TlsClient::Channel
{
    QSslSocket socket;
    int lastError = 0;

    // errno of the socket's last error.
    int ErrorNumber() const
    {
        // Qt starts a socket with UnknownSocketError, so that case counts as no error and gives 0.
        // Connect turns such a 0 into ETIMEDOUT, so a failed connection still reports a number.
        switch (socket.error()) {
        case QAbstractSocket::ConnectionRefusedError:
            return ECONNREFUSED;
        case QAbstractSocket::RemoteHostClosedError:
            return ECONNRESET;
        case QAbstractSocket::HostNotFoundError:
            return EHOSTUNREACH;
        case QAbstractSocket::SocketTimeoutError:
            return ETIMEDOUT;
        case QAbstractSocket::NetworkError:
            return ENETUNREACH;
        case QAbstractSocket::UnknownSocketError:
            return 0;
        default:
            return EIO;
        }
    }
};

TlsClient::TlsClient() = default;

TlsClient::~TlsClient()
{
    Close();
}

bool TlsClient::Connect(const std::string& address, int port, int milliseconds)
{
    Close();
    m_channel = std::make_unique<Channel>();
    m_channel->socket.connectToHost(QString::fromStdString(address), static_cast<quint16>(port));
    if (m_channel->socket.waitForConnected(milliseconds))
        return true;
    // The Channel stays after a failed connection, so GetLastError can still tell why; without it
    // the answer would be EBADF.
    m_channel->lastError = m_channel->ErrorNumber();
    if (m_channel->lastError == 0)
        m_channel->lastError = ETIMEDOUT;
    return false;
}

int TlsClient::Send(const char* data, int length, int milliseconds)
{
    if (!IsConnected() || length < 0)
        return -1;
    QSslSocket& socket = m_channel->socket;
    if (socket.write(data, length) != length) {
        m_channel->lastError = m_channel->ErrorNumber();
        return -1;
    }
    // Under TLS a byte leaves bytesToWrite once it is encrypted but may still wait in
    // encryptedBytesToWrite, so both must reach 0 before the data counts as sent.
    while (socket.bytesToWrite() > 0 || socket.encryptedBytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(milliseconds)) {
            m_channel->lastError = m_channel->ErrorNumber();
            return -1;
        }
    }
    m_channel->lastError = 0;
    return length;
}

int TlsClient::Receive(char* buffer, int maximum)
{
    if (!m_channel || maximum <= 0)
        return -1;
    QSslSocket& socket = m_channel->socket;
    // With no event loop reading the socket, a wait of 0 ms makes it take in what the system has
    // already received.
    if (socket.bytesAvailable() == 0 && socket.state() == QAbstractSocket::ConnectedState)
        socket.waitForReadyRead(0);
    // Buffered bytes come before the state check, so what the peer sent before closing is still
    // delivered; only then does the result turn to 0.
    if (socket.bytesAvailable() > 0)
        return static_cast<int>(socket.read(buffer, maximum));
    return socket.state() == QAbstractSocket::ConnectedState ? -1 : 0;
}

bool TlsClient::WaitForData(int milliseconds)
{
    if (!m_channel)
        return false;
    QSslSocket& socket = m_channel->socket;
    if (socket.bytesAvailable() > 0)
        return true;
    if (socket.state() != QAbstractSocket::ConnectedState)
        return false;
    return socket.waitForReadyRead(milliseconds) && socket.bytesAvailable() > 0;
}

bool TlsClient::StartTls(const std::string& peerName, const std::string& caFile, int milliseconds, std::string& reason)
{
    if (!IsConnected()) {
        reason = "not connected";
        return false;
    }
    if (!QSslSocket::supportsSsl()) {
        reason = "this system offers no TLS library";
        return false;
    }
    QSslSocket& socket = m_channel->socket;
    // A copy of the defaults: authorities added here apply to this socket alone.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    if (!caFile.empty()) {
        const QList<QSslCertificate> authorities = QSslCertificate::fromPath(QString::fromStdString(caFile), QSsl::Pem);
        if (authorities.isEmpty()) {
            reason = "no certificate could be read from " + caFile;
            return false;
        }
        configuration.addCaCertificates(authorities);
    }
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    socket.setSslConfiguration(configuration);
    // Connect was given a numeric address, so the name the certificate must carry has to be set
    // here.
    socket.setPeerVerifyName(QString::fromStdString(peerName));
    socket.startClientEncryption();
    if (socket.waitForEncrypted(milliseconds))
        return true;
    QString why;
    QSslCertificate certificate = socket.peerCertificate();
    for (const QSslError& error : socket.sslHandshakeErrors()) {
        if (!why.isEmpty())
            why += "; ";
        why += error.errorString();
        if (certificate.isNull())
            certificate = error.certificate();
    }
    if (why.isEmpty())
        why = socket.errorString();
    // The certificate the check was about, as a user compares it with the server's.
    if (!certificate.isNull())
        why += QString(" (the certificate of \"%1\", issued by \"%2\", valid from %3 until %4)")
                   .arg(certificate.subjectDisplayName(), certificate.issuerDisplayName(),
                        certificate.effectiveDate().toString(Qt::ISODate), certificate.expiryDate().toString(Qt::ISODate));
    reason = why.toStdString();
    m_channel->lastError = EPROTO;
    // Once the handshake has failed the connection is dropped, so IsConnected turns false and a
    // later Send gives -1 instead of sending in plain text. The early failures above leave the
    // connection open and unencrypted.
    socket.abort();
    return false;
}

bool TlsClient::IsEncrypted() const
{
    return m_channel && m_channel->socket.isEncrypted();
}

bool TlsClient::IsConnected() const
{
    return m_channel && m_channel->socket.state() == QAbstractSocket::ConnectedState;
}

void TlsClient::Close()
{
    if (m_channel) {
        m_channel->socket.abort();
        m_channel.reset();
    }
}

int TlsClient::GetLastError() const
{
    return m_channel ? m_channel->lastError : EBADF;
}

} // namespace platform
