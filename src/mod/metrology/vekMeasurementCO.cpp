#include "vekMeasurementCO.h"

#include "vekMeasurement.h"

#include <memory>

vekMeasurementCO::vekMeasurementCO() : vekPagedCO(static_cast<int>(sizeof(vekMeasurement*)))
{
}

vekMeasurementCO::~vekMeasurementCO()
{
    DeleteFrom(0);
}

vekMeasurement*& vekMeasurementCO::SlotOf(int index) const
{
    return *reinterpret_cast<vekMeasurement**>(const_cast<unsigned char*>(vekPagedCO::GetItem(index)));
}

vekMeasurement* vekMeasurementCO::AddNew()
{
    auto measurement = std::make_unique<vekMeasurement>();
    vekMeasurement* added = measurement.get();
    Append(measurement.release());
    return added;
}

bool vekMeasurementCO::Append(vekMeasurement* measurement)
{
    if (!measurement)
        return false;
    *reinterpret_cast<vekMeasurement**>(AppendItem()) = measurement;
    return true;
}

vekMeasurement* vekMeasurementCO::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return SlotOf(index);
}

void vekMeasurementCO::SetFrom(const vekMeasurementCO& other)
{
    if (&other == this)
        return;
    Reset();
    for (int i = 0; i < other.GetCount(); ++i)
    {
        const vekMeasurement* source = other.GetAt(i);
        vekMeasurement* copy = AddNew();
        copy->GetAtNominal().AddClones(source->GetAtNominal());
        copy->GetMeasured().AddCopies(source->GetMeasured());
        copy->GetNominals().Append(source->GetNominals());
    }
}

bool vekMeasurementCO::IsEqual(const vekMeasurementCO& other) const
{
    if (GetCount() != other.GetCount())
        return false;
    for (int i = 0; i < GetCount(); ++i)
        if (!GetAt(i)->IsEqual(*other.GetAt(i)))
            return false;
    return true;
}

void vekMeasurementCO::DeleteFrom(int first)
{
    for (int i = GetCount() - 1; i >= first && i >= 0; --i)
    {
        vekMeasurement*& slot = SlotOf(i);
        delete slot;
        slot = nullptr;
    }
}

void vekMeasurementCO::Shrink(int n)
{
    if (n < 0)
        n = 0;
    if (n >= GetCount())
        return;
    DeleteFrom(n);
    vekPagedCO::Shrink(n);
}

void vekMeasurementCO::Reset()
{
    DeleteFrom(0);
    vekPagedCO::Reset();
}
