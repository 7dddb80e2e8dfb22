#pragma once
// The TCP server's accepted clients: owned connections in order of acceptance; the
// storage grows by 20 entries.

#include "vekContainer.h"

class vekConnection;
class vekListeningSocket;
class vekSocket;
class vekString;

class vekConnectionManager : public vekContainer
{
public:
    vekConnectionManager();
    vekConnectionManager(const vekConnectionManager&) = delete;
    vekConnectionManager& operator=(const vekConnectionManager&) = delete;
    // Deletes every connection.
    ~vekConnectionManager() override;

    // Capacity + 20, the entries kept in place.
    void Expand() override;
    // RemoveAll, then room for n entries when the capacity is smaller; never shrinks.
    void Reserve(int n) override;

    // Takes ownership and appends; answers the connection.
    vekConnection* Add(vekConnection* connection);
    // Null outside the collection.
    vekConnection* GetAt(int index) const;
    // The first connection over this socket; null when none.
    vekConnection* FindBySocket(const vekSocket* socket) const;
    // Index of the connection; -1 when not held.
    int IndexOf(const vekConnection* connection) const;
    // The connection accepted by this listening socket (same local address and port) with
    // `found` true; else a new connection accepting the waiting client (named after the
    // port's kind), appended, with `found` false. Null when no client could be accepted.
    vekConnection* FindOrAdd(vekListeningSocket* listener, bool& found);
    // Deletes the first connection over the socket; later ones move up. False when none.
    bool RemoveBySocket(const vekSocket* socket);
    // Deletes the connection at the index; later ones move up.
    void RemoveAt(int index);
    // Deletes every connection, the last first; the storage stays.
    void RemoveAll();
    // The text to every connection in order; `error` keeps the last failure's socket error.
    // Answers how many sends failed.
    int SendToAll(const vekString& text, int& error);

private:
    vekConnection** m_items = nullptr;

    // Takes the entry out of the storage without deleting it.
    vekConnection* Detach(int index);
};
