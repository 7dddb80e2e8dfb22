#pragma once
// A queue of owned connection packets in arrival order; grows by 5 entries.

#include "vekContainer.h"

class vekConnectionDataReal;
class vekString;

class vekConnectionDataRealCO : public vekContainer
{
public:
    static constexpr int MAX_PACKET_LENGTH = 64 * 1024 * 1024;

    vekConnectionDataRealCO();
    vekConnectionDataRealCO(const vekConnectionDataRealCO&) = delete;
    vekConnectionDataRealCO& operator=(const vekConnectionDataRealCO&) = delete;
    ~vekConnectionDataRealCO() override;

    void Expand() override;
    // Deletes every packet and frees the storage.
    void Reset() override;

    // Takes ownership and appends; answers the index.
    int Add(vekConnectionDataReal* packet);
    // Null outside the queue.
    vekConnectionDataReal* GetAt(int index) const;
    // Deletes the packet; later ones move up. Nothing for an invalid index.
    void RemoveAt(int index);
    // Removes the first entry holding this packet; false when none does.
    bool Remove(const vekConnectionDataReal* packet);
    // The first packet not taken yet, now marked taken; false when every packet is taken.
    bool TakeNext(vekConnectionDataReal*& packet);
    bool IsValidEntry(int index) const { return IsValidIndex(index); }

    // Cuts the packets out of text received so far. `length` is the length of the packet
    // that begins the text (0: read it from the text). Complete packets are unpacked and
    // queued and leave the text; an unfinished one stays with its length. A text that does
    // not begin with a length and "|", or announces more than MAX_PACKET_LENGTH, cannot be
    // resynchronised and is dropped. True when a packet was queued.
    bool ReadStream(vekString& text, int& length);

private:
    vekConnectionDataReal** m_items = nullptr;
};
