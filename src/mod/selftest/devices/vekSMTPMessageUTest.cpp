// An e-mail before sending: attachments added and removed, recipients kept in three separate
// lists by kind, message identifiers that start with this computer's address, and the texts
// sent after DATA: the header (no Cc line without Cc recipients, no Bcc ever, a fresh
// boundary with attachments), the date line, a body that cannot end the data early or
// add a header, and no line longer than SMTP allows.

#include "vekComputerInfo.h"
#include "vekFileName.h"
#include "vekSMTPAttachment.h"
#include "vekSMTPMessage.h"
#include "vekUTest.h"
#include "vekUTestDataFilename.h"

#include <algorithm>
#include <string>

namespace
{
// Drives one message through attachments, recipients, identifiers and subjects, and builds
// separate messages for the header and line-length checks. The conversions for body, subject and
// date are table-driven: a row holds the check number, the input and the exact text expected. The
// shared message is emptied of attachments before its recipients are tested, and each part that
// adds to it removes what it added. Header checks compare text as it would go out, line ends
// included, since a mail server or reader depends on these exactly.
struct TextRow
{
    int check;
    const char* input;
    const char* expected;
};

// clang-format off
// The body as sent in a plain message: CRLF line ends, a "." doubled at a line's start.
const TextRow kDotStuffRows[] = {
    {30, "plain", "plain"},
    {31, ".", ".."},
    {32, "line\r\n.\r\nmore", "line\r\n..\r\nmore"},
    {33, "a\n.b\n..c", "a\r\n..b\r\n...c"},
    {34, "end\r\n.\r\n", "end\r\n..\r\n"},
    {35, "cr\rlf\n\ncrlf", "cr\r\nlf\r\n\r\ncrlf"},
};
// Subjects: line breaks folded into one blank, so they cannot start a header line.
const TextRow kSubjectRows[] = {
    {40, "Normal subject", "Normal subject"},
    {41, "Hi\r\nBcc: victim@elsewhere.test", "Hi Bcc: victim@elsewhere.test"},
    {42, "a\nb\rc\r\n\r\nd", "a b c d"},
};
// Quoted-printable of the multipart body.
const TextRow kQuotedRows[] = {
    {50, "a=b", "a=3Db"},
    {51, "trailing \nx", "trailing=20\r\nx"},
    {52, "caf\xC3\xA9", "caf=C3=A9"},
    {53, "1234567890123456789012345678901234567890123456789012345678901234567890123456789",
         "123456789012345678901234567890123456789012345678901234567890123456789012345=\r\n6789"},
};
// Local times as FormatISO8601 gives them, and the Date line made of them.
const TextRow kDateRows[] = {
    {60, "2013-03-05T14:03:07+01:00", "Tue, 05 Mar 2013 14:03:07 +0100"},
    {61, "2024-02-29T00:00:00-05:00", "Thu, 29 Feb 2024 00:00:00 -0500"},
    {62, "2026-12-14T23:59:59+05:30", "Mon, 14 Dec 2026 23:59:59 +0530"},
    {63, "2000-01-01T12:00:00Z", "Sat, 01 Jan 2000 12:00:00 +0000"},
};
// clang-format on

const char* const kAttachments[] = {"vekEmailUTest.txt", "barcode/code39.bmp", "barcode/codeEan13.bmp"};
} // namespace

class vekSMTPMessageUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekSMTPMessage message;
        int check = 1;
        for (const char* name : kAttachments) {
            const vekUTestDataFilename file(this, name);
            vekSMTPAttachment attachment;
            // A file that cannot be attached skips both checks here, but it is still noticed: the
            // count of three after the loop then fails.
            if (attachment.Attach(file)) {
                Assert(check, message.AddAttachment(attachment), "Attachment not added");
                AssertText(check + 1, attachment.GetFileName(), vekFileName(file).GetFullName().GetString(), "Incorrect file attachment set");
            }
            // Advances even when the file was not attached, so that the numbers stay fixed: 1 and
            // 2 for the first file, 3 and 4 for the second, 5 and 6 for the third.
            check += 2;
        }
        Assert(70, message.GetAttachmentCount() == 3, "Three attachments should be held");
        // Index 0 exists as long as the count is above zero. The loop ends only if each removal
        // lowers the count.
        while (message.GetAttachmentCount() > 0)
            message.RemoveAttachment(0);
        Assert(7, message.GetAttachmentCount() == 0, "Failed to remove attachments");

        CheckRecipients(message);
        CheckMessageIds(message);
        CheckHeader();
        CheckLongLines();
        // A line holding a single "." ends the data in SMTP, so "end", "." on its own line must go
        // out with "..". Bare CR and bare LF become CRLF too, and a dot after such a break counts
        // as being at a line's start: "a\n.b" gives "a\r\n..b".
        for (const TextRow& row : kDotStuffRows)
            AssertText(row.check, vekSMTPMessage::DotStuff(row.input), row.expected, "Body not sent as it should");
        // A run of breaks gives one blank, not one for each character: the four characters between
        // c and d in the last row become a single blank.
        for (const TextRow& row : kSubjectRows) {
            message.SetSubject(row.input);
            AssertText(row.check, message.GetSubject(), row.expected, "Line break in the subject not folded");
        }
        // The 79 digits of the last row are cut after 75, because the "=" that marks a soft break
        // is the 76th character and quoted-printable allows no more on a line. A blank at a line's
        // end becomes =20, as it could be lost on the way.
        for (const TextRow& row : kQuotedRows)
            AssertText(row.check, vekSMTPMessage::QuotedPrintable(row.input), row.expected, "Quoted-printable wrong");
        // The weekday is not in the input and has to be worked out from the date, with a leap day
        // among the rows. The clock time stays as given; the offset only loses its colon, and Z
        // becomes +0000.
        for (const TextRow& row : kDateRows)
            AssertText(row.check, vekSMTPMessage::FormatDate(row.input), row.expected, "Date line wrong");
        return HasPassed();
    }

