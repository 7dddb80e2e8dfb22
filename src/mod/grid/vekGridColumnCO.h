#pragma once
// The grid's column descriptions, held by value in one array whose length is the capacity; it
// grows by 32 columns when full. Indexes outside the collection are refused: nothing is read
// or written outside the columns held.

#include "vekContainer.h"
#include "vekGridColumn.h"

#include <memory>

class vekGridColumnCO : public vekContainer
{
public:
    static constexpr int GROWTH = 32;

    vekGridColumnCO() = default;
    ~vekGridColumnCO() override;

    // Appends a copy, growing first when full.
    void Add(const vekGridColumn& column);
    // Stores a copy at the index (0 to the count); -1 only makes room. False for another index.
    bool InsertAt(int index, const vekGridColumn& column);
    // False for an index outside the collection.
    bool SetAt(int index, const vekGridColumn& column);
    // The column, valid until the collection changes; null outside the collection.
    vekGridColumn* GetAt(int index);
    const vekGridColumn* GetAt(int index) const;
    // -1 and indexes outside the collection do nothing.
    void RemoveAt(int index);
    // The last column whose title equals the text ignoring case; -1 when none.
    int Find(const vekString& title) const;
    void RemoveByTitle(const vekString& title);
    // Capacity + 32; the columns move to the new array.
    void Expand() override;

private:
    std::unique_ptr<vekGridColumn[]> m_columns;
};
