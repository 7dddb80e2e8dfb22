#pragma once
// A box: a centre, a major axis Z, a minor axis X and the full sizes along X (width), Z
// (height) and the third axis unit(Z x X) (depth). The axes are kept exactly as given:
// never normalised, never made orthogonal; positions along them use their unit
// directions. Every feature answers its bounding box as a box, so a bounding box is
// oriented, not axis-aligned.

#include "vekClassBase.h"
#include "vekCoordinate.h"
#include "vekFeature.h"
#include "vekVector.h"

// Persistent as "vekBox" with the members Width, Height, Depth, Z, X and Position.
class vekBox : public vekClassBase, public vekFeature
{
public:
    // 1 x 1 x 1 at the origin, Z axis (0, 0, 1), X axis (1, 0, 0).
    vekBox();
    vekBox(const vekBox& other);
    vekBox(double height, double width, double depth, const vekCoordinate& position, const vekVector& zAxis,
           const vekVector& xAxis);
    vekBox& operator=(const vekBox& other);
    ~vekBox() override;

    const vekMemberTableEntry* GetMemberTable() const override;
    void* GetMemberBase() override { return this; }
    const vekClassInfo* GetClassInfo() const override;
    vekBox* Clone() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

    double GetWidth() const { return m_width; }
    void SetWidth(double width) { m_width = width; }
    double GetHeight() const { return m_height; }
    void SetHeight(double height) { m_height = height; }
    double GetDepth() const { return m_depth; }
    void SetDepth(double depth) { m_depth = depth; }
    const vekCoordinate& GetPosition() const { return m_position; }
    void SetPosition(const vekCoordinate& position) { m_position = position; }
    const vekVector& GetZAxis() const { return m_zAxis; }
    void SetZAxis(const vekVector& axis) { m_zAxis = axis; }
    const vekVector& GetXAxis() const { return m_xAxis; }
    void SetXAxis(const vekVector& axis) { m_xAxis = axis; }
    // unit(Z x X); a zero vector when the axes are parallel.
    vekVector GetThirdAxis() const;

    // The corner on the plus or minus side of each axis.
    void GetCorner(vekCoordinate& corner, bool plusX, bool plusThird, bool plusZ) const;
    // The componentwise extent of the eight corners.
    void GetMinMax(vekCoordinate& minimum, vekCoordinate& maximum) const;
    // A copy whose position and axes are taken from the system into its parent frame;
    // the sizes stay.
    vekBox& GetBoundingBox(vekBox& box, const vekCoordinateSystem& system) const override;
    // The box with its position and axes taken out of the system into its parent frame.
    void TransformFromCsy(const vekCoordinateSystem& system);

private:
    double m_width = 1.0;
    double m_height = 1.0;
    double m_depth = 1.0;
    vekVector m_zAxis;
    vekVector m_xAxis;
    vekCoordinate m_position;

    static const vekMemberTableEntry s_memberTable[];
};
