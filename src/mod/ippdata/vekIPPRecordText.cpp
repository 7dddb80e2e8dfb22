/*
 * Gathers the short pieces of a record in the buffer and passes them on in order.
 */
#include "vekIPPRecordText.h"

#include "vekIPPNumber.h"

void vekIPPRecordText::Append(const char* bytes, int n)
{
    if (n <= 0)
        return;
    if (n > ROOM)
    {
        Flush();
        m_line.Append(bytes, n);
        return;
    }
    // With 250 bytes collected, a piece of 10 exceeds the 6 left, so Room flushes and the piece
    // starts the buffer anew.
    std::memcpy(Room(n), bytes, static_cast<size_t>(n));
    m_length += n;
}

void vekIPPRecordText::AppendFixed(double value, int decimals)
{
    const int n = vekIPPNumber::WriteShortFixed(Room(vekIPPNumber::SHORT_FIXED), value, decimals);
    if (n > 0)
    {
        m_length += n;
        return;
    }
    // Flushing first keeps the number behind the earlier fields.
    Flush();
    if (!vekIPPNumber::Append(m_line, value, decimals))
        m_line += vekString(value, decimals);
}

void vekIPPRecordText::Flush()
{
    if (m_length == 0)
        return;
    m_line.Append(m_text, m_length);
    m_length = 0;
}
