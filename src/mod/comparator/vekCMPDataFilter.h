#pragma once
// Pairs the nominal points of a scan with its measured points and appends one comparator
// item per nominal point, in nominal order, to a target collection: a paired item for a
// nominal that found its measured point, an unpaired one (quality 100, not valid) for a
// nominal that did not.
//
// Pairing walks the measured points once, in order: for each nominal, the section plane
// through it along the scan (towards the next nominal, or on from the one before for the
// last; made orthogonal to its own vector) splits the measured points; of the two on
// either side of the plane, the one nearer to the nominal's surface and to the plane is
// paired, even when the previous nominal took the one behind it. A nominal with a measured
// point on its plane, or points on both sides of it, is paired; one that the scan does not
// reach on one side (and that no point lies on) is left unpaired, unless it is an end
// nominal and the scan's end point lies less than its end reach from its plane (a scan that
// starts or stops a few micrometres off its end nominal). A lone nominal is paired with the
// measured point nearest to its surface.

#include "vekError.h"

class vekDataTag;
class vekMeasuredDataCO;
class vekMeasuredPoint;
class vekMeasuredPointCO;
class vekVPoint;
class vekVPointCO;

class vekCMPDataFilter
{
public:
    static constexpr int ERROR_LOW_DENSITY = 2014;

    // The target is not owned and must outlive the filter.
    explicit vekCMPDataFilter(vekMeasuredDataCO& target);
    vekCMPDataFilter(const vekCMPDataFilter&) = delete;
    vekCMPDataFilter& operator=(const vekCMPDataFilter&) = delete;
    virtual ~vekCMPDataFilter();

    // How far from the plane of the first and of the last nominal the scan's first and last
    // point may lie and still be paired with it (the commands give half their client's
    // step); 0, the plane itself, unless set.
    void SetEndReach(double first, double last)
    {
        m_firstReach = first;
        m_lastReach = last;
    }

    // Appends a paired item with the tag.
    virtual void AddMatched(const vekMeasuredPoint& measured, const vekVPoint& nominal, const vekDataTag& tag);
    // Appends an unpaired item with the tag.
    virtual void AddUnmatched(const vekVPoint& nominal, const vekDataTag& tag);

    // ERROR_LOW_DENSITY "Low Denisty of Scan Points", nothing appended, when there are fewer
    // measured than nominal points; otherwise the scan pairing, no error. No nominals: nothing.
    virtual vekError Filter(const vekVPointCO& nominals, const vekMeasuredPointCO& measured, const vekDataTag& tag);

protected:
    vekMeasuredDataCO& GetTarget() { return m_target; }

private:
    vekMeasuredDataCO& m_target;
    double m_firstReach = 0.0;
    double m_lastReach = 0.0;
};
