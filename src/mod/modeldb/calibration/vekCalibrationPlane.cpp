/*
 * Gives the flat calibration artefact its own values (directions, touch point, safe position,
 * sizes and shape) and carries them between the members and the property nodes, the dialogs, the
 * session, the tree XML and the parts catalogue. The members are the master copy: the nodes and
 * the model assembly hold what was last pushed into them, so a change to a member shows after
 * UpdateDisplay or UpdateTypeDisplay and moves the model after UpdateGeometry. The display, dialog
 * and property-writing overrides run the base's part first and then add the plane's. After a
 * measurement, SetLocatedFromFront derives the missing directions and passes on to
 * SetLocatedGeometry, which stores, redraws and notifies.
 */
#include "vekCalibrationPlane.h"

#include "vekAssembly.h"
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
#include "vekUtils.h"
#include "vekXMLCatalogElement.h"

namespace
{
// The order height, width, depth is shared with GetSurfaceSizes and with the indexes 0 to 2 in
// ReadDisplayProperties; changing it in one place swaps sizes. The same texts serve as dialog and
// catalogue list keys.
const char* const PLANE_SIZES[3] = {"Plane Height", "Plane Width", "Plane Depth"};
const int SQUARE_LOCATE_DIALOG = 155;
const int CIRCULAR_LOCATE_DIALOG = 180;

// The three components of the list's keys (absent ones keep the value's own), as a
// vector kept as given.
vekVector TakeVector(const vekParameterList& list, const char* const keys[3], const vekVector& current)
{
    return vekVector(list.GetDouble(keys[0], current[0]), list.GetDouble(keys[1], current[1]),
                     list.GetDouble(keys[2], current[2]));
}

// Each component falls back separately: a list that holds just X = 5, applied to (1, 2, 3), gives
// (5, 2, 3).
vekCoordinate TakeCoordinate(const vekParameterList& list, const char* const keys[3], const vekCoordinate& current)
{
    return vekCoordinate(list.GetDouble(keys[0], current[0]), list.GetDouble(keys[1], current[1]),
                         list.GetDouble(keys[2], current[2]));
}

// Counterpart of TakeVector and TakeCoordinate: given the same key array, what is put here comes
// back component by component.
void PutTriple(vekParameterList& list, const char* const keys[3], double a, double b, double c)
{
    list.SetDouble(keys[0], a);
    list.SetDouble(keys[1], b);
    list.SetDouble(keys[2], c);
}

const char* const LOCATION_KEYS[3] = {"X", "Y", "Z"};
const char* const UP_KEYS[3] = {"UpDirectionI", "UpDirectionJ", "UpDirectionK"};
// These keys have two readers in ApplyDialogParameters: the front direction and the vector of the
// touch point.
const char* const FRONT_KEYS[3] = {"FrontDirectionI", "FrontDirectionJ", "FrontDirectionK"};
const char* const SIDE_KEYS[3] = {"SideDirectionI", "SideDirectionJ", "SideDirectionK"};
const char* const TOUCH_KEYS[3] = {"TouchPointX", "TouchPointY", "TouchPointZ"};
const char* const SAFE_KEYS[3] = {"SafePositionX", "SafePositionY", "SafePositionZ"};
} // namespace

