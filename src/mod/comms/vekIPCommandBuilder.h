#pragma once
// Cuts received text into complete lines ending in "\r\n" and keeps the unfinished rest
// until more text arrives; a "\r" at the end of one text and "\n" at the start of the next
// end a line too. A line that arrives whole, as the entire text and with nothing pending,
// is kept as a copy sharing that text's characters; every other line is a new text. The
// rest keeps its one buffer while the text fits it: emptying keeps the storage.
//
// The rest is bounded: an unfinished line longer than the limit is discarded up to its
// line end (nothing of it becomes a line) and HasOverflowed tells the owner, who drops
// the sender. So a peer that never ends its line cannot make the memory grow.

#include "vekString.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class vekIPCommandBuilder
{
public:
    static constexpr int DEFAULT_MAX_LINE_LENGTH = 1048576;

    explicit vekIPCommandBuilder(int maxLineLength = DEFAULT_MAX_LINE_LENGTH);
    vekIPCommandBuilder(const vekIPCommandBuilder&) = delete;
    vekIPCommandBuilder& operator=(const vekIPCommandBuilder&) = delete;
    virtual ~vekIPCommandBuilder();

    // Adds received text; answers the number of complete lines waiting (also those of
    // earlier calls not taken yet).
    int Add(const vekString& text);
    // Add, a LF alone ending a line too, taken as CR LF (a text file written on a Unix system).
    int AddLineFeedEnded(const vekString& text);
    int GetLineCount() const { return static_cast<int>(m_lines.size() - m_first); }
    // Removes and answers the oldest waiting line with its "\r\n"; empty when none waits.
    vekString GetLine();
    // The line's text without its line end ("\r\n", or a "\n" alone); a CR inside the line is
    // part of its text and stays.
    static vekString WithoutLineEnd(const vekString& line);
    // The unfinished rest after the last complete line.
    const vekString& GetRest() const { return m_rest; }
    // True once an unfinished line passed the limit, until Reset.
    bool HasOverflowed() const { return m_overflowed; }
    // Drops the waiting lines and the rest and forgets an overflow, for a new sender.
    void Reset();

private:
    vekString m_rest;
    std::vector<vekString> m_lines; // waiting lines from m_first on, oldest first
    size_t m_first = 0;
    int32_t m_maxLineLength;
    bool m_overflowed = false;
    bool m_discarding = false;   // inside an overlong line, until its line end
    bool m_discardedCR = false;  // the discarded part ended with "\r"

    // Appends a waiting line of `length` bytes.
    vekString& AppendLine(const char* data, int length);
    // Passes over the rest of an overlong line; answers where the text after it begins,
    // or -1 when the whole text belongs to it.
    int SkipDiscarded(const char* data, int length);
    // Forgets an overlong unfinished line.
    void Overflow(bool endsWithCR);
};
