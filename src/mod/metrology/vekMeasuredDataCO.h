#pragma once
// The measured items that fitting, comparing and reports work on, with the errors computed
// for them (one per item, in item order) and two coordinate systems, "Alignment" and "Fit".
// Each item is held by one reference.

#include "vekCoordinateSystem.h"
#include "vekCountedPointerCO.h"
#include "vekDataTag.h"
#include "vekMeasuredData.h"
#include "vekMeasuredErrorCO.h"

class vekBox;
class vekMeasuredDataPTR;
class vekVPointCO;

class vekMeasuredDataCO : public vekCountedPointerCO<vekMeasuredData>
{
public:
    vekMeasuredDataCO();
    // Valid surface points (kind 800) on the points with vectors, tip radius 0.
    explicit vekMeasuredDataCO(const vekVPointCO& points);
    // Clones of the other's items, copies of its errors and its name.
    vekMeasuredDataCO(const vekMeasuredDataCO& other);
    vekMeasuredDataCO& operator=(const vekMeasuredDataCO&) = delete;
    ~vekMeasuredDataCO() override;

    // Appends a clone of the item and answers it; an item that cannot be cloned (an
    // abstract kind) adds nothing and answers null.
    vekMeasuredData* AddClone(const vekMeasuredData& item);
    // AddClone of the pointed item; null for a null pointer.
    vekMeasuredData* AddClonePTR(const vekMeasuredDataPTR& pointer);
    // Shares the pointed item itself; false for a null pointer.
    bool AddPTR(const vekMeasuredDataPTR& pointer);
    // A smart pointer on the item at the index (null outside the collection).
    void GetPTR(vekMeasuredDataPTR& pointer, int index) const;
    // Clones of every item of the other, in order; false when an item could not be cloned.
    bool AddClones(const vekMeasuredDataCO& other);
    // A surface point for every point with vector: touch on the point, approach the tip
    // radius along the vector (1 for a radius within 1e-9 of 0), the given valid flag. True.
    bool AddFromVPoints(const vekVPointCO& points, double tipRadius, bool valid);
    // Empties the collection, then valid surface points with tip radius 0.
    void SetFromVPoints(const vekVPointCO& points);
    // Reset; clones of the other's items, copies of its errors, its name (not its systems).
    void SetFrom(const vekMeasuredDataCO& other);

    // Same count and every item pair equal, in order.
    bool IsEqual(const vekMeasuredDataCO& other) const;
    bool operator==(const vekMeasuredDataCO& other) const { return IsEqual(other); }
    bool operator!=(const vekMeasuredDataCO& other) const { return !IsEqual(other); }

    vekCoordinateSystem& GetAlignmentSystem() { return m_alignment; }
    const vekCoordinateSystem& GetAlignmentSystem() const { return m_alignment; }
    vekCoordinateSystem& GetFitSystem() { return m_fit; }
    const vekCoordinateSystem& GetFitSystem() const { return m_fit; }
    // Takes the given system's name too.
    void SetFitSystem(const vekCoordinateSystem& system) { m_fit.Assign(system); }
    vekMeasuredErrorCO& GetErrors() { return m_errors; }
    const vekMeasuredErrorCO& GetErrorsConst() const { return m_errors; }
    void SetErrors(const vekMeasuredErrorCO& errors) { m_errors.SetFrom(errors); }
    vekDataTag& GetName() { return m_name; }
    const vekDataTag& GetName() const { return m_name; }

    // The alignment system becomes the system; every item into it.
    void TransformToCsy(const vekCoordinateSystem& system);
    void TransformFromCsy(const vekCoordinateSystem& system);
    void TransformMeasuredToCsy(const vekCoordinateSystem& system);
    void TransformMeasuredFromCsy(const vekCoordinateSystem& system);
    void SetSurfaceOffset(double offset);
    void AddSurfaceOffset(double offset);
    void SetErrorMode(int16_t mode);

    // The fit system becomes the system; then one error per item, in item order, each the
    // item's own result in that system. An item whose kind computes no error gets an error
    // marked not calculated, never another item's result.
    void CalculateErrors(const vekCoordinateSystem& system);
    // Empties the list, then (touch point, attack vector) (which 1) or the normalised nominal
    // (which 0) of every single-point item, the invalid ones only when asked. Other values
    // of which add nothing.
    void GetVPoints(vekVPointCO& points, bool includeInvalid, int which) const;
    // The extent of the valid single-point items' touch points: depth along X, width along
    // Y, height along Z, at the middle; Z axis (1, 0, 0), X axis (0, 1, 0).
    void GetBoundingBox(vekBox& box) const;

    // Releases every item and empties the errors.
    void Reset() override;
    void Reserve(int n) override;

private:
    vekMeasuredErrorCO m_errors;
    vekCoordinateSystem m_alignment;
    vekCoordinateSystem m_fit;
    vekDataTag m_name;
};
