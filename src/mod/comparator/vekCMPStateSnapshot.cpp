#include "vekCMPStateSnapshot.h"

#include "vekCMPMeasData.h"
#include "vekCMPStateDataReporter.h"
#include "vekMeasLine840.h"
#include "vekMeasPt830.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasurement.h"

#include <memory>
#include <typeinfo>

namespace
{
// The kinds of item Prepare makes and Take fills in place: single points whose values are all
// their single point's, and the comparator's item, which adds whether it was paired. Their
// TakeValues copies exactly what their copies hold. An item of any other kind is cloned by Take.
enum SnapshotItemKind : uint8_t
{
    SNAPSHOT_OTHER_ITEM,
    SNAPSHOT_COMPARED_ITEM,
    SNAPSHOT_SURFACE_POINT,
    SNAPSHOT_POINT,
    SNAPSHOT_LINE_POINT,
};

// The exact kind: a kind derived from one of these is another kind.
SnapshotItemKind SnapshotKindOf(const vekMeasuredData& item)
{
    const std::type_info& type = typeid(item);
    if (type == typeid(vekCMPMeasData))
        return SNAPSHOT_COMPARED_ITEM;
    if (type == typeid(vekMeasSurfPt800))
        return SNAPSHOT_SURFACE_POINT;
    if (type == typeid(vekMeasPt830))
        return SNAPSHOT_POINT;
    if (type == typeid(vekMeasLine840))
        return SNAPSHOT_LINE_POINT;
    return SNAPSHOT_OTHER_ITEM;
}

std::unique_ptr<vekMeasuredData> SnapshotMakeItem(SnapshotItemKind kind)
{
    switch (kind)
    {
    case SNAPSHOT_SURFACE_POINT: return std::make_unique<vekMeasSurfPt800>();
    case SNAPSHOT_POINT: return std::make_unique<vekMeasPt830>();
    case SNAPSHOT_LINE_POINT: return std::make_unique<vekMeasLine840>();
    case SNAPSHOT_COMPARED_ITEM:
    case SNAPSHOT_OTHER_ITEM: break;
    }
    // An item of another kind is replaced by its clone at Take: the comparator's item keeps
    // its place until then.
    return std::make_unique<vekCMPMeasData>();
}

// The source's values into the target when both are of the one kind that Take fills in
// place; false, nothing changed, otherwise.
bool SnapshotFillItem(vekMeasuredData& target, const vekMeasuredData& source)
{
    const SnapshotItemKind kind = SnapshotKindOf(source);
    if (kind == SNAPSHOT_OTHER_ITEM || typeid(target) != typeid(source))
        return false;
    if (kind == SNAPSHOT_COMPARED_ITEM)
        static_cast<vekCMPMeasData&>(target).TakeValues(static_cast<const vekCMPMeasData&>(source));
    else
        static_cast<vekMeasSinglePt&>(target).TakeValues(static_cast<const vekMeasSinglePt&>(source));
    return true;
}

// The source's items into the target as AddClones makes them in an empty collection: an item
// made beforehand takes the values of one of its kind, any other is replaced by a clone, and
// an item that cannot be cloned is left out (those after it move up).
void SnapshotFillItems(const vekMeasuredDataCO& source, vekMeasuredDataCO& target)
{
    target.Shrink(source.GetCount());
    int index = 0;
    for (; index < target.GetCount(); ++index)
    {
        const vekMeasuredData& item = *source.GetAt(index);
        if (SnapshotFillItem(*target.GetAt(index), item))
            continue;
        vekMeasuredData* clone = item.Clone();
        if (clone == nullptr)
        {
            target.Shrink(index);
            break;
        }
        target.Replace(index, clone);
    }
    for (; index < source.GetCount(); ++index)
        target.AddClone(*source.GetAt(index));
}

// Copies of the source's points or errors, as copies appended to an empty collection are:
// those made beforehand take the values, the rest are made here.
template <class T>
void SnapshotFillValues(const vekCountedPointerCO<T>& source, vekCountedPointerCO<T>& target)
{
    target.Shrink(source.GetCount());
    const int kept = target.GetCount();
    for (int index = 0; index < kept; ++index)
        *target.GetAt(index) = *source.GetAt(index);
    for (int index = kept; index < source.GetCount(); ++index)
        target.Append(new T(*source.GetAt(index)));
}

// A deep copy of every measurement with all the state file uses of it: the items, measured
// points and nominals (not the tags), and the errors of the items, which take corrections back.
void SnapshotFillSet(const vekCMPStateData& source, vekCMPStateData& target)
{
    const vekMeasurementCO& from = source.GetMeasurements();
    vekMeasurementCO& to = target.GetMeasurements();
    to.Shrink(from.GetCount());
    while (to.GetCount() < from.GetCount())
        to.AddNew();
    for (int index = 0; index < from.GetCount(); ++index)
    {
        const vekMeasurement& measurement = *from.GetAt(index);
        vekMeasurement& copy = *to.GetAt(index);
        SnapshotFillItems(measurement.GetAtNominal(), copy.GetAtNominal());
        SnapshotFillValues(measurement.GetMeasured(), copy.GetMeasured());
        copy.GetNominals().Reset();
        copy.GetNominals().Append(measurement.GetNominals());
        SnapshotFillValues(measurement.GetAtNominal().GetErrorsConst(), copy.GetAtNominal().GetErrors());
    }
}
} // namespace