// The session's view of a plane, base members included. The names belong to the saved form and
// need not match the members: "Plane" is the touch point together with its vector. The table
// carries no count, so the closing vekMemberEnd entry has to stay last.
const vekMemberTableEntry vekCalibrationPlane::s_memberTable[] = {
    vekMemberString<&vekCalibrationPlane::m_name>("Name"),
    vekMemberDouble<&vekCalibrationPlane::m_searchDistance>("SearchDistance"),
    vekMemberDouble<&vekCalibrationPlane::m_approachDistance>("ApproachDistance"),
    vekMemberObject<&vekCalibrationPlane::m_location>("Location"),
    vekMemberString<&vekCalibrationPlane::m_lastLocated>("LastLocated"),
    vekMemberString<&vekCalibrationPlane::m_locatedWith>("LocatedWith"),
    vekMemberBool<&vekCalibrationPlane::m_located>("Located"),
    vekMemberBool<&vekCalibrationPlane::m_plusXPlusYClear>("PlusXPlusYClear"),
    vekMemberBool<&vekCalibrationPlane::m_plusXMinusYClear>("PlusXMinusYClear"),
    vekMemberBool<&vekCalibrationPlane::m_minusXMinusYClear>("MinusXMinusYClear"),
    vekMemberBool<&vekCalibrationPlane::m_minusXPlusYClear>("MinusXPlusYClear"),
    vekMemberObject<&vekCalibrationPlane::m_frontDirection>("FrontDirection"),
    vekMemberObject<&vekCalibrationPlane::m_upDirection>("UpDirection"),
    vekMemberObject<&vekCalibrationPlane::m_sideDirection>("SideDirection"),
    vekMemberDouble<&vekCalibrationPlane::m_calibratedSurfaceWidth>("CalibratedSurfaceWidth"),
    vekMemberDouble<&vekCalibrationPlane::m_calibratedSurfaceLength>("CalibratedSurfaceLength"),
    vekMemberObject<&vekCalibrationPlane::m_touchPoint>("Plane"),
    vekMemberObject<&vekCalibrationPlane::m_safePosition>("SafePosition"),
    vekMemberString<&vekCalibrationPlane::m_partName>("PartName"),
    vekMemberObject<&vekCalibrationPlane::m_dimensions>("Dimensions"),
    vekMemberInt<&vekCalibrationPlane::m_calPlaneType>("CalPlaneType"),
    vekMemberEnd(),
};

vekCalibrationPlane::vekCalibrationPlane(const vekString& name, vekCalPartMGR* manager)
    : vekCalibrationPart(name, manager, vekDBTYPE_CALIBRATIONPLANE),
      m_touchPoint(vekCoordinate(0, 0, 0), vekVector(0, -1, 0)),
      m_upDirection(0, 0, 1),
      m_frontDirection(0, -1, 0),
      m_sideDirection(-1, 0, 0)
{
    // The base constructor leaves the type empty and the distances 0, so the defaults are filled
    // in here. Virtual calls do not reach a further derived class during construction; the
    // qualified name makes that plain.
    vekCalibrationPlane::SetDefaults();
}

vekCalibrationPlane::~vekCalibrationPlane() = default;

const vekMemberTableEntry* vekCalibrationPlane::GetMemberTable() const
{
    return s_memberTable;
}

// Two-way choice: a number other than CIRCULAR reads as "Square", and so turns into SQUARE if the
// text is converted back.
vekString vekCalibrationPlane::PlaneTypeToText(int32_t shape)
{
    return shape == CIRCULAR ? vekString("Circular") : vekString("Square");
}

// A text that is not "Circular", an empty one included, gives SQUARE without any report.
int32_t vekCalibrationPlane::TextToPlaneType(const vekString& text)
{
    return text == "Circular" ? CIRCULAR : SQUARE;
}

void vekCalibrationPlane::SetDefaults()
{
    // Has to come first: the base sets the type to "Unknown", which the next line replaces with
    // the plane's word.
    vekCalibrationPart::SetDefaults();
    m_type = "Plane";
    m_upDirection = vekVector(0, 0, 1);
    m_sideDirection = vekVector(-1, 0, 0);
    // Up is +Z, side is -X and front is -Y, three directions square to each other. The touch point
    // below gets the same vector as the front. The working area, dimensions, shape and safe
    // position are not touched here.
    m_frontDirection = vekVector(0, -1, 0);
    m_touchPoint = vekVPoint(vekCoordinate(0, 0, 0), vekVector(0, -1, 0));
}

void vekCalibrationPlane::CopyKindValues(const vekCalibrationPart& other)
{
    // The cast gives null for a part of another kind, which then leaves this plane's values as
    // they are.
    if (const auto* plane = dynamic_cast<const vekCalibrationPlane*>(&other))
    {
        m_upDirection = plane->m_upDirection;
        m_frontDirection = plane->m_frontDirection;
        m_sideDirection = plane->m_sideDirection;
        m_calibratedSurfaceLength = plane->m_calibratedSurfaceLength;
        m_calibratedSurfaceWidth = plane->m_calibratedSurfaceWidth;
        m_partName = plane->m_partName;
        m_dimensions = plane->m_dimensions;
        m_calPlaneType = plane->m_calPlaneType;
    }
}

