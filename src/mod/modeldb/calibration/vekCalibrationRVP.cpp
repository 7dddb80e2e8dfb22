/*
 * Holds an RVP's values and moves them between the members and the property tree, the dialog's
 * parameter list, the session loader, the written XML and the catalogue. Methods that fill or
 * build have a partner that reads back, and the two must agree on names, so a renamed node or key
 * has to change on both sides. Display, dialog and loader methods run the inherited part or block
 * step first, then handle the pitch, post and spot values. A post size absent from a parameter
 * list keeps its present value, whereas one absent from the property tree is read as 0.
 */
#include "vekCalibrationRVP.h"

#include "vekDBTypeTable.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekDlgCallbackInfo.h"
#include "vekMathsXMLReader.h"
#include "vekMathsXMLWriter.h"
#include "vekMemberTableEntry.h"
#include "vekParameterList.h"
#include "vekSessionLoader.h"
#include "vekTimeStamp.h"
#include "vekXMLCatalogElement.h"

namespace
{
// Serves the member table, the loader's first try and the child looked up in the catalogue Part,
// so changing it would stop pitches already saved under it from being found.
const char* const PITCH_SAVED = "ChequerBoardPitch";
// The dialog list, the catalogue list and WriteProperties carry the pitch under this name.
const char* const PITCH_SHOWN = "CBPValue";
const int CALIBRATION_RVP_LOCATE_DIALOG = 157;
// The same array goes to the block methods that build, refresh and read the nodes, which keeps the
// three in agreement on the labels.
const char* const RVP_SIZES[3] = {"RVP Height", "RVP Width", "RVP Depth"};
} // namespace

// Pairs each name with its member, inherited ones included. vekMemberEnd() closes the table and
// has to stay last. m_type has no row here; SetDefaults gives it its value.
const vekMemberTableEntry vekCalibrationRVP::s_memberTable[] = {
    vekMemberString<&vekCalibrationRVP::m_name>("Name"),
    vekMemberDouble<&vekCalibrationRVP::m_searchDistance>("SearchDistance"),
    vekMemberDouble<&vekCalibrationRVP::m_approachDistance>("ApproachDistance"),
    vekMemberObject<&vekCalibrationRVP::m_location>("Location"),
    vekMemberString<&vekCalibrationRVP::m_lastLocated>("LastLocated"),
    vekMemberString<&vekCalibrationRVP::m_locatedWith>("LocatedWith"),
    vekMemberBool<&vekCalibrationRVP::m_located>("Located"),
    vekMemberBool<&vekCalibrationRVP::m_plusXPlusYClear>("PlusXPlusYClear"),
    vekMemberBool<&vekCalibrationRVP::m_plusXMinusYClear>("PlusXMinusYClear"),
    vekMemberBool<&vekCalibrationRVP::m_minusXMinusYClear>("MinusXMinusYClear"),
    vekMemberBool<&vekCalibrationRVP::m_minusXPlusYClear>("MinusXPlusYClear"),
    vekMemberObject<&vekCalibrationRVP::m_frontDirection>("FrontDirection"),
    vekMemberObject<&vekCalibrationRVP::m_upDirection>("UpDirection"),
    vekMemberDouble<&vekCalibrationRVP::m_calibratedSurfaceWidth>("CalibratedSurfaceWidth"),
    vekMemberDouble<&vekCalibrationRVP::m_calibratedSurfaceLength>("CalibratedSurfaceLength"),
    vekMemberDouble<&vekCalibrationRVP::m_height>("Height"),
    vekMemberDouble<&vekCalibrationRVP::m_width>("Width"),
    vekMemberDouble<&vekCalibrationRVP::m_depth>("Depth"),
    vekMemberDouble<&vekCalibrationRVP::m_chequerBoardPitch>(PITCH_SAVED),
    vekMemberString<&vekCalibrationRVP::m_partName>("PartName"),
    vekMemberObject<&vekCalibrationRVP::m_safePosition>("SafePosition"),
    vekMemberObject<&vekCalibrationRVP::m_centreOffset>("CentreOffset"),
    vekMemberObject<&vekCalibrationRVP::m_spotLocation>("SpotLocation"),
    vekMemberDouble<&vekCalibrationRVP::m_postHeight>("PostHeight"),
    vekMemberDouble<&vekCalibrationRVP::m_postDiameter>("PostDiameter"),
    vekMemberDouble<&vekCalibrationRVP::m_spotDiameter>("SpotDiameter"),
    vekMemberEnd(),
};