vekCMPStateSnapshot::vekCMPStateSnapshot() = default;

vekCMPStateSnapshot::vekCMPStateSnapshot(const vekComparatorData& data, const vekString& folder)
{
    Take(data, folder);
}

vekCMPStateSnapshot::~vekCMPStateSnapshot() = default;

void vekCMPStateSnapshot::Measure(const vekComparatorData& data)
{
    const vekCMPStateData* sets[SET_COUNT] = {&data.GetMasterData(), &data.GetComponentData(),
                                              &data.GetCalibrateData()};
    for (int set = 0; set < SET_COUNT; ++set)
    {
        const vekMeasurementCO& measurements = sets[set]->GetMeasurements();
        std::vector<MeasurementSize>& sizes = m_sizes[set];
        sizes.assign(static_cast<size_t>(measurements.GetCount()), MeasurementSize());
        for (int index = 0; index < measurements.GetCount(); ++index)
        {
            const vekMeasurement& measurement = *measurements.GetAt(index);
            const vekMeasuredDataCO& items = measurement.GetAtNominal();
            MeasurementSize& size = sizes[static_cast<size_t>(index)];
            size.itemKinds.resize(static_cast<size_t>(items.GetCount()));
            for (int item = 0; item < items.GetCount(); ++item)
                size.itemKinds[static_cast<size_t>(item)] = SnapshotKindOf(*items.GetAt(item));
            size.measured = measurement.GetMeasured().GetCount();
            size.nominals = measurement.GetNominals().GetCount();
            size.errors = items.GetErrorsConst().GetCount();
        }
    }
}

void vekCMPStateSnapshot::Prepare()
{
    vekCMPStateData* sets[SET_COUNT] = {&m_data.GetMasterData(), &m_data.GetComponentData(),
                                        &m_data.GetCalibrateData()};
    for (int set = 0; set < SET_COUNT; ++set)
    {
        vekMeasurementCO& measurements = sets[set]->GetMeasurements();
        for (const MeasurementSize& size : m_sizes[set])
        {
            vekMeasurement* measurement = measurements.AddNew();
            vekMeasuredDataCO& items = measurement->GetAtNominal();
            for (const uint8_t kind : size.itemKinds)
                items.Append(SnapshotMakeItem(static_cast<SnapshotItemKind>(kind)).release());
            for (int point = 0; point < size.measured; ++point)
                measurement->GetMeasured().Append(new vekMeasuredPoint());
            // The nominals are values in pages that a collection keeps when emptied: made and
            // emptied here, they are filled at Take in memory already in use.
            vekVPointCO& nominals = measurement->GetNominals();
            for (int point = 0; point < size.nominals; ++point)
                nominals.Add(vekVPoint());
            nominals.Reset();
            for (int error = 0; error < size.errors; ++error)
                items.GetErrors().Append(new vekMeasuredError());
        }
        std::vector<MeasurementSize>().swap(m_sizes[set]);
    }
}

void vekCMPStateSnapshot::Take(const vekComparatorData& data, const vekString& folder)
{
    m_folder = folder;
    const vekCMPMasterData& master = data.GetMasterData();
    SnapshotFillSet(master, m_data.GetMasterData());
    m_data.GetMasterData().SetCoordinateSystem(master.GetCoordinateSystem());
    if (master.HasLocation())
        m_data.GetMasterData().SetLocation(*master.GetLocation());
    else
        m_data.GetMasterData().ClearLocation();
    SnapshotFillSet(data.GetComponentData(), m_data.GetComponentData());
    SnapshotFillSet(data.GetCalibrateData(), m_data.GetCalibrateData());
}

vekError vekCMPStateSnapshot::Write()
{
    vekCMPStateDataReporter reporter("cdf");
    reporter.SetFolder(m_folder);
    const vekError error = reporter.WriteAll(m_data);
    if (!error.IsError())
        m_written = reporter.GetOutputFileName();
    return error;
}
