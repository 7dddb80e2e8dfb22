#include "vekCMPMeasData.h"

#include "vekClassInfo.h"

const vekClassInfo vekCMPMeasData::s_classInfo("vekCMPMeasData", &vekCMPMeasData::CreateDefault,
                                               &vekMeasSurfPt800::s_classInfo);

vekClassBase* vekCMPMeasData::CreateDefault()
{
    return new vekCMPMeasData();
}

const vekClassInfo* vekCMPMeasData::GetClassInfo() const
{
    return &s_classInfo;
}

vekCMPMeasData::vekCMPMeasData() : vekCMPMeasData(vekVPoint()) {}

vekCMPMeasData::vekCMPMeasData(const vekMeasuredPoint& measured, const vekVPoint& nominal)
    : vekMeasSurfPt800(measured, nominal), m_matched(true)
{
}

vekCMPMeasData::vekCMPMeasData(const vekVPoint& nominal) : vekMeasSurfPt800(vekMeasuredPoint(), nominal)
{
    GetMeasuredPoint().SetQ(UNMATCHED_QUALITY);
    SetValid(false);
}

vekCMPMeasData::~vekCMPMeasData() = default;

vekCMPMeasData* vekCMPMeasData::Clone() const
{
    return new vekCMPMeasData(*this);
}

bool vekCMPMeasData::IsValid() const
{
    return vekMeasSurfPt800::IsValid() && GetMeasuredPoint().GetQ() != UNMATCHED_QUALITY;
}
