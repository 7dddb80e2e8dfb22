// Sending mail through the test mail server (see vekUTestMailServer): with and without a
// login, with an attachment (and one whose file name holds a "\"), to several recipients of
// every kind; refused when there is no To recipient, when relaying without a login, and when
// the login is wrong. Without a server the test notes that and passes.

#include "vekBase64.h"
#include "vekEmail.h"
#include "vekEmailInfo.h"
#include "vekErrorMGR.h"
#include "vekSMTPConnection.h"
#include "vekUTest.h"
#include "vekUTestDataFilename.h"
#include "vekUTestMailServer.h"

#include <fstream>

namespace
{
// What the attachment named with a backslash holds.
const char* const ATTACHMENT_NAMED_WITH_BACKSLASH = "the file report\\part.txt\n";

// Gives an address in the test server's own domain: "EmailUTest1" becomes "EmailUTest1@" followed
// by LOCAL_DOMAIN.
vekString LocalMailbox(const char* user)
{
    return vekString(user) + "@" + vekUTestMailServer::LOCAL_DOMAIN;
}
} // namespace

// Each block in Run builds its own vekEmail, so recipients, attachments and a failed attachment do
// not carry over from one mail to the next.
class vekEmailUTest : public vekUTest
{
public:
    // First tries the server with a real login and skips the rest if that fails. The mails then
    // follow in turn, and the error list, emptied before the first of them, is searched for
    // passwords at the end.
    bool Run() override
    {
        const vekString host(vekUTestMailServer::HOST);
        const int port = vekUTestMailServer::GetPort();
        const vekString account(vekUTestMailServer::ACCOUNT);
        // The connection and the mail both take the password in the stored form that
        // EncodePassword makes, not as plain text.
        const vekString stored = vekEmailInfo::EncodePassword(vekUTestMailServer::PASSWORD);
        vekSMTPConnection probe;
        // A port of 0 or less means no connection is tried. The probe also logs in, so a server
        // that refuses the account counts as not available.
        const bool reachable = port > 0 && probe.Connect(host, account, stored, port);
        // Ends the probe's session before the first mail opens its own.
        if (reachable)
            probe.Disconnect();
        if (!reachable) {
            vekString note;
            note.Format("<FONT COLOR=#EE0000><b>Test skipped because email server [%s] not available</b></font>",
                        host.GetString());
            AddNote(note.GetString());
            Assert(2, true, "");
            return HasPassed();
        }
        // Drops reports made before this point, so that the search for passwords at the end covers
        // just the mails of this test.
        vekErrorMGR::ClearErrors();
        {
            vekEmail mail(host, account, stored, port);
            // The arguments are subject, text, sender and To recipient; the blocks below leave the
            // last one empty to try a mail without a recipient.
            mail.SetMessage("Email test 1", "Email test no 1 - please ignore it", LocalMailbox("EmailUTest1"), account);
            Assert(1, mail.Send(), "Could not send tester email 1");
        }
        {
            vekEmail mail(host, account, stored, port);
            mail.SetMessage("Email test 2", "Email test no 2 with attachment - please ignore it",
                            LocalMailbox("EmailUTest2"), account);
            // The full name of the test's data file is needed: the same name without its folder is
            // refused further down.
            Assert(2, mail.AddAttachment(vekUTestDataFilename(this, "vekEmailUTest.txt")), "Failed to add attachment");
            Assert(3, mail.Send(), "Could not send tester email 2");
        }
        {
            // A "\" is an ordinary character of a file name here: the file of that very name goes.
            const vekString named = GetScratchFilePath("report\\part.txt");
            {
                // The inner block closes the stream, which writes out its buffer; without it the
                // attachment could be read while still empty.
                std::ofstream file(named.GetString(), std::ios::binary);
                file << ATTACHMENT_NAMED_WITH_BACKSLASH;
            }
            vekEmail mail(host, account, stored, port);
            mail.SetMessage("Email test 5",
                            "Email test no 5 with an attachment named with a backslash - please ignore it",
                            LocalMailbox("EmailUTest5"), account);
            Assert(22, mail.AddAttachment(named), "The attachment named with a backslash was refused");
            Assert(23, mail.Send(), "Could not send tester email 5");
        }
        {
            vekEmail mail(host, account, stored, port);
            mail.SetMessage("Email test 3", "Email test no 3 with bad attachment - please ignore it",
                            LocalMailbox("EmailUTest3"), account);
            // The bare name is not found from the working directory, so the attachment must be
            // refused at once.
            Assert(4, !mail.AddAttachment("vekEmailUTest.txt"), "File does not exist");
            // The refusal is remembered by the mail: Send must fail too, although sender and
            // recipient are in order, so that no mail goes out incomplete.
            Assert(6, !mail.Send(), "A mail that lost its attachment was sent without it");
        }
        {
            vekEmail mail(host, account, stored, port);
            // Sender and recipient are both empty here; the recipient added next is enough for the
            // mail to go.
            mail.SetMessage("Email test", "Email test - please ignore it", "", "");
            Assert(7, mail.AddRecipient(account, 0), "Failed to add recipient");
            Assert(8, mail.Send(), "Failed to send email");
        }
        {
            vekEmail mail(host, account, stored, port);
            mail.SetMessage("Email test", "Email test with a null recipient", "", "");
            // The same mail without AddRecipient must be refused, even with a valid login.
            Assert(9, !mail.Send(), "Failed to send email");
        }
        {
            // An empty account and password mean that no login is made. The sender is valid, so
            // the missing recipient is the one reason left for the refusal.
            vekEmail mail(host, vekString(), vekString(), port);
            mail.SetMessage("Email test", "Email test with a null recipient", LocalMailbox("EmailUTest1"), "");
            Assert(11, !mail.Send(), "Failed to send email");
            // Read directly after Send, because it gives the latest error and a later failure
            // would replace it.
            AssertText(20, vekErrorMGR::GetLastErrorText(), "No Recipient to send to", "Refusal not reported");
        }
        {
            vekEmail mail(host, vekString(), vekString(), port);
            mail.SetMessage("Email test", "Email test with multiple recipients", "", "");
            // One mailbox is To, Bcc and Cc at once, which must not be refused as a duplicate. It
            // is local to the server, so no login is needed.
            Assert(13, mail.AddRecipient(account, 0), "Failed to add recipient");
            Assert(14, mail.AddBcc(account), "Failed to add recipient");
            Assert(15, mail.AddCc(account), "Failed to add recipient");
            Assert(16, mail.Send(), "Failed to send email");
        }
        {
            vekEmail mail(host, vekString(), vekString(), port);
            mail.SetMessage("Email test", "Email test with incorrect recipient", LocalMailbox("EmailUTest4"),
                            vekUTestMailServer::OUTSIDE);
            // An outside address without a login is relaying, which the server must refuse; the
            // last mail sends to the same address with a login and must succeed.
            Assert(17, !mail.Send(), "Sent an email with incorrect recipient");
        }
        {
            vekSMTPConnection connection;
            // "abc" is shorter than 8 bytes, so its stored form is plain Base64, "YWJj"; that is
            // why the search of the reports looks for this text too.
            const bool connected =
                connection.Connect(host, "unknownuser", vekEmailInfo::EncodePassword("abc"), port);
            connection.Disconnect();
            Assert(18, !connected, "Authentication failed, Not connected to server");
        }
        {
            vekEmail mail(host, account, stored, port);
            mail.SetMessage("Email test", "An email test sent outside", account, vekUTestMailServer::OUTSIDE);
            Assert(19, mail.Send(), "Sending the mail to the outside address failed after a login");
        }
        // No failure report holds the password, plain or Base64.
        const vekString reports = vekErrorMGR::GetErrorMessages();
        // Find gives a negative number when the text is absent. Both passwords used are looked
        // for, plain and as Base64, since either form would disclose them.
        Assert(21, reports.Find(vekUTestMailServer::PASSWORD) < 0 && reports.Find("abc") < 0 && reports.Find("YWJj") < 0 &&
                       reports.Find(vekBase64::Encode(vekUTestMailServer::PASSWORD).GetString()) < 0,
               "A failure report holds the password");
        // The refused mails above left reports on purpose; they are removed so that they do not
        // show up as errors after this test.
        vekErrorMGR::ClearErrors();
        return HasPassed();
    }
};

// The test has no other caller; this line is what puts it among the tests that are run.
VEK_REGISTER_UTEST(vekEmailUTest);
