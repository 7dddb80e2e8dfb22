#pragma once
// The rows of an error table, kept by value in order. Grows by 300 rows.

#include "vekContainer.h"

#include <cstdint>

class vekDataSaver;
class vekErrorEntry;

class vekErrorEntryCO : public vekContainer
{
public:
    vekErrorEntryCO();
    vekErrorEntryCO(const vekErrorEntryCO&) = delete;
    vekErrorEntryCO& operator=(const vekErrorEntryCO&) = delete;
    ~vekErrorEntryCO() override;

    // Raises the maximum size by 300; the rows are copied into the new storage.
    void Expand() override;
    // Drops the rows from index n on; never raises the count.
    void Shrink(int n) override;

    // Appends a copy; answers its index.
    int Add(const vekErrorEntry& entry);
    // Removes the row; later rows move down. An index outside changes nothing.
    void RemoveAt(int index);
    // Removes every row whose text equals the text ignoring case; answers how many.
    int RemoveText(const char* text);
    // Sorts the rows by error id, ascending.
    void Sort();
    // Frees the storage and takes copies of the other's rows.
    void CopyFrom(const vekErrorEntryCO& other);
    // Writes a section named rootName holding one "ErrorEntry" section per row with the
    // values "ErrorId", "ErrorSeverity" and "ErrorString".
    void Save(vekDataSaver& saver, const char* rootName) const;
    // The row at the index; an index outside answers an empty scratch row.
    vekErrorEntry& GetAt(int index);
    const vekErrorEntry& GetAt(int index) const;

private:
    vekErrorEntry* m_items = nullptr;
    int32_t m_capacity = 0; // rows the storage holds

    bool IsSet(int index) const { return index >= 0 && index < m_count && index < m_capacity; }
    void FreeStorage();
};
