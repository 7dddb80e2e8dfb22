#pragma once
// The point tolerances that PtTols items set, each record from the index of the point from
// which it applies, written into measured data by Apply. A point takes the record with the
// greatest start not beyond its index (the later added on equal starts), so a record whose
// start has already passed never hides the records after it.

#include "vekDListVoidPtr.h"

class vekMeasuredDataCO;
class vekPPPtTols;

class vekPPTolsMGR
{
public:
    // One record, a copy of the tolerances, starting at 0.
    explicit vekPPTolsMGR(const vekPPPtTols& tolerances);
    vekPPTolsMGR(const vekPPTolsMGR&) = delete;
    vekPPTolsMGR& operator=(const vekPPTolsMGR&) = delete;
    virtual ~vekPPTolsMGR();

    // A record made from the last one with the tolerances merged into it, from start on.
    void Add(const vekPPPtTols& tolerances, int start);
    int GetCount() const { return m_records.GetCount(); }
    // Writes the set values of the applying record into every item from index first on
    // (index first is point 0).
    void Apply(vekMeasuredDataCO& data, int first) const;

private:
    mutable vekDListVoidPtr m_records;

    struct Record;
    const Record* GetRecord(int index) const;
    const Record* FindRecord(int point) const;
    static void DeleteRecord(int32_t userData, void* record);
};
