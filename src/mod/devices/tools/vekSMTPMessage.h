#pragma once
// One e-mail before it is sent: sender, To, Cc and Bcc recipients, subject, body and Base64
// attachments, and the texts the SMTP connection sends after DATA. A message without
// attachments is plain text; one with attachments is multipart/mixed with the body, in
// quoted-printable, as its first part and one application/octet-stream part per attachment.
// Text is taken as UTF-8: a body that is not ASCII goes out as UTF-8 quoted-printable, a
// subject that is not ASCII as encoded words, a file name that is not ASCII as a
// percent-encoded parameter (RFC 2231). No line goes out longer than SMTP allows
// (MAX_LINE): a plain body with a longer line goes out quoted-printable, a subject that would
// make a longer header line as encoded words, so every text a user can type arrives.
//
// Nothing a caller puts in can add a header line or end the data early: a recipient holding
// a line break is refused, line breaks in the subject and in file names are folded to one
// blank, and the body goes out with CRLF line ends and every line that starts with "." sent
// with a second "." (the receiver takes it off again).

#include "vekSMTPAddress.h"
#include "vekStringArray.h"

class vekSMTPAttachment;

class vekSMTPMessage
{
public:
    enum Kind
    {
        TO = 0,
        CC = 1,
        BCC = 2
    };
    // The fixed value of the X-Mailer line.
    static constexpr const char* MAILER = "Orvane Email 1.0";
    // The domain of message identifiers.
    static constexpr const char* MAIL_DOMAIN = "orvane.org";
    // The length of a Base64 line of an attachment (MIME's limit).
    static constexpr int BASE64_LINE = 76;
    // The most octets a line of a message may hold, its CRLF not counted (RFC 5322 2.1.1).
    static constexpr int MAX_LINE = 998;

    vekSMTPMessage();

    void SetSubject(const vekString& subject);
    const vekString& GetSubject() const { return m_subject; }
    void SetBody(const vekString& body) { m_body = body; }
    const vekString& GetBody() const { return m_body; }
    void SetFrom(const vekSMTPAddress& from) { m_from = from; }
    vekSMTPAddress GetFrom() const { return m_from; }

    // Appends the address's Format to the list of the kind. False for another kind and for
    // an address whose text holds CR or LF (nothing added).
    bool AddRecipient(const vekSMTPAddress& address, int kind);
    int GetRecipientCount(int kind) const;
    // An address without a name whose address field is the stored text, whole.
    vekSMTPAddress GetRecipient(int index, int kind) const;
    // Removes the first item of the kind's list equal (ignoring case) to the item at index.
    void RemoveRecipient(int index, int kind);

    bool AddAttachment(const vekSMTPAttachment& attachment);
    void RemoveAttachment(int index);
    int GetAttachmentCount() const { return m_attachmentNames.GetCount(); }
    vekString GetAttachmentName(int index) const;
    vekString GetAttachmentContent(int index) const;

    // The header, ending with its empty line; with attachments it makes a new boundary.
    vekString GetHeader();
    void MakeBoundary();
    const vekString& GetBoundary() const { return m_boundary; }
    // "<" address "." date-time "." count "." HOST "@" domain ">": this computer's first IPv4
    // address, the local time as 14 digits and a count that makes every identifier of the
    // run differ.
    vekString MakeMessageID() const;

    // The texts sent after the header, with the boundary of the last header (see GetHeader).
    // The body part's header (multipart only).
    vekString GetBodyPartHeader() const;
    // The body as sent: CRLF line ends, dot-stuffed; quoted-printable in a multipart message
    // and whenever it is not sent as it is (see IsBodySentAsIs).
    vekString GetBodyAsSent() const;
    // Whether the body goes out as it is: no attachments, ASCII, and no line that would pass
    // MAX_LINE once dot-stuffed.
    bool IsBodySentAsIs() const;
    vekString GetAttachmentHeader(int index) const;
    // The attachment's Base64 in lines of BASE64_LINE characters, each but the last ending
    // with CRLF: SMTP refuses lines over 1,000 characters.
    vekString GetAttachmentAsSent(int index) const;
    // The closing delimiter (multipart only).
    vekString GetClosingDelimiter() const;

    // Whether every byte of the text is ASCII.
    static bool IsAscii(const vekString& text);
    // A header text as it may go out after a header name of `nameLength` octets ("Subject: "
    // is 9): unchanged when ASCII and the header line stays within MAX_LINE, otherwise its
    // UTF-8 bytes as encoded words (RFC 2047, Base64) of at most 75 characters on folded lines.
    static vekString EncodeHeaderText(const vekString& text, int nameLength = 0);
    // Whether a line of the text, dot-stuffed, would hold more than MAX_LINE octets.
    static bool HasLongLine(const vekString& text);
    // Whether the text holds a CR or LF byte.
    static bool HasLineBreak(const vekString& text);
    // The text with every run of CR and LF bytes replaced by one blank.
    static vekString FoldLineBreaks(const vekString& text);
    // The text with CRLF line ends and a "." put before every line that starts with ".".
    static vekString DotStuff(const vekString& text);
    // The text cut into lines of `width` characters joined with CRLF (no final line end).
    static vekString BreakLines(const vekString& text, int width);
    // Quoted-printable of the text (its line ends taken as CRLF), lines at most 76 long.
    static vekString QuotedPrintable(const vekString& text);
    // "Tue, 05 Mar 2013 14:03:07 +0100" of a local time "YYYY-MM-DDThh:mm:ss" followed by
    // the zone's offset "+hh:mm", "-hh:mm" or "Z" (as FormatISO8601 gives it).
    static vekString FormatDate(const vekString& iso8601);

private:
    vekString m_mailer;
    vekString m_boundary;
    vekString m_body;
    vekString m_subject;
    vekSMTPAddress m_from;
    vekStringArray m_to;
    vekStringArray m_cc;
    vekStringArray m_bcc;
    vekStringArray m_attachmentNames;
    vekStringArray m_attachmentContents;

    vekStringArray* GetList(int kind);
    const vekStringArray* GetList(int kind) const;
    vekString JoinRecipients(int kind) const;
};