void vekCalibrationPlane::UpdateGeometry()
{
    if (vekAssembly* model = GetModel())
    {
        vekVector x;
        vekVector y;
        vekVector z;
        // A circular plane is oriented by its front alone: z is the front and the helper supplies
        // two axes square to it, so the up and side directions play no part.
        if (m_calPlaneType == CIRCULAR)
        {
            z = m_frontDirection;
            z.Normalise();
            z.GetOrthogonalAxes(x, y);
        }
        else
        {
            // A square plane takes x from up and z from side; y follows from their cross product.
            // With the defaults, x = (0, 0, 1) and z = (-1, 0, 0) give y = (0, 1, 0), opposite to
            // the front. The axes are copies, so normalising them leaves the members at the length
            // they were given.
            x = m_upDirection;
            x.Normalise();
            z = m_sideDirection;
            z.Normalise();
            z.CrossProduct(x, y);
            // The product of two unit vectors has length 1 just when they are square to each
            // other; at 60 degrees it would be about 0.87.
            y.Normalise();
        }
        vekCoordinateSystem system;
        system.SetFromAxes(m_location, x, y, z);
        model->SetCoordinateSystem(system);
    }
    // Done with or without a model, so the node lets go of its display object on each geometry
    // update.
    SetDisplayObject(nullptr);
}

vekCalibrationPart::SurfaceSizes vekCalibrationPlane::GetSurfaceSizes() const
{
    // Height, width, depth, matching the labels in PLANE_SIZES.
    return SurfaceSizes{m_calibratedSurfaceLength,
                        m_calibratedSurfaceWidth,
                        {m_dimensions.GetHeight(), m_dimensions.GetWidth(), m_dimensions.GetDepth()}};
}

void vekCalibrationPlane::BuildDisplayProperties()
{
    vekCalibrationPart::BuildDisplayProperties();
    vekTree* branch = AddTypeBranch();
    // The labels are repeated without the slash in UpdateTypeDisplay and ReadDisplayProperties. A
    // label changed here must be changed there too, or the value is no longer found.
    AddCoordinateNode(*branch, "/Touch Point", m_touchPoint.GetPoint());
    AddCoordinateNode(*branch, "/Safe Position", m_safePosition);
    AddVectorNode(*branch, "/Up Direction", m_upDirection);
    AddVectorNode(*branch, "/Front Direction", m_frontDirection);
    AddVectorNode(*branch, "/Side Direction", m_sideDirection);
    AddDimensions(*branch, GetSurfaceSizes(), PLANE_SIZES);
    MarkValue(branch->AddPathValue("/Plane Type", PlaneTypeToText(m_calPlaneType), 0, vekDBTYPE_CALIBRATIONVALUE),
              DISPLAY_VALUE_MASK);
}

void vekCalibrationPlane::UpdateDisplay()
{
    vekCalibrationPart::UpdateDisplay();
    UpdateTypeDisplay();
}

// Separate from UpdateDisplay so that UpdateFromLoader and SetLocatedGeometry can refresh the
// plane's own nodes without running the base's display update.
void vekCalibrationPlane::UpdateTypeDisplay()
{
    vekTree* branch = FindTypeBranch();
    // A plane whose nodes are not built yet has no branch; its members may still change, and
    // BuildDisplayProperties shows them later.
    if (branch == nullptr)
        return;
    branch->SetChildCoordinate("Touch Point", m_touchPoint.GetPoint());
    branch->SetChildCoordinate("Safe Position", m_safePosition);
    branch->SetChildVector("Up Direction", m_upDirection);
    branch->SetChildVector("Front Direction", m_frontDirection);
    branch->SetChildVector("Side Direction", m_sideDirection);
    ShowDimensions(GetSurfaceSizes(), PLANE_SIZES);
    branch->SetChildString("Plane Type", PlaneTypeToText(m_calPlaneType));
}

