#pragma once
// Owned sockets in the order they were added; grows by 32 entries.

#include "vekContainer.h"

class vekSocket;

class vekSocketCO : public vekContainer
{
public:
    vekSocketCO();
    vekSocketCO(const vekSocketCO&) = delete;
    vekSocketCO& operator=(const vekSocketCO&) = delete;
    // Deletes every socket.
    ~vekSocketCO() override;

    // Capacity + 32; new entries are empty.
    void Expand() override;
    // Deletes every socket, frees the storage; count and capacity 0.
    void Reset() override;

    // Takes ownership and appends; answers the index.
    int Add(vekSocket* socket);
    // Null outside the collection.
    vekSocket* GetSocket(int index) const;
    // Deletes the socket and closes the gap; answers its former index, -1 (nothing
    // deleted) when the collection does not hold it.
    int Remove(vekSocket* socket);
    // Index of the socket; -1 when not held.
    int Find(const vekSocket* socket) const;

private:
    vekSocket** m_items = nullptr;
};
