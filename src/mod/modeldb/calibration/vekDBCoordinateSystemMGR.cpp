/*
 * Keeps coordinate systems as its child nodes and stores them together in one XML file. Loading
 * replaces the children with what the file holds; adding, editing and deleting a system save the
 * file again at once and then tell the listeners. Changes, clones and deletions that start at a
 * child arrive in OnChildEvent, and clones, dropped copies and new names all pass through
 * AddCoordinateSystem. The number of the render database is remembered so that systems added later
 * go into it too.
 */
#include "vekDBCoordinateSystemMGR.h"

#include "vekCallbackInfo.h"
#include "vekClassInfo.h"
#include "vekDBCoordinateSystem.h"
#include "vekDBTypeTable.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekDlgCallbackInfo.h"
#include "vekErrorMGR.h"
#include "vekFileName.h"
#include "vekFileUtils.h"
#include "vekMenuDef.h"
#include "vekRenderDB.h"
#include "vekTreeData.h"
#include "vekUserContextCO.h"
#include "vekUtils.h"

#include <memory>

namespace
{
const char* const ROOT = "CoordinateSystems";
const char* const ELEMENT = "CoordinateSystem";
constexpr int DIALOG_LOAD_FAILED = 121;
constexpr int DIALOG_ADD = 126;
constexpr int INFO_ADDED = 10025;
constexpr int INFO_CHANGED = 10;
constexpr int INFO_DELETED = 10007;
constexpr int ERROR_TEXT = 10015;

void SendDialog(const vekTree& node, int id, const char* text, void* object)
{
    vekDlgCallbackInfo info(id, nullptr);
    info.SetText(text);
    info.SetData(object);
    if (const vekTreeData* data = node.GetTreeDataConst())
        data->ForwardEvent(info);
}
} // namespace

const vekClassInfo vekDBCoordinateSystemMGR::s_classInfo("vekDBCoordinateSystemMGR", &vekDBCoordinateSystemMGR::Create,
                                                         &vekMGR::s_classInfo);

// The object made this way has no tree data, folder or file name.
vekClassBase* vekDBCoordinateSystemMGR::Create()
{
    return new vekDBCoordinateSystemMGR();
}

const vekClassInfo* vekDBCoordinateSystemMGR::GetClassInfo() const
{
    return &s_classInfo;
}

vekDBCoordinateSystemMGR::vekDBCoordinateSystemMGR() : vekMGR(nullptr) {}

vekDBCoordinateSystemMGR::vekDBCoordinateSystemMGR(const vekString& folder)
    : vekMGR(std::make_unique<vekTreeData>("Coordinate Systems", vekDBTYPE_COORDINATESYSTEMMGR)), m_folder(folder),
      m_fileName("CoordinateSystems.xml")
{
    SetSelectable(false, false);
    SetFlags(vekDBSTATE_ACCEPTS_DROPS, true);
}

vekDBCoordinateSystemMGR::~vekDBCoordinateSystemMGR() = default;

vekString vekDBCoordinateSystemMGR::GetFilePath() const
{
    return vekFileName(m_folder, m_fileName).GetFullName();
}

// False covers a missing file, no loader, a wrong root and an incomplete read alike. The missing
// file alone passes without a report, as there is none until a first system has been saved.
bool vekDBCoordinateSystemMGR::LoadFile()
{
    const vekString path = GetFilePath();
    if (!FileExists(path))
        return false;
    std::unique_ptr<vekDataLoader> loader(CreateDataLoader(path));
    if (!loader)
    {
        vekErrorMGR::Report(Translate("No data loader is installed; the coordinate systems were not read"), path, -1,
                            -1, 4);
        return false;
    }
    return ReadCoordinateSystems(*loader);
}

bool vekDBCoordinateSystemMGR::ReadCoordinateSystems(vekDataLoader& loader)
{
    vekString rootName;
    loader.GetSectionName(rootName);
    // Checked before the children are deleted, so a file with another root leaves the present
    // systems alone.
    if (!(rootName == ROOT))
    {
        SendDialog(*this, DIALOG_LOAD_FAILED, "Load Coordinate Systems Failed", this);
        return false;
    }
    DeleteChildren();
    bool complete = true;
    // Child positions count from 1, and the loop ends at the first one that cannot be entered.
    // With three elements and no Rotation in the second, the first and third are added, the report
    // names 2 and the result is false.
    for (int i = 1; loader.EnterChildAt(i); ++i)
    {
        auto system = std::make_unique<vekDBCoordinateSystem>(vekString("TempName"));
        if (system->ReadData(loader))
            AddChild(system.release());
        else
        {
            complete = false;
            vekString message;
            message.Format(Translate("Coordinate system %d has no Origin or Rotation and was left out").GetString(), i);
            vekErrorMGR::Report(message, GetFilePath(), -1, -1, 4);
        }
        // Also needed after a failed ReadData, which leaves the cursor on this element.
        loader.LeaveSection();
    }
    return complete;
}

