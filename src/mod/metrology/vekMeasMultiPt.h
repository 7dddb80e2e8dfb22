#pragma once
// A measured feature of several probed points (kinds 850 circle and 860 sphere): the points
// are single-point items; the measured feature is fitted to them lazily and cached.
// Invalidate marks the cache stale, Update recomputes it when stale; every route that may
// change the points invalidates, every route that reads the result updates first.

#include "vekMeasuredData.h"
#include "vekMeasuredDataCO.h"

class vekMeasMultiPt : public vekMeasuredData
{
public:
    vekMeasMultiPt();
    // The base's fields and a copy of the points (clones, errors, name).
    vekMeasMultiPt(const vekMeasMultiPt& other);
    ~vekMeasMultiPt() override;

    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

    void TransformToCsy(const vekCoordinateSystem& system) override;
    void TransformFromCsy(const vekCoordinateSystem& system) override;
    void TransformMeasuredToCsy(const vekCoordinateSystem& system) override;
    void TransformMeasuredFromCsy(const vekCoordinateSystem& system) override;

    // The measured feature becomes stale; nothing here.
    virtual void Invalidate() const;
    // Recomputes a stale measured feature; nothing here.
    virtual void Update() const;

    // Invalidates, then the points for changing.
    vekMeasuredDataCO& GetPoints();
    // Updates, then the points.
    const vekMeasuredDataCO& GetPointsConst() const;

protected:
    // The points without updating (for the kinds' own fits).
    const vekMeasuredDataCO& PointsForFit() const { return m_points; }

private:
    vekMeasuredDataCO m_points;
};
