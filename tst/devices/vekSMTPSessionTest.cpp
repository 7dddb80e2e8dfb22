// E-mail against real SMTP servers on 127.0.0.1: aiosmtpd, plain and with AUTH LOGIN, reads
// what it received back with Python's email parser, so sender, recipients, subject, body and
// every attachment byte are checked as a mail reader sees them. A subject or recipient
// holding a line break adds no header and no command, a body line starting with "." or
// holding "." alone cannot end the data early, and the password appears in no report.
// Scripted servers then misbehave one way each: a refused, missing, cut, split or malformed
// reply fails the send with that reply's text, and nothing is reported sent that the server
// did not accept. The built-in rows that need a mail server run here against aiosmtpd.
// The e-mail settings dialog's test mail goes out through the program's mail sender with the
// settings (and a password in either stored form) read from the configuration.

#include "OrvaneMailSender.h"
#include "plMessageLoop.h"
#include "plProcess.h"
#include "../appframework/vekAppFrameworkFixture.h"
#include "vekCryptTEA.h"
#include "vekDlgEmail.h"
#include "vekEmail.h"
#include "vekEmailInfo.h"
#include "vekErrorMGR.h"
#include "vekFile.h"
#include "vekFileUtils.h"
#include "vekOemInfo.h"
#include "vekRowRun.h"
#include "vekUTest.h"
#include "vekUTestDataFilename.h"
#include "vekUTestMailServer.h"
#include "vekUTestPorts.h"
#include "vekUTestScratchFolder.h"
#include "vekUTestWaitFor.h"

#include <memory>
#include <string>

namespace
{
// One mail server of the test, run as a child process on a free port.
class MailServer
{
public:
    explicit MailServer(const char* mode) : m_folder("smtpserver")
    {
        m_port = vekUTestPorts::FindFree();
        if (m_port > 0 && m_folder.IsValid()) {
            m_process.Start({"/usr/bin/python3", ORVANE_SMTP_SERVER, std::to_string(m_port),
                             m_folder.GetPath().GetString(), mode},
                            std::string(), platform::Process::Mode::OwnSession);
            const vekString ready = m_folder / "ready";
            m_ready = vekUTestWaitFor([&] { return FileExists(ready.GetString()); });
        }
    }
    ~MailServer() { m_process.Kill(0); }

    bool IsReady() const { return m_ready; }
    int GetPort() const { return m_port; }
    vekString Read(const char* name) const { return m_folder.ReadFile(name); }
    bool Has(const char* name) const { return FileExists((m_folder / name).GetString()); }

private:
    vekUTestScratchFolder m_folder;
    platform::Process m_process;
    int m_port = 0;
    bool m_ready = false;
};

struct FaultRow
{
    int check;
    const char* mode;
    bool sent;
    const char* lastError;   // the last report after the send
};

// clang-format off
const FaultRow kFaultRows[] = {
    {20, "reject-data", false, "Failed to send the SMTP message: An unexpected end of message response was received: 554 5.6.0 Message refused\r\n"},
    {21, "cut-after-data", false, "Failed to send the SMTP message: An unexpected end of message response was received\r\n"},
    {22, "half-reply-after-data", false, "Failed to send the SMTP message: An unexpected end of message response was received: 25\r\n"},
    {23, "no-code-to-mail", false, "Failed to send the SMTP message: An unexpected MAIL response was received: OK\r\n"},
    {24, "split-replies", true, ""},
    {25, "multiline-ehlo", true, ""},
    {26, "no-ehlo", true, ""},
    {27, "busy", false, "Failed to connect to the SMTP Server: error 421 4.3.2 Try again later\r\n"},
    {28, "refuse-recipient", false, "Failed to send the SMTP message: An unexpected DATA response was received: 554 5.5.1 No valid recipients\r\n"},
    {29, "silent", false, "Failed to connect to the SMTP Server: error \r\n"},
};
// clang-format on
} // namespace