bool vekDBCoordinateSystemMGR::SaveFile()
{
    const vekString path = GetFilePath();
    // An empty list writes nothing and counts as success; a file already there is left alone here
    // and removed by OnChildEvent when the last system goes.
    if (GetChildren().GetCount() == 0)
        return true;
    std::unique_ptr<vekDataSaver> saver(CreateDataSaver(path, ROOT));
    if (!saver)
    {
        vekErrorMGR::Report(Translate("No data saver is installed; the coordinate systems were not written"), path, -1,
                            -1, 4);
        return false;
    }
    WriteCoordinateSystems(*saver);
    return true;
}

void vekDBCoordinateSystemMGR::WriteCoordinateSystems(vekDataSaver& saver) const
{
    const vekTreeCO& children = GetChildren();
    for (int i = 0; i < children.GetCount(); ++i)
    {
        const auto* system = dynamic_cast<const vekDBCoordinateSystem*>(children.GetAt(i));
        if (system == nullptr)
            continue;
        saver.BeginSection(ELEMENT);
        system->WriteData(saver);
        saver.EndSection();
    }
}

void vekDBCoordinateSystemMGR::DeleteChildren()
{
    // Each child is detached before it is deleted, which also shortens the list and lets the loop
    // end.
    while (GetChildren().GetCount() > 0)
    {
        std::unique_ptr<vekTree> child(GetChildren().GetAt(GetChildren().GetCount() - 1));
        child->Detach(true);
    }
}

void vekDBCoordinateSystemMGR::Tell(int code, void* system)
{
    vekCallbackInfo info(static_cast<vekMGR*>(this), code, system);
    NotifyListeners(info);
}

// Stores a copy under the given name. It does not itself look for a system already using that
// name; EditCoordinateSystem and AddCopy do so before calling. The listeners are told last, when
// the node is in the tree and the save has been tried.
vekDBCoordinateSystem* vekDBCoordinateSystemMGR::AddCoordinateSystem(const vekString& name,
                                                                     const vekCoordinateSystem& system)
{
    auto made = std::make_unique<vekDBCoordinateSystem>(name, system);
    vekDBCoordinateSystem* node = made.get();
    if (AddChild(made.release()) == nullptr)
        return nullptr;
    if (vekRenderDB* renderDB = ::GetRenderDB(m_renderDB))
        renderDB->Add(node);
    node->SetSelected(false);
    SaveFile();
    if (vekTree* parent = GetParent())
        parent->OnChildEvent(vekTREE_PARENT_SET, node, nullptr);
    Tell(INFO_ADDED, static_cast<vekTree*>(node));
    return node;
}

vekDBCoordinateSystem* vekDBCoordinateSystemMGR::FindCoordinateSystem(const vekString& name) const
{
    return dynamic_cast<vekDBCoordinateSystem*>(GetChildren().FindByLabel(0, name));
}

vekDBCoordinateSystem* vekDBCoordinateSystemMGR::EditCoordinateSystem(const vekString& name,
                                                                      const vekCoordinateSystem& system)
{
    vekDBCoordinateSystem* child = FindCoordinateSystem(name);
    if (child == nullptr)
        return AddCoordinateSystem(name, system);
    // The base version is called by name so that the display is refreshed once, not twice. It also
    // copies the given system's name, so SetName puts back the one looked up: editing A with a
    // system named B leaves it A. UpdateDisplay comes last because it takes the label from the
    // name.
    child->vekCoordinateSystem::Assign(system);
    child->SetName(name);
    child->UpdateDisplay();
    SaveFile();
    Tell(INFO_CHANGED, static_cast<vekTree*>(child));
    return child;
}

