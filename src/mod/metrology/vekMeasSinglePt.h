#pragma once
// A measured item of one probed point: the measured point and its nominal point with
// vector. The nominal vector is kept as given and normalised on the first read after a
// write. The kinds 800 (surface point), 830 (point) and 840 (line) compute its error.

#include "vekMeasuredData.h"
#include "vekMeasuredPoint.h"
#include "vekVPoint.h"

class vekMeasSinglePt : public vekMeasuredData
{
public:
    vekMeasSinglePt();
    vekMeasSinglePt(const vekMeasSinglePt& other);
    vekMeasSinglePt(const vekMeasuredPoint& measured, const vekVPoint& nominal);
    // The measured point touches the nominal point, its approach the tip radius (1 for a
    // radius within 1e-9 of 0) along the nominal vector.
    vekMeasSinglePt(const vekVPoint& nominal, double tipRadius);
    // The measured point and its nominal, under the tag.
    vekMeasSinglePt(const vekMeasuredPoint& measured, const vekVPoint& nominal, const vekDataTag& tag);
    // The nominal under the tag; the measured point a default one.
    vekMeasSinglePt(const vekVPoint& nominal, const vekDataTag& tag);
    ~vekMeasSinglePt() override;

    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

    void TransformToCsy(const vekCoordinateSystem& system) override;
    void TransformFromCsy(const vekCoordinateSystem& system) override;
    void TransformMeasuredToCsy(const vekCoordinateSystem& system) override;
    void TransformMeasuredFromCsy(const vekCoordinateSystem& system) override;
    // An invalid item gives an error marked not calculated. Otherwise the kind's deviation
    // with the item's tolerance and weight; an error mode the kind does not know gives an
    // error marked not calculated. False for the abstract single point (no kind).
    bool CalculateError(vekMeasuredError& error) const override;
    // On a copy whose measured point is taken into the system; false for the abstract point.
    bool CalculateErrorInCsy(const vekCoordinateSystem& system, vekMeasuredError& error) const override;
    // The valid flag and a valid stored nominal vector.
    bool IsValid() const override;
    vekMeasSinglePt* AsSinglePoint() override { return this; }
    const vekMeasSinglePt* AsSinglePoint() const override { return this; }
    // The base's comparison, equal nominals (normalised) and equal measured points.
    bool IsEqual(const vekMeasuredData& other) const override;

    // This item's values become the other's, exactly as a copy of it holds them: the base's,
    // the measured point and the nominal as stored (normalised or not). An item made
    // beforehand takes a copy's values this way without new memory.
    void TakeValues(const vekMeasSinglePt& other);

    vekMeasuredPoint& GetMeasuredPoint() { return m_measured; }
    const vekMeasuredPoint& GetMeasuredPoint() const { return m_measured; }
    void SetMeasuredPoint(const vekMeasuredPoint& point) { m_measured = point; }
    // The nominal with its vector normalised (a zero vector stays zero).
    const vekVPoint& GetNominal() const;
    const vekVector& GetNominalVector() const { return GetNominal().GetVector(); }
    // The stored nominal point (no normalising).
    const vekCoordinate& GetNominalPoint() const { return m_nominal.GetPoint(); }
    // The nominal for changing; normalised again on the next read.
    vekVPoint& GetNominalRef();
    void SetNominal(const vekVPoint& nominal);
    // Takes the stored nominal vector as unit length as it stands (one read from a file that
    // keeps fewer digits than a double): normalising it again would move the values the
    // file holds. Holds until the nominal is changed.
    void KeepNominalVector() { m_nominalNormalised = true; }
    // The nominal point moved along the nominal vector by the surface offset.
    void GetOffsetNominalPoint(vekCoordinate& point) const;
    // Nominal, surface offset, and a measured point touching at touch with the approach the
    // tip radius along the nominal vector.
    void Set(const vekCoordinate& nominalPoint, const vekVector& nominalVector, double surfaceOffset,
             vekCoordinate touch, double tipRadius);

protected:
    // The kind's deviation of the measured point (this item's, or a copy of it taken into a
    // system): the error's point with vector, signed value and corrected measured point.
    // False when the kind does not compute one for this item (an unknown error mode).
    virtual bool ComputeDeviation(const vekMeasuredPoint& measured, vekVPoint& nominal, double& value,
                                  vekCoordinate& corrected) const;
    // Whether a kind computes errors (false for the abstract single point).
    virtual bool HasErrorFormula() const { return false; }
    // v = unit(to - from) with the sign rule of the kinds: when v has not the sense of n
    // the value is negated and v reversed; no such v (coincident points) gives n.
    static void SignedDirection(const vekCoordinate& from, const vekCoordinate& to, const vekVector& n, double& value,
                                vekVector& v);

private:
    vekMeasuredPoint m_measured;
    mutable vekVPoint m_nominal;
    mutable bool m_nominalNormalised = false;

    // CalculateError with the given measured point in place of the item's.
    bool CalculateErrorOf(const vekMeasuredPoint& measured, vekMeasuredError& error) const;
};
