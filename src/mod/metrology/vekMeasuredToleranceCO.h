#pragma once
// Tolerance pairs kept by value in one array that grows by 32 cells.

#include "vekContainer.h"
#include "vekMeasuredTolerance.h"

class vekMeasuredToleranceCO : public vekContainer
{
public:
    vekMeasuredToleranceCO();
    vekMeasuredToleranceCO(const vekMeasuredToleranceCO&) = delete;
    vekMeasuredToleranceCO& operator=(const vekMeasuredToleranceCO&) = delete;
    ~vekMeasuredToleranceCO() override;

    // Appends a copy; true.
    bool Add(const vekMeasuredTolerance& tolerance);
    // The cell at the index; outside the collection a scratch default pair (changing it
    // changes nothing held).
    vekMeasuredTolerance& GetAt(int index);
    const vekMeasuredTolerance& GetAt(int index) const;
    bool HasItem(int index) const { return m_items != nullptr && index >= 0 && index < m_count; }
    // 32 more cells.
    void Expand() override;

private:
    vekMeasuredTolerance* m_items = nullptr;
};