vekCalibrationRVP::vekCalibrationRVP(const vekString& name, vekCalPartMGR* manager)
    : vekCalibrationPlate(name, manager, vekDBTYPE_CALIBRATIONRVP)
{
    // While a constructor runs, a further derived class's override is not reached, and the
    // qualified name says so openly.
    vekCalibrationRVP::SetDefaults();
}

vekCalibrationRVP::~vekCalibrationRVP() = default;

const vekMemberTableEntry* vekCalibrationRVP::GetMemberTable() const
{
    return s_memberTable;
}

// Calls vekCalibrationPart's version directly, so no plate step runs in between. Type and
// distances are set after it and therefore stand whatever the base put there. The pitch, post
// sizes and spot diameter are not reset here; they begin at 0 through their initialisers in the
// class.
void vekCalibrationRVP::SetDefaults()
{
    vekCalibrationPart::SetDefaults();
    m_type = "RVP";
    m_approachDistance = 0;
    m_searchDistance = 0;
}

void vekCalibrationRVP::CopyKindValues(const vekCalibrationPart& other)
{
    vekCalibrationPlate::CopyKindValues(other);
    // For a source that is not an RVP the cast gives null, and this part keeps its own pitch, post
    // and spot values.
    if (const auto* rvp = dynamic_cast<const vekCalibrationRVP*>(&other))
    {
        m_chequerBoardPitch = rvp->m_chequerBoardPitch;
        m_spotLocation = rvp->m_spotLocation;
        m_spotDiameter = rvp->m_spotDiameter;
        m_postHeight = rvp->m_postHeight;
        m_postDiameter = rvp->m_postDiameter;
    }
}

void vekCalibrationRVP::BuildDisplayProperties()
{
    vekCalibrationPart::BuildDisplayProperties();
    vekTree* branch = BuildBlockDisplay(RVP_SIZES);
    // ReadDisplayProperties looks for these three under "Dimensions/", so they must stay beneath
    // this node and not move directly under the branch.
    if (vekTree* dimensions = FindDimensions())
    {
        AddDoubleNode(*dimensions, "/Post Height", m_postHeight);
        AddDoubleNode(*dimensions, "/Post Diameter", m_postDiameter);
        AddDoubleNode(*dimensions, "/Spot Diameter", m_spotDiameter);
    }
    AddCoordinateNode(*branch, "/Spot Location", m_spotLocation);
    AddCoordinateNode(*branch, "/Safe Position", m_safePosition);
    AddCoordinateNode(*branch, "/Centre Offset", m_centreOffset);
    AddDoubleNode(*branch, "/ChequerBoardPitch", m_chequerBoardPitch);
}

void vekCalibrationRVP::UpdateTypeDisplay()
{
    vekTree* branch = ShowBlockValues(RVP_SIZES);
    // Without a branch there are no nodes to refresh, and the members are left as they are.
    if (branch == nullptr)
        return;
    if (vekTree* dimensions = FindDimensions())
    {
        // The labels have no leading slash here, unlike the paths used when the nodes are added;
        // the text after the slash must match.
        dimensions->SetChildDouble("Post Height", m_postHeight);
        dimensions->SetChildDouble("Post Diameter", m_postDiameter);
        dimensions->SetChildDouble("Spot Diameter", m_spotDiameter);
    }
    branch->SetChildCoordinate("Spot Location", m_spotLocation);
    branch->SetChildDouble("ChequerBoardPitch", m_chequerBoardPitch);
}

