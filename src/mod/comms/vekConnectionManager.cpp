/*
 * Keeps pointers to owned connections in one array, packed from index 0 to m_count - 1, so lookups
 * are plain scans in order of acceptance. Add grows a full storage before it writes; removals go
 * through Detach, which closes the gap before the connection is deleted. FindOrAdd scans for a
 * match first and accepts a waiting client only when none is held.
 */
#include "vekConnectionManager.h"

#include "vekClientSocket.h"
#include "vekConnection.h"
#include "vekListeningSocket.h"
#include "vekStorageUtils.h"

#include <cstring>
#include <memory>

namespace {
const int kConnectionManagerGrowth = 20;
}

vekConnectionManager::vekConnectionManager() = default;

vekConnectionManager::~vekConnectionManager()
{
    // The connections go first, since RemoveAll still reads m_items.
    RemoveAll();
    delete[] m_items;
}

void vekConnectionManager::Expand()
{
    const int capacity = GetMaxSize() + kConnectionManagerGrowth;
    MoveToNewStorage(m_items, m_count, capacity);
    // Recorded only after the move: if that throws, the capacity is not raised.
    SetMaxSize(capacity);
}

void vekConnectionManager::Reserve(int n)
{
    RemoveAll();
    if (n <= GetMaxSize())
        return;
    delete[] m_items;
    m_items = new vekConnection*[static_cast<size_t>(n)]();
    SetMaxSize(n);
}

vekConnection* vekConnectionManager::Add(vekConnection* connection)
{
    // With room for 20 and 20 held, index 20 would lie past the end, so the storage grows to 40
    // before the write.
    if (m_count >= GetMaxSize())
        Expand();
    m_items[m_count++] = connection;
    return connection;
}

vekConnection* vekConnectionManager::GetAt(int index) const
{
    return IsValidIndex(index) ? m_items[index] : nullptr;
}

vekConnection* vekConnectionManager::FindBySocket(const vekSocket* socket) const
{
    for (int i = 0; i < m_count; ++i)
    {
        if (m_items[i]->HasSocket(socket))
            return m_items[i];
    }
    return nullptr;
}

int vekConnectionManager::IndexOf(const vekConnection* connection) const
{
    for (int i = 0; i < m_count; ++i)
    {
        if (m_items[i] == connection)
            return i;
    }
    return -1;
}

vekConnection* vekConnectionManager::FindOrAdd(vekListeningSocket* listener, bool& found)
{
    // Stays false on a null answer too, so a caller has to test the pointer as well as the flag.
    found = false;
    const vekSocketInfo info = listener->GetLocalInfo();
    for (int i = 0; i < m_count; ++i)
    {
        if (m_items[i]->GetInfo() == info)
        {
            found = true;
            return m_items[i];
        }
    }
    const int type = listener->GetType();
    auto socket = std::make_unique<vekClientSocket>(listener->GetServer(), GetConnectionTypeName(type), type);
    if (!listener->Accept(*socket))
        return nullptr;
    auto connection = std::make_unique<vekConnection>(socket.get(), info);
    socket.release(); // the connection owns it now
    Add(connection.get()); // the manager owns it from here; a throw before leaves it to connection
    return connection.release();
}

bool vekConnectionManager::RemoveBySocket(const vekSocket* socket)
{
    for (int i = 0; i < m_count; ++i)
    {
        if (m_items[i]->HasSocket(socket))
        {
            RemoveAt(i);
            return true;
        }
    }
    return false;
}

void vekConnectionManager::RemoveAt(int index)
{
    if (IsValidIndex(index))
        delete Detach(index);
}

void vekConnectionManager::RemoveAll()
{
    // Taking the last entry leaves Detach nothing to shift.
    while (m_count > 0)
        delete Detach(m_count - 1);
}

int vekConnectionManager::SendToAll(const vekString& text, int& error)
{
    int failures = 0;
    // A failed send does not stop the loop; when none fails, error keeps the value the caller gave
    // it.
    for (int i = 0; i < m_count; ++i)
    {
        int sendError = 0;
        if (m_items[i]->Send(text, sendError) < 0)
        {
            ++failures;
            error = sendError;
        }
    }
    return failures;
}

vekConnection* vekConnectionManager::Detach(int index)
{
    // The index must be valid; RemoveAt checks it beforehand. With 5 entries and index 1, m_count
    // becomes 4, three pointers move down one place and slot 4 is nulled.
    vekConnection* connection = m_items[index];
    --m_count;
    std::memmove(m_items + index, m_items + index + 1, sizeof(*m_items) * static_cast<size_t>(m_count - index));
    m_items[m_count] = nullptr;
    return connection;
}
