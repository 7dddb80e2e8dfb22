#pragma once
// The calibration part for a reference plate: a block of known height, width and depth
// with a working area of known length and width, an Ra value and a centre offset, turned
// by an up and a front direction and approached from a safe position. Its values show as
// "Type specific parameters", come from the parts catalogue by the plate's catalogue name,
// and place the plate's model assembly. Made by the manager for "Plate" and "ZAD". The RVP
// artefact is the same block with members of its own and keeps the block's members,
// placement and persistence from here.

#include "vekCalibrationPart.h"
#include "vekVector.h"

class vekTreeCO;
class vekXMLCatalogElement;

class vekCalibrationPlate : public vekCalibrationPart
{
public:
    // Type "Plate", up (0, 0, 1), front (0, -1, 0), sizes 0, and the base's defaults.
    vekCalibrationPlate(const vekString& name, vekCalPartMGR* manager);
    ~vekCalibrationPlate() override;

    const vekMemberTableEntry* GetMemberTable() const override;
    static const vekMemberTableEntry s_memberTable[];

    // The setters change the member only; vectors are kept as given.
    const vekVector& GetUpDirection() const { return m_upDirection; }
    void SetUpDirection(const vekVector& direction) { m_upDirection = direction; }
    const vekVector& GetFrontDirection() const { return m_frontDirection; }
    void SetFrontDirection(const vekVector& direction) { m_frontDirection = direction; }
    double GetCalibratedSurfaceWidth() const { return m_calibratedSurfaceWidth; }
    void SetCalibratedSurfaceWidth(double width) { m_calibratedSurfaceWidth = width; }
    double GetCalibratedSurfaceLength() const { return m_calibratedSurfaceLength; }
    void SetCalibratedSurfaceLength(double length) { m_calibratedSurfaceLength = length; }
    double GetWorkingWidth() const { return m_calibratedSurfaceWidth; }
    void SetWorkingWidth(double width) { m_calibratedSurfaceWidth = width; }
    double GetWorkingLength() const { return m_calibratedSurfaceLength; }
    void SetWorkingLength(double length) { m_calibratedSurfaceLength = length; }
    double GetRaValue() const { return m_raVal; }
    void SetRaValue(double value) { m_raVal = value; }
    double GetHeight() const { return m_height; }
    void SetHeight(double height) { m_height = height; }
    double GetWidth() const { return m_width; }
    void SetWidth(double width) { m_width = width; }
    double GetDepth() const { return m_depth; }
    void SetDepth(double depth) { m_depth = depth; }
    const vekCoordinate& GetSafePosition() const { return m_safePosition; }
    void SetSafePosition(const vekCoordinate& position) { m_safePosition = position; }
    const vekCoordinate& GetCentreOffset() const { return m_centreOffset; }
    void SetCentreOffset(const vekCoordinate& offset) { m_centreOffset = offset; }

    void SetDefaults() override;
    // Half the diagonal of the block.
    double GetNominalSize() const override;
    double GetExtent() const { return GetNominalSize(); }
    // Places the model (when there is one) at the location, turned by the directions.
    void UpdateGeometry() override;
    void ComputeBounds() override { UpdateGeometry(); }

    void BuildDisplayProperties() override;
    void UpdateDisplay() override;
    virtual void UpdateTypeDisplay();
    void ReadDisplayProperties() override;
    void FillDialogParameters(vekParameterList& list) const override;
    void ApplyDialogParameters(const vekParameterList& list) override;
    // The values the loader's element holds; absent or unreadable ones leave their members.
    void UpdateFromLoader(vekSessionLoader& loader) override;
    void WriteProperties(vekDataSaver& saver) const override;

    // The catalogue Part of that name into the list ("RaValue", "Height", "Width",
    // "Depth", "WorkingLength", "WorkingWidth", "CentreOffsetX/Y/Z"). The name is quoted,
    // so quotes in it never change the query. A value the Part lacks (or that is no
    // number) is reported and left out of the list. False, the list unchanged, without an
    // assembly manager or when no catalogue has the Part.
    static bool ReadCatalogPart(const vekString& partName, vekParameterList& list);
    static bool GetCatalogParameters(const vekString& partName, vekParameterList& list)
    {
        return ReadCatalogPart(partName, list);
    }
    // The catalogue's values into the members; a value the catalogue lacks leaves its
    // member. False, nothing changed, when the Part is not found.
    virtual bool LoadFromCatalog(const vekString& partName);

    // Locate asks for the locate dialog (151) instead of the manager.
    bool OnCommand(int command) override;
    // A measured location with its directions and safe position.
    void SetLocatedGeometry(const vekString& tool, const vekCoordinate& location, const vekVector& front,
                            const vekVector& up, const vekCoordinate& safePosition);
    // A copy of the model, owned by the collection's owner; nothing without a model.
    void AddRenderItems(vekTreeCO& items) const;

protected:
    // A plate's values except the safe position.
    void CopyKindValues(const vekCalibrationPart& other) override;
    // The block of another kind (an RVP), with that kind's extra type.
    vekCalibrationPlate(const vekString& name, vekCalPartMGR* manager, const vekMask& extraType);

    // The full area, working area and centre offset of the Part's "Dimensions".
    static void TakeBlockValues(const vekString& partName, const vekXMLCatalogElement& dimensions,
                                vekParameterList& list);
    // The block's values of the list into the members; absent entries leave them.
    void TakeBlockValues(const vekParameterList& list);

    // The block's dialog rows (working area, location, directions, sizes, safe position,
    // centre offset) into and out of the list.
    void FillBlockParameters(vekParameterList& list) const;
    void ApplyBlockParameters(const vekParameterList& list);
    // The calibration surface and the height, width and depth, as the dimensions show them.
    SurfaceSizes GetBlockSizes() const;
    // The block's values of a property update; the coordinate counter goes on for the
    // kind's own coordinates.
    void TakeBlockUpdate(vekDataLoader& reader, int& coordinates);
    // The block's nodes under the type branch: the directions, then the dimensions with the
    // three sizes under the labels given.
    vekTree* BuildBlockDisplay(const char* const sizeLabels[3]);
    // The block's values shown in those nodes, and read back from them (a missing value
    // reads 0), sizes under the labels given; safe position and centre offset included. Null
    // when the part shows no type branch.
    vekTree* ShowBlockValues(const char* const sizeLabels[3]);
    const vekTree* ReadBlockValues(const char* const sizeLabels[3]);

    vekVector m_upDirection;
    vekVector m_frontDirection;
    double m_calibratedSurfaceWidth = 0;
    double m_calibratedSurfaceLength = 0;
    double m_raVal = 0;
    double m_height = 0;
    double m_depth = 0;
    double m_width = 0;
    vekCoordinate m_safePosition;
    vekCoordinate m_centreOffset;
};