void vekCalibrationPlane::ReadDisplayProperties()
{
    vekCalibrationPart::ReadDisplayProperties();
    const vekTree* branch = FindTypeBranch();
    if (branch == nullptr)
        return;
    // Replaces the point alone; the touch point's vector has no node here and keeps its value.
    m_touchPoint.GetPointRef() = branch->GetChildCoordinate("Touch Point");
    m_safePosition = branch->GetChildCoordinate("Safe Position");
    m_upDirection = branch->GetChildVector("Up Direction");
    m_frontDirection = branch->GetChildVector("Front Direction");
    m_sideDirection = branch->GetChildVector("Side Direction");
    const SurfaceSizes sizes = ReadDimensions(*branch, PLANE_SIZES);
    m_calibratedSurfaceLength = sizes.surfaceLength;
    m_calibratedSurfaceWidth = sizes.surfaceWidth;
    m_dimensions.SetHeight(sizes.sizes[0]);
    m_dimensions.SetWidth(sizes.sizes[1]);
    m_dimensions.SetDepth(sizes.sizes[2]);
    // The directions may have changed, so the model's axes are worked out again once the members
    // are in place.
    UpdateGeometry();
}

void vekCalibrationPlane::FillDialogParameters(vekParameterList& list) const
{
    vekCalibrationPart::FillDialogParameters(list);
    list.SetDouble("WorkingLength", m_calibratedSurfaceLength);
    list.SetDouble("WorkingWidth", m_calibratedSurfaceWidth);
    PutTriple(list, LOCATION_KEYS, m_location[0], m_location[1], m_location[2]);
    PutTriple(list, UP_KEYS, m_upDirection[0], m_upDirection[1], m_upDirection[2]);
    PutTriple(list, FRONT_KEYS, m_frontDirection[0], m_frontDirection[1], m_frontDirection[2]);
    PutTriple(list, SIDE_KEYS, m_sideDirection[0], m_sideDirection[1], m_sideDirection[2]);
    const vekCoordinate& touch = m_touchPoint.GetPoint();
    PutTriple(list, TOUCH_KEYS, touch[0], touch[1], touch[2]);
    PutTriple(list, SAFE_KEYS, m_safePosition[0], m_safePosition[1], m_safePosition[2]);
    // Mind the two keys: "PlaneType" carries the catalogue part name, while the shape, Square or
    // Circular, travels as "PlaneShape".
    list.SetValue("PlaneType", m_partName);
    list.SetDouble("Plane Height", m_dimensions.GetHeight());
    list.SetDouble("Plane Width", m_dimensions.GetWidth());
    list.SetDouble("Plane Depth", m_dimensions.GetDepth());
    list.SetValue("PlaneShape", PlaneTypeToText(m_calPlaneType));
}

void vekCalibrationPlane::ApplyDialogParameters(const vekParameterList& list)
{
    vekCalibrationPart::ApplyDialogParameters(list);
    // The dialog offers the working length and width: what the operator typed is kept.
    m_calibratedSurfaceLength = list.GetDouble("WorkingLength", m_calibratedSurfaceLength);
    m_calibratedSurfaceWidth = list.GetDouble("WorkingWidth", m_calibratedSurfaceWidth);
    SetUpDirection(TakeVector(list, UP_KEYS, m_upDirection));
    SetFrontDirection(TakeVector(list, FRONT_KEYS, m_frontDirection));
    SetSideDirection(TakeVector(list, SIDE_KEYS, m_sideDirection));
    // Assigned directly, not through SetLocated: a location typed in the dialog does not count as
    // a measurement at this point.
    m_location = TakeCoordinate(list, LOCATION_KEYS, m_location);
    // The touch point's vector is taken from the front direction keys, so it follows a front
    // entered in the dialog; without those keys it keeps its own components.
    SetTouchPoint(vekVPoint(TakeCoordinate(list, TOUCH_KEYS, m_touchPoint.GetPoint()),
                            TakeVector(list, FRONT_KEYS, m_touchPoint.GetVector())));
    SetSafePosition(TakeCoordinate(list, SAFE_KEYS, m_safePosition));
    // Tested first so that a list without the key leaves the part name alone. SetPartName also
    // forgets the probe-path file when the name changes.
    if (list.HasParameter("PlaneType"))
        SetPartName(list.GetValue("PlaneType"));
    m_dimensions.SetHeight(list.GetDouble("Plane Height", m_dimensions.GetHeight()));
    m_dimensions.SetWidth(list.GetDouble("Plane Width", m_dimensions.GetWidth()));
    m_dimensions.SetDepth(list.GetDouble("Plane Depth", m_dimensions.GetDepth()));
    if (list.HasParameter("PlaneShape"))
        SetPlaneType(TextToPlaneType(list.GetValue("PlaneShape")));
    UpdateDisplay();
}

