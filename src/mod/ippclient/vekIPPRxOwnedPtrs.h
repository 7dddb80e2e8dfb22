#pragma once
// The storage of the client layer's collections: owned objects in order, the capacity
// raised by 256 at a time and kept in the vekContainer counts, so GetCount and
// GetMaxSize tell the truth. Removing the last item releases the storage (capacity 0).

#include "vekContainer.h"

#include <memory>
#include <utility>
#include <vector>

template <class T>
class vekIPPRxOwnedPtrs : public vekContainer
{
public:
    static constexpr int GROWTH = 256;

    vekIPPRxOwnedPtrs() = default;
    ~vekIPPRxOwnedPtrs() override = default;

    void Expand() override
    {
        m_maxSize += GROWTH;
        m_items.reserve(static_cast<size_t>(m_maxSize));
    }
    // Deletes every item and releases the storage.
    void Reset() override
    {
        std::vector<std::unique_ptr<T>> gone;
        gone.swap(m_items);
        m_count = 0;
        m_maxSize = 0;
    }

    // Appends; answers the index.
    int Append(std::unique_ptr<T> item)
    {
        if (m_count >= m_maxSize)
            Expand();
        m_items.push_back(std::move(item));
        return m_count++;
    }
    // Null outside the collection.
    T* At(int index) const { return IsValidIndex(index) ? m_items[static_cast<size_t>(index)].get() : nullptr; }
    // Takes the item out (later ones move down); null outside the collection. Taking the
    // last one releases the storage.
    std::unique_ptr<T> Take(int index)
    {
        if (!IsValidIndex(index))
            return nullptr;
        std::unique_ptr<T> item = std::move(m_items[static_cast<size_t>(index)]);
        m_items.erase(m_items.begin() + index);
        --m_count;
        if (m_count == 0)
            vekIPPRxOwnedPtrs::Reset();
        return item;
    }

protected:
    // The items, for walks that need no index check.
    const std::vector<std::unique_ptr<T>>& Items() const { return m_items; }

private:
    std::vector<std::unique_ptr<T>> m_items;
};
