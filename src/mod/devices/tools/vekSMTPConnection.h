#pragma once
// The SMTP dialogue (RFC 5321) with optional AUTH LOGIN (RFC 4954) and STARTTLS (RFC 3207):
// greeting, EHLO, STARTTLS and EHLO again whenever the server offers it, login, MAIL, RCPT,
// DATA, the message and QUIT, each reply read whole and checked. When TLS is required, a
// server that does not offer it gets nothing but QUIT: the password never goes out in clear.
// Every failure's text goes to the error manager; a failure caused by a reply of the server
// names that reply. Nothing counts as accepted that the server did not accept with the
// expected code: a reply that is missing, cut off, malformed or of another code fails the
// step. No text a failure records holds the password, in any form.
//
// Runs on the caller's thread and blocks it, for at most the reply time-out per reply.

#include "vekSMTPReplyReader.h"
#include "vekSMTPSocket.h"
#include "vekString.h"

class vekSMTPMessage;

class vekSMTPConnection
{
public:
    vekSMTPConnection();
    virtual ~vekSMTPConnection();   // disconnects when connected

    // Greeting 220, EHLO (HELO when the server knows no EHLO) with this computer's name,
    // STARTTLS when offered (see SetTls), then AUTH LOGIN when both user name and stored
    // password (vekEmailInfo's form) are given. True when connected; a connected connection
    // answers true and sends nothing. A failed TLS handshake or a refused STARTTLS fails.
    bool Connect(const vekString& host, const vekString& user, const vekString& storedPassword, int port);
    // QUIT, then the socket is closed in every case. After a reply that was not read to its
    // end (see ReadReply) the socket is closed without QUIT: the rest of that reply would be
    // read as QUIT's.
    void Disconnect();
    bool IsConnected() const { return m_connected; }

    // Sends the envelope and the message; true only when the server accepted the data. A
    // refused recipient is recorded and the others still get the message. A sender or
    // recipient holding CR or LF is refused before anything is sent.
    bool SendMessage(vekSMTPMessage& message);
    // RCPT for every recipient of the kind; answers the count accepted. Stops after a reply
    // that was not read to its end.
    int SendRecipients(const vekSMTPMessage& message, int kind);
    bool SendRecipient(const vekString& address);

    // Reads one whole reply (every line of a multi-line reply); true when its code is the
    // expected one. The whole reply must arrive within the time-out, counted from the call;
    // a reply that does not, that the server cuts off by closing, whose line does not start
    // with a three-digit code, or that passes the reader's bounds fails. A reply of another
    // code (than the expected one or, when not 0, the one also accepted) is reported with the
    // reply as the reason. A reply not read to its end (past a bound, a malformed or
    // continuing line where it stopped, not whole in time) leaves the connection out of step.
    bool ReadReply(int expectedCode, int alsoAccepted = 0);
    bool Login(const vekString& user, const vekString& storedPassword);

    // The last reply read, without its final line end; what had arrived when a read failed.
    const vekString& GetLastReply() const { return m_lastReply; }
    // The code of the last reply; 0 when the last read found none.
    int GetLastReplyCode() const { return m_lastReplyCode; }
    // Why the last Connect failed when no reply of the server was the cause (the socket, the
    // TLS handshake or its certificate, TLS required but not offered), ending with "\r\n";
    // empty when a reply was the cause or Connect succeeded.
    const vekString& GetConnectFailure() const { return m_connectFailure; }
    // `require`: connect only when the server offers STARTTLS. `caFile`: authorities (PEM)
    // trusted beside the system's store for the server's certificate; empty for none.
    void SetTls(bool require, const vekString& caFile);
    // Whether the connection runs over TLS.
    bool IsEncrypted() const { return m_socket.IsEncrypted(); }
    int GetTimeout() const { return m_timeout; }
    void SetTimeout(int milliseconds) { m_timeout = milliseconds; }

private:
    vekSMTPSocket m_socket;
    bool m_connected = false;
    vekString m_lastReply;
    int m_lastReplyCode = 0;
    vekString m_connectFailure;
    int m_timeout = 60000;
    bool m_requireTls = false;
    vekString m_tlsCaFile;
    // The reply being read, and bytes received after the end of the last one.
    vekSMTPReplyReader m_reader;
    // Every reply read so far was read to its end. False once one was not: the rest of it may
    // still arrive and would be read as the next command's reply, so no command that waits for
    // a reply follows (not even QUIT).
    bool m_inStep = true;

    bool Send(const vekString& text);
    // After a greeted EHLO: STARTTLS and the EHLO again when the server offers it; QUIT when
    // it does not and TLS is required. False with the error text when the connection cannot
    // go on (kept as the connect failure too when no reply was the cause).
    bool SecureIfOffered(const vekString& ehlo, vekString& error);
    // Whether a line of the last reply announces the extension (first word, case ignored).
    bool Offers(const char* extension) const;
    // The text with ": " and the last reply put before its final "\r\n" when a reply was
    // read; the text alone otherwise.
    vekString WithReply(const char* text) const;
};