void vekCalibrationPlane::UpdateFromLoader(vekSessionLoader& loader)
{
    vekDataLoader* reader = loader.GetReader();
    if (reader == nullptr)
        return;
    vekMathsXMLReader maths(reader);
    // One number is shared by the coordinate reads and one by the vector reads, both starting at
    // 1. Keep the order within each kind: Location before SafePosition, and front, up, side.
    int coordinates = 1;
    int vectors = 1;
    TakeBaseValues(*reader);
    maths.ReadNamedCoordinate(m_location, "Location", coordinates);
    maths.ReadNamedVector(m_frontDirection, "FrontDirection", vectors);
    maths.ReadNamedVector(m_upDirection, "UpDirection", vectors);
    maths.ReadNamedVector(m_sideDirection, "SideDirection", vectors);
    TakeValue(*reader, "CalibratedSurfaceWidth", m_calibratedSurfaceWidth);
    TakeValue(*reader, "CalibratedSurfaceLength", m_calibratedSurfaceLength);
    // The section is left only if it was entered; that brings the reader back to the level where
    // SafePosition is read next.
    if (reader->EnterChild("vekVPoint", 1))
    {
        m_touchPoint.Load(loader);
        reader->LeaveSection();
    }
    maths.ReadNamedCoordinate(m_safePosition, "SafePosition", coordinates);
    UpdateTypeDisplay();
}

void vekCalibrationPlane::WriteProperties(vekDataSaver& saver) const
{
    vekCalibrationPart::WriteProperties(saver);
    // As in the dialog list, "PlaneType" is the catalogue part name and "PlaneShape" the shape.
    // Several names differ from those UpdateFromLoader reads: "WorkingLength" here is
    // "CalibratedSurfaceLength" there.
    saver.WriteString("PlaneType", m_partName);
    vekMathsXMLWriter maths(&saver);
    maths.WriteCoordinate("Location", m_location);
    maths.WriteCoordinate("TouchPoint", m_touchPoint.GetPoint());
    maths.WriteCoordinate("SafePosition", m_safePosition);
    maths.WriteVector("Up Direction", m_upDirection);
    maths.WriteVector("Front Direction", m_frontDirection);
    maths.WriteVector("Side Direction", m_sideDirection);
    saver.WriteDouble("ApproachDistance", m_approachDistance);
    saver.WriteDouble("WorkingLength", m_calibratedSurfaceLength);
    saver.WriteDouble("WorkingWidth", m_calibratedSurfaceWidth);
    saver.WriteDouble("Height", m_dimensions.GetHeight());
    saver.WriteDouble("Width", m_dimensions.GetWidth());
    saver.WriteDouble("Depth", m_dimensions.GetDepth());
    saver.WriteString("PlaneShape", PlaneTypeToText(m_calPlaneType));
}

// Collects a catalogue part into the list without changing the plane. False means the part was not
// found; a part that lacks some values still answers true, and the caller has to check the
// entries.
bool vekCalibrationPlane::ReadCatalogPart(const vekString& partName, vekParameterList& list)
{
    vekXMLCatalogElement part;
    if (!FindCatalogPart(partName, part))
        return false;
    vekXMLCatalogElement dimensions;
    vekXMLCatalogElement fullArea;
    // Both levels must exist. Otherwise the three size entries are not added here, and
    // LoadFromCatalog reports the ones it misses.
    if (part.FindChild("Dimensions", dimensions) && dimensions.FindChild("FullArea", fullArea))
    {
        TakeCatalogValue(partName, fullArea, "Height", "Plane Height", list);
        TakeCatalogValue(partName, fullArea, "Width", "Plane Width", list);
        TakeCatalogValue(partName, fullArea, "Depth", "Plane Depth", list);
    }
    // The catalogue's own "PlaneType" is the shape, so it is stored under "PlaneShape"; in the
    // dialog list "PlaneType" means the part name.
    if (part.HasChild("PlaneType"))
        list.SetValue("PlaneShape", part.GetChildText("PlaneType"));
    // The approach and search distances that LoadFromCatalog looks for are not set above, so they
    // have to come from this section.
    part.GetParameterList(list, "Parameters");
    return true;
}