class vekSMTPSessionTest : public vekUTest
{
public:
    bool Run() override
    {
        SendThroughPlainServer();
        RunRowsAgainstLoginServer();
        for (const FaultRow& row : kFaultRows)
            RunFault(row);
        SendDialogTestMail();
        return HasPassed();
    }

private:
    void SendThroughPlainServer()
    {
        MailServer server("plain");
        if (!Assert(1, server.IsReady(), "The plain aiosmtpd did not start"))
            return;
        vekUTestScratchFolder files("smtpfiles");
        std::string allBytes;
        for (int i = 0; i < 256; ++i)
            allBytes += static_cast<char>(i);
        vekString binary;
        binary.Append(allBytes.data(), static_cast<int>(allBytes.size()));
        files.WriteFile("all bytes.bin", "");
        {
            vekFile out((files / "all bytes.bin").GetString(), 'w');
            out.WriteAll(binary);
        }
        vekEmail mail(vekUTestMailServer::HOST, vekString(), vekString(), server.GetPort());
        mail.SetMessage("Line one\r\nBcc: injected@orvane.test", "First line\r\n.hidden\r\n.\r\nQUIT\r\nlast = line\r\n",
                        "sender@orvane.test", "to@orvane.test");
        Assert(2, !mail.AddTo("victim@orvane.test>\r\nRCPT TO:<injected@orvane.test"),
               "A recipient holding a line break should be refused");
        Assert(3, mail.AddCc("cc@orvane.test"), "Cc recipient not added");
        Assert(4, mail.AddBcc("bcc@orvane.test"), "Bcc recipient not added");
        const vekUTestDataFilename text(this, "vekEmailUTest.txt");
        Assert(5, mail.AddAttachment(text), "Text attachment not added");
        Assert(6, mail.AddAttachment(files / "all bytes.bin"), "Binary attachment not added");
        vekErrorMGR::ClearErrors();
        Assert(7, mail.Send(), "The plain server did not take the mail");
        AssertText(8, vekErrorMGR::GetErrorMessages(), "", "A successful send should report nothing");
        Assert(9, vekUTestWaitFor([&] { return server.Has("message-1.txt"); }), "The server stored no message");
        AssertText(10, server.Read("message-1.txt"),
                   "envelope-from: sender@orvane.test\n"
                   "envelope-to: to@orvane.test,cc@orvane.test,bcc@orvane.test\n"
                   "From: sender@orvane.test\n"
                   "To: to@orvane.test\n"
                   "Cc: cc@orvane.test\n"
                   "Subject: Line one Bcc: injected@orvane.test\n"
                   "X-Mailer: Orvane Email 1.0\n"
                   "header-count: 9\n"
                   "body: 'First line\\r\\n.hidden\\r\\n.\\r\\nQUIT\\r\\nlast = line\\r\\n'\n"
                   "attachment: vekEmailUTest.txt\n"
                   "attachment: all bytes.bin\n",
                   "The message read back differs");
        vekFile original(text.GetString(), 'r');
        vekString originalText;
        original.ReadAll(originalText);
        AssertBytes(11, server.Read("message-1-attachment-1.bin"), originalText.GetString(), originalText.Length(),
                    "The text attachment arrived changed");
        AssertBytes(12, server.Read("message-1-attachment-2.bin"), allBytes.data(), static_cast<int>(allBytes.size()),
                    "The binary attachment arrived changed");
        Assert(13, !server.Has("message-2.txt"), "The body's lone dot ended the data and started another message");
    }

    void RunRowsAgainstLoginServer()
    {
        MailServer server("auth");
        if (!Assert(14, server.IsReady(), "The aiosmtpd with AUTH LOGIN did not start"))
            return;
        vekUTestMailServer::SetPort(server.GetPort());
        for (const char* name : {"vekEmailUTest", "vekSMTPSocketUTest"})
            AssertText(15, vekRunRowReport(name), name, "The row failed or skipped against aiosmtpd");
        vekUTestMailServer::SetPort(0);
        // Six mails were sent; the one to the outside address went only after the login.
        Assert(16, vekUTestWaitFor([&] { return server.Has("message-6.txt"); }), "The server did not store six mails");
        Assert(17, !server.Has("message-7.txt"), "A refused mail was stored");
        const vekString outside = server.Read("message-6.txt");
        Assert(18, outside.Find("envelope-to: someone@elsewhere.test\n") > 0, "The relayed mail is not the last one");
    }

