#include "vekCMPStateSnapshot.h"

#include "vekCMPStateDataReporter.h"
#include "vekMeasurement.h"

namespace
{
// A deep copy of every measurement with all the state file uses of it: the set's own copy
// (items, measured points, nominals) and the errors of the items, which take corrections back.
void CopyMeasurements(const vekCMPStateData& from, vekCMPStateData& to)
{
    to.CopyFrom(from);
    const vekMeasurementCO& source = from.GetMeasurements();
    vekMeasurementCO& target = to.GetMeasurements();
    for (int i = 0; i < source.GetCount() && i < target.GetCount(); ++i)
        target.GetAt(i)->GetAtNominal().SetErrors(source.GetAt(i)->GetAtNominal().GetErrorsConst());
}
} // namespace

vekCMPStateSnapshot::vekCMPStateSnapshot(const vekComparatorData& data, const vekString& folder) : m_folder(folder)
{
    const vekCMPMasterData& master = data.GetMasterData();
    CopyMeasurements(master, m_data.GetMasterData());
    m_data.GetMasterData().SetCoordinateSystem(master.GetCoordinateSystem());
    if (master.HasLocation())
        m_data.GetMasterData().SetLocation(*master.GetLocation());
    CopyMeasurements(data.GetComponentData(), m_data.GetComponentData());
    CopyMeasurements(data.GetCalibrateData(), m_data.GetCalibrateData());
}

vekCMPStateSnapshot::~vekCMPStateSnapshot() = default;

vekError vekCMPStateSnapshot::Write()
{
    vekCMPStateDataReporter reporter("cdf");
    reporter.SetFolder(m_folder);
    const vekError error = reporter.WriteAll(m_data);
    if (!error.IsError())
        m_written = reporter.GetOutputFileName();
    return error;
}
