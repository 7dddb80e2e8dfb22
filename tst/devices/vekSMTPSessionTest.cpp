// E-mail against real SMTP servers on 127.0.0.1: aiosmtpd, plain and with AUTH LOGIN, reads
// what it received back with Python's email parser, so sender, recipients, subject, body and
// every attachment byte are checked as a mail reader sees them. A subject or recipient
// holding a line break adds no header and no command, a body line starting with "." or
// holding "." alone cannot end the data early, a body or subject line longer than SMTP allows
// still arrives whole, and the password appears in no report.
// Scripted servers then misbehave one way each: a refused, missing, cut, split or malformed
// reply fails the send with that reply's text, and nothing is reported sent that the server
// did not accept. The built-in rows that need a mail server run here against aiosmtpd.
// The e-mail settings dialog's test mail goes out through the program's mail sender with the
// settings (and a password in either stored form) read from the configuration.

#include "../appframework/vekAppFrameworkFixture.h"
#include "../vekLayoutCheck.h"
#include "../vekOrvaneProgram.h"
#include "OrvaneMailSender.h"
#include "plInput.h"
#include "plMessageLoop.h"
#include "plProcess.h"
#include "vekCryptTEA.h"
#include "vekDlgEmail.h"
#include "vekEmail.h"
#include "vekEmailInfo.h"
#include "vekErrorMGR.h"
#include "vekFile.h"
#include "vekFileUtils.h"
#include "vekOemInfo.h"
#include "vekRowRun.h"
#include "vekSMTPReplyReader.h"
#include "vekUTest.h"
#include "vekUTestDataFilename.h"
#include "vekUTestMailServer.h"
#include "vekUTestPorts.h"
#include "vekUTestScratchFolder.h"
#include "vekUTestWaitFor.h"

#include <memory>
#include <string>
#include <vector>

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
            // A test that crashes or is killed takes its server with it.
            m_process.EndWithCaller();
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
    vekString PathOf(const char* name) const { return m_folder / name; }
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
    const char* lastError;   // the last report after the send; null: not looked at
    const char* reason;      // a report the failed send must have made; null: none
};

// A line too long cut where a right-to-left override's escape would straddle the cut.
const std::string kCutAtOverride =
    "The SMTP server's reply line is too long: 220 " + std::string(984, 'x') + "\u2026 (cut)";