    // The dialog's "Send Test Email" over the login server, to an address that needs the
    // login: the password read from the configuration in the stored form the dialog writes
    // and in the older padded form, each reaching the server intact and shown nowhere.
    void SendDialogTestMail()
    {
        MailServer server("auth");
        if (!Assert(40, server.IsReady(), "The aiosmtpd with AUTH LOGIN did not start"))
            return;
        platform::MessageLoop::Initialise();
        const vekMailSender::Factory previous = OrvaneMailSender::Install();
        struct Row
        {
            const char* form;
            vekString stored;
        };
        const vekString password(vekUTestMailServer::PASSWORD);
        const Row rows[] = {{"stored", EncipherPassword(password)}, {"padded", EncipherText(password)}};
        int number = 0;
        for (const Row& row : rows) {
            const std::string form = std::string(" (password in the ") + row.form + " form)";
            vekUTestScratchFolder scratch("vekDlgEmailSend");
            const std::string config = "[EMAIL]\nHOSTNAME=" + std::string(vekUTestMailServer::HOST) + "\nPORT="
                                       + std::to_string(server.GetPort()) + "\nUSERNAME=" + vekUTestMailServer::ACCOUNT
                                       + "\nPASSWORD=" + row.stored.GetString() + "\n";
            vekTestConfigFile file(scratch, config.c_str());
            vekDlgEmail dialog(nullptr);
            if (!Assert(41, dialog.Create(), ("The dialog was not built" + form).c_str()))
                continue;
            dialog.GetRecipientField().SetText(vekString(vekUTestMailServer::OUTSIDE), false);
            vekErrorMGR::ClearErrors();
            const bool sent = dialog.SendTestMail();
            const vekString status = dialog.GetStatusField().GetText();
            const vekString reports = vekErrorMGR::GetErrorMessages();
            dialog.Destroy();
            AssertText(42, status, vekDlgEmail::SEND_OK, ("The test mail was not sent" + form).c_str());
            Assert(43, sent, ("The dialog reported a failed send" + form).c_str());
            Assert(44, reports.Find(vekUTestMailServer::PASSWORD) < 0 && reports.Find(row.stored.GetString()) < 0,
                   ("A report shows the password" + form).c_str());
            const std::string name = "message-" + std::to_string(++number) + ".txt";
            if (!Assert(45, vekUTestWaitFor([&] { return server.Has(name.c_str()); }),
                        ("The server stored no test mail" + form).c_str()))
                continue;
            const std::string product = vekOemInfo::GetProductName().GetString();
            const std::string from = product + "@" + vekDlgEmail::MAIL_DOMAIN;
            const std::string expected = "envelope-from: " + from + "\nenvelope-to: " + vekUTestMailServer::OUTSIDE
                                         + "\nFrom: " + from + "\nTo: " + vekUTestMailServer::OUTSIDE + "\nSubject: "
                                         + product + " Test E-Mail\nX-Mailer: Orvane Email 1.0\n";
            const std::string stored = server.Read(name.c_str()).GetString();
            const std::size_t headersEnd = stored.find("header-count:");
            const std::size_t bodyAt = stored.find("body: ");
            AssertText(46, vekString(stored.substr(0, headersEnd).c_str()), expected.c_str(),
                       ("The test mail read back differs" + form).c_str());
            AssertText(47, vekString(bodyAt == std::string::npos ? "" : stored.substr(bodyAt).c_str()),
                       "body: 'E-Mail settings are correct\\r\\n'\n", ("The test mail's body read back differs" + form).c_str());
        }
        vekMailSender::SetFactory(previous);
    }

    void RunFault(const FaultRow& row)
    {
        MailServer server(row.mode);
        if (!Assert(row.check, server.IsReady(), "The scripted server did not start"))
            return;
        vekEmail mail(vekUTestMailServer::HOST, vekString(), vekString(), server.GetPort());
        mail.GetConnection().SetTimeout(3000);
        mail.SetMessage("Scripted", "Body", "sender@orvane.test", "to@orvane.test");
        vekErrorMGR::ClearErrors();
        const bool sent = mail.Send();
        vekString verdict(row.mode);
        verdict += sent ? " sent" : " not sent";
        vekString expected(row.mode);
        expected += row.sent ? " sent" : " not sent";
        AssertText(row.check, verdict, expected.GetString(), "Wrong verdict of a send");
        if (!row.sent)
            AssertText(row.check, vekErrorMGR::GetLastErrorText(), row.lastError, "Wrong report of a failed send");
    }
};

VEK_REGISTER_UTEST(vekSMTPSessionTest);
