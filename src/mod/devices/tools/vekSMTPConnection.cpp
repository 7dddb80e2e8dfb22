#include "vekSMTPConnection.h"

#include "vekBase64.h"
#include "vekComputerInfo.h"
#include "vekEmailInfo.h"
#include "vekErrorMGR.h"
#include "vekSMTPMessage.h"
#include "vekTimer.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace
{
// The n bytes as a text (zero bytes included).
vekString Bytes(const char* bytes, int n)
{
    vekString text;
    text.Append(bytes, n);
    return text;
}

void Record(const vekString& text)
{
    if (!text.IsEmpty())
        vekErrorMGR::Add(text.GetString());
}
} // namespace

vekSMTPConnection::vekSMTPConnection() = default;

vekSMTPConnection::~vekSMTPConnection()
{
    if (m_connected)
        Disconnect();
}

bool vekSMTPConnection::Send(const vekString& text)
{
    return m_socket.Send(text);
}

vekString vekSMTPConnection::WithReply(const char* text) const
{
    vekString result(text);
    if (m_lastReply.IsEmpty())
        return result;
    const bool lineEnd = result.ContainsSubString("\r\n", true);
    if (lineEnd)
        result.SetLength(result.Length() - 2);
    result += ": ";
    result += m_lastReply;
    if (lineEnd)
        result += "\r\n";
    return result;
}

bool vekSMTPConnection::Connect(const vekString& host, const vekString& user, const vekString& storedPassword, int port)
{
    if (m_connected)
        return true;
    vekString error;
    m_lastReply = vekString();
    m_pending = vekString();
    if (!m_socket.Create()) {
        error.Format("Failed to create client socket, GetLastError returns: %d\r\n", m_socket.GetLastError());
    } else if (!m_socket.Connect(host, port)) {
        error.Format("Could not connect to the SMTP server %s on port %d error: %d\r\n", host.GetString(), port,
                     m_socket.GetLastError());
    } else if (!ReadReply(220)) {
        Disconnect();
        error = WithReply("An unexpected SMTP login response was received\r\n");
    } else {
        // EHLO first: a server offers AUTH only to a client that greets it so. A server that
        // knows no EHLO gets the plain HELO.
        const vekComputerInfo computer;
        vekString ehlo;
        ehlo.Format("EHLO %s\r\n", computer.GetHostName().GetString());
        vekString helo;
        helo.Format("HELO %s\r\n", computer.GetHostName().GetString());
        bool sendFailed = !Send(ehlo);
        bool greeted = !sendFailed && ReadReply(250);
        if (!sendFailed && !greeted && GetLastReplyCode() >= 500) {
            sendFailed = !Send(helo);
            greeted = !sendFailed && ReadReply(250);
        }
        if (sendFailed) {
            Disconnect();
            error = "An unexpected error occurred while sending the HELO command\r\n";
        } else if (!greeted) {
            Disconnect();
            error = WithReply("An unexpected HELO response was received\r\n");
        } else {
            m_connected = true;
            if (!user.IsEmpty() && !storedPassword.IsEmpty())
                m_connected = Login(user, storedPassword);
        }
    }
    if (!m_connected)
        m_socket.Close();
    Record(error);
    return m_connected;
}

bool vekSMTPConnection::Login(const vekString& user, const vekString& storedPassword)
{
    struct Step
    {
        vekString line;
        int expected;
        const char* refused;
    };
    const Step steps[] = {
        {vekString("AUTH LOGIN\r\n"), 334, "AUTH LOGIN command not supported\r\n"},
        {vekBase64::Encode(user) + "\r\n", 334, "Incorrect username, authentication failed\r\n"},
        {vekBase64::Encode(vekEmailInfo::DecodePassword(storedPassword)) + "\r\n", 235,
         "Incorrect password, authentication failed\r\n"},
    };
    vekString error;
    for (const Step& step : steps) {
        if (!Send(step.line)) {
            error = "Failed to send command";
            break;
        }
        if (!ReadReply(step.expected)) {
            error = WithReply(step.refused);
            break;
        }
    }
    Record(error);
    return error.IsEmpty();
}