// An unknown part leaves the plane unchanged. True means the part was found, even if single
// numbers were missing. The property nodes and the model are not refreshed here.
bool vekCalibrationPlane::LoadFromCatalog(const vekString& partName)
{
    vekParameterList list;
    if (!ReadCatalogPart(partName, list))
        return false;
    // A number the catalogue lacks keeps the plane's value and is reported.
    auto take = [&](const char* key, double& member) {
        // Read into a local first, so a text that is no number cannot disturb the member.
        double value = 0;
        if (list.HasParameter(key) && list.GetValue(key).GetAsDouble(value))
        {
            member = value;
            return;
        }
        vekString message;
        message.Format(Translate("Catalogue part %s has no value for %s").GetString(), partName.GetString(), key);
        vekErrorMGR::Add(message);
    };
    // The dimensions are reached through getters and setters, while the lambda needs a variable to
    // write to. Starting from the current values keeps what the catalogue lacks: with a depth of
    // 20 and no "Plane Depth", 20 is written back and a message added.
    double height = m_dimensions.GetHeight();
    double width = m_dimensions.GetWidth();
    double depth = m_dimensions.GetDepth();
    take("Plane Height", height);
    take("Plane Width", width);
    take("Plane Depth", depth);
    m_dimensions.SetHeight(height);
    m_dimensions.SetWidth(width);
    m_dimensions.SetDepth(depth);
    m_calPlaneType = TextToPlaneType(list.GetValue("PlaneShape"));
    take("ApproachDistance", m_approachDistance);
    take("SearchDistance", m_searchDistance);
    return true;
}

bool vekCalibrationPlane::OnCommand(int command)
{
    if (command != vekCALPARTCMD_LOCATE)
        return vekCalibrationPart::OnCommand(command);
    // The shape selects the locate dialog. The part has two base classes, and the cast hands over
    // its tree node side.
    vekDlgCallbackInfo info(m_calPlaneType == CIRCULAR ? CIRCULAR_LOCATE_DIALOG : SQUARE_LOCATE_DIALOG,
                            static_cast<vekTree*>(this));
    ForwardEvent(info);
    return true;
}

void vekCalibrationPlane::SetLocatedGeometry(const vekString& tool, const vekCoordinate& location,
                                             const vekVector& front, const vekVector& up, const vekVector& side,
                                             const vekCoordinate& safePosition, const vekVPoint& touchPoint)
{
    // Comes first and refreshes the part while the directions are still the old ones, which is why
    // geometry and nodes are brought up to date again below.
    SetLocated(location, tool);
    m_frontDirection = front;
    m_upDirection = up;
    m_sideDirection = side;
    m_safePosition = safePosition;
    m_touchPoint = touchPoint;
    UpdateGeometry();
    UpdateTypeDisplay();
    // Sent after the new values are stored and shown, so a parent reading the plane now sees the
    // complete measurement. A part without a parent has nobody to tell.
    if (GetParent() != nullptr)
        GetParent()->OnChildEvent(vekCALPARTEVENT_CHANGED, this, nullptr);
}

// For a measurement that yields just the front: side and up are filled with two axes square to it,
// their turn about the front being whatever GetOrthogonalAxes picks.
void vekCalibrationPlane::SetLocatedFromFront(const vekString& tool, const vekCoordinate& location,
                                              const vekVector& front, const vekCoordinate& safePosition,
                                              const vekVPoint& touchPoint)
{
    // A copy is normalised for the helper; the front itself is passed on with the length it was
    // given.
    vekVector normal(front);
    normal.Normalise();
    vekVector side;
    vekVector up;
    normal.GetOrthogonalAxes(side, up);
    SetLocatedGeometry(tool, location, front, up, side, safePosition, touchPoint);
}

void vekCalibrationPlane::AddRenderItems(vekTreeCO& items) const
{
    if (GetModel() == nullptr)
        return;
    // A copy is turned, because setting the coordinate system on the part's own model would undo
    // the placement made by UpdateGeometry.
    auto* copy = new vekAssembly(*GetModel());
    vekCoordinateSystem system("PlaneCsy");
    // A fixed viewing attitude, independent of where the plane stands. Rotations do not commute,
    // so changing the order of the three calls changes the picture.
    system.RotateY(85);
    system.RotateX(-35);
    system.RotateZ(-15);
    copy->SetCoordinateSystem(system);
    // The copy is handed over to the items; nothing here deletes it.
    items.Add(copy);
}