void vekCalibrationRVP::ReadDisplayProperties()
{
    vekCalibrationPart::ReadDisplayProperties();
    const vekTree* branch = ReadBlockValues(RVP_SIZES);
    if (branch == nullptr)
        return;
    // The fallback is 0, not the present value: if the "Post Height" node is missing, a height of
    // 20 becomes 0.
    m_postHeight = branch->GetChildDouble("Dimensions/Post Height", 0);
    m_postDiameter = branch->GetChildDouble("Dimensions/Post Diameter", 0);
    m_spotDiameter = branch->GetChildDouble("Dimensions/Spot Diameter", 0);
    m_spotLocation = branch->GetChildCoordinate("Spot Location");
    m_chequerBoardPitch = branch->GetChildDouble("ChequerBoardPitch", 0);
    // Comes last so that the geometry is worked out from the values just read.
    UpdateGeometry();
}

// Writes the keys that ApplyDialogParameters reads, with the spot split into one entry per axis.
void vekCalibrationRVP::FillDialogParameters(vekParameterList& list) const
{
    vekCalibrationPart::FillDialogParameters(list);
    FillBlockParameters(list);
    list.SetDouble(PITCH_SHOWN, m_chequerBoardPitch);
    list.SetValue("RVPType", m_partName);
    list.SetDouble("SpotLocationX", m_spotLocation[0]);
    list.SetDouble("SpotLocationY", m_spotLocation[1]);
    list.SetDouble("SpotLocationZ", m_spotLocation[2]);
    list.SetDouble("PostHeight", m_postHeight);
    list.SetDouble("PostDiameter", m_postDiameter);
    list.SetDouble("SpotDiameter", m_spotDiameter);
}

void vekCalibrationRVP::ApplyDialogParameters(const vekParameterList& list)
{
    vekCalibrationPart::ApplyDialogParameters(list);
    ApplyBlockParameters(list);
    // The current member is the fallback, here and for the spot and post values below. A list with
    // "PostHeight" 20 but no "PostDiameter" changes the height and keeps the diameter.
    m_chequerBoardPitch = list.GetDouble(PITCH_SHOWN, m_chequerBoardPitch);
    // The name has no such fallback, so the test keeps SetPartName from being called for a list
    // without the entry.
    if (list.HasParameter("RVPType"))
        SetPartName(list.GetValue("RVPType"));
    m_spotLocation[0] = list.GetDouble("SpotLocationX", m_spotLocation[0]);
    m_spotLocation[1] = list.GetDouble("SpotLocationY", m_spotLocation[1]);
    m_spotLocation[2] = list.GetDouble("SpotLocationZ", m_spotLocation[2]);
    m_postHeight = list.GetDouble("PostHeight", m_postHeight);
    m_postDiameter = list.GetDouble("PostDiameter", m_postDiameter);
    m_spotDiameter = list.GetDouble("SpotDiameter", m_spotDiameter);
    UpdateDisplay();
}

void vekCalibrationRVP::UpdateFromLoader(vekSessionLoader& loader)
{
    vekDataLoader* reader = loader.GetReader();
    if (reader == nullptr)
        return;
    // One variable goes to the block's read and then to the spot's. Keep that order, as the spot's
    // read starts from the value it holds by then.
    int coordinates = 1;
    TakeBlockUpdate(*reader, coordinates);
    double pitch = 0;
    // The test stops at the first name found: with 10 under the saved name and 12 under the other,
    // the pitch becomes 10. With neither, the local is dropped and the member keeps its value.
    if (reader->ReadDouble(PITCH_SAVED, pitch) || reader->ReadDouble(PITCH_SHOWN, pitch))
        m_chequerBoardPitch = pitch;
    vekMathsXMLReader(reader).ReadNamedCoordinate(m_spotLocation, "SpotLocation", coordinates);
    TakeValue(*reader, "PostHeight", m_postHeight);
    TakeValue(*reader, "PostDiameter", m_postDiameter);
    TakeValue(*reader, "SpotDiameter", m_spotDiameter);
    UpdateTypeDisplay();
}

