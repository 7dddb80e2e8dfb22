#pragma once
// The calibration part for the RVP artefact: a block like the calibration plate that
// carries a chequer-board pattern of a given pitch, posts of a given height and diameter
// and a spot of a given diameter at a spot location. It keeps the block's members,
// placement and persistence of the plate and has its own property nodes, dialog rows,
// catalogue values and tree XML. Made by the manager for "RVP", which refuses one whose
// catalogue part cannot be read.

#include "vekCalibrationPlate.h"

class vekCalibrationRVP : public vekCalibrationPlate
{
public:
    // Type "RVP", both distances 0, the block's directions and all sizes 0.
    vekCalibrationRVP(const vekString& name, vekCalPartMGR* manager);
    ~vekCalibrationRVP() override;

    const vekMemberTableEntry* GetMemberTable() const override;
    static const vekMemberTableEntry s_memberTable[];

    double GetChequerBoardPitch() const { return m_chequerBoardPitch; }
    void SetChequerBoardPitch(double pitch) { m_chequerBoardPitch = pitch; }
    double GetCBPValue() const { return m_chequerBoardPitch; }
    void SetCBPValue(double pitch) { m_chequerBoardPitch = pitch; }
    const vekCoordinate& GetSpotLocation() const { return m_spotLocation; }
    void SetSpotLocation(const vekCoordinate& location) { m_spotLocation = location; }
    double GetSpotDiameter() const { return m_spotDiameter; }
    void SetSpotDiameter(double diameter) { m_spotDiameter = diameter; }
    double GetPostDiameter() const { return m_postDiameter; }
    void SetPostDiameter(double diameter) { m_postDiameter = diameter; }
    double GetPostHeight() const { return m_postHeight; }
    void SetPostHeight(double height) { m_postHeight = height; }

    void SetDefaults() override;

    void BuildDisplayProperties() override;
    void UpdateTypeDisplay() override;
    void ReadDisplayProperties() override;
    void FillDialogParameters(vekParameterList& list) const override;
    void ApplyDialogParameters(const vekParameterList& list) override;
    // As the plate's; the pitch is read as "ChequerBoardPitch", the name it is saved
    // under, or, when that is absent, as "CBPValue", the name the tree XML and the dialog
    // use.
    void UpdateFromLoader(vekSessionLoader& loader) override;
    void WriteProperties(vekDataSaver& saver) const override;

    // The catalogue Part of that name into the list: "CBPValue", "PostHeight",
    // "PostDiameter", "SpotDiameter", the block's entries and "SpotLocationX/Y/Z". A value
    // the Part lacks is reported and left out. False, the list unchanged, without an
    // assembly manager or when no catalogue has the Part.
    static bool ReadCatalogPart(const vekString& partName, vekParameterList& list);
    static bool GetCatalogParameters(const vekString& partName, vekParameterList& list)
    {
        return ReadCatalogPart(partName, list);
    }
    bool LoadFromCatalog(const vekString& partName) override;

    // Locate asks for the RVP locate dialog (157).
    bool OnCommand(int command) override;
    // The base's SetLocated with the spot location.
    void SetLocatedWithSpot(const vekCoordinate& location, const vekCoordinate& spot, const vekString& tool);

protected:
    // The plate's values, then an RVP's own.
    void CopyKindValues(const vekCalibrationPart& other) override;

private:
    double m_chequerBoardPitch = 0;
    vekCoordinate m_spotLocation;
    double m_spotDiameter = 0;
    double m_postDiameter = 0;
    double m_postHeight = 0;
};
