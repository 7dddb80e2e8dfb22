#pragma once
// Callback records kept by copy, in order: a queue of events waiting to be handled.
// Grows by 32 records.

#include "vekContainer.h"

class vekCallbackInfo;

class vekCallbackInfoCO : public vekContainer
{
public:
    vekCallbackInfoCO();
    vekCallbackInfoCO(const vekCallbackInfoCO& other);
    vekCallbackInfoCO& operator=(const vekCallbackInfoCO& other);
    ~vekCallbackInfoCO() override;

    void Expand() override;
    // Drops the records from index n on; never raises the count.
    void Shrink(int n) override;

    // Appends a copy of the record; always true.
    bool Add(const vekCallbackInfo& info);
    // The record at index. An index outside the collection answers an empty scratch record.
    vekCallbackInfo& GetAt(int index);
    const vekCallbackInfo& GetAt(int index) const;
    // True when a record is held at index.
    bool IsSet(int index) const;
    // Index of the first record whose text equals info's text ignoring case; -1 when none.
    int IndexOfText(const vekCallbackInfo& info) const;
    // Removes the record at index, later ones move down; nothing for an invalid index.
    void RemoveAt(int index);
    // Replaces the contents by copies of the other's records, in order.
    void Assign(const vekCallbackInfoCO& other);

private:
    vekCallbackInfo* m_items = nullptr;
};