// Puts the present children into the database; later ones are added by AddCoordinateSystem. The
// number is kept even when it finds no database now.
void vekDBCoordinateSystemMGR::SetRenderDB(int renderDB)
{
    if (vekRenderDB* database = ::GetRenderDB(renderDB))
        for (int i = 0; i < GetChildren().GetCount(); ++i)
            database->Add(GetChildren().GetAt(i));
    m_renderDB = renderDB;
}

void vekDBCoordinateSystemMGR::BuildContextMenu(vekMenuDef& menu)
{
    menu.AddItem("Add Coordinate System...", vekCSYCMD_ADD, true, false, 10010);
}

bool vekDBCoordinateSystemMGR::OnCommand(int command)
{
    if (command == vekCSYCMD_ADD)
        AddCoordinateSystemDialog();
    return true;
}

void vekDBCoordinateSystemMGR::AddCoordinateSystemDialog()
{
    vekDlgCallbackInfo info(DIALOG_ADD, nullptr);
    info.SetText("Add Coordinate System");
    info.SetData(static_cast<vekTree*>(this));
    info.GetParameterList().SetValue("ValidNamePatt", GetNameCharacters());
    if (const vekTreeData* data = GetTreeDataConst())
        data->ForwardEvent(info);
}

int vekDBCoordinateSystemMGR::OnChildEvent(int code, vekTree* child, void* data)
{
    auto* system = dynamic_cast<vekDBCoordinateSystem*>(child);
    // Events from nodes that are not direct children are ignored, so the cases below deal only
    // with systems in this list.
    if (system == nullptr || GetChildren().IndexOf(child) < 0)
        return 0;
    switch (code)
    {
    case vekCSYEVENT_CLONE:
        if (auto* info = static_cast<vekDlgCallbackInfo*>(data))
        {
            const vekString name = info->GetReturn();
            if (!name.IsBlank())
                AddCoordinateSystem(name, *system);
        }
        break;
    case vekCSYEVENT_CHANGED:
        SaveFile();
        Tell(INFO_CHANGED, static_cast<vekCoordinateSystem*>(system));
        system->Invalidate();
        break;
    case vekCSYEVENT_DELETE:
    {
        // Holds the detached system to the end of this block, because Tell and RemoveObject still
        // use the pointer.
        std::unique_ptr<vekTree> gone(child->Detach(true));
        // SaveFile writes nothing for an empty list, so the file must be removed here or the
        // deleted system would come back at the next load.
        if (GetChildren().GetCount() == 0)
            RemoveFile(GetFilePath());
        else
            SaveFile();
        Tell(INFO_DELETED, static_cast<vekCoordinateSystem*>(system));
        vekUserContextCO::GetGlobal().RemoveObject(system);
        break;
    }
    default:
        break;
    }
    return 0;
}

// Answers 0 when a copy was made, 1 when the label is taken and 3 when the node is unusable or the
// copy failed. The label is looked up first, so a node of another kind with a taken label answers
// 1. The node passed in stays with the caller.
int vekDBCoordinateSystemMGR::AddCopy(vekTree* node, vekTree** out)
{
    if (node == nullptr)
        return 3;
    if (GetChildren().FindByLabel(0, node->GetLabel()) != nullptr)
        return 1;
    const auto* dropped = dynamic_cast<const vekCoordinateSystem*>(node);
    if (!node->GetMask().HasAny(vekDBTYPE_COORDINATESYSTEM) || dropped == nullptr)
        return 3;
    vekDBCoordinateSystem* made = AddCoordinateSystem(dropped->GetName(), *dropped);
    if (made == nullptr)
    {
        NotifyText(ERROR_TEXT, "Failed to create item/file.");
        return 3;
    }
    made->SetExpanded(2);
    if (out != nullptr)
        *out = made;
    return 0;
}

// Removing the node from the tree alone would leave it registered in the render database.
void vekDBCoordinateSystemMGR::RemoveChild(vekTree* node)
{
    vekTree::RemoveChild(node);
    if (vekRenderDB* renderDB = ::GetRenderDB(m_renderDB))
        renderDB->Remove(node);
}

void vekDBCoordinateSystemMGR::WriteProperties(vekDataSaver& saver) const
{
    saver.BeginSection(ROOT);
    saver.WriteString("Path", m_folder);
    for (int i = 0; i < GetChildren().GetCount(); ++i)
        GetChildren().GetAt(i)->WriteXML(saver);
    saver.EndSection();
}
