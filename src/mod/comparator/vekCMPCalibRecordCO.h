#pragma once
// The records of a calibration file, held by value in pages (96 to a page), in file order.

#include "vekCMPCalibRecord.h"
#include "vekTypedPagedCO.h"

class vekCMPCalibRecordCO : public vekTypedPagedCO<vekCMPCalibRecord>
{
public:
    static constexpr int RECORDS_PER_PAGE = 96;

    vekCMPCalibRecordCO();
    ~vekCMPCalibRecordCO() override;

    // Appends a copy; true.
    bool Add(const vekCMPCalibRecord& record);
    // The record at the index (0 to count - 1; not checked).
    vekCMPCalibRecord& GetAt(int index) { return At(index); }
    const vekCMPCalibRecord& GetAt(int index) const { return At(index); }
    vekCMPCalibRecord& operator[](int index) { return At(index); }
    const vekCMPCalibRecord& operator[](int index) const { return At(index); }
    // Later records move down one place by assignment, the last place is dropped; false
    // for an index outside the collection.
    bool RemoveAt(int index) { return RemoveItemAt(index); }
};
