#pragma once
// Assembles the replies of an SMTP server (RFC 5321) from the bytes as they arrive. A reply is
// one or more lines ending with CRLF, each starting with the same three-digit code; "-" after
// the code continues the reply, a blank (or nothing) ends it. A reply whose lines carry
// different codes is a protocol error, never read as its first line's code.
//
// Memory and time are bounded by design: of a line, at most MAX_LINE octets with its CRLF are
// kept; a longer line is read to its end and kept cut, its first octets (never in the middle of
// a UTF-8 character) and CUT_MARK within those MAX_LINE, so its reason never reads as whole and
// the next reply starts where it should. The text is read as UTF-8: a control character other
// than a line's CRLF (C0, a lone CR or LF, DEL) is kept as the log shows it, "\x" and its code
// in two hexadecimal digits ("\x1b" for an escape, "\x7f" for DEL; ESCAPE_LENGTH octets, so
// every font shows it and tells one from another), a zero octet as NUL_MARK, a C1 control character in UTF-8 (U+0080 to U+009F, which a terminal reads as ESC
// and more) as C1_MARK, a bidirectional formatting character (U+202E and its kind, which would
// show the rest of the text reversed) as "\u" and its code point ("\u202e", UNICODE_ESCAPE_LENGTH
// octets) as the log shows it, and each octet that is no part of a valid UTF-8 character (alone, after
// an overlong or unfinished lead, a surrogate's) as INVALID_MARK, so a raw C1 octet such as 0x9B,
// an 8-bit terminal's CSI, never passes either; each mark takes its octets of the line's room,
// whole or not at all. A report that passes the text on as a C string would otherwise end at a
// zero octet, and an escape, a lone line end or a bell would reach the log and the screen raw.
// A reply may take at most
// MAX_REPLY octets as received, and each
// byte is looked at once however the bytes are cut into pieces. A server that never ends its
// line or its reply makes the reader fail, not grow. Bytes after a whole reply are kept for the
// next one.

#include "vekString.h"

#include <string>

class vekSMTPReplyReader
{
public:
    // The most of a reply line kept, CRLF included: a line of the longest standard length, 512,
    // is kept whole with room to spare, and so is one as long as a mail's own lines may be.
    static constexpr int MAX_LINE = 1000;
    // The longest whole reply as received, every line's octets counted.
    static constexpr int MAX_REPLY = 64 * 1024;
    // What stands in a kept text for the octets of a line that were not kept.
    static constexpr const char* CUT_MARK = "\u2026 (cut)";
    // What stands in a kept text for a zero octet of the reply (its escape, kept whole, so no
    // cut splits it).
    static constexpr const char* NUL_MARK = "\\x00";
    // The octets of every control character's escape: "\x" and two hexadecimal digits.
    static constexpr size_t ESCAPE_LENGTH = 4;
    // The octets of a bidirectional formatting character's escape: "\u" and four hexadecimal digits.
    static constexpr size_t UNICODE_ESCAPE_LENGTH = 6;
    // The octets of the replacement character in UTF-8.
    static constexpr size_t MARK_LENGTH = 3;
    // A C1 control character's mark (the replacement character), MARK_LENGTH octets for its two.
    static constexpr const char* C1_MARK = "\uFFFD";
    // What stands for each octet that is no part of a valid UTF-8 character (the replacement
    // character, MARK_LENGTH octets).
    static constexpr const char* INVALID_MARK = "\uFFFD";

    enum class Status
    {
        INCOMPLETE,    // more bytes are needed
        WHOLE,         // a whole reply waits for TakeReply
        MALFORMED,     // a line does not start with a three-digit code and " " or "-"
        MIXED_CODES,   // a line's code is not the code of the reply's first line
        LINE_TOO_LONG, // the reply passed MAX_REPLY in a line longer than MAX_LINE
        REPLY_TOO_LONG // the reply passed MAX_REPLY
    };

    // Adds received bytes and answers the status after them. Once the status is not
    // INCOMPLETE, further bytes are kept for later but not looked at.
    Status Add(const char* bytes, int n);
    Status GetStatus() const { return m_status; }
    // Whether the bytes looked at end where the server's reply ends: after a whole reply, and
    // after a last line whose code is not the first line's. Otherwise (a bound passed, a
    // malformed line, a line that continues the reply, a reply not yet whole) the rest of the
    // reply is still to come, and what follows would not be the next reply. Asked before TakeReply.
    bool EndsReply() const
    {
        return m_status == Status::WHOLE || (m_status == Status::MIXED_CODES && m_lineEndedReply);
    }
    // A whole reply's text as kept, without its final CRLF (inner line ends stay), and its code;
    // the reader then goes on with the bytes kept after it. Otherwise what had arrived of the
    // reply (at most MAX_LINE octets, CUT_MARK included when more had arrived, without a CRLF at
    // their end, control characters other than line ends shown), with code 0, and the reader starts afresh with nothing kept.
    vekString TakeReply(int& code);
    // The bytes received and not yet taken as a reply.
    int GetPendingCount() const
    {
        return static_cast<int>(m_reply.size() + m_character.size() + m_pending.size()) + (m_carriageReturn ? 1 : 0);
    }
    // Forgets every byte.
    void Reset();

    // A description of a failed status for a report; empty for INCOMPLETE and WHOLE.
    static const char* Describe(Status status);
    // A report's text with ": " and the reply put before the text's final "\r\n" (at the end
    // when it has none); the text alone when the reply is empty. Line ends inside the text stay.
    static vekString WithReply(const char* text, const vekString& reply);

private:
    std::string m_reply;           // the reply as kept so far, up to the byte last looked at
    std::string m_pending;         // bytes received and not yet looked at
    size_t m_lineStart = 0;        // where the current line starts in m_reply
    size_t m_lineReceived = 0;     // octets of the current line received
    size_t m_replyReceived = 0;    // octets of the reply received
    bool m_carriageReturn = false; // the line's last byte looked at is a CR, not yet kept
    bool m_lineCut = false;        // octets of the current line were not kept
    bool m_lineEndedReply = false; // the last line ended has a code and a blank or nothing after it
    std::string m_character;       // the octets of a UTF-8 character of the line begun and not yet ended
    Status m_status = Status::INCOMPLETE;

    void Scan();
    // Reads a byte of the current line as UTF-8 and keeps what it ends, while the line has room.
    void Keep(char c);
    // Keeps the octets of a character begun and not ended (a CR ends it), each as INVALID_MARK.
    void EndCharacter();
    // Keeps each character of the shown text whole while the line has room for it; once one
    // finds no room, none after it is kept.
    void KeepShown(const std::string& shown);
    // Whether the byte is a control character that is kept as its escape.
    static bool IsShownAsMark(char c);
    // Appends an ASCII byte to the text, a control character as its escape.
    static void AppendShown(std::string& text, char c);
    // Reads the byte as UTF-8 after `begun`, the octets of a character not yet ended, and
    // appends to `shown` what it ends: a whole character as it came (a C1 control character as
    // C1_MARK), an ASCII byte as AppendShown does, each octet no character holds as INVALID_MARK.
    static void Decode(std::string& begun, char c, std::string& shown);
    // Appends INVALID_MARK for each octet of a character begun and not ended, and forgets them.
    static void EndBegun(std::string& begun, std::string& shown);
    // Ends the current line at its CRLF: answers its status, INCOMPLETE to go on, WHOLE at its last.
    Status EndLine();
    // The status of the whole line m_reply[m_lineStart, end).
    Status CheckLine() const;
    // Forgets the reply, not the bytes after it.
    void StartReply();
};
