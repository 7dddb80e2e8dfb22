/*
 * Keeps received packets in an owning array and cuts them out of a byte stream. ReadStream finds
 * each packet's length, waits until that much text is there, unpacks it and appends it. TakeNext
 * hands out packets without removing them, so the queue still owns a taken packet until Remove,
 * RemoveAt or Reset deletes it. There is no locking here; threads sharing a queue must take turns.
 */
#include "vekConnectionDataRealCO.h"

#include "vekConnectionDataReal.h"
#include "vekString.h"
#include "vekStorageUtils.h"

#include <cstring>

namespace {

const int kGrowth = 5;

// The length that begins a serial form: > 0 when read, 0 when more text is needed,
// -1 when the text cannot begin a packet.
int LeadingLength(const vekString& text)
{
    const char* data = text.GetString();
    const int length = text.Length();
    long value = 0;
    int i = 0;
    while (i < length && data[i] >= '0' && data[i] <= '9')
    {
        value = value * 10 + (data[i] - '0');
        // Checked at each digit, so the value cannot overflow even a 32-bit long.
        if (value > vekConnectionDataRealCO::MAX_PACKET_LENGTH)
            return -1;
        ++i;
    }
    // Digits alone are not yet an answer: "27" may go on as "270|".
    if (i == length)
        return 0;
    // The length must cover at least its digits and the separator: "2|" passes, "1|" does not.
    // ReadStream therefore always moves forward.
    if (i == 0 || data[i] != '|' || value <= i)
        return -1;
    return static_cast<int>(value);
}

} // namespace

vekConnectionDataRealCO::vekConnectionDataRealCO() = default;

vekConnectionDataRealCO::~vekConnectionDataRealCO()
{
    Reset();
}

void vekConnectionDataRealCO::Expand()
{
    const int capacity = GetMaxSize() + kGrowth;
    MoveToNewStorage(m_items, m_count, capacity);
    SetMaxSize(capacity);
}

void vekConnectionDataRealCO::Reset()
{
    for (int i = 0; i < m_count; ++i)
        delete m_items[i];
    delete[] m_items;
    m_items = nullptr;
    m_count = 0;
    SetMaxSize(0);
}

int vekConnectionDataRealCO::Add(vekConnectionDataReal* packet)
{
    if (m_count >= GetMaxSize())
        Expand();
    m_items[m_count] = packet;
    return m_count++;
}

vekConnectionDataReal* vekConnectionDataRealCO::GetAt(int index) const
{
    return IsValidIndex(index) ? m_items[index] : nullptr;
}

void vekConnectionDataRealCO::RemoveAt(int index)
{
    if (!IsValidIndex(index))
        return;
    delete m_items[index];
    // Closes the gap: removing index 1 of 4 moves two pointers.
    std::memmove(m_items + index, m_items + index + 1, sizeof(*m_items) * static_cast<size_t>(m_count - index - 1));
    m_items[--m_count] = nullptr;
}

bool vekConnectionDataRealCO::Remove(const vekConnectionDataReal* packet)
{
    for (int i = 0; i < m_count; ++i)
    {
        if (m_items[i] == packet)
        {
            RemoveAt(i);
            return true;
        }
    }
    return false;
}

bool vekConnectionDataRealCO::TakeNext(vekConnectionDataReal*& packet)
{
    for (int i = 0; i < m_count; ++i)
    {
        if (!m_items[i]->IsTaken())
        {
            m_items[i]->SetTaken(true);
            packet = m_items[i];
            return true;
        }
    }
    return false;
}

bool vekConnectionDataRealCO::ReadStream(vekString& text, int& length)
{
    bool queued = false;
    while (!text.IsEmpty())
    {
        // A length found in an earlier call is kept, so after "27|Clie" the next call only checks
        // whether 27 characters have arrived.
        if (length <= 0)
        {
            length = LeadingLength(text);
            // Packets queued earlier in this call stay queued, and the result still reports them.
            if (length < 0)
            {
                text.Clear();
                length = 0;
            }
            if (length == 0)
                break;
        }
        if (text.Length() < length)
            break;
        vekString serial;
        serial.Append(text.GetString(), length);
        auto* packet = new vekConnectionDataReal(0);
        packet->SetSerial(serial);
        Add(packet);
        queued = true;
        // Moves past the packet just read; the length must go back to 0 with it, or the next
        // packet would be cut at the old size.
        text.SetStartPos(length);
        length = 0;
    }
    return queued;
}