void vekSMTPConnection::Disconnect()
{
    vekString error;
    if (m_connected) {
        m_connected = false;
        if (!Send(vekString("QUIT\r\n")))
            error.Format("Failed in call to send QUIT command: %d\r\n", m_socket.GetLastError());
        else if (!ReadReply(221))
            error = WithReply("An unexpected QUIT response was received\r\n");
    } else {
        error = "Already disconnected from SMTP server\r\n";
    }
    Record(error);
    m_socket.Close();
}

bool vekSMTPConnection::SendMessage(vekSMTPMessage& message)
{
    if (!m_connected)
        return false;
    vekString error;
    // Fails the send: the connection is ended, the text kept.
    auto fail = [this, &error](const vekString& text) {
        Disconnect();
        error = text;
        return false;
    };
    auto sendFailure = [this](const char* format) {
        vekString text;
        text.Format(format, m_socket.GetLastError());
        return text;
    };
    const vekString sender = message.GetFrom().GetAddress();
    bool lineBreak = vekSMTPMessage::HasLineBreak(sender);
    for (int kind = vekSMTPMessage::TO; kind <= vekSMTPMessage::BCC; ++kind) {
        for (int i = 0; i < message.GetRecipientCount(kind); ++i)
            lineBreak = lineBreak || vekSMTPMessage::HasLineBreak(message.GetRecipient(i, kind).GetAddress());
    }
    bool sent = false;
    if (lineBreak) {
        error = "An address holds a line break; nothing was sent\r\n";
    } else {
        vekString mail;
        mail.Format("MAIL FROM:<%s>\r\n", sender.GetString());
        if (!Send(mail)) {
            fail(sendFailure("Failed in call to send MAIL command: %d\r\n"));
        } else if (!ReadReply(250)) {
            fail(WithReply("An unexpected MAIL response was received\r\n"));
        } else {
            for (int kind = vekSMTPMessage::TO; kind <= vekSMTPMessage::BCC; ++kind)
                SendRecipients(message, kind);
            if (!Send(vekString("DATA\r\n"))) {
                fail(sendFailure("Failed in call to send MAIL command: %d\r\n"));
            } else if (!ReadReply(354)) {
                fail(WithReply("An unexpected DATA response was received\r\n"));
            } else {
                struct Piece
                {
                    vekString text;
                    const char* failure;
                };
                const char* header = "Failed in call to send the header: %d\r\n";
                const char* mime = "Failed in call to send Mime attachment header: %d\r\n";
                std::vector<Piece> pieces;
                pieces.push_back({message.GetHeader(), header});
                const bool multipart = message.GetAttachmentCount() > 0;
                if (multipart)
                    pieces.push_back({message.GetBodyPartHeader(), "Failed in call to send the body header: %d\r\n"});
                pieces.push_back({message.GetBodyAsSent(), header});
                for (int i = 0; i < message.GetAttachmentCount(); ++i) {
                    pieces.push_back({message.GetAttachmentHeader(i), mime});
                    pieces.push_back({message.GetAttachmentContent(i), "Failed in call to send the attachment: %d\r\n"});
                }
                if (multipart)
                    pieces.push_back({message.GetClosingDelimiter(), mime});
                pieces.push_back({vekString("\r\n.\r\n"), "Failed in call to send end of message indicator: %d\r\n"});
                bool piecesSent = true;
                for (const Piece& piece : pieces) {
                    if (!piece.text.IsEmpty() && !Send(piece.text)) {
                        piecesSent = fail(sendFailure(piece.failure));
                        break;
                    }
                }
                if (piecesSent) {
                    sent = ReadReply(250);
                    if (!sent)
                        fail(WithReply("An unexpected end of message response was received\r\n"));
                }
            }
        }
    }
    Record(error);
    return sent;
}

