/*
 * Turns a received line into a tag, a kind and a payload when the object is built. Two readings
 * compete: the tolerant one for error lines is tried first, and the fixed columns apply only when
 * it does not find an "!". After that only TakeAsServerError changes the result. SameTag and
 * MakeTagText are the static half, used to write the tags of sent commands and to compare them
 * with received ones.
 */
#include "vekIPPRxTagHandler.h"

#include "vekIppRxError.h"

#include <cstdio>

vekIPPRxTagHandler::vekIPPRxTagHandler(const vekString& line)
    : m_line(line)
    , m_tag(NO_TAG_TEXT)
{
    // With "00012 # X(1)" the tag is "00012", index 6 holds "#", and the payload from index 8 is
    // "X(1)". A line shorter than five characters gives a shorter tag.
    const int length = m_line.Length();
    const char* text = m_line.GetString();
    m_tag = vekString(text, length < 5 ? length : 5);
    const char status = m_line.GetAt(6);
    // The length test comes first so that the five characters exist before they are read. "E0001"
    // is the tag of an event command, so its "#" line stays data; only "E0000" makes an event.
    const bool isEvent = m_tag.Length() == 5 && (text[0] == 'E' || text[0] == 'e') && text[1] == '0' && text[2] == '0' &&
                         text[3] == '0' && text[4] == '0';
    const vekString payload = length > 8 ? vekString(text + 8) : vekString();
    // An error line is read with any blanks before its tag, around its "!" and after it.
    vekIppRxError::LineParts parts;
    // Taken before the switch because blanks may have moved the "!" away from index 6; the
    // positions found replace the tag and payload cut by column.
    if (vekIppRxError::ReadLineParts(text, length, parts) && text[parts.status] == '!')
    {
        // The server's own error (under E0000, under no I++ tag or none) goes to the event entry.
        m_errorEvent = vekIppRxError::IsServerErrorLine(text, length);
        m_tag = m_errorEvent ? vekString(EVENT_TAG_TEXT) : vekString(text + parts.tag, 5);
        m_kind = m_errorEvent ? VEK_IPP_EVENT : VEK_IPP_ERROR;
        (m_errorEvent ? m_data : m_error) = vekString(text + parts.payload, length - parts.payload);
        return;
    }
    switch (status)
    {
    case '&':
        m_kind = VEK_IPP_ACK;
        break;
    case '%':
        m_kind = VEK_IPP_COMPLETE;
        break;
    case '#':
        m_kind = isEvent ? VEK_IPP_EVENT : VEK_IPP_DATA;
        m_data = payload;
        break;
    // The kind stays VEK_IPP_NONE and both texts stay empty.
    default:
        break;
    }
}

void vekIPPRxTagHandler::TakeAsServerError()
{
    if (m_kind != VEK_IPP_ERROR)
        return;
    m_errorEvent = true;
    m_tag = EVENT_TAG_TEXT;
    m_kind = VEK_IPP_EVENT;
    // The text must be copied before the next line clears it.
    m_data = m_error;
    m_error = vekString();
}

bool vekIPPRxTagHandler::SameTag(const vekString& a, const vekString& b)
{
    const int length = a.Length();
    if (length != b.Length())
        return false;
    const char* x = a.GetString();
    const char* y = b.GetString();
    // From the end: tags of pending commands differ mostly in their last digits.
    for (int i = length - 1; i >= 0; --i)
    {
        // Only a to z are folded, so the comparison does not depend on the locale: "e0012" equals
        // "E0012".
        char c = x[i];
        char d = y[i];
        if (c == d)
            continue;
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (d >= 'a' && d <= 'z')
            d = static_cast<char>(d - 'a' + 'A');
        if (c != d)
            return false;
    }
    return true;
}

vekString vekIPPRxTagHandler::MakeTagText(int number, bool event)
{
    char text[24];
    const int digits = event ? 4 : 5;
    const int limit = event ? 10000 : 100000;
    // A number too wide for its digits is printed in full, so 12345 as an event gives "E12345",
    // six characters that equal no five-character tag.
    if (number < 0 || number >= limit)
    {
        std::snprintf(text, sizeof text, event ? "E%04d" : "%05d", number);
        return vekString(text);
    }
    char* end = text + (event ? 1 : 0) + digits;
    *end = 0;
    // Digits are written from the last to the first, and the exhausted number supplies the leading
    // zeros: 42 gives "00042", or "E0042" for an event.
    for (char* p = end - 1; p >= end - digits; --p, number /= 10)
        *p = static_cast<char>('0' + number % 10);
    if (event)
        text[0] = 'E';
    return vekString(text);
}
