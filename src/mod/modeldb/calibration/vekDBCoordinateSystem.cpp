/*
 * Ties a coordinate system to a tree node, so that its origin and rotation angles appear as
 * property nodes and can be edited, cloned, deleted, read and written. The constructors build the
 * nodes once through InitNode; later changes reach them through UpdateDisplay. User commands
 * arrive at OnCommand, and changes, clones and deletions are passed to the parent through
 * OnChildEvent. The rotation is held as a matrix from which the three angles are derived, except
 * that WriteData reuses the angles it once read while they still fit.
 */
#include "vekDBCoordinateSystem.h"

#include "vekCallbackInfo.h"
#include "vekDBMenuDef.h"
#include "vekDBTypeTable.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekDlgCallbackInfo.h"
#include "vekIPPCoordinateSystem.h"
#include "vekMathsXMLWriter.h"
#include "vekMenuDef.h"
#include "vekTreeData.h"
#include "vekTreeHelper.h"
#include "vekUtils.h"

namespace
{
const char* const IPP_ORDER = "ZXZr";
constexpr int ANSWER_YES = 6;
constexpr int ANSWER_OK = 1;
constexpr int ASK_YES_NO = 10016;
constexpr int SHOW_PROPERTIES = 130;
constexpr int DIALOG_CLONE = 102;
constexpr int DIALOG_EDIT = 127;
constexpr int DBCOORDINATE_SYSTEM_INFO_CHANGED = 10;
} // namespace

vekDBCoordinateSystem::vekDBCoordinateSystem(const vekString& name)
    : vekCoordinateSystem(name), vekTree(std::make_unique<vekTreeData>(name, vekDBTYPE_COORDINATESYSTEM), 1)
{
    SetDefaultOrder(IPP_ORDER);
    InitNode();
}

vekDBCoordinateSystem::vekDBCoordinateSystem(const vekString& name, const vekCoordinateSystem& system)
    : vekCoordinateSystem(name, system), vekTree(std::make_unique<vekTreeData>(name, vekDBTYPE_COORDINATESYSTEM), 1)
{
    SetDefaultOrder(IPP_ORDER);
    InitNode();
    UpdateDisplay();
}

vekDBCoordinateSystem::vekDBCoordinateSystem(const vekCoordinateSystem& system)
    : vekCoordinateSystem(system), vekTree(std::make_unique<vekTreeData>(system.GetName(), vekDBTYPE_COORDINATESYSTEM), 1)
{
    // The order is not set here, as the copied system brings its own.
    InitNode();
    UpdateDisplay();
}

vekDBCoordinateSystem::vekDBCoordinateSystem(const vekString& name, const vekCoordinate& origin, double theta,
                                             double psi, double phi)
    : vekCoordinateSystem(name), vekTree(std::make_unique<vekTreeData>(name, vekDBTYPE_COORDINATESYSTEM), 1)
{
    SetOrigin(origin);
    // Origin and rotation are in place before InitNode, so the property nodes start with the final
    // values.
    vekIPPCoordinateSystem::SetEulerAngles(*this, theta, psi, phi);
    SetDefaultOrder(IPP_ORDER);
    InitNode();
    UpdateDisplay();
}

vekDBCoordinateSystem::~vekDBCoordinateSystem() = default;

// Runs once per object, since it creates the property nodes that UpdateDisplay later looks up by
// name. The virtual call made from a constructor reaches this class's BuildDisplayProperties, not
// an override in a derived class.
void vekDBCoordinateSystem::InitNode()
{
    SetSelectable(false, false);
    SetFlags(vekDBSTATE_ACCEPTS_DROPS, false);
    SetFlags(vekDBSTATE_DRAGGABLE, true);
    BuildDisplayProperties();
}

vekDBCoordinateSystem& vekDBCoordinateSystem::operator=(const vekCoordinateSystem& other)
{
    Assign(other);
    return *this;
}

void vekDBCoordinateSystem::Assign(const vekCoordinateSystem& other)
{
    if (&other == this)
        return;
    // The base copies the values and UpdateDisplay shows them; telling the parent is left to
    // Changed.
    vekCoordinateSystem::Assign(other);
    UpdateDisplay();
}

void vekDBCoordinateSystem::Changed()
{
    UpdateDisplay();
    if (vekTree* parent = GetParent())
    {
        // With two bases the object's address depends on the type, so the pointer is cast to the
        // coordinate-system part explicitly.
        vekCallbackInfo info(DBCOORDINATE_SYSTEM_INFO_CHANGED, static_cast<vekCoordinateSystem*>(this));
        parent->OnChildEvent(vekCSYEVENT_CHANGED, this, &info);
    }
}

