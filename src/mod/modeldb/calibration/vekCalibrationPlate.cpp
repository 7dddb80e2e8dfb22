/*
 * Carries a plate's values between its members and five outside forms: the property tree, the
 * dialog list, a session update, saved properties and the parts catalogue. The members are the one
 * shared state; each route copies into or out of them, and the model assembly is placed from the
 * location and the two directions. Block helpers do the work common to block-shaped kinds, and the
 * overrides around them add the Ra value and the part name. Tree reads turn missing values into 0,
 * while dialog and catalogue reads keep the current member. Code that changes the location or
 * directions must run UpdateGeometry afterwards to move the model.
 */
#include "vekCalibrationPlate.h"

#include "vekAssembly.h"
#include "vekAssemblyMGR.h"
#include "vekCoordinateSystem.h"
#include "vekDBTypeTable.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekDlgCallbackInfo.h"
#include "vekErrorMGR.h"
#include "vekMathsXMLReader.h"
#include "vekMathsXMLWriter.h"
#include "vekMemberTableEntry.h"
#include "vekParameterList.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekTreeCO.h"
#include "vekTreeData.h"
#include "vekUserContextCO.h"
#include "vekUtils.h"
#include "vekXMLCatalogCO.h"
#include "vekXMLCatalogElement.h"
#include "vekXMLCatalogElementCO.h"

#include <cmath>

namespace
{
// Written without a leading slash for FindByPath; BuildBlockDisplay puts the slash in front when
// it creates the node. The text is also the start of the dimensions path below, so the two must
// change together.
const char* const CALIBRATION_PLATE_TYPE_BRANCH = "Type specific parameters";
const char* const CALIBRATION_PLATE_DIMENSIONS = "Type specific parameters/Dimensions";
const uint32_t CALIBRATION_PLATE_BRANCH_MASK = 24;
const int LOCATE_DIALOG = 151;

} // namespace

// Lists the base part's members as well as the plate's own, because GetMemberTable returns this
// table alone. The end entry closes it in place of a count and must stay last.
const vekMemberTableEntry vekCalibrationPlate::s_memberTable[] = {
    vekMemberString<&vekCalibrationPlate::m_name>("Name"),
    vekMemberDouble<&vekCalibrationPlate::m_searchDistance>("SearchDistance"),
    vekMemberDouble<&vekCalibrationPlate::m_approachDistance>("ApproachDistance"),
    vekMemberObject<&vekCalibrationPlate::m_location>("Location"),
    vekMemberString<&vekCalibrationPlate::m_lastLocated>("LastLocated"),
    vekMemberString<&vekCalibrationPlate::m_locatedWith>("LocatedWith"),
    vekMemberBool<&vekCalibrationPlate::m_located>("Located"),
    vekMemberBool<&vekCalibrationPlate::m_plusXPlusYClear>("PlusXPlusYClear"),
    vekMemberBool<&vekCalibrationPlate::m_plusXMinusYClear>("PlusXMinusYClear"),
    vekMemberBool<&vekCalibrationPlate::m_minusXMinusYClear>("MinusXMinusYClear"),
    vekMemberBool<&vekCalibrationPlate::m_minusXPlusYClear>("MinusXPlusYClear"),
    vekMemberObject<&vekCalibrationPlate::m_frontDirection>("FrontDirection"),
    vekMemberObject<&vekCalibrationPlate::m_upDirection>("UpDirection"),
    vekMemberDouble<&vekCalibrationPlate::m_calibratedSurfaceWidth>("CalibratedSurfaceWidth"),
    vekMemberDouble<&vekCalibrationPlate::m_calibratedSurfaceLength>("CalibratedSurfaceLength"),
    vekMemberDouble<&vekCalibrationPlate::m_height>("Height"),
    vekMemberDouble<&vekCalibrationPlate::m_width>("Width"),
    vekMemberDouble<&vekCalibrationPlate::m_depth>("Depth"),
    vekMemberDouble<&vekCalibrationPlate::m_raVal>("RaVal"),
    vekMemberString<&vekCalibrationPlate::m_partName>("PartName"),
    vekMemberObject<&vekCalibrationPlate::m_safePosition>("SafePosition"),
    vekMemberObject<&vekCalibrationPlate::m_centreOffset>("CentreOffset"),
    vekMemberEnd(),
};

