#pragma once
// The SMTP dialogue (RFC 5321) with optional AUTH LOGIN (RFC 4954), without TLS: greeting,
// HELO, login, MAIL, RCPT, DATA, the message and QUIT, each reply read whole and checked.
// Every failure's text goes to the error manager; a failure caused by a reply of the server
// names that reply. Nothing counts as accepted that the server did not accept with the
// expected code: a reply that is missing, cut off, malformed or of another code fails the
// step. No text a failure records holds the password, in any form.
//
// Runs on the caller's thread and blocks it, for at most the reply time-out per reply.

#include "vekSMTPSocket.h"
#include "vekString.h"

class vekSMTPMessage;

class vekSMTPConnection
{
public:
    vekSMTPConnection();
    virtual ~vekSMTPConnection();   // disconnects when connected

    // Greeting 220, EHLO (HELO when the server knows no EHLO) with this computer's name,
    // then AUTH LOGIN when both user name and stored password (vekEmailInfo's form) are
    // given. True when connected; a connected connection answers true and sends nothing.
    bool Connect(const vekString& host, const vekString& user, const vekString& storedPassword, int port);
    // QUIT, then the socket is closed in every case.
    void Disconnect();
    bool IsConnected() const { return m_connected; }

    // Sends the envelope and the message; true only when the server accepted the data. A
    // refused recipient is recorded and the others still get the message. A sender or
    // recipient holding CR or LF is refused before anything is sent.
    bool SendMessage(vekSMTPMessage& message);
    // RCPT for every recipient of the kind; answers their count.
    int SendRecipients(const vekSMTPMessage& message, int kind);
    bool SendRecipient(const vekString& address);

    // Reads one whole reply (every line of a multi-line reply); true when its code is the
    // expected one. A reply that does not arrive within the time-out, that the server cuts
    // off by closing, or whose line does not start with a three-digit code fails.
    bool ReadReply(int expectedCode);
    bool Login(const vekString& user, const vekString& storedPassword);

    // The last reply read, without its final line end; what had arrived when a read failed.
    const vekString& GetLastReply() const { return m_lastReply; }
    // The code of the last reply; 0 when the last read found none.
    int GetLastReplyCode() const { return m_lastReplyCode; }
    int GetTimeout() const { return m_timeout; }
    void SetTimeout(int milliseconds) { m_timeout = milliseconds; }

private:
    vekSMTPSocket m_socket;
    bool m_connected = false;
    vekString m_lastReply;
    int m_lastReplyCode = 0;
    int m_timeout = 60000;
    // Bytes received after the end of the last reply.
    vekString m_pending;

    bool Send(const vekString& text);
    // The text with ": " and the last reply put before its final "\r\n" when a reply was
    // read; the text alone otherwise.
    vekString WithReply(const char* text) const;
    // The length of the first whole reply in the pending bytes; 0 when none is whole yet,
    // -1 when a line of it is not a reply line.
    int FindWholeReply() const;
};