// Collects everything in local variables first and changes the object only when both sections were
// found, so a failed read leaves the old name, origin and rotation in place.
bool vekDBCoordinateSystem::ReadData(vekDataLoader& loader)
{
    vekString name;
    const bool hasName = loader.ReadString("Name", name);
    double origin[3] = {0.0, 0.0, 0.0};
    double angles[3] = {0.0, 0.0, 0.0};
    // A section that is not there must not make the reads below act on the enclosing element.
    if (!loader.EnterSection("Origin"))
        return false;
    loader.ReadDouble("X", origin[0]);
    loader.ReadDouble("Y", origin[1]);
    loader.ReadDouble("Z", origin[2]);
    loader.LeaveSection();
    if (!loader.EnterSection("Rotation"))
        return false;
    loader.ReadDouble("Theta", angles[0]);
    loader.ReadDouble("Psi", angles[1]);
    loader.ReadDouble("Phi", angles[2]);
    loader.LeaveSection();

    if (hasName)
    {
        SetName(name);
        if (vekTreeData* data = GetTreeData())
            data->SetLabel(name);
    }
    SetOrigin(vekCoordinate(origin[0], origin[1], origin[2]));
    vekIPPCoordinateSystem::SetEulerAngles(*this, angles[0], angles[1], angles[2]);
    for (int i = 0; i < 3; ++i)
        m_readAngles[i] = angles[i];
    // Taken after the angles are set, because WriteData compares the current matrix with this one
    // to decide whether the read angles still hold.
    m_readMatrix = GetMatrix();
    m_hasReadAngles = true;
    UpdateDisplay();
    SetSelected(false);
    return true;
}

bool vekDBCoordinateSystem::WriteData(vekDataSaver& saver) const
{
    double theta = 0.0;
    double psi = 0.0;
    double phi = 0.0;
    // The comparison looks at the rotation alone. If 30, 45 and 60 were read and only the origin
    // was moved, those three numbers are written again; after a new rotation they are derived from
    // the matrix.
    if (m_hasReadAngles && GetMatrix() == m_readMatrix)
    {
        theta = m_readAngles[0];
        psi = m_readAngles[1];
        phi = m_readAngles[2];
    }
    else
        vekIPPCoordinateSystem::GetEulerAngles(*this, &theta, &psi, &phi, false);
    saver.WriteString("Name", GetName());
    saver.BeginSection("Origin");
    saver.WriteDouble("X", GetOrigin().GetX());
    saver.WriteDouble("Y", GetOrigin().GetY());
    saver.WriteDouble("Z", GetOrigin().GetZ());
    saver.EndSection();
    saver.BeginSection("Rotation");
    saver.WriteDouble("Theta", theta);
    saver.WriteDouble("Psi", psi);
    saver.WriteDouble("Phi", phi);
    saver.EndSection();
    return true;
}

// The event goes out through the node first, while it still sits in the tree. The manager then
// destroys this object while handling the event, so nothing may touch a member after that call.
void vekDBCoordinateSystem::Delete()
{
    Notify(vekCSYEVENT_DELETE, static_cast<vekTree*>(this));
    if (vekTree* parent = GetParent())
        parent->OnChildEvent(vekCSYEVENT_DELETE, this, nullptr);
}

// UpdateDisplay finds the nodes by the names given here, so a name must be changed in both places.
void vekDBCoordinateSystem::BuildDisplayProperties()
{
    vekTreeHelper helper(this);
    helper.SetTypeMask(vekDBTYPE_COORDINATESYSTEMVALUE);
    helper.SetNodeFlags(vekDBSTATE_VISIBLE | vekDBSTATE_NOSAVE);
    helper.SetDataMaskBits(vekTREEDATA_VALUE_EDIT);
    helper.AddCoordinate("Origin", GetOrigin());
    helper.AddBranch("Rotation", -1, vekDBSTATE_NOSAVE);
    double theta = 0.0;
    double psi = 0.0;
    double phi = 0.0;
    vekIPPCoordinateSystem::GetEulerAngles(*this, &theta, &psi, &phi, false);
    helper.AddDouble("Theta", theta, "Rotation");
    helper.AddDouble("Psi", psi, "Rotation");
    helper.AddDouble("Phi", phi, "Rotation");
}

void vekDBCoordinateSystem::ConfirmDelete()
{
    vekString question;
    question.Format(::Translate("Delete Coordinate System %s ?").GetString(), GetName().GetString());
    if (NotifyText(ASK_YES_NO, question) == ANSWER_YES)
        Delete();
}