int vekSMTPConnection::SendRecipients(const vekSMTPMessage& message, int kind)
{
    const int count = message.GetRecipientCount(kind);
    for (int i = 0; i < count; ++i)
        SendRecipient(message.GetRecipient(i, kind).GetAddress());
    return count;
}

bool vekSMTPConnection::SendRecipient(const vekString& address)
{
    vekString error;
    vekString line;
    line.Format("RCPT TO:<%s>\r\n", address.GetString());
    bool accepted = false;
    if (vekSMTPMessage::HasLineBreak(address)) {
        error = "An address holds a line break; nothing was sent\r\n";
    } else if (!Send(line)) {
        error.Format("Failed in call to send RCPT command, GetLastError returns: %d\r\n", m_socket.GetLastError());
    } else {
        accepted = ReadReply(250);
        if (!accepted) {
            vekString refused;
            refused.Format("Could not send RCPT to %s\r\n", address.GetString());
            error = WithReply(refused.GetString());
        }
    }
    Record(error);
    return accepted;
}

int vekSMTPConnection::FindWholeReply() const
{
    const char* bytes = m_pending.GetString();
    const int length = m_pending.Length();
    int start = 0;
    for (;;) {
        const int end = m_pending.Find("\r\n", start);
        if (end < 0)
            return 0;
        const int lineLength = end - start;
        const char* line = bytes + start;
        const bool codeOk = lineLength >= 3 && std::isdigit(static_cast<unsigned char>(line[0])) &&
                            std::isdigit(static_cast<unsigned char>(line[1])) &&
                            std::isdigit(static_cast<unsigned char>(line[2]));
        if (!codeOk || (lineLength > 3 && line[3] != ' ' && line[3] != '-'))
            return -1;
        start = end + 2;
        if (lineLength == 3 || line[3] == ' ')
            return start;
        if (start >= length)
            return 0;
    }
}

bool vekSMTPConnection::ReadReply(int expectedCode)
{
    vekString error;
    vekTimer sinceData;
    int whole = FindWholeReply();
    while (whole == 0) {
        const int left = m_timeout - static_cast<int>(sinceData.GetElapsed() * 1000.0);
        if (left <= 0) {
            error = "WSAETIMEDOUT occurred: Connection timed out\r\n";
            break;
        }
        bool readable = false;
        if (!m_socket.IsReadable(readable, left < 250 ? left : 250)) {
            error = "Error with socket readability\r\n";
            break;
        }
        if (!readable)
            continue;
        char buffer[256];
        const int count = m_socket.Receive(buffer, sizeof buffer);
        if (count == 0) {
            error = "The SMTP server closed the connection\r\n";
            break;
        }
        if (count < 0) {
            error = "Error receiving data";
            break;
        }
        m_pending.Append(buffer, count);
        sinceData.Reset();
        whole = FindWholeReply();
    }
    if (whole != 0) {
        const int used = whole > 0 ? whole : m_pending.Length();
        m_lastReply = Bytes(m_pending.GetString(), used);
        m_pending = Bytes(m_pending.GetString() + used, m_pending.Length() - used);
    } else {
        // What had arrived of a reply that never ended.
        m_lastReply = m_pending;
        m_pending = vekString();
    }
    while (m_lastReply.ContainsSubString("\r\n", true))
        m_lastReply.SetLength(m_lastReply.Length() - 2);
    m_lastReplyCode = whole > 0 ? std::atoi(m_lastReply.GetString()) : 0;
    if (error.IsEmpty() && whole < 0)
        error = "Malformed SMTP reply\r\n";
    if (error.IsEmpty() && m_lastReplyCode != expectedCode)
        error = "WSAEPROTONOSUPPORT occurred : Protocol not supported\r\n";
    if (!error.IsEmpty())
        Record(WithReply(error.GetString()));
    return error.IsEmpty();
}
