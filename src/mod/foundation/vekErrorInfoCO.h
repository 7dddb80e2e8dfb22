#pragma once
// The records of an error handler, kept by value in the order reported. There is no upper
// limit: the list grows until it is emptied.

#include "vekContainer.h"

#include <cstdint>

class vekErrorInfo;
class vekString;

class vekErrorInfoCO : public vekContainer
{
public:
    vekErrorInfoCO();
    vekErrorInfoCO(const vekErrorInfoCO&) = delete;
    vekErrorInfoCO& operator=(const vekErrorInfoCO&) = delete;
    ~vekErrorInfoCO() override;

    // Makes room for more records (at least 4 more, doubling a larger list) and moves the
    // records into the new storage.
    void Expand() override;
    // Drops the records from index n on; never raises the count.
    void Shrink(int n) override;
    // Count 0; the storage stays.
    void Reset() override;

    // Appends a copy of the record.
    void Add(const vekErrorInfo& info);
    // The record at the index; an index outside answers an empty scratch record.
    vekErrorInfo& GetAt(int index);
    const vekErrorInfo& GetAt(int index) const;
    // The messages of all records joined without separator, line ends made "\r\n".
    vekString GetMessages() const;

private:
    vekErrorInfo* m_items = nullptr;
    int32_t m_capacity = 0; // records the storage holds

    bool IsSet(int index) const { return index >= 0 && index < m_count && index < m_capacity; }
};
