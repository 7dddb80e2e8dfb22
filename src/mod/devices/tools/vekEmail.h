#pragma once
// The e-mail sender callers use: the SMTP server's settings and one message, sent over one
// connection. The password is held in its stored form (vekEmailInfo) and only turned back
// into the password for the AUTH LOGIN exchange. STARTTLS is used whenever the server offers
// it; section EMAIL of the configuration says whether TLS is required (REQUIRE_TLS, default
// false) and which file holds a private authority for the server's certificate (TLS_CA_FILE,
// PEM, default none: the system's store alone). Failures are recorded with the error manager.

#include "vekSMTPConnection.h"
#include "vekSMTPMessage.h"

class vekEmail
{
public:
    // Port 25, no login.
    explicit vekEmail(const vekString& host);
    // An empty user name or stored password means no login.
    vekEmail(const vekString& host, const vekString& user, const vekString& storedPassword, int port);
    virtual ~vekEmail();

    // Subject and body; a non-empty sender becomes the sender's address, a non-empty
    // recipient is added as To.
    void SetMessage(const vekString& subject, const vekString& body, const vekString& sender,
                    const vekString& recipient);
    // False for an empty text or one holding a line break.
    bool AddTo(const vekString& address);
    bool AddCc(const vekString& address);
    bool AddBcc(const vekString& address);
    bool AddRecipient(const vekString& address, int kind);
    // False for an empty name, a missing file or a file not read. The message then cannot go
    // as the caller composed it: Send refuses it, naming the file and the reason.
    bool AddAttachment(const vekString& fileName);

    // Overrides the configuration's TLS settings (see above).
    void SetTls(bool require, const vekString& caFile);

    // Records "Failed to connect to the SMTP Server: error %s\r\n" with the last reply.
    bool Connect();
    // Connects when not connected, sends and leaves the connection as it found it. A message
    // without a To recipient ("No Recipient to send to") or one that lost an attachment is
    // refused, and so is one a recipient of which the server refuses: nothing is sent then.
    bool Send();
    void Disconnect();

    vekSMTPMessage& GetMessage() { return m_message; }
    vekSMTPConnection& GetConnection() { return m_connection; }

private:
    vekSMTPMessage m_message;
    vekSMTPConnection m_connection;
    vekString m_host;
    int m_port = 25;
    vekString m_user;
    vekString m_password;
    vekString m_lostAttachment; // why an attachment could not be added; empty when none was lost
};
