#pragma once
// The text of one data record, collected in a fixed buffer and handed to its line in one
// append: a scan reply writes thousands of records of a few short fields each, and an append
// to the line per field cost more than the fields' text. A piece longer than the buffer goes
// to the line itself, after what was collected, so the line receives the same bytes in the
// same order as with appends of its own. What is collected reaches the line at Flush and when
// the record is destroyed.

#include "vekString.h"

#include <cstring>

class vekIPPRecordText
{
public:
    // Texts AppendShort copies: it reads this many bytes whatever their length.
    static constexpr int SHORT_TEXT = 64;

    // The line is not owned and must outlive the record.
    explicit vekIPPRecordText(vekString& line) : m_line(line) {}
    vekIPPRecordText(const vekIPPRecordText&) = delete;
    vekIPPRecordText& operator=(const vekIPPRecordText&) = delete;
    ~vekIPPRecordText() { Flush(); }

    void Append(const char* bytes, int n);
    void Append(const vekString& text) { Append(text.GetString(), text.Length()); }
    void AppendChar(char c)
    {
        *Room(1) = c;
        ++m_length;
    }
    // Appends the first length bytes (at most SHORT_TEXT) of text, which holds SHORT_TEXT
    // bytes: one copy of a fixed size, cheaper than a copy of any length.
    void AppendShort(const char* text, int length)
    {
        std::memcpy(Room(SHORT_TEXT), text, SHORT_TEXT);
        m_length += length;
    }
    // The value as I++ numbers are written (vekIPPNumber::Append: C's "%.*f" in the "C"
    // locale); a value that is not finite keeps the text "%.*f" gives it ("nan", "-inf").
    void AppendFixed(double value, int decimals);
    // Hands what is collected to the line.
    void Flush();

private:
    static constexpr int ROOM = 256;

    vekString& m_line;
    int m_length = 0;
    char m_text[ROOM];

    // At least n (at most ROOM) bytes of room behind the collected text, which goes to the
    // line first when there is less.
    char* Room(int n)
    {
        if (n > ROOM - m_length)
            Flush();
        return m_text + m_length;
    }
};