// Moves the catalogue's nested groups into one flat list. "Width" occurs in both FullArea and
// WorkingArea, so the working area's values get the prefix "Working" to keep the two apart. A
// group that is absent is passed over without a report, and its entries never reach the list.
void vekCalibrationPlate::TakeBlockValues(const vekString& partName, const vekXMLCatalogElement& dimensions,
                                          vekParameterList& list)
{
    vekXMLCatalogElement group;
    if (dimensions.FindChild("FullArea", group))
    {
        TakeCatalogValue(partName, group, "Height", "Height", list);
        TakeCatalogValue(partName, group, "Width", "Width", list);
        TakeCatalogValue(partName, group, "Depth", "Depth", list);
    }
    if (dimensions.FindChild("WorkingArea", group))
    {
        TakeCatalogValue(partName, group, "Length", "WorkingLength", list);
        TakeCatalogValue(partName, group, "Width", "WorkingWidth", list);
    }
    if (dimensions.FindChild("CentreOffset", group))
    {
        TakeCatalogValue(partName, group, "X", "CentreOffsetX", list);
        TakeCatalogValue(partName, group, "Y", "CentreOffsetY", list);
        TakeCatalogValue(partName, group, "Z", "CentreOffsetZ", list);
    }
}

// Second half of the catalogue route, using the flat names the static overload writes. Each member
// is its own fallback: with a list holding only Height 50, m_height becomes 50 and the other
// values stay.
void vekCalibrationPlate::TakeBlockValues(const vekParameterList& list)
{
    m_height = list.GetDouble("Height", m_height);
    m_width = list.GetDouble("Width", m_width);
    m_depth = list.GetDouble("Depth", m_depth);
    m_calibratedSurfaceLength = list.GetDouble("WorkingLength", m_calibratedSurfaceLength);
    m_calibratedSurfaceWidth = list.GetDouble("WorkingWidth", m_calibratedSurfaceWidth);
    m_centreOffset[0] = list.GetDouble("CentreOffsetX", m_centreOffset[0]);
    m_centreOffset[1] = list.GetDouble("CentreOffsetY", m_centreOffset[1]);
    m_centreOffset[2] = list.GetDouble("CentreOffsetZ", m_centreOffset[2]);
}

vekCalibrationPlate::vekCalibrationPlate(const vekString& name, vekCalPartMGR* manager)
    : vekCalibrationPlate(name, manager, vekDBTYPE_CALIBRATIONPLATE)
{
}

// The directions get their start values here and the sizes in the class definition, not in
// SetDefaults. The call is qualified because virtual dispatch in a constructor would not reach a
// derived class anyway, so a derived kind has to set its own type text in its own constructor.
vekCalibrationPlate::vekCalibrationPlate(const vekString& name, vekCalPartMGR* manager, const vekMask& extraType)
    : vekCalibrationPart(name, manager, extraType), m_upDirection(0, 0, 1), m_frontDirection(0, -1, 0)
{
    vekCalibrationPlate::SetDefaults();
}

vekCalibrationPlate::~vekCalibrationPlate() = default;

const vekMemberTableEntry* vekCalibrationPlate::GetMemberTable() const
{
    return s_memberTable;
}

void vekCalibrationPlate::SetDefaults()
{
    // The base goes first so that the plate's type text is the one that remains.
    vekCalibrationPart::SetDefaults();
    m_type = "Plate";
}

double vekCalibrationPlate::GetNominalSize() const
{
    // For height 3, width 4 and depth 12 the diagonal is the root of 9 + 16 + 144 = 169, which is
    // 13, so the result is 6.5. The working area and the centre offset play no part.
    return 0.5 * std::sqrt(m_height * m_height + m_width * m_width + m_depth * m_depth);
}

