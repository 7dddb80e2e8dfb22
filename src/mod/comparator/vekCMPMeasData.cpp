/*
 * Builds paired and unpaired comparator items: the shorter constructors delegate to the two that
 * take a tag, and only the one given a measured point sets the matched flag.
 */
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
    : vekCMPMeasData(measured, nominal, vekDataTag())
{
}

vekCMPMeasData::vekCMPMeasData(const vekVPoint& nominal) : vekCMPMeasData(nominal, vekDataTag()) {}

vekCMPMeasData::vekCMPMeasData(const vekMeasuredPoint& measured, const vekVPoint& nominal, const vekDataTag& tag)
    : vekMeasSurfPt800(measured, nominal, tag), m_matched(true)
{
}

vekCMPMeasData::vekCMPMeasData(const vekVPoint& nominal, const vekDataTag& tag) : vekMeasSurfPt800(nominal, tag)
{
    // The quality and the valid flag mark the item as unpaired for readers of the base item;
    // m_matched stays false from its initialiser.
    GetMeasuredPoint().SetQ(UNMATCHED_QUALITY);
    SetValid(false);
}

vekCMPMeasData::~vekCMPMeasData() = default;

void vekCMPMeasData::TakeValues(const vekCMPMeasData& other)
{
    vekMeasSurfPt800::TakeValues(other);
    m_matched = other.m_matched;
}

vekCMPMeasData* vekCMPMeasData::Clone() const
{
    return new vekCMPMeasData(*this);
}

bool vekCMPMeasData::IsValid() const
{
    // A paired item whose real quality is 100 is not valid either, though IsMatched still answers
    // true for it.
    return vekMeasSurfPt800::IsValid() && GetMeasuredPoint().GetQ() != UNMATCHED_QUALITY;
}
