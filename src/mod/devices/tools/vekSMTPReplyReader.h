#pragma once
// Assembles the replies of an SMTP server (RFC 5321) from the bytes as they arrive. A reply is
// one or more lines ending with CRLF, each starting with the same three-digit code; "-" after
// the code continues the reply, a blank (or nothing) ends it. A reply whose lines carry
// different codes is a protocol error, never read as its first line's code.
//
// Memory and time are bounded by design: a line may hold at most MAX_LINE octets with its
// CRLF, a whole reply at most MAX_REPLY, and each byte is looked at once however the bytes are
// cut into pieces. A server that never ends its line or its reply makes the reader fail, not
// grow. Bytes after a whole reply are kept for the next one.

#include "vekString.h"

#include <string>

class vekSMTPReplyReader
{
public:
    // The longest reply line, CRLF included.
    static constexpr int MAX_LINE = 512;
    // The longest whole reply.
    static constexpr int MAX_REPLY = 64 * 1024;

    enum class Status
    {
        INCOMPLETE,      // more bytes are needed
        WHOLE,           // a whole reply waits for TakeReply
        MALFORMED,       // a line does not start with a three-digit code and " " or "-"
        MIXED_CODES,     // a line's code is not the code of the reply's first line
        LINE_TOO_LONG,   // a line passed MAX_LINE
        REPLY_TOO_LONG   // the reply passed MAX_REPLY
    };

    // Adds received bytes and answers the status after them. Once the status is not
    // INCOMPLETE, further bytes are kept for later but not looked at.
    Status Add(const char* bytes, int n);
    Status GetStatus() const { return m_status; }
    // A whole reply's text without its final CRLF (inner line ends stay), and its code; the
    // reader then goes on with the bytes kept after it. Otherwise what had arrived of the
    // reply (at most its first MAX_LINE octets, without a CRLF at their end), with code 0, and the reader starts afresh
    // with nothing kept.
    vekString TakeReply(int& code);
    // The bytes received and not yet taken as a reply.
    int GetPendingCount() const { return static_cast<int>(m_bytes.size()); }
    // Forgets every byte.
    void Reset();

    // A description of a failed status for a report; empty for INCOMPLETE and WHOLE.
    static const char* Describe(Status status);
    // A report's text with ": " and the reply put before the text's final "\r\n" (at the end
    // when it has none); the text alone when the reply is empty. Line ends inside the text stay.
    static vekString WithReply(const char* text, const vekString& reply);

private:
    std::string m_bytes;     // the reply being read and any bytes after it
    size_t m_scanned = 0;    // bytes already looked at
    size_t m_lineStart = 0;  // where the current line starts
    size_t m_replyEnd = 0;   // after the whole reply's CRLF
    Status m_status = Status::INCOMPLETE;

    void Scan();
    // The status of a whole line [m_lineStart, end): INCOMPLETE to go on, WHOLE at its last.
    Status CheckLine(size_t end) const;
};