void vekCalibrationPlate::CopyFrom(const vekCalibrationPart& other)
{
    vekCalibrationPart::CopyFrom(other);
    // The cast also succeeds for kinds derived from the plate, so the block's values pass between
    // them. For any other kind it gives null and only the base's copy takes effect. The plate's
    // members are only assigned here; neither the model nor the display is refreshed in this
    // block.
    if (const auto* plate = dynamic_cast<const vekCalibrationPlate*>(&other))
    {
        m_upDirection = plate->m_upDirection;
        m_frontDirection = plate->m_frontDirection;
        m_calibratedSurfaceLength = plate->m_calibratedSurfaceLength;
        m_calibratedSurfaceWidth = plate->m_calibratedSurfaceWidth;
        m_height = plate->m_height;
        m_width = plate->m_width;
        m_depth = plate->m_depth;
        m_raVal = plate->m_raVal;
        m_partName = plate->m_partName;
        m_centreOffset = plate->m_centreOffset;
    }
}

// Builds an axis system from the two directions. The up direction is z and is kept; the reversed
// front direction is y and gives way when the two are not square to each other; x follows from
// both. With the defaults, front (0, -1, 0) gives y (0, 1, 0), up gives z (0, 0, 1), and their
// cross product is x (1, 0, 0), so the model stands unturned.
void vekCalibrationPlate::UpdateGeometry()
{
    if (vekAssembly* model = GetModel())
    {
        // Works on copies, so the members keep the directions as they were given, whatever their
        // length.
        vekVector y(m_frontDirection);
        y.Reverse();
        y.Normalise();
        vekVector z(m_upDirection);
        z.Normalise();
        // Has to come before the cross product, since x must be square to the final y and not to
        // the one first given.
        y.MakeOrthogonalTo(z);
        vekVector x;
        y.CrossProduct(z, x);
        x.Normalise();
        vekCoordinateSystem system;
        system.SetFromAxes(m_location, x, y, z);
        model->SetCoordinateSystem(system);
    }
    // Done with or without a model, so the display object is dropped on each call.
    SetDisplayObject(nullptr);
}

void vekCalibrationPlate::BuildDisplayProperties()
{
    vekCalibrationPart::BuildDisplayProperties();
    // These labels need the leading slash to create nodes. Without it they must equal PLATE_SIZES,
    // through which the same nodes are later written and read.
    const char* const sizes[3] = {"/Plate Height", "/Plate Width", "/Plate Depth"};
    // The block's nodes come first, and the returned branch takes the remaining ones. Safe
    // position and centre offset are added here and not in the helper, yet ShowBlockValues and
    // ReadBlockValues use them by these names, so a kind with its own build has to add them too.
    vekTree* branch = BuildBlockDisplay(sizes);
    AddCoordinateNode(*branch, "/Safe Position", m_safePosition);
    AddCoordinateNode(*branch, "/Centre Offset", m_centreOffset);
    AddDoubleNode(*branch, "/Ra", m_raVal);
}

vekTree* vekCalibrationPlate::BuildBlockDisplay(const char* const sizeLabels[3])
{
    vekString branchPath("/");
    branchPath += CALIBRATION_PLATE_TYPE_BRANCH;
    vekTree* branch = AddPath(branchPath, 0, vekDBTYPE_UNKNOWN);
    MarkValue(branch, CALIBRATION_PLATE_BRANCH_MASK);
    // The nodes only mirror the members, which WriteProperties writes itself, so both branches
    // carry the no-save flag.
    branch->SetFlags(vekDBSTATE_NOSAVE, true);
    AddVectorNode(*branch, "/Up Direction", m_upDirection);
    AddVectorNode(*branch, "/Front Direction", m_frontDirection);
    vekTree* dimensions = branch->AddPath("/Dimensions", 0, vekDBTYPE_UNKNOWN);
    MarkValue(dimensions, CALIBRATION_PLATE_BRANCH_MASK);
    dimensions->SetFlags(vekDBSTATE_NOSAVE, true);
    AddDoubleNode(*dimensions, "/Calibration Surface Length", m_calibratedSurfaceLength);
    AddDoubleNode(*dimensions, "/Calibration Surface Width", m_calibratedSurfaceWidth);
    // Height, width, depth is the order the labels must follow here, in ShowBlockValues and in
    // ReadBlockValues. Labels in another order would put a value under the wrong name.
    const double sizes[3] = {m_height, m_width, m_depth};
    for (int i = 0; i < 3; ++i)
        AddDoubleNode(*dimensions, sizeLabels[i], sizes[i]);
    return branch;
}