// Some names differ from the member table's: the calibrated surface length goes out as
// "WorkingLength" and the up direction as "Up Direction", with a space.
void vekCalibrationRVP::WriteProperties(vekDataSaver& saver) const
{
    vekCalibrationPart::WriteProperties(saver);
    saver.WriteString("RVPType", m_partName);
    vekMathsXMLWriter maths(&saver);
    maths.WriteVector("Up Direction", m_upDirection);
    maths.WriteVector("Front Direction", m_frontDirection);
    maths.WriteCoordinate("SafePosition", m_safePosition);
    maths.WriteCoordinate("CentreOffset", m_centreOffset);
    saver.WriteDouble("WorkingLength", m_calibratedSurfaceLength);
    saver.WriteDouble("WorkingWidth", m_calibratedSurfaceWidth);
    saver.WriteDouble("Height", m_height);
    saver.WriteDouble("Width", m_width);
    saver.WriteDouble("Depth", m_depth);
    saver.WriteDouble(PITCH_SHOWN, m_chequerBoardPitch);
    maths.WriteCoordinate("SpotLocation", m_spotLocation);
    saver.WriteDouble("PostHeight", m_postHeight);
    saver.WriteDouble("PostDiameter", m_postDiameter);
    saver.WriteDouble("SpotDiameter", m_spotDiameter);
}

bool vekCalibrationRVP::ReadCatalogPart(const vekString& partName, vekParameterList& list)
{
    vekXMLCatalogElement part;
    if (!FindCatalogPart(partName, part))
        return false;
    // The value is looked up under the saved name but enters the list under the dialog's name,
    // which LoadFromCatalog expects.
    TakeCatalogValue(partName, part, PITCH_SAVED, PITCH_SHOWN, list);
    vekXMLCatalogElement dimensions;
    // A Part without a Dimensions child still counts as found; the list then gets no more than the
    // pitch.
    if (!part.FindChild("Dimensions", dimensions))
        return true;
    // Each name is tested first, so an absent post or spot size is passed over without
    // TakeCatalogValue being called for it.
    for (const char* name : {"PostHeight", "PostDiameter", "SpotDiameter"})
        if (dimensions.HasChild(name))
            TakeCatalogValue(partName, dimensions, name, name, list);
    TakeBlockValues(partName, dimensions, list);
    vekXMLCatalogElement spot;
    if (dimensions.FindChild("SpotLocation", spot))
    {
        TakeCatalogValue(partName, spot, "X", "SpotLocationX", list);
        TakeCatalogValue(partName, spot, "Y", "SpotLocationY", list);
        TakeCatalogValue(partName, spot, "Z", "SpotLocationZ", list);
    }
    return true;
}

bool vekCalibrationRVP::LoadFromCatalog(const vekString& partName)
{
    // Values pass through a local list, so a part that is not found returns before a member is
    // touched. An entry missing from the list leaves its member alone: without "SpotDiameter", a
    // spot diameter of 6 stays 6.
    vekParameterList list;
    if (!ReadCatalogPart(partName, list))
        return false;
    m_chequerBoardPitch = list.GetDouble(PITCH_SHOWN, m_chequerBoardPitch);
    m_postHeight = list.GetDouble("PostHeight", m_postHeight);
    m_postDiameter = list.GetDouble("PostDiameter", m_postDiameter);
    m_spotDiameter = list.GetDouble("SpotDiameter", m_spotDiameter);
    TakeBlockValues(list);
    m_spotLocation[0] = list.GetDouble("SpotLocationX", m_spotLocation[0]);
    m_spotLocation[1] = list.GetDouble("SpotLocationY", m_spotLocation[1]);
    m_spotLocation[2] = list.GetDouble("SpotLocationZ", m_spotLocation[2]);
    return true;
}

bool vekCalibrationRVP::OnCommand(int command)
{
    // Commands other than locate go on to the plate. For locate, true means that the command was
    // taken here, not that the part has been located.
    if (command != vekCALPARTCMD_LOCATE)
        return vekCalibrationPlate::OnCommand(command);
    // The callback carries this part as its vekTree base, which ties the dialog request to the
    // part that raised it.
    vekDlgCallbackInfo info(CALIBRATION_RVP_LOCATE_DIALOG, static_cast<vekTree*>(this));
    ForwardEvent(info);
    return true;
}

void vekCalibrationRVP::SetLocatedWithSpot(const vekCoordinate& location, const vekCoordinate& spot,
                                           const vekString& tool)
{
    // Stored before SetLocated, so that whatever the base does on being located already sees the
    // new spot.
    m_spotLocation = spot;
    SetLocated(location, tool);
}
