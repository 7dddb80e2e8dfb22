#include "vekCMPStateSnapshot.h"

#include "vekCMPStateDataReporter.h"

vekCMPStateSnapshot::vekCMPStateSnapshot(const vekComparatorData& data, const vekString& folder) : m_folder(folder)
{
    const vekCMPMasterData& master = data.GetMasterData();
    m_data.GetMasterData().CopyFrom(master);
    m_data.GetMasterData().SetCoordinateSystem(master.GetCoordinateSystem());
    if (master.HasLocation())
        m_data.GetMasterData().SetLocation(*master.GetLocation());
    m_data.GetComponentData().CopyFrom(data.GetComponentData());
    m_data.GetCalibrateData().CopyFrom(data.GetCalibrateData());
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