void vekCalibrationPlate::UpdateDisplay()
{
    vekCalibrationPart::UpdateDisplay();
    // A virtual call, so a derived kind that overrides UpdateTypeDisplay has its own values shown
    // from here.
    UpdateTypeDisplay();
}

namespace {
const char* const PLATE_SIZES[3] = {"Plate Height", "Plate Width", "Plate Depth"};
} // namespace

vekTree* vekCalibrationPlate::ShowBlockValues(const char* const sizeLabels[3])
{
    vekTree* branch = FindByPath(CALIBRATION_PLATE_TYPE_BRANCH);
    if (branch == nullptr)
        return nullptr;
    branch->SetChildVector("Up Direction", m_upDirection);
    branch->SetChildVector("Front Direction", m_frontDirection);
    // A missing dimensions node skips only the surface and block sizes; the safe position and
    // centre offset below are still shown.
    if (vekTree* dimensions = FindByPath(CALIBRATION_PLATE_DIMENSIONS))
    {
        dimensions->SetChildDouble("Calibration Surface Length", m_calibratedSurfaceLength);
        dimensions->SetChildDouble("Calibration Surface Width", m_calibratedSurfaceWidth);
        const double sizes[3] = {m_height, m_width, m_depth};
        for (int i = 0; i < 3; ++i)
            dimensions->SetChildDouble(sizeLabels[i], sizes[i]);
    }
    branch->SetChildCoordinate("Safe Position", m_safePosition);
    branch->SetChildCoordinate("Centre Offset", m_centreOffset);
    return branch;
}

// Overwrites the members from the tree, so edits shown there win over the current values. Without
// the type branch it returns before touching any member.
const vekTree* vekCalibrationPlate::ReadBlockValues(const char* const sizeLabels[3])
{
    const vekTree* branch = FindByPath(CALIBRATION_PLATE_TYPE_BRANCH);
    if (branch == nullptr)
        return nullptr;
    m_upDirection = branch->GetChildVector("Up Direction");
    m_frontDirection = branch->GetChildVector("Front Direction");
    m_calibratedSurfaceLength = branch->GetChildDouble("Dimensions/Calibration Surface Length", 0);
    m_calibratedSurfaceWidth = branch->GetChildDouble("Dimensions/Calibration Surface Width", 0);
    // Pointers to the members let one loop fill all three sizes. For the label "Plate Height" the
    // path becomes "Dimensions/Plate Height", relative to the type branch.
    double* sizes[3] = {&m_height, &m_width, &m_depth};
    for (int i = 0; i < 3; ++i)
        *sizes[i] = branch->GetChildDouble((vekString("Dimensions/") + sizeLabels[i]).GetString(), 0);
    m_safePosition = branch->GetChildCoordinate("Safe Position");
    m_centreOffset = branch->GetChildCoordinate("Centre Offset");
    return branch;
}

void vekCalibrationPlate::UpdateTypeDisplay()
{
    // A null branch means that nothing is displayed, so there is no node for the Ra value either.
    if (vekTree* branch = ShowBlockValues(PLATE_SIZES))
        branch->SetChildDouble("Ra", m_raVal);
}

void vekCalibrationPlate::ReadDisplayProperties()
{
    vekCalibrationPart::ReadDisplayProperties();
    // When the part shows no type branch, the Ra value and the model's placement stay as they are.
    const vekTree* branch = ReadBlockValues(PLATE_SIZES);
    if (branch == nullptr)
        return;
    m_raVal = branch->GetChildDouble("Ra", 0);
    // The directions may have been edited in the tree, so the model is placed again once all
    // values are in.
    UpdateGeometry();
}

void vekCalibrationPlate::FillDialogParameters(vekParameterList& list) const
{
    vekCalibrationPart::FillDialogParameters(list);
    FillBlockParameters(list);
    list.SetDouble("RaValue", m_raVal);
    // The key "PlateType" carries the catalogue part name, not the text held in m_type.
    list.SetValue("PlateType", m_partName);
}