void vekDBCoordinateSystem::EditProperties()
{
    // The receiver edits the system the record carries, then calls Changed.
    vekDlgCallbackInfo info(DIALOG_EDIT, static_cast<vekCoordinateSystem*>(this));
    info.SetText("Edit Coordinate System");
    if (vekTreeData* data = GetTreeData())
        data->ForwardEvent(info);
}

void vekDBCoordinateSystem::CloneSystem()
{
    vekDlgCallbackInfo info(DIALOG_CLONE, nullptr);
    info.SetText("Clone Coordinate System");
    info.GetParameterList().SetBool("CanUseExisting", false);
    info.GetParameterList().SetBool("Cloning", true);
    info.GetParameterList().SetValue("Name", GetName());
    info.GetParameterList().SetValue("ValidNamePatt", GetNameCharacters());
    vekTreeData* data = GetTreeData();
    if (data == nullptr)
        return;
    // The parent reads the new name from the same record the dialog answered. The record lives on
    // the stack and is good only during the call.
    if (data->ForwardEvent(info) == ANSWER_OK && GetParent() != nullptr)
        GetParent()->OnChildEvent(vekCSYEVENT_CLONE, this, &info);
}

// The angles are derived from the matrix each time, so the display follows the rotation however it
// was changed.
void vekDBCoordinateSystem::UpdateDisplay()
{
    if (vekTreeData* data = GetTreeData())
        if (!data->GetLabel().CompareWithCase(GetName()))
            data->SetLabel(GetName());
    double theta = 0.0;
    double psi = 0.0;
    double phi = 0.0;
    vekIPPCoordinateSystem::GetEulerAngles(*this, &theta, &psi, &phi, false);
    SetChildCoordinate("Origin", GetOrigin());
    if (vekTree* rotation = FindByPath("Rotation"))
    {
        rotation->SetChildDouble("Theta", theta);
        rotation->SetChildDouble("Psi", psi);
        rotation->SetChildDouble("Phi", phi);
    }
}

void vekDBCoordinateSystem::BuildMenu(vekDBMenuDef& menu)
{
    menu.AddItem("Expand", vekDBCMD_EXPAND, true, false, 0);
}

void vekDBCoordinateSystem::BuildContextMenu(vekMenuDef& menu)
{
    menu.AddItem("Edit...", vekCSYCMD_EDIT, true, false, 10037);
    menu.AddItem("Clone...", vekCSYCMD_CLONE, true, false, 10038);
    menu.AddSeparator();
    menu.AddItem("Delete", vekCSYCMD_DELETE, true, false, 10039);
    menu.AddSeparator();
    menu.AddItem("Properties", vekCSYCMD_PROPERTIES, true, false, 10023);
}

// Keep this list in step with the cases of OnCommand.
bool vekDBCoordinateSystem::HandlesCommand(int command) const
{
    return command == vekCSYCMD_PROPERTIES || command == vekCSYCMD_DELETE || command == vekCSYCMD_CLONE ||
           command == vekCSYCMD_EDIT;
}

bool vekDBCoordinateSystem::OnCommand(int command)
{
    switch (command)
    {
    case vekCSYCMD_PROPERTIES:
        NotifyText(SHOW_PROPERTIES, vekString("CoordinateSystems_") + GetLabel());
        return true;
    case vekCSYCMD_DELETE:
        // The object may be gone after this, so only a constant is returned.
        ConfirmDelete();
        return true;
    case vekCSYCMD_CLONE:
        CloneSystem();
        return true;
    case vekCSYCMD_EDIT:
        EditProperties();
        return true;
    default:
        return vekTree::OnCommand(command);
    }
}

void vekDBCoordinateSystem::WriteProperties(vekDataSaver& saver) const
{
    saver.WriteString("Name", GetLabel());
    double first = 0.0;
    double second = 0.0;
    double third = 0.0;
    // These angles follow the system's own default order, so a copy made from a system with
    // another order can give other numbers here than in WriteData.
    GetDefaultEulerAngles(first, second, third);
    saver.WriteDouble("Theta", first);
    saver.WriteDouble("Psi", second);
    saver.WriteDouble("Phi", third);
    vekMathsXMLWriter writer(&saver);
    writer.WriteCoordinate("Translation", GetOrigin());
}

void* vekDBCoordinateSystem::GetEquipment() const
{
    // The caller gets an untyped pointer to the coordinate-system part and must cast it back to
    // vekCoordinateSystem, not to the node or this class.
    return const_cast<vekCoordinateSystem*>(static_cast<const vekCoordinateSystem*>(this));
}
