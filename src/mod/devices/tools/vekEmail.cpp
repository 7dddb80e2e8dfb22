/*
 * Composes one message and sends it over one SMTP connection. The setters fill the message, Send
 * checks it, connects and hands it to the connection, and failures go to the error manager as
 * text. An attachment that could not be added is remembered in the object and blocks sending, so a
 * caller who ignores AddAttachment's result still cannot send an incomplete mail.
 */
#include "vekEmail.h"

#include "vekConfig.h"
#include "vekErrorMGR.h"
#include "vekFileUtils.h"
#include "vekSMTPAttachment.h"

namespace
{
// The configuration's TLS settings for the connection.
void ReadTlsSettings(vekSMTPConnection& connection)
{
    const vekConfig config(vekConfig::GetDefaultFile(), "EMAIL");
    connection.SetTls(config.ReadBool("REQUIRE_TLS", false), config.ReadString("TLS_CA_FILE", ""));
}
} // namespace

vekEmail::vekEmail(const vekString& host) : m_host(host)
{
    // The configuration is read once, at construction, so a later SetTls replaces these values for
    // the connection.
    ReadTlsSettings(m_connection);
}

vekEmail::vekEmail(const vekString& host, const vekString& user, const vekString& storedPassword, int port)
    : m_host(host), m_port(port), m_user(user), m_password(storedPassword)
{
    ReadTlsSettings(m_connection);
}

void vekEmail::SetTls(bool require, const vekString& caFile)
{
    m_connection.SetTls(require, caFile);
}

vekEmail::~vekEmail() = default;

void vekEmail::SetMessage(const vekString& subject, const vekString& body, const vekString& sender,
                          const vekString& recipient)
{
    m_message.SetSubject(subject);
    m_message.SetBody(body);
    // An empty sender leaves the message's sender untouched, and nothing here removes recipients
    // added earlier.
    if (!sender.IsEmpty())
        m_message.SetFrom(vekSMTPAddress(vekString(), sender));
    if (!recipient.IsEmpty())
        AddTo(recipient);
}

bool vekEmail::AddTo(const vekString& address)
{
    return !address.IsEmpty() && AddRecipient(address, vekSMTPMessage::TO);
}

bool vekEmail::AddCc(const vekString& address)
{
    return !address.IsEmpty() && AddRecipient(address, vekSMTPMessage::CC);
}

bool vekEmail::AddBcc(const vekString& address)
{
    return !address.IsEmpty() && AddRecipient(address, vekSMTPMessage::BCC);
}

bool vekEmail::AddRecipient(const vekString& address, int kind)
{
    return m_message.AddRecipient(vekSMTPAddress(vekString(), address), kind);
}

bool vekEmail::AddAttachment(const vekString& fileName)
{
    vekSMTPAttachment attachment;
    const char* reason = nullptr;
    // The checks run in order and stop at the first failure, so reason stays null only when the
    // file was loaded and the message took the attachment.
    if (fileName.IsEmpty())
        reason = "it has no name";
    else if (!FileExists(fileName.GetString()))
        reason = "the file has not been found";
    else if (!attachment.Load(fileName) || !m_message.AddAttachment(attachment))
        reason = "the file could not be read";
    if (reason == nullptr)
        return true;
    // Only the first loss is kept as the reason. No method here clears it, so Send refuses from
    // then on, even after another SetMessage.
    if (m_lostAttachment.IsEmpty())
        m_lostAttachment.Format("the attachment \"%s\" could not be added: %s", fileName.GetString(), reason);
    return false;
}

bool vekEmail::Connect()
{
    const bool connected = m_connection.Connect(m_host, m_user, m_password, m_port);
    if (!connected) {
        // A failure of this side (the TLS handshake, a certificate) is named; otherwise the
        // server's reply is the reason.
        const vekString& failure = m_connection.GetConnectFailure();
        vekString error;
        if (failure.IsEmpty())
            error.Format("Failed to connect to the SMTP Server: error %s\r\n", m_connection.GetLastReply().GetString());
        else
            error = vekString("Failed to connect to the SMTP Server: ") + failure;
        vekErrorMGR::Add(error.GetString());
    }
    return connected;
}

bool vekEmail::Send()
{
    // A mail without what the caller attached is not the mail composed.
    if (!m_lostAttachment.IsEmpty()) {
        vekErrorMGR::Add((vekString("The mail was not sent: ") + m_lostAttachment).GetString());
        return false;
    }
    // Noted before Connect, so that only a connection opened by this call is closed again below.
    const bool wasConnected = m_connection.IsConnected();
    // Connect has already recorded its reason, so nothing is added here.
    if (!Connect())
        return false;
    vekString error;
    bool sent = false;
    // Cc and Bcc recipients alone are not enough. The refusal does not return at once, because a
    // connection opened above must still be closed.
    if (m_message.GetRecipientCount(vekSMTPMessage::TO) == 0) {
        error = "No Recipient to send to";
    } else {
        // The last error is read right after the failure, before disconnecting could record
        // another one.
        sent = m_connection.SendMessage(m_message);
        if (!sent)
            error = vekString("Failed to send the SMTP message: ") + vekErrorMGR::GetLastErrorText();
    }
    if (!wasConnected && m_connection.IsConnected())
        m_connection.Disconnect();
    if (!error.IsEmpty())
        vekErrorMGR::Add(error.GetString());
    return sent;
}

void vekEmail::Disconnect()
{
    m_connection.Disconnect();
}
