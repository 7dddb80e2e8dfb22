/*
 * Keeps a growing list of tolerance records and writes them into measured items. Add builds on the
 * last record, so settings accumulate; Apply asks FindRecord for each point and writes just the
 * values flagged as set.
 */
#include "vekPPTolsMGR.h"

#include "vekMeasuredDataCO.h"
#include "vekPPPtTols.h"

struct vekPPTolsMGR::Record
{
    vekPPPtTols tolerances;
    int start = 0;
};

vekPPTolsMGR::vekPPTolsMGR(const vekPPPtTols& tolerances) : m_records(DeleteRecord, 0)
{
    auto* record = new Record();
    record->tolerances.CopyFrom(tolerances);
    m_records.Append(record);
}

vekPPTolsMGR::~vekPPTolsMGR() = default;

void vekPPTolsMGR::Add(const vekPPPtTols& tolerances, int start)
{
    auto* record = new Record();
    // Starting from the last record keeps earlier settings: if that one sets lower -1 and the new
    // tolerances set upper 3, the new record has both.
    record->tolerances.CopyFrom(GetRecord(GetCount() - 1)->tolerances);
    record->tolerances.Merge(tolerances);
    record->start = start;
    m_records.Append(record);
}

const vekPPTolsMGR::Record* vekPPTolsMGR::GetRecord(int index) const
{
    // Seek moves the list's current position, hence the mutable m_records.
    if (index < 0 || index >= GetCount() || !m_records.Seek(index))
        return nullptr;
    return static_cast<const Record*>(m_records.GetCurrent());
}

const vekPPTolsMGR::Record* vekPPTolsMGR::FindRecord(int point) const
{
    const Record* found = nullptr;
    for (int i = 0; i < GetCount(); ++i)
    {
        const Record* record = GetRecord(i);
        // Comparing with >= lets the later of two equal starts win.
        if (record->start <= point && (found == nullptr || record->start >= found->start))
            found = record;
    }
    return found;
}

void vekPPTolsMGR::Apply(vekMeasuredDataCO& data, int first) const
{
    // With first -2 the loop begins at item 0 as point 2.
    for (int index = first < 0 ? 0 : first, point = index - first; index < data.GetCount(); ++index, ++point)
    {
        const Record* record = FindRecord(point);
        vekMeasuredData* item = data.GetAt(index);
        if (record == nullptr || item == nullptr)
            continue;
        const vekPPPtTols& tols = record->tolerances;
        if (tols.HasUpper())
            item->GetTolerance().SetUpper(tols.GetUpper());
        if (tols.HasLower())
            item->GetTolerance().SetLower(tols.GetLower());
        if (tols.HasWeighting())
            item->SetWeight(tols.GetWeighting());
        if (tols.HasSurfaceOffset())
            item->SetSurfaceOffset(tols.GetSurfaceOffset());
    }
}

void vekPPTolsMGR::DeleteRecord(int32_t /*userData*/, void* record)
{
    // The cast back lets the destructor of the tolerances run.
    delete static_cast<Record*>(record);
}
