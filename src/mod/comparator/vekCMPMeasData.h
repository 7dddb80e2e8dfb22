#pragma once
// The comparator's item of one nominal point: a measured surface point paired with its
// nominal, or a nominal that found no measured point. Whether it was paired is kept apart
// from the measured point's quality, so a measured point whose real quality is 100 (which
// an I++ server sends for an invalid point) is never taken for an unpaired nominal.

#include "vekMeasSurfPt800.h"

class vekCMPMeasData : public vekMeasSurfPt800
{
public:
    // The quality of the measured point of an unpaired item.
    static constexpr int16_t UNMATCHED_QUALITY = 100;

    // An unpaired default item (as from a default nominal).
    vekCMPMeasData();
    // A paired item.
    vekCMPMeasData(const vekMeasuredPoint& measured, const vekVPoint& nominal);
    // An unpaired item: a default measured point with quality 100 and the valid flag off.
    explicit vekCMPMeasData(const vekVPoint& nominal);
    // The same two, under the tag.
    vekCMPMeasData(const vekMeasuredPoint& measured, const vekVPoint& nominal, const vekDataTag& tag);
    vekCMPMeasData(const vekVPoint& nominal, const vekDataTag& tag);
    vekCMPMeasData(const vekCMPMeasData& other) = default;
    ~vekCMPMeasData() override;

    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();
    vekCMPMeasData* Clone() const override;

    // The base item is valid and the measured point's quality is not 100.
    bool IsValid() const override;
    // This item's values become the other's, exactly as a copy of it holds them (the single
    // point's and whether it was paired).
    void TakeValues(const vekCMPMeasData& other);
    // Whether the nominal was paired with a measured point.
    bool IsMatched() const { return m_matched; }

private:
    bool m_matched = false;
};
