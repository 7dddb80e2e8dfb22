#pragma once
// The base of every measured item compared with a nominal (kinds 800, 830, 840, 850, 860):
// surface offset, tolerance, weight, valid flag, error mode, tag and comment lines, and the
// operations through which a kind transforms itself and computes its error. Reference
// counted; a collection holds one reference per item. Not saved through a member table.

#include "vekClassBase.h"
#include "vekDataTag.h"
#include "vekMeasuredTolerance.h"
#include "vekRefCountedBase.h"

#include <cstdint>
#include <memory>

class vekCoordinateSystem;
class vekMeasSinglePt;
class vekMeasuredError;
class vekStringArray;

class vekMeasuredData : public vekClassBase, public vekRefCountedBase
{
public:
    // Weight 1, error mode 1, valid, tolerance -2 to 2, offset 0, tag "-1", no comments.
    vekMeasuredData();
    // The same under the tag (no default tag made first: a scan builds thousands of items).
    explicit vekMeasuredData(const vekDataTag& tag);
    vekMeasuredData(const vekMeasuredData& other);
    vekMeasuredData& operator=(const vekMeasuredData&) = delete;
    ~vekMeasuredData() override;

    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();
    // A new copy owned by the caller; null for the base and the abstract kinds.
    vekMeasuredData* Clone() const override;

    // Measured and nominal data into the system (from its parent) or back; nothing here.
    virtual void TransformToCsy(const vekCoordinateSystem& system);
    virtual void TransformFromCsy(const vekCoordinateSystem& system);
    // The measured data only.
    virtual void TransformMeasuredToCsy(const vekCoordinateSystem& system);
    virtual void TransformMeasuredFromCsy(const vekCoordinateSystem& system);
    // Fills the error from the comparison with the nominal; answers whether this kind
    // computes errors at all (false here: the error is left untouched).
    virtual bool CalculateError(vekMeasuredError& error) const;
    // The same with the measured data taken into the system first.
    virtual bool CalculateErrorInCsy(const vekCoordinateSystem& system, vekMeasuredError& error) const;
    // False here.
    virtual bool IsValid() const;
    // Offsets, weights, valid flags, error modes exactly equal, tolerances within 1e-9 and
    // tags equal; comments are not compared.
    virtual bool IsEqual(const vekMeasuredData& other) const;
    bool IsNotEqual(const vekMeasuredData& other) const { return !IsEqual(other); }
    // This item as a single probed point (kinds 800, 830, 840 and the abstract single point),
    // null for the other kinds: one call where a loop over a scan's thousands of items would
    // otherwise ask the type system for each.
    virtual vekMeasSinglePt* AsSinglePoint() { return nullptr; }
    virtual const vekMeasSinglePt* AsSinglePoint() const { return nullptr; }

    // Offset, weight, valid flag, tolerance, error mode and tag; the comments too (or none).
    void CopyFrom(const vekMeasuredData& other);

    double GetSurfaceOffset() const { return m_surfaceOffset; }
    void SetSurfaceOffset(double offset) { m_surfaceOffset = offset; }
    double GetWeight() const { return m_weight; }
    vekMeasuredData& SetWeight(double weight);
    bool GetValid() const { return m_valid; }
    void SetValid(bool valid) { m_valid = valid; }
    int16_t GetErrorMode() const { return m_errorMode; }
    void SetErrorMode(int16_t mode) { m_errorMode = mode; }
    vekMeasuredTolerance& GetTolerance() { return m_tolerance; }
    const vekMeasuredTolerance& GetToleranceConst() const { return m_tolerance; }
    void SetTolerance(const vekMeasuredTolerance& tolerance) { m_tolerance = tolerance; }
    vekDataTag& GetTag() { return m_tag; }
    const vekDataTag& GetTagConst() const { return m_tag; }
    void SetTag(const vekDataTag& tag) { m_tag = tag; }

    bool HasComments() const { return m_comments != nullptr; }
    // The comment lines, or null.
    const vekStringArray* GetComments() const { return m_comments.get(); }
    // An empty array drops the comments; otherwise a copy with every line trimmed of
    // blanks (' ') at both ends.
    void SetComments(const vekStringArray& comments);

    // The number in the last three characters of the registered class name (800 ... 860);
    // 0 for the base and the abstract kinds.
    int GetKindNumber() const;

private:
    double m_surfaceOffset = 0.0;
    vekMeasuredTolerance m_tolerance;
    double m_weight = 1.0;
    bool m_valid = true;
    int16_t m_errorMode = 1;
    vekDataTag m_tag;
    std::unique_ptr<vekStringArray> m_comments;
};