// The keys are a contract with ApplyBlockParameters, which reads the same names back. A row
// renamed in one of them would keep its old member value when the dialog is applied.
void vekCalibrationPlate::FillBlockParameters(vekParameterList& list) const
{
    list.SetDouble("WorkingLength", m_calibratedSurfaceLength);
    list.SetDouble("WorkingWidth", m_calibratedSurfaceWidth);
    const char* const location[3] = {"X", "Y", "Z"};
    const char* const up[3] = {"UpDirectionI", "UpDirectionJ", "UpDirectionK"};
    const char* const front[3] = {"FrontDirectionI", "FrontDirectionJ", "FrontDirectionK"};
    for (int i = 0; i < 3; ++i)
        list.SetDouble(location[i], m_location[i]);
    for (int i = 0; i < 3; ++i)
        list.SetDouble(up[i], m_upDirection[i]);
    for (int i = 0; i < 3; ++i)
        list.SetDouble(front[i], m_frontDirection[i]);
    list.SetDouble("Height", m_height);
    list.SetDouble("Width", m_width);
    list.SetDouble("Depth", m_depth);
    const char* const safe[3] = {"SafePositionX", "SafePositionY", "SafePositionZ"};
    const char* const offset[3] = {"CentreOffsetX", "CentreOffsetY", "CentreOffsetZ"};
    for (int i = 0; i < 3; ++i)
        list.SetDouble(safe[i], m_safePosition[i]);
    for (int i = 0; i < 3; ++i)
        list.SetDouble(offset[i], m_centreOffset[i]);
}

void vekCalibrationPlate::ApplyDialogParameters(const vekParameterList& list)
{
    vekCalibrationPart::ApplyDialogParameters(list);
    ApplyBlockParameters(list);
    m_raVal = list.GetDouble("RaValue", m_raVal);
    // Asks for the key first because, unlike the numbers, the name is read without a fallback. A
    // list without this row therefore leaves the part name alone.
    if (list.HasParameter("PlateType"))
        SetPartName(list.GetValue("PlateType"));
    // Comes last so that the tree shows the applied values, including the Ra value and the part
    // name set just above.
    UpdateDisplay();
}

void vekCalibrationPlate::ApplyBlockParameters(const vekParameterList& list)
{
    m_calibratedSurfaceLength = list.GetDouble("WorkingLength", m_calibratedSurfaceLength);
    m_calibratedSurfaceWidth = list.GetDouble("WorkingWidth", m_calibratedSurfaceWidth);
    const char* const location[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i)
        m_location[i] = list.GetDouble(location[i], m_location[i]);
    // Each component falls back to its own current value, so a list that gives only some of the
    // rows can still be applied.
    m_upDirection.SetVectorI(list.GetDouble("UpDirectionI", m_upDirection[0]), false);
    m_upDirection.SetVectorJ(list.GetDouble("UpDirectionJ", m_upDirection[1]), false);
    m_upDirection.SetVectorK(list.GetDouble("UpDirectionK", m_upDirection[2]), false);
    m_frontDirection.SetVectorI(list.GetDouble("FrontDirectionI", m_frontDirection[0]), false);
    m_frontDirection.SetVectorJ(list.GetDouble("FrontDirectionJ", m_frontDirection[1]), false);
    m_frontDirection.SetVectorK(list.GetDouble("FrontDirectionK", m_frontDirection[2]), false);
    m_height = list.GetDouble("Height", m_height);
    m_width = list.GetDouble("Width", m_width);
    m_depth = list.GetDouble("Depth", m_depth);
    const char* const safe[3] = {"SafePositionX", "SafePositionY", "SafePositionZ"};
    const char* const offset[3] = {"CentreOffsetX", "CentreOffsetY", "CentreOffsetZ"};
    for (int i = 0; i < 3; ++i)
        m_safePosition[i] = list.GetDouble(safe[i], m_safePosition[i]);
    for (int i = 0; i < 3; ++i)
        m_centreOffset[i] = list.GetDouble(offset[i], m_centreOffset[i]);
}

void vekCalibrationPlate::UpdateFromLoader(vekSessionLoader& loader)
{
    vekDataLoader* reader = loader.GetReader();
    if (reader == nullptr)
        return;
    // Starts at 1 and is handed on by reference. The plate has no coordinates beyond the block's,
    // so the final count is not used here.
    int coordinates = 1;
    TakeBlockUpdate(*reader, coordinates);
    TakeValue(*reader, "RaVal", m_raVal);
    UpdateTypeDisplay();
}

