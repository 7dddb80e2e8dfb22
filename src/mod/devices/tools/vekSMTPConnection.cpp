/*
 * Speaks SMTP over one socket in strict turns of command and reply. Connect greets the server,
 * switches to TLS when it is offered and logs in when given a user and password; SendMessage then
 * runs MAIL, RCPT, DATA and the message text; Disconnect says QUIT. Replies are read in ReadReply
 * alone, which leaves text and code in m_lastReply and m_lastReplyCode for decisions and error
 * texts. It also sets m_inStep, false when a reply was not read to its end; from then on a further
 * command could be paired with the rest of an older reply.
 */
#include "vekSMTPConnection.h"

#include "vekBase64.h"
#include "vekComputerInfo.h"
#include "vekEmailInfo.h"
#include "vekErrorMGR.h"
#include "vekSMTPMessage.h"
#include "vekTimer.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace
{
// The first n bytes of both are equal, case ignored.
bool SameIgnoringCase(const char* a, const char* b, size_t n)
{
    // Looks for no terminating zero, so both texts must hold at least n bytes.
    for (size_t i = 0; i < n; ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

void Record(const vekString& text)
{
    // An empty text means no failure, so callers can hand over their error variable at the end
    // whatever happened.
    if (!text.IsEmpty())
        vekErrorMGR::Add(text.GetString());
}
} // namespace

vekSMTPConnection::vekSMTPConnection() = default;

vekSMTPConnection::~vekSMTPConnection()
{
    // May block: Disconnect waits for the reply to QUIT, up to m_timeout milliseconds.
    if (m_connected)
        Disconnect();
}

bool vekSMTPConnection::Send(const vekString& text)
{
    return m_socket.Send(text);
}

vekString vekSMTPConnection::WithReply(const char* text) const
{
    return vekSMTPReplyReader::WithReply(text, m_lastReply);
}

bool vekSMTPConnection::Connect(const vekString& host, const vekString& user, const vekString& storedPassword, int port)
{
    // An open connection is kept, whatever host or user is given now.
    if (m_connected)
        return true;
    vekString error;
    // Clears what an earlier connection left behind: bytes still in the reader would otherwise be
    // taken for the new server's greeting.
    m_lastReply = vekString();
    m_connectFailure = vekString();
    m_reader.Reset();
    m_inStep = true;
    if (!m_socket.Create()) {
        error.Format("Failed to create client socket, GetLastError returns: %d\r\n", m_socket.GetLastError());
        m_connectFailure = error;
    } else if (!m_socket.Connect(host, port)) {
        error.Format("Could not connect to the SMTP server %s on port %d error: %d\r\n", host.GetString(), port,
                     m_socket.GetLastError());
        m_connectFailure = error;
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
        // Only a refusal with a code of 500 or more leads to HELO; a 4xx reply to EHLO ends the
        // attempt.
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
        } else if (!SecureIfOffered(ehlo, error)) {
            m_socket.Close();
        } else {
            m_connected = true;
            // Without a user or a password the connection counts as made with no login. A failed
            // login clears m_connected again, and the check below closes the socket.
            if (!user.IsEmpty() && !storedPassword.IsEmpty())
                m_connected = Login(user, storedPassword);
        }
    }
    if (!m_connected)
        m_socket.Close();
    Record(error);
    return m_connected;
}

void vekSMTPConnection::SetTls(bool require, const vekString& caFile)
{
    // SecureIfOffered reads both settings during Connect, so they must be set before it and do not
    // change a connection already open.
    m_requireTls = require;
    m_tlsCaFile = caFile;
}

bool vekSMTPConnection::Offers(const char* extension) const
{
    // Searches the last reply read, so the answer is only meaningful straight after the greeting
    // and before another command's reply replaces it.
    const char* reply = m_lastReply.GetString();
    const size_t length = std::strlen(extension);
    for (int start = 0; start < m_lastReply.Length();) {
        int end = m_lastReply.Find("\r\n", start);
        if (end < 0)
            end = m_lastReply.Length();
        // Skips the code and its separator: in "250-STARTTLS" the word starts at 4 and ends with
        // the line at 12. The length is tested first, so the comparison stays inside the line;
        // "STARTTLSX" is no match, while a space and parameters may follow the word.
        const char* word = reply + start + 4;
        if (end - start >= static_cast<int>(length) + 4 && SameIgnoringCase(word, extension, length) &&
            (word[length] == ' ' || word + length == reply + end))
            return true;
        start = end + 2;
    }
    return false;
}

bool vekSMTPConnection::SecureIfOffered(const vekString& ehlo, vekString& error)
{
    if (!Offers("STARTTLS")) {
        if (!m_requireTls)
            return true;
        // The reply to QUIT is not awaited, because the caller closes the socket when this answers
        // false.
        Send(vekString("QUIT\r\n"));
        error = "The SMTP server does not offer STARTTLS and TLS is required: nothing was sent\r\n";
        m_connectFailure = error;
        return false;
    }
    if (!Send(vekString("STARTTLS\r\n"))) {
        error = "An unexpected error occurred while sending the STARTTLS command\r\n";
        return false;
    }
    if (!ReadReply(220)) {
        error = WithReply("The SMTP server refused STARTTLS\r\n");
        return false;
    }
    // Whatever came before the handshake could not have been protected by it.
    if (m_reader.GetPendingCount() > 0) {
        error = "The SMTP server sent more than its reply to STARTTLS\r\n";
        m_connectFailure = error;
        return false;
    }
    vekString reason;
    if (!m_socket.StartTls(m_tlsCaFile, m_timeout, reason)) {
        error = vekString("TLS with the SMTP server failed: ") + reason + "\r\n";
        m_connectFailure = error;
        return false;
    }
    // The session starts over once TLS stands: the server discards what it learned from the first
    // EHLO, and the extensions it listed before TLS no longer count.
    if (!Send(ehlo) || !ReadReply(250)) {
        error = WithReply("An unexpected EHLO response was received over TLS\r\n");
        return false;
    }
    return true;
}

bool vekSMTPConnection::Login(const vekString& user, const vekString& storedPassword)
{
    // One turn of the login: the line to send, the code that lets the login go on, and the
    // complaint when another reply comes.
    struct Step
    {
        vekString line;
        int expected;
        const char* refused;
    };
    // The order is that of AUTH LOGIN: the server answers 334 to ask for the user name, 334 again
    // for the password, and 235 when it accepts both. The password is decoded from its stored form
    // before it is Base64-encoded for the wire.
    const Step steps[] = {
        {vekString("AUTH LOGIN\r\n"), 334, "AUTH LOGIN command not supported\r\n"},
        {vekBase64::Encode(user) + "\r\n", 334, "Incorrect username, authentication failed\r\n"},
        {vekBase64::Encode(vekEmailInfo::DecodePassword(storedPassword)) + "\r\n", 235,
         "Incorrect password, authentication failed\r\n"},
    };
    vekString error;
    for (const Step& step : steps) {
        // The first failure ends the login, since each line after the first answers a prompt that
        // must have come.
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
        // Cleared before QUIT, so the object counts as disconnected however the farewell goes.
        m_connected = false;
        // Out of step, the rest of a reply may still come and would read as QUIT's: the socket
        // is closed alone.
        if (m_inStep)
        {
            if (!Send(vekString("QUIT\r\n")))
                error.Format("Failed in call to send QUIT command: %d\r\n", m_socket.GetLastError());
            else if (!ReadReply(221))
                error = WithReply("An unexpected QUIT response was received\r\n");
        }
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
        // The text was built before this call, so it still quotes the failed command's reply or
        // socket error; reading the reply to QUIT overwrites m_lastReply.
        Disconnect();
        error = text;
        return false;
    };
    auto sendFailure = [this](const char* format) {
        vekString text;
        text.Format(format, m_socket.GetLastError());
        return text;
    };
    // Addresses go straight into command lines, where a line break would end the command early and
    // start another. Sender and recipients are therefore all checked before the first command goes
    // out.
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
            // Every recipient or none: a mail that would miss a recipient the caller named is
            // not sent, and the transaction is reset.
            int refused = 0;
            // SendRecipients answers how many the server accepted, so 3 named and 2 accepted add
            // 1. Recipients left untried after a broken reply are counted too, which is why
            // m_inStep is tested before this number is reported as refusals.
            for (int kind = vekSMTPMessage::TO; kind <= vekSMTPMessage::BCC; ++kind)
                refused += message.GetRecipientCount(kind) - SendRecipients(message, kind);
            // Taken now, while the last record is still that of the recipient that failed last;
            // later steps may record errors of their own. Its line ends are stripped because the
            // text is placed inside another message. Without a failed recipient it is not used.
            vekString reason = vekErrorMGR::GetLastErrorText();
            while (reason.TrimTrailing("\r\n"))
            {
            }
            if (!m_inStep)
            {
                vekString text;
                text.Format("The mail was not sent: the reply to a recipient was not read to its end: %s\r\n",
                            reason.GetString());
                fail(text);
            }
            else if (refused > 0)
            {
                // A refused recipient does not end the connection: RSET drops the sender and the
                // recipients accepted so far, and its reply is read so that the next command gets
                // its own.
                if (Send(vekString("RSET\r\n")))
                    ReadReply(250);
                error.Format("The mail was not sent: the server refused %d of its recipients: %s\r\n", refused,
                             reason.GetString());
            }
            else if (!Send(vekString("DATA\r\n")))
            {
                fail(sendFailure("Failed in call to send MAIL command: %d\r\n"));
            }
            else if (!ReadReply(354))
            {
                fail(WithReply("An unexpected DATA response was received\r\n"));
            }
            else
            {
                struct Piece
                {
                    vekString text;
                    const char* failure;
                };
                const char* header = "Failed in call to send the header: %d\r\n";
                const char* mime = "Failed in call to send Mime attachment header: %d\r\n";
                // The pieces are all built before the first is sent, and stand in the order of the
                // wire. Each has its own failure text, whose one %d takes the socket error.
                std::vector<Piece> pieces;
                pieces.push_back({message.GetHeader(), header});
                // Only a mail with attachments is divided into parts, so only then do a body part
                // header and a closing delimiter go out.
                const bool multipart = message.GetAttachmentCount() > 0;
                if (multipart)
                    pieces.push_back({message.GetBodyPartHeader(), "Failed in call to send the body header: %d\r\n"});
                pieces.push_back({message.GetBodyAsSent(), header});
                for (int i = 0; i < message.GetAttachmentCount(); ++i) {
                    pieces.push_back({message.GetAttachmentHeader(i), mime});
                    pieces.push_back({message.GetAttachmentAsSent(i), "Failed in call to send the attachment: %d\r\n"});
                }
                if (multipart)
                    pieces.push_back({message.GetClosingDelimiter(), mime});
                // The data end with a line end of their own, then the line ".".
                const vekString& last = pieces.back().text;
                const int n = last.Length();
                // "Hi\r\n" is followed by ".\r\n" and "Hi" by "\r\n.\r\n"; without the test the
                // first would gain an empty line. An empty last piece is not sent and counts as
                // ended, which relies on the piece before it ending its line.
                const bool lineEnded = n == 0 || (n >= 2 && last.GetString()[n - 2] == '\r' && last.GetString()[n - 1] == '\n');
                pieces.push_back({vekString(lineEnded ? ".\r\n" : "\r\n.\r\n"),
                                  "Failed in call to send end of message indicator: %d\r\n"});
                bool piecesSent = true;
                for (const Piece& piece : pieces) {
                    if (!piece.text.IsEmpty() && !Send(piece.text)) {
                        piecesSent = fail(sendFailure(piece.failure));
                        break;
                    }
                }
                if (piecesSent) {
                    // Only the 250 after the final "." means that the server has taken the mail
                    // over; the 354 before it merely invited the text.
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
    int accepted = 0;
    // Stops as soon as a reply was not read to its end, so the result can be short of the count
    // without a refusal.
    for (int i = 0; i < message.GetRecipientCount(kind) && m_inStep; ++i)
        accepted += SendRecipient(message.GetRecipient(i, kind).GetAddress()) ? 1 : 0;
    return accepted;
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
        // 251: the server takes the recipient and forwards the mail.
        accepted = ReadReply(250, 251);
        if (!accepted) {
            vekString refused;
            refused.Format("Could not send RCPT to %s\r\n", address.GetString());
            error = WithReply(refused.GetString());
        }
    }
    Record(error);
    return accepted;
}

bool vekSMTPConnection::ReadReply(int expectedCode, int alsoAccepted)
{
    vekString error;
    // One deadline for the whole reply, however its bytes trickle in.
    const vekTimer sinceCall;
    // A reply already complete in the reader is used without touching the socket.
    while (m_reader.GetStatus() == vekSMTPReplyReader::Status::INCOMPLETE) {
        // Milliseconds left of the deadline: with m_timeout at 10000 and 9.9 seconds gone, 100
        // remain, and the wait below lasts 100 rather than 250. The short waits bring the loop
        // back here to notice that time is up.
        const int left = m_timeout - static_cast<int>(sinceCall.GetElapsed() * 1000.0);
        if (left <= 0) {
            error = "The SMTP server did not reply in time\r\n";
            break;
        }
        bool readable = false;
        if (!m_socket.IsReadable(readable, left < 250 ? left : 250)) {
            error = "Error with socket readability\r\n";
            break;
        }
        if (!readable)
            continue;
        char buffer[4096];
        const int count = m_socket.Receive(buffer, sizeof buffer);
        if (count == 0) {
            error = "The SMTP server closed the connection\r\n";
            break;
        }
        if (count < 0) {
            error = "Error receiving data\r\n";
            break;
        }
        m_reader.Add(buffer, count);
    }
    const vekSMTPReplyReader::Status status = m_reader.GetStatus();
    // Asked before TakeReply takes the reply out of the reader, so that it describes this reply.
    m_inStep = m_reader.EndsReply();
    if (error.IsEmpty() && status != vekSMTPReplyReader::Status::WHOLE) {
        error = vekSMTPReplyReader::Describe(status);
        error += "\r\n";
    }
    // Stored on failure too, so that callers can quote the reply and Connect can choose HELO by
    // its code.
    m_lastReply = m_reader.TakeReply(m_lastReplyCode);
    // An alsoAccepted of 0 stands for no second code. An earlier error is kept, as it tells more
    // than the code would.
    if (error.IsEmpty() && m_lastReplyCode != expectedCode && (alsoAccepted == 0 || m_lastReplyCode != alsoAccepted))
        error = "The SMTP server replied\r\n";
    // Callers such as SendRecipient add a record of their own that names the command, so one
    // failure can leave two.
    if (!error.IsEmpty())
        Record(WithReply(error.GetString()));
    return error.IsEmpty();
}