// clang-format off
const FaultRow kFaultRows[] = {
    {20, "reject-data", false, "Failed to send the SMTP message: An unexpected end of message response was received: 554 5.6.0 Message refused\r\n", nullptr},
    {21, "cut-after-data", false, "Failed to send the SMTP message: An unexpected end of message response was received\r\n", nullptr},
    {22, "half-reply-after-data", false, "Failed to send the SMTP message: An unexpected end of message response was received: 25\r\n", nullptr},
    {23, "no-code-to-mail", false, "Failed to send the SMTP message: An unexpected MAIL response was received: OK\r\n", nullptr},
    {24, "split-replies", true, "", nullptr},
    {25, "multiline-ehlo", true, "", nullptr},
    {26, "no-ehlo", true, "", nullptr},
    {27, "busy", false, "Failed to connect to the SMTP Server: error 421 4.3.2 Try again later\r\n", nullptr},
    {28, "refuse-recipient", false, "Failed to send the SMTP message: The mail was not sent: the server refused 1 of its recipients: Could not send RCPT to to@orvane.test: 550 5.1.1 No such user\r\n",
        "The SMTP server replied: 550 5.1.1 No such user\r\n"},
    {29, "silent", false, "Failed to connect to the SMTP Server: error \r\n", nullptr},
    {30, "multiline-refusal", false, "Failed to send the SMTP message: An unexpected MAIL response was received: 550-5.7.1 first line\r\n550 5.7.1 second line\r\n",
        "The SMTP server replied: 550-5.7.1 first line\r\n550 5.7.1 second line\r\n"},
    {31, "endless-line", false, nullptr, "The SMTP server's reply line is too long: 220 xxx"},
    {32, "endless-reply", false, nullptr, "The SMTP server's reply is too long: 220-continued\r\n220-continued"},
    {33, "trickle", false, nullptr, "The SMTP server did not reply in time: 220-wait\r\n220-wait"},
    {34, "mixed-codes", false, "Failed to send the SMTP message: An unexpected MAIL response was received: 250-2.1.0 sender fine\r\n550 5.7.1 sender refused\r\n",
        "Malformed SMTP reply: its lines carry different codes: 250-2.1.0 sender fine\r\n550 5.7.1 sender refused\r\n"},
    // A recipient the server takes to forward (251) is no refusal.
    {35, "forward-recipient", true, "", nullptr},
    // A reply line longer than the standard 512 octets is no failure: a greeting of 5,000, an
    // EHLO reply with a line of 600.
    {36, "long-greeting", true, "", nullptr},
    {37, "long-ehlo", true, "", nullptr},
    // A reply of 64 KiB as received is read, one octet more is too long, its last octet the
    // line end or not: a reply of many lines, and one line.
    {130, "mail-reply-65536", true, "", nullptr},
    {131, "mail-reply-65537", false, nullptr, "The SMTP server's reply is too long: 250-"},
    {132, "mail-line-65536", true, "", nullptr},
    {133, "mail-line-65537", false, nullptr, "The SMTP server's reply line is too long: 250 "},
    // A zero byte in a reply stands visibly in every report of it, and the rest of the reason
    // after it is kept: in a refusal, a greeting and a malformed reply.
    {6400, "refuse-recipient-nul", false, "Failed to send the SMTP message: The mail was not sent: the server refused 1 of its recipients: Could not send RCPT to to@orvane.test: 550 5.1.1 No such\\x00 user <to@orvane.test> here\r\n",
        "The SMTP server replied: 550 5.1.1 No such\\x00 user <to@orvane.test> here\r\n"},
    {6401, "busy-nul", false, "Failed to connect to the SMTP Server: error 421 4.3.2 Try\\x00 again later\r\n",
        "The SMTP server replied: 421 4.3.2 Try\\x00 again later\r\n"},
    {6402, "no-code-nul", false, "Failed to send the SMTP message: An unexpected MAIL response was received: OK\\x00 or not\r\n",
        "Malformed SMTP reply: OK\\x00 or not\r\n"},
    // So does every other control character (an escape, a lone CR or LF, a bell, DEL, a
    // backspace): none reaches a report raw.
    {8701, "refuse-recipient-controls", false, "Failed to send the SMTP message: The mail was not sent: the server refused 1 of its recipients: Could not send RCPT to to@orvane.test: 550 5.1.1 No\\x1b[2J such\\x0d user\\x0a <to@orvane.test>\\x07\\x7f here\r\n",
        "The SMTP server replied: 550 5.1.1 No\\x1b[2J such\\x0d user\\x0a <to@orvane.test>\\x07\\x7f here\r\n"},
    {8702, "busy-controls", false, "Failed to connect to the SMTP Server: error 421 4.3.2 Try\\x1b]0;owned\\x07 again\\x0d\\x0dlater\r\n",
        "The SMTP server replied: 421 4.3.2 Try\\x1b]0;owned\\x07 again\\x0d\\x0dlater\r\n"},
    {8703, "no-code-controls", false, "Failed to send the SMTP message: An unexpected MAIL response was received: OK\\x1b[1m or\\x0anot\\x08\r\n",
        "Malformed SMTP reply: OK\\x1b[1m or\\x0anot\\x08\r\n"},
    // A C1 control character in UTF-8 (read by a terminal as an escape) shows as the replacement
    // character, never raw.
    {9500, "refuse-recipient-c1", false, "Failed to send the SMTP message: The mail was not sent: the server refused 1 of its recipients: Could not send RCPT to to@orvane.test: 550 5.1.1 No\ufffd2J such\ufffd user <to@orvane.test>\ufffd here\r\n",
        "The SMTP server replied: 550 5.1.1 No\ufffd2J such\ufffd user <to@orvane.test>\ufffd here\r\n"},
    {9501, "no-code-c1", false, "Failed to send the SMTP message: An unexpected MAIL response was received: OK\ufffd31m or\ufffdnot\r\n",
        "Malformed SMTP reply: OK\ufffd31m or\ufffdnot\r\n"},
    // So does each octet that is no part of a valid UTF-8 character: a C1 control octet alone
    // (an 8-bit terminal's CSI) and after an overlong lead, the lead with it; a lead octet left
    // unfinished, and one whose next octet would pass U+10FFFF.
    {10100, "refuse-recipient-c1-raw", false, "Failed to send the SMTP message: The mail was not sent: the server refused 1 of its recipients: Could not send RCPT to to@orvane.test: 550 5.1.1 No\ufffd\ufffd2J such\ufffd\ufffd\ufffd user\ufffd31m here\r\n",
        "The SMTP server replied: 550 5.1.1 No\ufffd\ufffd2J such\ufffd\ufffd\ufffd user\ufffd31m here\r\n"},
    {10101, "no-code-c1-raw", false, "Failed to send the SMTP message: An unexpected MAIL response was received: OK\ufffd31m \ufffd\ufffdor\ufffd\ufffdnot\r\n",
        "Malformed SMTP reply: OK\ufffd31m \ufffd\ufffdor\ufffd\ufffdnot\r\n"},
    // A bidirectional formatting character (a right-to-left override and its kind), which would show
    // the rest of the reason reversed, stands as its escape as the log shows it; a character beside
    // them that is none stays as it came.
    {12500, "refuse-recipient-bidi", false, "Failed to send the SMTP message: The mail was not sent: the server refused 1 of its recipients: Could not send RCPT to to@orvane.test: 550 5.1.1 No\\u202e such\\u202a\\u202b\\u202c\\u202d user\\u2066\\u2067\\u2068\\u2069 <to@orvane.test>\\u200e\\u200f here\\u061c end\u202f\u2070\r\n",
        "The SMTP server replied: 550 5.1.1 No\\u202e such\\u202a\\u202b\\u202c\\u202d user\\u2066\\u2067\\u2068\\u2069 <to@orvane.test>\\u200e\\u200f here\\u061c end\u202f\u2070\r\n"},
    {12501, "no-code-bidi", false, "Failed to send the SMTP message: An unexpected MAIL response was received: OK\\u202e or\\u2067not\r\n",
        "Malformed SMTP reply: OK\\u202e or\\u2067not\r\n"},
    // Its escape is kept whole or not at all where the kept text of a line too long is cut.
    {12502, "endless-line-bidi", false, nullptr, kCutAtOverride.c_str()},
};
// clang-format on
} // namespace