// Location, safe position and centre offset share the caller's counter and are read in that order,
// so a further coordinate belongs after them. The two directions count separately from 1, front
// before up. Only members change; showing them is left to the caller.
void vekCalibrationPlate::TakeBlockUpdate(vekDataLoader& reader, int& coordinates)
{
    vekMathsXMLReader maths(&reader);
    int vectors = 1;
    TakeBaseValues(reader);
    maths.ReadNamedCoordinate(m_location, "Location", coordinates);
    maths.ReadNamedVector(m_frontDirection, "FrontDirection", vectors);
    maths.ReadNamedVector(m_upDirection, "UpDirection", vectors);
    TakeValue(reader, "CalibratedSurfaceLength", m_calibratedSurfaceLength);
    TakeValue(reader, "CalibratedSurfaceWidth", m_calibratedSurfaceWidth);
    TakeValue(reader, "Height", m_height);
    TakeValue(reader, "Width", m_width);
    TakeValue(reader, "Depth", m_depth);
    maths.ReadNamedCoordinate(m_safePosition, "SafePosition", coordinates);
    maths.ReadNamedCoordinate(m_centreOffset, "CentreOffset", coordinates);
}

void vekCalibrationPlate::WriteProperties(vekDataSaver& saver) const
{
    vekCalibrationPart::WriteProperties(saver);
    // The single values go out under the names the dialog list uses, such as "PlateType",
    // "WorkingLength" and "RaValue", not under those of the member table.
    saver.WriteString("PlateType", m_partName);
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
    saver.WriteDouble("RaValue", m_raVal);
}

bool vekCalibrationPlate::ReadCatalogPart(const vekString& partName, vekParameterList& list)
{
    vekXMLCatalogElement part;
    if (!FindCatalogPart(partName, part))
        return false;
    TakeCatalogValue(partName, part, "Ra", "RaValue", list);
    vekXMLCatalogElement dimensions;
    // A Part without a Dimensions element still counts as found: the result is true and the list
    // gains at most the Ra value.
    if (part.FindChild("Dimensions", dimensions))
        TakeBlockValues(partName, dimensions, list);
    return true;
}

bool vekCalibrationPlate::LoadFromCatalog(const vekString& partName)
{
    // A list of its own keeps lookup and assignment apart, so a failed lookup returns before any
    // member is touched. On success only the numbers change; the part name, the display and the
    // model's placement are left to the caller.
    vekParameterList list;
    if (!ReadCatalogPart(partName, list))
        return false;
    m_raVal = list.GetDouble("RaValue", m_raVal);
    TakeBlockValues(list);
    return true;
}

bool vekCalibrationPlate::OnCommand(int command)
{
    if (command != vekCALPARTCMD_LOCATE)
        return vekCalibrationPart::OnCommand(command);
    // The part sends itself along as a tree node, so the receiver knows which plate to locate. The
    // command counts as handled once the event is forwarded, whatever comes of the dialog.
    vekDlgCallbackInfo info(LOCATE_DIALOG, static_cast<vekTree*>(this));
    ForwardEvent(info);
    return true;
}

void vekCalibrationPlate::SetLocatedGeometry(const vekString& tool, const vekCoordinate& location,
                                             const vekVector& front, const vekVector& up,
                                             const vekCoordinate& safePosition)
{
    // Location, directions and safe position are all stored before the model is placed and the
    // display refreshed, because both read the members. The parent is told last and so finds the
    // finished state; a plate without a parent skips that step.
    SetLocated(location, tool);
    m_frontDirection = front;
    m_upDirection = up;
    m_safePosition = safePosition;
    UpdateGeometry();
    UpdateTypeDisplay();
    if (GetParent() != nullptr)
        GetParent()->OnChildEvent(vekCALPARTEVENT_CHANGED, this, nullptr);
}

void vekCalibrationPlate::AddRenderItems(vekTreeCO& items) const
{
    // Adds a new copy on each call, so the collection never holds the plate's own model and later
    // moves of that model do not reach copies already handed out.
    if (GetModel() != nullptr)
        items.Add(new vekAssembly(*GetModel()));
}