private:
    void CheckRecipients(vekSMTPMessage& message)
    {
        const vekSMTPAddress a("Person A", "person.a@example.org");
        const vekSMTPAddress b("Person B", "person.b@example.net");
        const vekSMTPAddress c("Person C", "person.c@example.com");
        const vekSMTPAddress d("Person D", "person.d@example.org");
        Assert(8, message.AddRecipient(a, vekSMTPMessage::TO), "Recipient not added");
        Assert(9, message.AddRecipient(b, vekSMTPMessage::CC), "Recipient not added");
        Assert(10, message.AddRecipient(c, vekSMTPMessage::CC), "Recipient not added");
        Assert(11, message.GetRecipientCount(vekSMTPMessage::TO) == 1, "Should be only 1 recipient");
        Assert(12, message.GetRecipientCount(vekSMTPMessage::CC) == 2, "Should be 2 other recipients");
        Assert(13, message.GetRecipientCount(vekSMTPMessage::BCC) == 0, "Should be 0 BCC recipients");
        // The first argument is the position within one list, the second the kind: 0 for TO, 1 for
        // CC, 2 for BCC. Positions start at 0 in each list, so Person B, added second, is at (0,
        // 1).
        AssertText(14, message.GetRecipient(0, 0).GetAddress(), "Person A <person.a@example.org>", "Incorrect recipient");
        AssertText(15, message.GetRecipient(0, 1).GetAddress(), "Person B <person.b@example.net>", "Incorrect recipient");
        AssertText(16, message.GetRecipient(1, 1).GetAddress(), "Person C <person.c@example.com>", "Incorrect recipient");
        Assert(17, message.AddRecipient(d, vekSMTPMessage::BCC), "Recipient not added");
        Assert(18, message.GetRecipientCount(vekSMTPMessage::BCC) == 1, "Should only be 1 recipient");
        AssertText(19, message.GetRecipient(0, 2).GetAddress(), "Person D <person.d@example.org>", "Incorrect recipient");
        // Passed on unchanged, the text after the line break would reach the server as a command
        // of its own and add a second recipient.
        Assert(23, !message.AddRecipient(vekSMTPAddress("", "x@example.org\r\nRCPT TO:<y@example.org>"), 0),
               "A recipient holding a line break should be refused");
        // Kinds run from 0 to 2, so 3 is the first value outside the range.
        Assert(24, !message.AddRecipient(a, 3), "A recipient of an unknown kind should be refused");
        Assert(25, message.GetRecipientCount(vekSMTPMessage::TO) == 1, "A refused recipient was added");
        message.RemoveRecipient(0, 0);
        Assert(20, message.GetRecipientCount(vekSMTPMessage::TO) == 0, "Failed to remove recipients");
        // The second CC recipient goes first, so that position 0 still holds the other one.
        message.RemoveRecipient(1, 1);
        message.RemoveRecipient(0, 1);
        Assert(21, message.GetRecipientCount(vekSMTPMessage::CC) == 0, "Failed to remove recipients");
        message.RemoveRecipient(0, 2);
        Assert(22, message.GetRecipientCount(vekSMTPMessage::BCC) == 0, "Failed to remove recipients");
    }

    void CheckMessageIds(const vekSMTPMessage& message)
    {
        const vekComputerInfo computer;
        vekString prefix = *computer.GetAddresses()[0];
        // The dot closes the address. Without it, an address ending in .1 would also match an
        // identifier whose address ends in .12.
        prefix += ".";
        vekString previous;
        for (int i = 0; i < 100; ++i) {
            vekString id = message.MakeMessageID();
            // Compares each identifier with the one made just before it. The first is compared
            // with an empty string.
            Assert(200 + i, !(id == previous), "Two message identifiers are equal");
            // The full identifier has to be kept before the next lines cut it down to its prefix.
            previous = id;
            id.Replace("<", "");
            // With the opening bracket gone, the address stands at the start, and cutting to the
            // prefix length leaves just the part to compare.
            id.SetLength(prefix.Length());
            AssertText(100 + i, id, prefix.GetString(), "Id differ");
        }
    }

    // The longest line of a text whose lines end with CRLF.
    static int LongestLine(const vekString& text)
    {
        int longest = 0;
        // The "<=" lets the empty rest after a final CRLF count as a line of length 0. For
        // "ab\r\ncde", the first pass measures 2 and moves start to 4, the second finds no break,
        // measures 3 and moves start past the end. A lone CR or LF does not end a line here.
        for (int start = 0; start <= text.Length();) {
            int end = text.Find("\r\n", start);
            if (end < 0)
                end = text.Length();
            longest = std::max(longest, end - start);
            start = end + 2;
        }
        return longest;
    }

    // No line of the header or the body goes out longer than SMTP allows: a plain body with a
    // longer line (dot-stuffing counted) goes out quoted-printable, a subject that would make
    // a longer header line as encoded words; text within the limit goes out as it is.
    void CheckLongLines()
    {
        struct Row
        {
            int check;
            std::string subject;
            std::string body;
            bool subjectAsIs;
            bool bodyAsIs;
        };
        // The limit is 998 characters. "Subject: " takes 9, so a subject of 989 just fits and one
        // of 990 does not. The third body has 998 characters, but its leading dot is doubled,
        // which makes 999. The fourth has its long line in the middle, so measuring the first or
        // last line is not enough.
        const Row rows[] = {
            {90, std::string(989, 's'), std::string(998, 'b'), true, true},
            {91, std::string(990, 's'), std::string(999, 'b'), false, false},
            {92, "short", "." + std::string(997, 'b'), true, false},
            {93, "short", "line\r\n" + std::string(1200, 'b') + "\r\nline", true, false},
        };
        for (const Row& row : rows) {
            vekSMTPMessage message;
            message.SetFrom(vekSMTPAddress("", "sender@orvane.test"));
            message.AddRecipient(vekSMTPAddress("", "to@orvane.test"), vekSMTPMessage::TO);
            message.SetSubject(row.subject.c_str());
            message.SetBody(row.body.c_str());
            const vekString header = message.GetHeader();
            const vekString body = message.GetBodyAsSent();
            const std::string what = " (subject of " + std::to_string(row.subject.size()) + ", body of "
                                     + std::to_string(row.body.size()) + " characters)";
            Assert(row.check, LongestLine(header) <= vekSMTPMessage::MAX_LINE && LongestLine(body) <= vekSMTPMessage::MAX_LINE,
                   ("A line goes out longer than 998 octets" + what).c_str());
            // Looks for the complete line up to its CRLF, so a subject that was encoded, folded or
            // cut is not found.
            Assert(row.check, (header.Find((vekString("Subject: ") + row.subject.c_str() + "\r\n").GetString()) >= 0) == row.subjectAsIs,
                   ("The subject should go out " + std::string(row.subjectAsIs ? "as it is" : "encoded") + what).c_str());
            // The message's own answer and the header must agree. Quoted-printable text sent
            // without that header line would be shown to the reader with its "=" codes.
            Assert(row.check, message.IsBodySentAsIs() == row.bodyAsIs
                                  && (header.Find("Content-Transfer-Encoding: quoted-printable\r\n") < 0) == row.bodyAsIs,
                   ("The body should go out " + std::string(row.bodyAsIs ? "as it is" : "quoted-printable") + what).c_str());
        }
    }

    void CheckHeader()
    {
        vekSMTPMessage message;
        message.SetFrom(vekSMTPAddress("", "sender@orvane.test"));
        message.AddRecipient(vekSMTPAddress("", "to@orvane.test"), vekSMTPMessage::TO);
        message.AddRecipient(vekSMTPAddress("", "hidden@orvane.test"), vekSMTPMessage::BCC);
        message.SetSubject("Header test");
        vekString header = message.GetHeader();
        // Position 0 means that nothing comes before From, and the unbroken match shows that no Cc
        // line stands between To and Subject.
        Assert(80, header.Find("From: sender@orvane.test\r\nTo: to@orvane.test\r\nSubject: Header test\r\n") == 0,
               "Header should start with From, To and Subject, without a Cc line");
        Assert(81, header.Find("hidden") < 0, "A Bcc recipient must not appear in the header");
        // The empty line ends the header; what follows it is read as the body.
        Assert(82, header.EndsWith("MIME-Version: 1.0\r\nContent-type: text/plain; charset=US-ASCII\r\n\r\n"),
               "A plain header should end with its MIME lines and an empty line");
        // The same message now gets a Cc recipient and an attachment, so the header built next
        // must differ from the first in both respects.
        message.AddRecipient(vekSMTPAddress("", "cc@orvane.test"), vekSMTPMessage::CC);
        vekSMTPAttachment attachment;
        attachment.Attach(vekUTestDataFilename(this, "vekEmailUTest.txt"));
        message.AddAttachment(attachment);
        header = message.GetHeader();
        Assert(83, header.Find("To: to@orvane.test\r\nCc: cc@orvane.test\r\nSubject: ") > 0,
               "The Cc line should follow the To line");
        // Read after the header was built. The header's ending and the attachment's part header
        // are both compared with this text, because a mail reader finds the parts by that match.
        const vekString boundary = message.GetBoundary();
        // The fixed start is 15 characters long, so at least 15 more must follow it.
        Assert(84, boundary.Find("---_=_NextPart_") == 0 && boundary.Length() > 29, "Boundary not made");
        vekString ending("Content-type: multipart/mixed; boundary=\"");
        ending += boundary;
        ending += "\"\r\n\r\n";
        Assert(85, header.EndsWith(ending.GetString()), "A multipart header should end with its boundary");
        // The part starts with a line break and two dashes before the boundary, names the file
        // without its folder, and ends with an empty line, after which the Base64 text can begin.
        AssertText(86, message.GetAttachmentHeader(0),
                   (vekString("\r\n--") + boundary +
                    "\r\nContent-Type: application/octet-stream; name=\"vekEmailUTest.txt\"\r\n"
                    "Content-Transfer-Encoding: base64\r\nContent-Disposition: attachment; "
                    "filename=\"vekEmailUTest.txt\"\r\n\r\n")
                       .GetString(),
                   "Attachment part header wrong");
    }
};

VEK_REGISTER_UTEST(vekSMTPMessageUTest);