class vekSMTPSessionTest : public vekUTest
{
public:
    bool Run() override
    {
        SendThroughPlainServer();
        SendAttachmentsOfEverySize();
        SendTextThatIsNotAscii();
        SendLongLines();
        SendOverTls();
        RefuseWithoutTlsWhenRequired();
        RunRowsAgainstLoginServer();
        RunRowsAsTheProgram();
        for (const FaultRow& row : kFaultRows)
            RunFault(row);
        EndsSessionOutOfStep();
        SendsNothingThatLostAPart();
        SendAttachmentsNamedWithBackslashes();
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

    // Attachments around the length where one Base64 line would pass SMTP's line limit, a
    // large one and one of every byte value, each read back byte for byte by the server.
    void SendAttachmentsOfEverySize()
    {
        MailServer server("plain");
        if (!Assert(50, server.IsReady(), "The plain aiosmtpd did not start"))
            return;
        vekUTestScratchFolder files("smtpsizes");
        std::vector<std::string> sizes;
        for (const int length : {0, 1, 747, 748, 100 * 1024}) {
            std::string bytes;
            for (int i = 0; i < length; ++i)
                bytes += static_cast<char>('a' + (i * 7) % 26);
            sizes.push_back(bytes);
        }
        std::string every;
        for (int round = 0; round < 3; ++round)
            for (int i = 0; i < 256; ++i)
                every += static_cast<char>(i);
        sizes.push_back(every);
        vekEmail mail(vekUTestMailServer::HOST, vekString(), vekString(), server.GetPort());
        mail.SetMessage("Sizes", "Attached", "sender@orvane.test", "to@orvane.test");
        std::vector<std::string> names;
        for (const std::string& bytes : sizes) {
            names.push_back("size-" + std::to_string(bytes.size()) + ".bin");
            vekString content;
            content.Append(bytes.data(), static_cast<int>(bytes.size()));
            const vekString path = files / names.back().c_str();
            {
                vekFile out(path.GetString(), 'w');
                out.WriteAll(content);
            }
            Assert(51, mail.AddAttachment(path), ("Attachment not added: " + names.back()).c_str());
        }
        vekErrorMGR::ClearErrors();
        const bool sent = mail.Send();
        AssertText(52, vekErrorMGR::GetErrorMessages(), "", "The mail with attachments of every size was refused");
        if (!Assert(53, sent, "The mail with attachments of every size was not sent"))
            return;
        if (!Assert(54, vekUTestWaitFor([&] { return server.Has("message-1.txt"); }), "The server stored no message"))
            return;
        std::string listed;
        for (const std::string& name : names)
            listed += "attachment: " + name + "\n";
        const std::string stored = server.Read("message-1.txt").GetString();
        const std::size_t first = stored.find("attachment: ");
        AssertText(55, vekString(first == std::string::npos ? "" : stored.substr(first).c_str()), listed.c_str(),
                   "The attachments read back differ");
        for (std::size_t k = 0; k < sizes.size(); ++k) {
            const std::string file = "message-1-attachment-" + std::to_string(k + 1) + ".bin";
            AssertBytes(56, server.Read(file.c_str()), sizes[k].data(), static_cast<int>(sizes[k].size()),
                        ("The attachment arrived changed: " + names[k]).c_str());
        }
    }

    // A subject, a body and file names beyond ASCII, in a plain and in a multipart mail, read
    // back as a mail reader shows them, a long name and a long subject included.
    void SendTextThatIsNotAscii()
    {
        MailServer server("plain");
        if (!Assert(60, server.IsReady(), "The plain aiosmtpd did not start"))
            return;
        vekUTestScratchFolder files("smtpnames");
        const std::string longName = "Prüfprotokoll Maß " + std::string(40, 'x') + " Ø 5 µm Überlänge äöü ß.txt";
        const std::string subject = "Prüfbericht – Maß 5 µm, Ø 12 mm " + std::string(30, 'y') + " Größe";
        const char* body = "Größe: 5 µm\r\nÜberprüft ✓\r\n";
        for (int round = 0; round < 2; ++round) {
            const bool attach = round == 1;
            vekEmail mail(vekUTestMailServer::HOST, vekString(), vekString(), server.GetPort());
            mail.SetMessage(subject.c_str(), body, "sender@orvane.test", "to@orvane.test");
            std::string listed;
            if (attach) {
                for (const std::string& name : {std::string("Maßbericht ü.txt"), std::string("plain name.txt"), longName,
                                                std::string("=?UTF-8?B?SGk=?= report.txt")}) {
                    files.WriteFile(name.c_str(), "content");
                    Assert(61, mail.AddAttachment(files / name.c_str()), ("Attachment not added: " + name).c_str());
                    listed += "attachment: " + name + "\n";
                }
            }
            vekErrorMGR::ClearErrors();
            const std::string kind = attach ? " (with attachments)" : " (plain)";
            Assert(62, mail.Send(), ("The mail beyond ASCII was not sent" + kind).c_str());
            const std::string file = "message-" + std::to_string(round + 1) + ".txt";
            if (!Assert(63, vekUTestWaitFor([&] { return server.Has(file.c_str()); }),
                        ("The server stored no message" + kind).c_str()))
                continue;
            const std::string stored = server.Read(file.c_str()).GetString();
            const std::size_t subjectAt = stored.find("Subject: ");
            const std::size_t subjectEnd = stored.find('\n', subjectAt);
            AssertText(64, vekString(subjectAt == std::string::npos ? "" : stored.substr(subjectAt, subjectEnd - subjectAt).c_str()),
                       ("Subject: " + subject).c_str(), ("The subject read back differs" + kind).c_str());
            const std::size_t bodyAt = stored.find("body: ");
            AssertText(65, vekString(bodyAt == std::string::npos ? "" : stored.substr(bodyAt).c_str()),
                       ("body: 'Größe: 5 µm\\r\\nÜberprüft ✓\\r\\n'\n" + listed).c_str(),
                       ("The body or the file names read back differ" + kind).c_str());
        }
    }

    // Bodies and subjects whose lines pass SMTP's 998 octets (one long line, words without a
    // break, a line that only dot-stuffing makes too long), plain and beside an attachment,
    // arrive whole: the server takes them and reads back every character.
    void SendLongLines()
    {
        MailServer server("plain");
        if (!Assert(100, server.IsReady(), "The plain aiosmtpd did not start"))
            return;
        std::string words;
        for (int i = 0; i < 250; ++i)
            words += (i > 0 ? " word" : "word") + std::to_string(i);
        struct Row
        {
            const char* what;
            std::string subject;
            std::string body;
            bool attach;
        };
        const Row rows[] = {
            {"1,200 characters on one line", std::string(1200, 's'), std::string(1200, 'b'), false},
            {"250 words without a break", words, words, false},
            {"lines of exactly 998 and of 999 octets", std::string(989, 't'),
             std::string(998, 'c') + "\r\n" + std::string(999, 'd'), false},
            {"a line that dot-stuffing makes 999 octets", "short", "." + std::string(997, 'e'), false},
            {"a long line beside an attachment", std::string(1500, 'f'), std::string(1500, 'g'), true},
        };
        vekUTestScratchFolder files("smtplong");
        files.WriteFile("attached.txt", "content");
        int number = 0;
        for (const Row& row : rows) {
            const std::string what = std::string(" (") + row.what + ")";
            vekEmail mail(vekUTestMailServer::HOST, vekString(), vekString(), server.GetPort());
            // Each body ends with its line end, as a mail reader gives it back in either form.
            const std::string sentBody = row.body + "\r\n";
            mail.SetMessage(row.subject.c_str(), sentBody.c_str(), "sender@orvane.test", "to@orvane.test");
            if (row.attach)
                mail.AddAttachment(files / "attached.txt");
            vekErrorMGR::ClearErrors();
            const bool sent = mail.Send();
            if (!Assert(101, sent, ("The mail was not sent" + what + ": " + vekErrorMGR::GetErrorMessages().GetString()).c_str()))
                continue;
            const std::string name = "message-" + std::to_string(++number) + ".txt";
            if (!Assert(102, vekUTestWaitFor([&] { return server.Has(name.c_str()); }), ("No message stored" + what).c_str()))
                continue;
            const std::string stored = server.Read(name.c_str()).GetString();
            const std::size_t subjectAt = stored.find("Subject: ");
            const std::size_t subjectEnd = stored.find('\n', subjectAt);
            AssertText(103, vekString(subjectAt == std::string::npos ? "" : stored.substr(subjectAt, subjectEnd - subjectAt).c_str()),
                       ("Subject: " + row.subject).c_str(), ("The subject read back differs" + what).c_str());
            const std::size_t bodyAt = stored.find("body: ");
            const std::size_t bodyEnd = stored.find('\n', bodyAt);
            std::string body = sentBody;
            for (std::size_t at = 0; (at = body.find("\r\n", at)) != std::string::npos; at += 4)
                body.replace(at, 2, "\\r\\n");
            AssertText(104, vekString(bodyAt == std::string::npos ? "" : stored.substr(bodyAt, bodyEnd - bodyAt).c_str()),
                       ("body: '" + body + "'").c_str(), ("The body read back differs" + what).c_str());
        }
    }

    // A server that offers STARTTLS (and AUTH only over TLS) gets the login and the mail over
    // TLS, its certificate trusted through the private authority of the configuration. Without
    // that authority, or with a file that holds none, the certificate fails its check and
    // nothing is sent: no login, no mail.
    void SendOverTls()
    {
        MailServer server("tls");
        if (!Assert(70, server.IsReady(), "The aiosmtpd with STARTTLS did not start"))
            return;
        struct Row
        {
            const char* what;
            std::string caFile;
            bool sent;
            const char* reason;
        };
        // A failed send's last report names the TLS reason, and a failed check names the
        // certificate, never just the server's reply to STARTTLS.
        const Row rows[] = {
            {"the private authority configured", server.PathOf("cert.pem").GetString(), true, nullptr},
            {"the system's authorities alone", "", false,
             "Failed to connect to the SMTP Server: TLS with the SMTP server failed: "},
            {"an authority file without a certificate", server.PathOf("ready").GetString(), false,
             "Failed to connect to the SMTP Server: TLS with the SMTP server failed: no certificate could be read from "},
        };
        int stored = 0;
        for (const Row& row : rows) {
            const std::string what = std::string(" (") + row.what + ")";
            vekUTestScratchFolder scratch("smtptls");
            const std::string config = "[EMAIL]\nREQUIRE_TLS=true\nTLS_CA_FILE=" + row.caFile + "\n";
            vekTestConfigFile file(scratch, config.c_str());
            vekEmail mail(vekUTestMailServer::HOST, vekUTestMailServer::ACCOUNT,
                          vekEmailInfo::EncodePassword(vekUTestMailServer::PASSWORD), server.GetPort());
            mail.SetMessage("Over TLS", "Sealed", "sender@orvane.test", vekUTestMailServer::OUTSIDE);
            vekErrorMGR::ClearErrors();
            const bool sent = mail.Send();
            const vekString reports = vekErrorMGR::GetErrorMessages();
            Assert(71, sent == row.sent, ((row.sent ? "The mail was not sent" : "The mail was sent") + what + ": "
                                          + reports.GetString()).c_str());
            Assert(72, reports.Find(vekUTestMailServer::PASSWORD) < 0, ("A report shows the password" + what).c_str());
            if (row.reason != nullptr)
                Assert(73, vekErrorMGR::GetLastErrorText().Find(row.reason) == 0,
                       ("The last report does not say why" + what + ": " + reports.GetString()).c_str());
            if (!row.sent && row.caFile.empty())
                Assert(77, reports.Find("(the certificate of \"127.0.0.1\", issued by \"127.0.0.1\", valid from ") >= 0,
                       ("The reports do not name the certificate" + what + ": " + reports.GetString()).c_str());
            if (!row.sent)
                continue;
            const std::string name = "message-" + std::to_string(++stored) + ".txt";
            if (!Assert(74, vekUTestWaitFor([&] { return server.Has(name.c_str()); }), ("No message stored" + what).c_str()))
                continue;
            const vekString message = server.Read(name.c_str());
            Assert(75, message.Find("tls: yes\n") >= 0 && message.Find(vekUTestMailServer::OUTSIDE) >= 0,
                   ("The mail did not arrive over TLS after the login" + what + ": " + message.GetString()).c_str());
        }
        const std::string next = "message-" + std::to_string(stored + 1) + ".txt";
        Assert(76, !server.Has(next.c_str()), "A mail refused for its certificate was stored");
    }

    // TLS required and a server that does not offer it: QUIT is all it gets, never the login.
    void RefuseWithoutTlsWhenRequired()
    {
        MailServer server("multiline-ehlo");
        if (!Assert(80, server.IsReady(), "The scripted server did not start"))
            return;
        vekEmail mail(vekUTestMailServer::HOST, vekUTestMailServer::ACCOUNT,
                      vekEmailInfo::EncodePassword(vekUTestMailServer::PASSWORD), server.GetPort());
        mail.SetTls(true, vekString());
        mail.SetMessage("Clear", "Text", "sender@orvane.test", "to@orvane.test");
        vekErrorMGR::ClearErrors();
        Assert(81, !mail.Send(), "A mail went out without the TLS that was required");
        const vekString reports = vekErrorMGR::GetErrorMessages();
        Assert(82, reports.Find("does not offer STARTTLS and TLS is required") >= 0,
               ("The reports do not say why: " + std::string(reports.GetString())).c_str());
        AssertText(84, vekErrorMGR::GetLastErrorText(),
                   "Failed to connect to the SMTP Server: The SMTP server does not offer STARTTLS and TLS is required: "
                   "nothing was sent\r\n",
                   "The last report does not say why");
        vekString commands;
        vekUTestWaitFor([&] { return (commands = server.Read("scripted-commands.txt")).Find("QUIT") >= 0; });
        const std::string helloLine = commands.GetString();
        AssertText(83, vekString(helloLine.substr(helloLine.find('\n') + 1).c_str()), "QUIT\n",
                   "The server got more than the greeting and QUIT");
    }

    // The built-in rows that need a mail server, run by the program itself ("orvane -utest"),
    // find the server the environment names and run against it instead of noting a skip.
    void RunRowsAsTheProgram()
    {
        MailServer server("auth");
        if (!Assert(90, server.IsReady(), "The aiosmtpd with AUTH LOGIN did not start"))
            return;
        // A private runtime folder for the program's mutexes; the program runs where it was
        // built, beside its test data.
        vekOrvaneProgram::Folder folder("smtprows");
        if (!Assert(91, folder.IsValid(), "The program's folder was not made"))
            return;
        setenv(vekUTestMailServer::PORT_VARIABLE, std::to_string(server.GetPort()).c_str(), 1);
        for (const char* row : {"120", "326"}) {
            const std::string log = folder.File(std::string("row-") + row + ".log");
            platform::Process program;
            std::string output;
            const bool ended = program.Start({ORVANE_PROGRAM, "-utest", row, "-log", log}, std::string(),
                                             platform::Process::Mode::Pipes) &&
                               vekUTestWaitFor([&] {
                                   char buffer[4096];
                                   for (int n; (n = program.Read(buffer, sizeof buffer)) > 0;)
                                       output.append(buffer, static_cast<size_t>(n));
                                   return program.GetState() == platform::Process::State::Ended;
                               }, 120);
            const std::string text = vekOrvaneProgram::ReadText(log);
            Assert(92, ended && program.GetExitCode() == 0,
                   (std::string("orvane -utest ") + row + " failed: " + output + text).c_str());
            Assert(93, text.find("Test skipped") == std::string::npos && text.find("Result(true)") != std::string::npos,
                   (std::string("Row ") + row + " did not run against the mail server: " + text).c_str());
        }
        // The program's mail with a file named "report\part.txt" attached arrived with that
        // file's bytes, under the name a reader on any system can save.
        std::string named;
        for (int number = 1; number <= 20 && named.empty(); ++number)
        {
            const std::string name = "message-" + std::to_string(number);
            if (server.Has((name + ".txt").c_str()) &&
                std::string(server.Read((name + ".txt").c_str()).GetString()).find("Subject: Email test 5\n") !=
                    std::string::npos)
                named = name;
        }
        if (Assert(94, !named.empty(), "The program's mail with the attachment named with a backslash did not arrive"))
        {
            const std::string stored = server.Read((named + ".txt").c_str()).GetString();
            Assert(95, stored.find("attachment: part.txt\n") != std::string::npos,
                   ("The attachment named with a backslash arrived under another name: " + stored).c_str());
            AssertText(96, server.Read((named + "-attachment-1.bin").c_str()), "the file report\\part.txt\n",
                       "The attachment named with a backslash arrived changed");
        }
        unsetenv(vekUTestMailServer::PORT_VARIABLE);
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
        // Six mails were sent (the one that lost its attachment was not); the one to the
        // outside address went only after the login.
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
        RefusedDialogTestMailShowsWholeReason();
    }

    // A test mail the server refuses, sent with the dialog's button: the status field holds the
    // verdict and the server's whole reason, far longer than the field's one line, and the
    // dialog shows that whole text to the operator, its layout whole; the field's tip holds it too.
    // A reason longer than the standard line (the recipient's or the data's, 600 and 5,000
    // octets) reads whole up to the kept length and visibly cut beyond it (a status longer than
    // the screen's lines the dialog shows cut to them), and the next reply (RSET's, QUIT's) is
    // read as itself, not as the rest of the long line.
    void RefusedDialogTestMailShowsWholeReason()
    {
        struct Row
        {
            const char* mode;
            std::string reason; // the server's words the status must carry
            // The status fits the lines a screen holds (a longer one the dialog cuts to the screen).
            bool fits = true;
        };
        const std::string recipient = "550 5.1.1 <to@orvane.test>: Recipient address rejected: ";
        const std::string data = "554 5.7.1 Message rejected as spam: ";
        const std::string cut = "\u2026 (cut)";
        const Row rows[] = {
            {"refuse-recipient-600", LongLine(recipient, 600)},
            {"refuse-recipient-5000", LongLine(recipient, 5000).substr(0, 989) + cut, false},
            {"reject-data-600", LongLine(data, 600)},
            {"reject-data-5000", LongLine(data, 5000).substr(0, 989) + cut, false},
            {"busy", "421 4.3.2 Try again later"},
            {"reject-data", "554 5.6.0 Message refused"},
            // A reason in UTF-8 reads as the server wrote it.
            {"refuse-recipient-utf8", "550 5.1.1 Empf\u00e4nger unbekannt \u2013 \u53d7\u4fe1\u8005"},
            // A byte that is no UTF-8 stays visible as the replacement character.
            {"refuse-recipient-latin1", "550 5.1.1 Empf\ufffdnger unbekannt"},
            // A zero byte stays visible, and the reason goes on after it.
            {"refuse-recipient-nul", "550 5.1.1 No such\\x00 user <to@orvane.test> here"},
            // So does every other control character.
            {"refuse-recipient-controls", "550 5.1.1 No\\x1b[2J such\\x0d user\\x0a <to@orvane.test>\\x07\\x7f here"},
            // And a C1 control character, as the replacement character.
            {"refuse-recipient-c1", "550 5.1.1 No\ufffd2J such\ufffd user <to@orvane.test>\ufffd here"},
            // And a bidirectional formatting character as its escape, so the rest does not read reversed.
            {"refuse-recipient-bidi",
             "550 5.1.1 No\\u202e such\\u202a\\u202b\\u202c\\u202d user\\u2066\\u2067\\u2068\\u2069 "
             "<to@orvane.test>\\u200e\\u200f here\\u061c end\u202f\u2070"},
            // Its escape is kept whole or not at all where a long line is cut.
            {"refuse-recipient-bidi-cut", LongLine(recipient, 988) + cut, false},
            // A reply past the reply bound fails the test mail, and its rest is read as no later reply.
            {"mail-reply-100000", "An unexpected MAIL response was received: 250-4567890", false},
            {"refuse-recipient-100000",
             "the reply to a recipient was not read to its end: Could not send RCPT to "
             "to@orvane.test: 550-4567890",
             false},
            {"busy-long",
             "421 4.7.0 mail.orvane.test Service not available, closing the transmission channel: too many "
             "connections from 127.0.0.1, try again in 10 minutes; see "
             "https://mail.orvane.test/policies/rate-limits/outbound-connections-per-host-and-hour"},
        };
        const vekMailSender::Factory previous = OrvaneMailSender::Install();
        for (const Row& row : rows)
        {
            const std::string what = std::string(" (server ") + row.mode + ")";
            MailServer server(row.mode);
            if (!Assert(120, server.IsReady(), ("The scripted server did not start" + what).c_str()))
                continue;
            vekUTestScratchFolder scratch("vekDlgEmailRefused");
            const std::string config = "[EMAIL]\nHOSTNAME=" + std::string(vekUTestMailServer::HOST) +
                                       "\nPORT=" + std::to_string(server.GetPort()) + "\n";
            vekTestConfigFile file(scratch, config.c_str());
            vekDlgEmail dialog(nullptr);
            if (!Assert(121, dialog.Create(), ("The dialog was not built" + what).c_str()))
                continue;
            dialog.Show(true);
            dialog.GetRecipientField().SetText(vekString("to@orvane.test"), false);
            platform::MessageLoop::PumpPending();
            platform::Input::Click(dialog.GetTestButton(), platform::MouseLeft, platform::Point{3, 3});
            const bool answered = vekUTestWaitFor(
                [&]
                {
                    platform::MessageLoop::PumpPending();
                    return !dialog.GetStatusField().GetText().IsEmpty();
                });
            platform::MessageLoop::PumpPending();
            const std::string status = dialog.GetStatusField().GetText().GetString();
            const std::string tip = dialog.GetStatusField().GetToolTipText();
            const std::string reports = vekErrorMGR::GetErrorMessages().GetString();
            const bool shown = vekLayoutCheck::ShowsWhole(dialog, status);
            const std::string faults = vekLayoutCheck::AllFaults(dialog);
            dialog.Destroy();
            Assert(122,
                   answered && status.rfind(vekDlgEmail::SEND_FAILED, 0) == 0 &&
                       status.find(row.reason) != std::string::npos,
                   ("The status should give the failure and the server's reason" + what + ": \"" + status +
                    "\", the reason: \"" + row.reason + "\"")
                       .c_str());
            // The reason stands after a colon, so a cut reason ends with the cut mark alone.
            const std::string doubled = std::string(vekSMTPReplyReader::CUT_MARK) + ")";
            Assert(11420, status.find(doubled) == std::string::npos,
                   ("The cut mark should end the status, no parenthesis after it" + what + ": \"" + status + "\"")
                       .c_str());
            Assert(126,
                   reports.find("Malformed SMTP reply") == std::string::npos &&
                       reports.find("An unexpected QUIT response") == std::string::npos,
                   ("A later reply was misread" + what + ": " + reports).c_str());
            AssertText(123, vekString(tip.c_str()), status.c_str(),
                       ("The status field's tip should hold the whole status" + what).c_str());
            Assert(124, shown || !row.fits,
                   ("The dialog should show the whole status, not only in the tip" + what + ": \"" + status + "\"")
                       .c_str());
            Assert(125, faults.empty(), ("The dialog's layout showing the status" + what + ":" + faults).c_str());
        }
        vekMailSender::SetFactory(previous);
    }

    // A reply line of `octets` octets with its CRLF, as the scripted server makes it: `start`, then
    // the last digit of each octet's place in the line; without its CRLF.
    static std::string LongLine(const std::string& start, size_t octets)
    {
        std::string line = start;
        for (size_t at = start.size(); at + 2 < octets; ++at)
            line += static_cast<char>('0' + at % 10);
        return line;
    }

    // A "\" in a name is an ordinary character of a file name here: a file whose name holds one
    // is attached as it is named, byte for byte, while a name written with "\" between folders
    // still finds the file below that folder when no file of the name as given exists.
    void SendAttachmentsNamedWithBackslashes()
    {
        struct Row
        {
            const char* onDisk;    // below the scratch folder
            const char* given;     // below the scratch folder, as the caller names it
            const char* arrivesAs; // the attachment's name in the mail: what follows the last "\" or "/",
                                   // the name a reader on any system can save it under
        };
        const Row rows[] = {
            {"report\\part.txt", "report\\part.txt", "part.txt"},
            {"a\\b\\c.txt", "a\\b\\c.txt", "c.txt"},
            {"sub/inner.txt", "sub\\inner.txt", "inner.txt"},
        };
        MailServer server("plain");
        if (!Assert(110, server.IsReady(), "The plain aiosmtpd did not start"))
            return;
        vekUTestScratchFolder files("smtpbackslash");
        files.MakeFolder("sub");
        int number = 0;
        for (const Row& row : rows)
        {
            const std::string content = std::string("the file ") + row.onDisk;
            files.WriteFile(row.onDisk, content.c_str());
            const vekString given = files / row.given;
            const std::string what = std::string(" (\"") + row.given + "\")";
            vekEmail mail(vekUTestMailServer::HOST, vekString(), vekString(), server.GetPort());
            mail.SetMessage("Named", "Body", "sender@orvane.test", "to@orvane.test");
            Assert(111, mail.AddAttachment(given), ("The attachment that exists was refused" + what).c_str());
            vekErrorMGR::ClearErrors();
            Assert(
                112, mail.Send(),
                ("The mail was not sent: " + std::string(vekErrorMGR::GetLastErrorText().GetString()) + what).c_str());
            const std::string name = "message-" + std::to_string(++number);
            if (!Assert(113, vekUTestWaitFor([&] { return server.Has((name + ".txt").c_str()); }),
                        ("The server stored no mail" + what).c_str()))
                continue;
            const std::string stored = server.Read((name + ".txt").c_str()).GetString();
            Assert(114, stored.find(std::string("attachment: ") + row.arrivesAs + "\n") != std::string::npos,
                   ("The attachment arrived under another name" + what + ": " + stored).c_str());
            AssertText(115, server.Read((name + "-attachment-1.bin").c_str()), content.c_str(),
                       ("The attachment arrived changed" + what).c_str());
        }
    }

    // A mail that would go without an attachment or a recipient the caller gave is not sent
    // at all, and says why; a subject that reads as an encoded word arrives as written.
    void SendsNothingThatLostAPart()
    {
        {
            MailServer server("plain");
            if (!Assert(70, server.IsReady(), "The plain aiosmtpd did not start"))
                return;
            vekEmail mail(vekUTestMailServer::HOST, vekString(), vekString(), server.GetPort());
            mail.SetMessage("Attached", "Body", "sender@orvane.test", "to@orvane.test");
            Assert(71, !mail.AddAttachment("report\\part.txt"), "A name holding a backslash named a file");
            vekErrorMGR::ClearErrors();
            Assert(72, !mail.Send(), "The mail that lost its attachment was reported as sent");
            AssertText(73, vekErrorMGR::GetLastErrorText(),
                       "The mail was not sent: the attachment \"report\\part.txt\" could not be added: the file has not "
                       "been found",
                       "The failed send did not name the attachment");
            // The server takes mail for its own domain only: the other recipient is refused.
            vekEmail mixed(vekUTestMailServer::HOST, vekString(), vekString(), server.GetPort());
            mixed.SetMessage("Two recipients", "Body", "sender@orvane.test", "to@orvane.test");
            mixed.AddCc("someone@elsewhere.test");
            vekErrorMGR::ClearErrors();
            Assert(74, !mixed.Send(), "A mail one of whose recipients was refused was reported as sent");
            const vekString reason = vekErrorMGR::GetLastErrorText();
            Assert(75, reason.Find("refused 1 of its recipients") >= 0 && reason.Find("someone@elsewhere.test") >= 0,
                   ("The failed send did not name the refused recipient: " + std::string(reason.GetString())).c_str());
            vekEmail encoded(vekUTestMailServer::HOST, vekString(), vekString(), server.GetPort());
            encoded.SetMessage("=?UTF-8?B?SGk=?= and =?x", "Body", "sender@orvane.test", "to@orvane.test");
            Assert(76, encoded.Send(), "The mail with an encoded-word subject was not sent");
            Assert(77, vekUTestWaitFor([&] { return server.Has("message-1.txt"); }), "The server stored no message");
            const std::string stored = server.Read("message-1.txt").GetString();
            Assert(78, stored.find("Subject: =?UTF-8?B?SGk=?= and =?x\n") != std::string::npos,
                   ("The subject did not arrive as written: " + stored).c_str());
            Assert(79, !server.Has("message-2.txt"), "A refused mail was stored");
        }
        MailServer server("mixed-recipient");
        if (!Assert(80, server.IsReady(), "The scripted server did not start"))
            return;
        vekEmail mail(vekUTestMailServer::HOST, vekString(), vekString(), server.GetPort());
        mail.GetConnection().SetTimeout(3000);
        mail.SetMessage("Scripted", "Body", "sender@orvane.test", "to@orvane.test");
        vekErrorMGR::ClearErrors();
        Assert(81, !mail.Send(), "A mail whose recipient got a mixed refusal was reported as sent");
        const vekString commands = server.Read("scripted-commands.txt");
        Assert(82, commands.Find("DATA") < 0 && commands.Find("RSET") >= 0 && !server.Has("scripted-data.bin"),
               ("The refused mail's data went to the server: " + std::string(commands.GetString())).c_str());
    }

    // A reply the client stops reading inside (past the reply bound, or not whole in time)
    // leaves its rest on the way: the session ends there, without QUIT or any other command
    // whose reply that rest would be taken for. The failure is reported with its reason, and no
    // report reads the rest as another reply. On each road: the sender's, a recipient's (with a
    // second recipient still to go), RSET's and the data's reply.
    void EndsSessionOutOfStep()
    {
        struct Row
        {
            const char* mode;
            bool secondRecipient;
            const char* commands; // every command line the server got
            const char* reason;   // a report the failed send must have made
        };
        const Row rows[] = {
            {"mail-reply-100000", false, "EHLO|MAIL FROM:<sender@orvane.test>|",
             "The SMTP server's reply is too long: 250-"},
            {"mail-line-100000", false, "EHLO|MAIL FROM:<sender@orvane.test>|",
             "The SMTP server's reply line is too long: 250 "},
            {"refuse-recipient-100000", true, "EHLO|MAIL FROM:<sender@orvane.test>|RCPT TO:<to@orvane.test>|",
             "The SMTP server's reply is too long: 550-"},
            {"rset-reply-100000", false, "EHLO|MAIL FROM:<sender@orvane.test>|RCPT TO:<to@orvane.test>|RSET|",
             "The SMTP server's reply is too long: 250-"},
            {"data-reply-100000", false, "EHLO|MAIL FROM:<sender@orvane.test>|RCPT TO:<to@orvane.test>|DATA|",
             "The SMTP server's reply line is too long: 554 5.7.1 Message rejected as spam: "},
            {"late-mail", false, "EHLO|MAIL FROM:<sender@orvane.test>|", "The SMTP server did not reply in time"},
        };
        for (const Row& row : rows)
        {
            const std::string what = std::string(" (server ") + row.mode + ")";
            MailServer server(row.mode);
            if (!Assert(6410, server.IsReady(), ("The scripted server did not start" + what).c_str()))
                continue;
            vekEmail mail(vekUTestMailServer::HOST, vekString(), vekString(), server.GetPort());
            mail.GetConnection().SetTimeout(3000);
            mail.SetMessage("Scripted", "Body", "sender@orvane.test", "to@orvane.test");
            if (row.secondRecipient)
                mail.AddCc("cc@orvane.test");
            vekErrorMGR::ClearErrors();
            Assert(6411, !mail.Send(), ("The mail was reported as sent" + what).c_str());
            const std::string reports = vekErrorMGR::GetErrorMessages().GetString();
            Assert(6412, reports.find(row.reason) != std::string::npos,
                   ("The reports do not give the reason \"" + std::string(row.reason) + "\"" + what + ": " + reports)
                       .c_str());
            Assert(6413,
                   reports.find("QUIT") == std::string::npos && reports.find("Malformed") == std::string::npos &&
                       reports.find("cc@orvane.test") == std::string::npos,
                   ("The rest of a reply was read as another reply" + what + ": " + reports).c_str());
            Assert(6414, vekUTestWaitFor([&] { return server.Has("scripted-ended"); }),
                   ("The session with the server did not end" + what).c_str());
            // The host name after EHLO is this computer's: each line is kept to its first word there.
            std::string commands;
            const std::string received = server.Read("scripted-commands.txt").GetString();
            for (size_t start = 0; start < received.size();)
            {
                size_t end = received.find('\n', start);
                if (end == std::string::npos)
                    end = received.size();
                const std::string line = received.substr(start, end - start);
                commands += (line.rfind("EHLO ", 0) == 0 ? std::string("EHLO") : line) + "|";
                start = end + 1;
            }
            AssertText(6415, vekString(commands.c_str()), row.commands,
                       ("The server got other commands than those up to the reply not read to its end" + what).c_str());
        }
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
        if (!row.sent && row.lastError != nullptr)
            AssertText(row.check, vekErrorMGR::GetLastErrorText(), row.lastError, "Wrong report of a failed send");
        const vekString reports = vekErrorMGR::GetErrorMessages();
        if (row.reason != nullptr)
            Assert(row.check, reports.Find(row.reason) >= 0,
                   (std::string(row.mode) + ": the reports do not give the reason \"" + row.reason + "\": "
                    + reports.GetString()).c_str());
    }
};

VEK_REGISTER_UTEST(vekSMTPSessionTest);
