#pragma once
// The calibration part for a flat reference surface: probed at a touch point, approached
// from a safe position and turned by an up, a front and a side direction. Its outline is a
// box and its shape square or circular. Its values show as "Type specific parameters",
// come from the parts catalogue by the plane's catalogue name and place the plane's model
// assembly. Made by the manager for "Plane".

#include "vekBox.h"
#include "vekCalibrationPart.h"
#include "vekVPoint.h"
#include "vekVector.h"

class vekTreeCO;

class vekCalibrationPlane : public vekCalibrationPart
{
public:
    // Shapes of the plane.
    static constexpr int32_t SQUARE = 0;
    static constexpr int32_t CIRCULAR = 1;

    // Type "Plane", touch point at the origin probed along (0, -1, 0), up (0, 0, 1), front
    // (0, -1, 0), side (-1, 0, 0), surface sizes 0, a unit box, square.
    vekCalibrationPlane(const vekString& name, vekCalPartMGR* manager);
    ~vekCalibrationPlane() override;

    const vekMemberTableEntry* GetMemberTable() const override;
    static const vekMemberTableEntry s_memberTable[];

    // The setters change the member only; vectors are kept as given.
    const vekVPoint& GetTouchPoint() const { return m_touchPoint; }
    vekVPoint& GetTouchPoint() { return m_touchPoint; }
    void SetTouchPoint(const vekVPoint& point) { m_touchPoint = point; }
    const vekCoordinate& GetSafePosition() const { return m_safePosition; }
    void SetSafePosition(const vekCoordinate& position) { m_safePosition = position; }
    const vekVector& GetUpDirection() const { return m_upDirection; }
    void SetUpDirection(const vekVector& direction) { m_upDirection = direction; }
    const vekVector& GetFrontDirection() const { return m_frontDirection; }
    void SetFrontDirection(const vekVector& direction) { m_frontDirection = direction; }
    const vekVector& GetSideDirection() const { return m_sideDirection; }
    void SetSideDirection(const vekVector& direction) { m_sideDirection = direction; }
    double GetCalibratedSurfaceWidth() const { return m_calibratedSurfaceWidth; }
    void SetCalibratedSurfaceWidth(double width) { m_calibratedSurfaceWidth = width; }
    double GetCalibratedSurfaceLength() const { return m_calibratedSurfaceLength; }
    void SetCalibratedSurfaceLength(double length) { m_calibratedSurfaceLength = length; }
    double GetCalibrationSurfaceWidth() const { return m_calibratedSurfaceWidth; }
    void SetCalibrationSurfaceWidth(double width) { m_calibratedSurfaceWidth = width; }
    double GetCalibrationSurfaceLength() const { return m_calibratedSurfaceLength; }
    void SetCalibrationSurfaceLength(double length) { m_calibratedSurfaceLength = length; }
    const vekBox& GetDimensions() const { return m_dimensions; }
    vekBox& GetDimensions() { return m_dimensions; }
    int32_t GetPlaneType() const { return m_calPlaneType; }
    void SetPlaneType(int32_t shape) { m_calPlaneType = shape; }
    int32_t GetShape() const { return m_calPlaneType; }
    void SetShape(int32_t shape) { m_calPlaneType = shape; }

    // "Circular" for CIRCULAR, "Square" for any other code; CIRCULAR for "Circular" (any
    // case), SQUARE for any other text.
    static vekString PlaneTypeToText(int32_t shape);
    static int32_t TextToPlaneType(const vekString& text);
    static vekString ShapeToText(int32_t shape) { return PlaneTypeToText(shape); }
    static int32_t TextToShape(const vekString& text) { return TextToPlaneType(text); }

    void SetDefaults() override;
    // Places the model (when there is one) at the location: a circular plane turned by its
    // front direction, a square one by its up and side directions.
    void UpdateGeometry() override;
    void ComputeBounds() override { UpdateGeometry(); }

    void BuildDisplayProperties() override;
    void UpdateDisplay() override;
    void UpdateDisplayProperties() { UpdateDisplay(); }
    virtual void UpdateTypeDisplay();
    void ReadDisplayProperties() override;
    void FillDialogParameters(vekParameterList& list) const override;
    void ApplyDialogParameters(const vekParameterList& list) override;
    // The values the loader's element holds; absent or unreadable ones leave their members.
    void UpdateFromLoader(vekSessionLoader& loader) override;
    void WriteProperties(vekDataSaver& saver) const override;

    // The catalogue Part of that name into the list ("Plane Height", "Plane Width", "Plane
    // Depth", "PlaneShape" and the Part's parameters as texts). The name is quoted, so
    // quotes in it never change the query. A size the Part lacks (or that is no number) is
    // reported and left out. False, the list unchanged, without an assembly manager or
    // when no catalogue has the Part.
    static bool ReadCatalogPart(const vekString& partName, vekParameterList& list);
    static bool GetCatalogParameters(const vekString& partName, vekParameterList& list)
    {
        return ReadCatalogPart(partName, list);
    }
    // The catalogue's values into the members; a number the catalogue lacks is reported
    // and leaves its member. False, nothing changed, when the Part is not found.
    bool LoadFromCatalog(const vekString& partName);

    // Locate asks for the locate dialog (155, or 180 for a circular plane).
    bool OnCommand(int command) override;
    // A measured location with its directions, safe position and touch point.
    void SetLocatedGeometry(const vekString& tool, const vekCoordinate& location, const vekVector& front,
                            const vekVector& up, const vekVector& side, const vekCoordinate& safePosition,
                            const vekVPoint& touchPoint);
    // As above, the up and side directions derived from the front direction.
    void SetLocatedFromFront(const vekString& tool, const vekCoordinate& location, const vekVector& front,
                             const vekCoordinate& safePosition, const vekVPoint& touchPoint);
    void Locate(const vekString& tool, const vekCoordinate& location, const vekVector& front,
                const vekCoordinate& safePosition, const vekVPoint& touchPoint)
    {
        SetLocatedFromFront(tool, location, front, safePosition, touchPoint);
    }
    // A copy of the model in the fixed display system "PlaneCsy", owned by the
    // collection's owner; nothing without a model.
    void AddRenderItems(vekTreeCO& items) const;
    void GetModelAssemblies(vekTreeCO& items) const { AddRenderItems(items); }

protected:
    // A plane's values except the touch point and safe position.
    void CopyKindValues(const vekCalibrationPart& other) override;

private:
    // The calibration surface and the box, as the dimensions show them.
    SurfaceSizes GetSurfaceSizes() const;

    vekVPoint m_touchPoint;
    vekCoordinate m_safePosition;
    vekVector m_upDirection;
    vekVector m_frontDirection;
    vekVector m_sideDirection;
    double m_calibratedSurfaceWidth = 0;
    double m_calibratedSurfaceLength = 0;
    vekBox m_dimensions;
    int32_t m_calPlaneType = SQUARE;
};
