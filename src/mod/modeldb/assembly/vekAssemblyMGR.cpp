/*
 * Keeps the assemblies as named child nodes and moves them between that tree and storage: a folder
 * of .cfg files, the session, and XML. Incoming assemblies are built for this manager and then
 * handed to the child list, which owns them from there on; the name is the key by which they are
 * found again. Additions and removals are reported to the node's listeners and to the grandparent,
 * though not on every loading path. From the part and stylus nodes below the assemblies it also
 * derives a counted part list and a PartsBox document with the matching catalogue elements.
 */
#include "vekAssemblyMGR.h"

#include "vekAssembly.h"
#include "vekAssemblyBuilder.h"
#include "vekAssemblyIT.h"
#include "vekComponentPart.h"
#include "vekComponentPartCO.h"
#include "vekIntArray.h"
#include "vekTreeIT.h"
#include "vekXMLCatalogElement.h"
#include "vekXMLDoc.h"
#include "vekXMLDataSaver.h"
#include "vekClassInfo.h"
#include "vekConfig.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekErrorMGR.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekCRunTime.h"
#include "vekFileName.h"
#include "vekFileUtils.h"
#include "vekPathUtils.h"
#include "vekUserContextCO.h"
#include "vekUtils.h"
#include "vekXMLCatalogCO.h"
#include "vekXMLErrorRep.h"
#include "vekXMLPartsCatalog.h"
#include "vekDBTypeTable.h"
#include "vekDlgCallbackInfo.h"
#include "vekMenuDef.h"
#include "vekParameterList.h"
#include "vekTreeData.h"
#include "vekXMLCatalog.h"
#include "vekXMLElement.h"
#include "vekXMLElementCO.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

const vekClassInfo vekAssemblyMGR::s_classInfo("vekAssemblyMGR", &vekAssemblyMGR::CreateDefault, &vekMGR::s_classInfo);

// The new manager belongs to the caller, who gets a plain pointer through the class registry entry
// above.
vekClassBase* vekAssemblyMGR::CreateDefault()
{
    vekAssemblyMGR* manager = new vekAssemblyMGR();
    return manager;
}

const vekClassInfo* vekAssemblyMGR::GetClassInfo() const
{
    return &s_classInfo;
}

vekAssemblyMGR::vekAssemblyMGR()
    : vekMGR(std::make_unique<vekTreeData>("Components", vekDBTYPE_ASSEMBLYMGR | vekDBTYPE_MGR))
{
    SetSelectable(false, false);
    SetFlags(vekDBSTATE_ACCEPTS_DROPS, true);
    SetFlags(vekDBSTATE_DRAGGABLE, true);
}

vekAssemblyMGR::~vekAssemblyMGR() = default;

// These names matter only to WritePartsBox, which adds one record of type "Head" for each of them.
void vekAssemblyMGR::SetHeadNames(const vekStringArray& names)
{
    m_headNames = names;
}

vekTree* vekAssemblyMGR::FindComponent(const char* name) const
{
    // A null or empty name is answered here, so the path search gets a name with at least one
    // character. The name is read as a path, which is why LoadComponent refuses names holding the
    // separator.
    if (name == nullptr || *name == 0)
        return nullptr;
    return FindByPath(name);
}

vekTree* vekAssemblyMGR::GetGrandParent() const
{
    // Null for a manager without a parent or whose parent is the root, so callers have to test the
    // answer before sending it an event.
    return GetParent() != nullptr ? GetParent()->GetParent() : nullptr;
}

// Appends the text of each matching element to the caller's string without a separator: matches
// "ab" and "cd" turn "x" into "xabcd". The string is not emptied first, and it stays as it was
// when the answer is false.
bool vekAssemblyMGR::ResolveXPath(const char* fileName, const char* xpath, vekString& out)
{
    vekXMLCatalog catalogue(fileName, "", true, true);
    vekXMLElementCO found(catalogue.GetDocument());
    if (!catalogue.IsLoaded() || !catalogue.QueryElements(xpath, found))
        return false;
    for (int i = 0; i < found.GetCount(); ++i)
        out += found.GetAt(i).GetText();
    return true;
}

void vekAssemblyMGR::BuildContextMenu(vekMenuDef& menu)
{
    menu.AddItem("Add Component...", vekASSEMBLYCMD_ADD_COMPONENT, IsInUserContext(), false, 10008);
}

bool vekAssemblyMGR::HandlesCommand(int command) const
{
    return command == vekASSEMBLYCMD_ADD_COMPONENT;
}

// Answers true for a foreign command too; HandlesCommand is what tells whether a command belongs
// here.
bool vekAssemblyMGR::OnCommand(int command)
{
    if (command == vekASSEMBLYCMD_ADD_COMPONENT)
        SwitchToBuilder();
    return true;
}

void vekAssemblyMGR::SwitchToBuilder()
{
    vekDlgCallbackInfo info(vekASSEMBLYEVENT_OPEN_BUILDER, nullptr);
    info.SetData(static_cast<vekTree*>(this));
    info.GetParameterList().SetValue("SwitchTab", "True");
    // The builder has taken the request only when the forwarded event answers 1. Any other answer,
    // or a node without tree data, leads to the notice that the current action must be finished
    // first.
    const vekTreeData* data = GetTreeDataConst();
    if (data == nullptr || data->ForwardEvent(info) != 1)
        NotifyText(vekASSEMBLYEVENT_INFORMATION, "Finish current action in Builder first");
}

// Takes nothing from the node: the answer is 0 and the child list stays as it is.
int vekAssemblyMGR::AddCopy(vekTree*)
{
    return 0;
}

// Loads the folder's files in name order. The flag is only ever set to true, never to false, so
// the caller has to initialise it; it may also be null.
void vekAssemblyMGR::LoadFolder(const vekFileName& folder, bool* loaded)
{
    vekStringArray listed;
    ListDirectory(folder.GetFullName(), listed, false, "*.cfg");
    std::vector<vekString> names;
    for (int i = 0; i < listed.GetCount(); ++i)
        names.push_back(listed.GetString(i));
    // Sorting makes the order of the children independent of the order in which the directory
    // lists its files.
    std::sort(names.begin(), names.end(),
              [](const vekString& a, const vekString& b) { return CompareText(a, b) < 0; });
    // Stays at -1 when no file gives an assembly. Only an index above 0 counts below: assemblies
    // with highest indices 0 and 2 give 2 and set the flag, while assemblies that all answer 0
    // leave it alone.
    int highest = -1;
    for (const vekString& name : names)
        if (vekAssembly* assembly = LoadComponentFile(name, folder))
            highest = std::max(highest, assembly->GetHighestCatalogIndex());
    // A missing catalogue file is reported only when the folder holds no assembly files, and only
    // the last catalogue of the collection is looked at.
    if (names.empty() && m_partsCatalogs != nullptr && m_partsCatalogs->GetCount() > 0)
    {
        const vekXMLPartsCatalog* last = m_partsCatalogs->GetAt(m_partsCatalogs->GetCount() - 1);
        if (last != nullptr && !FileExists(last->GetFileName()))
            vekXMLErrorRep::ReportGeneric(nullptr, Translate("Catalog file %s not found\r\n").GetString(),
                                          last->GetFileName().GetString());
    }
    if (!m_partsBoxFile.IsEmpty() && loaded != nullptr && highest > 0)
        *loaded = true;
}

vekAssembly* vekAssemblyMGR::LoadComponentFile(const vekString& fileName, const vekFileName& folder)
{
    vekString name(fileName);
    // Cuts the four characters of ".cfg", so "probe1.cfg" becomes "probe1". The lower bound of 0
    // keeps a shorter name from giving a negative length.
    name.Truncate(std::max(0, name.Length() - 4));
    const vekConfig file(folder.GetAppended(fileName), "DEFAULT", vekCONFIG_READ);
    // The first assembly of a name wins: a file whose name is already held is passed over without
    // a message, and the caller sees the same null as for a missing file.
    if (!FileExists(file.GetFileName()) || FindComponent(name) != nullptr)
        return nullptr;
    auto assembly = std::make_unique<vekAssembly>(name, file, this, true);
    vekAssembly* made = assembly.get();
    Adopt(std::move(assembly));
    return made;
}

// Makes an assembly with no file behind it and answers null for an empty or already used name. The
// texts are shown only when the caller has not asked for quiet.
vekAssembly* vekAssemblyMGR::CreateComponent(const vekString& name, bool quiet)
{
    vekAssembly* made = nullptr;
    vekString message;
    if (name.IsEmpty())
        message = "No name/value given.";
    else
    {
        SetExpanded(2);
        if (FindComponent(name) == nullptr)
        {
            auto assembly = std::make_unique<vekAssembly>(name, this, true, false);
            made = assembly.get();
            Adopt(std::move(assembly));
        }
        else
            message = "Failed to create item/file.";
        // Sent for a name already in use as well, then with null data, so listeners have to test
        // the pointer. An empty name does not get this far.
        TellListeners(vekASSEMBLYEVENT_ADDED, made != nullptr ? static_cast<vekTree*>(made) : nullptr);
    }
    if (made == nullptr && !quiet)
        NotifyText(vekASSEMBLYEVENT_MESSAGE, message);
    return made;
}

// Takes over the assembly. Its tree is built before it becomes a child, so the grandparent hears
// of a node that is already filled. The plain pointer is taken first because the move empties the
// unique pointer.
void vekAssemblyMGR::Adopt(std::unique_ptr<vekAssembly> assembly)
{
    assembly->BuildTree();
    vekAssembly* added = assembly.get();
    AddChild(std::move(assembly));
    if (vekTree* grandParent = GetGrandParent())
        grandParent->OnChildEvent(vekASSEMBLYEVENT_ADDED, added, nullptr);
}

// The data travels as an untyped pointer, so callers cast to vekTree first. With several base
// classes the address of the vekTree part can differ from that of the whole object, and a listener
// must cast back to the type that was put in.
int vekAssemblyMGR::TellListeners(int code, void* data, const vekString& text)
{
    vekCallbackInfo info(static_cast<vekTree*>(this), code, data);
    info.SetText(text);
    return NotifyListeners(info);
}

// Deletes an assembly that announces it is going. Other codes, other node types and nodes that are
// not direct children are ignored, so nothing is deleted that this manager does not hold. The
// sender must not use the child after this call.
int vekAssemblyMGR::OnChildEvent(int code, vekTree* child, void*)
{
    auto* assembly = dynamic_cast<vekAssembly*>(child);
    if (code != vekASSEMBLYEVENT_GOING || assembly == nullptr || GetChildren().IndexOf(child) < 0)
        return 0;
    // Ownership is taken before the node is detached, so the assembly is deleted even if one of
    // the notifications throws.
    std::unique_ptr<vekAssembly> owned(assembly);
    assembly->Detach(true);
    vekUserContextCO::GetGlobal().RemoveObject(static_cast<vekEquipment*>(assembly));
    // These events go out while the assembly is detached but still alive: its name is read here,
    // and the next two events hand out its pointer.
    TellListeners(vekASSEMBLYEVENT_REBUILT, static_cast<vekTree*>(this), assembly->GetName());
    TellListeners(vekASSEMBLYEVENT_REMOVED, child);
    if (vekTree* grandParent = GetGrandParent())
        grandParent->OnChildEvent(vekASSEMBLYEVENT_GOING, child, nullptr);
    owned.reset();
    // The assembly no longer exists at this point, so this last event carries the manager as its
    // data instead of the child.
    TellListeners(vekASSEMBLYEVENT_GOING, static_cast<vekTree*>(this));
    return 0;
}

// Load relies on this layout: one "vekAssembly" section per assembly, with the name as an
// attribute, because the name is needed to construct the assembly before its content can be read.
void vekAssemblyMGR::Save(vekSessionSaver& saver) const
{
    vekDataSaver* writer = saver.GetWriter();
    if (writer == nullptr)
        return;
    writer->BeginSection("vekAssemblyMGR");
    writer->WriteString("GUID", GetGUID());
    for (int i = 0; i < GetChildren().GetCount(); ++i)
        if (const auto* assembly = dynamic_cast<const vekAssembly*>(GetChildren().GetAt(i)))
        {
            writer->BeginSection("vekAssembly");
            writer->SetAttribute("name", assembly->GetName());
            assembly->Save(saver);
            writer->EndSection();
        }
    writer->EndSection();
}

void vekAssemblyMGR::Load(vekSessionLoader& loader)
{
    vekDataLoader* reader = loader.GetReader();
    if (reader == nullptr || !reader->EnterSection("vekAssemblyMGR"))
        return;
    vekString guid;
    // A missing or blank identifier is reported but does not stop the loading of the assemblies.
    if (reader->ReadString("GUID", guid) && !guid.IsBlank())
        SetGUID(guid);
    else
        vekErrorMGR::Add(Translate("The assemblies read have no GUID element; the manager keeps its own"));
    // Children are counted from 1 and the first number that cannot be entered ends the loop. Each
    // successful enter needs its LeaveSection, or the next number would be looked up inside the
    // wrong element. No vekASSEMBLYEVENT_ADDED is sent from here, unlike in CreateItemFromLoader.
    for (int n = 1; reader->EnterChild("vekAssembly", n); ++n)
    {
        vekString name;
        reader->GetAttribute("name", name);
        auto assembly = std::make_unique<vekAssembly>(name, this, true, false);
        assembly->Load(loader);
        reader->LeaveSection();
        vekAssembly* added = assembly.get();
        AddChild(std::move(assembly));
        added->BuildTree();
    }
    reader->LeaveSection();
}

void vekAssemblyMGR::PrepareFile(const char* fileName)
{
    const vekFileName file(fileName);
    // A bare file name has no path part, so no directory is made for it. The access setting below
    // applies only to a file that already exists.
    if (!file.GetPath().IsEmpty() && !FileExists(file.GetPath()))
        MakeDir(file.GetPath());
    if (FileExists(fileName))
        SetFileAccess(fileName, 2);
}

bool vekAssemblyMGR::SaveXML(const char* fileName)
{
    PrepareFile(fileName);
    bool written = false;
    {
        vekXMLDataSaver saver(fileName, "vekXMLTree");
        if (!saver.HasError())
        {
            saver.BeginSection("Components");
            vekAssemblyIT assemblies(this, this);
            while (assemblies.Next())
                if (const vekAssembly* assembly = assemblies.GetCurrent())
                    assembly->WriteComponentXML(saver);
            saver.EndSection();
        }
        // Read inside the block because the saver is gone after it. A saver that failed at the
        // start writes no section and comes out as not written here.
        written = !saver.HasError();
    }
    if (!written)
    {
        vekString message;
        message.Format(Translate("The assemblies cannot be written to %s").GetString(), fileName);
        vekErrorMGR::Add(message);
    }
    return written;
}

// Expects the reader to stand on the assembly's element already: it reads the attribute without
// entering a section and leaves none.
vekAssembly* vekAssemblyMGR::CreateItemFromLoader(vekSessionLoader& loader)
{
    vekDataLoader* reader = loader.GetReader();
    vekString name;
    if (reader == nullptr || !reader->GetAttribute("name", name) || name.IsBlank())
        return nullptr;
    auto assembly = std::make_unique<vekAssembly>(name, this, true, false);
    assembly->Load(loader);
    vekAssembly* added = assembly.get();
    AddChild(std::move(assembly));
    added->BuildTree();
    // Completeness is asked only after the content is loaded and the tree is built. An incomplete
    // assembly is taken out again and deleted by the local pointer, and neither the grandparent
    // nor the listeners hear that it was added.
    if (!added->IsComplete())
    {
        vekString message;
        message.Format(Translate("The assembly %s is not complete and was not loaded").GetString(), name.GetString());
        vekErrorMGR::Add(message);
        std::unique_ptr<vekTree> dropped(added->Detach(true));
        return nullptr;
    }
    if (vekTree* grandParent = GetGrandParent())
        grandParent->OnChildEvent(vekASSEMBLYEVENT_ADDED, added, nullptr);
    TellListeners(vekASSEMBLYEVENT_ADDED, static_cast<vekTree*>(added));
    return added;
}

// The result knows this manager but is not one of its children: the caller owns it, and
// FindComponent does not find it through this call. Null when no catalogue collection is set or it
// does not have the part.
std::unique_ptr<vekAssembly> vekAssemblyMGR::CreateAssemblyFromPart(const vekString& name, const vekString& part,
                                                                    const vekString& partType, bool menuAllowed,
                                                                    bool ignoreJointRules)
{
    if (m_partsCatalogs == nullptr || !m_partsCatalogs->HasPart(part))
        return nullptr;
    auto assembly = std::make_unique<vekAssembly>(name, this, menuAllowed, ignoreJointRules);
    assembly->AddPart(vekString(), partType, part);
    return assembly;
}

void vekAssemblyMGR::SaveComponentsOf(vekTree* node, vekDataSaver& writer)
{
    writer.BeginSection("Components");
    vekAssemblyIT assemblies(node, this);
    while (assemblies.Next())
        if (const vekAssembly* assembly = assemblies.GetCurrent())
            assembly->WriteXML(writer);
    writer.EndSection();
}

// LoadXMLFrom reads back only the "Components" section; the part list that follows it is derived
// from the same nodes.
void vekAssemblyMGR::SaveXMLTo(vekDataSaver& writer)
{
    SaveComponentsOf(this, writer);
    WriteAssemblyList(writer);
}

void vekAssemblyMGR::LoadXMLFrom(vekDataLoader& reader)
{
    if (!reader.EnterSection("Components"))
        return;
    // An entry is a "Component" element or, as SaveXMLTo writes it, an assembly's node XML.
    const vekString nodeElement = vekAssembly::GetNodeElementName();
    // Walks the children by position, whatever their element name, so an unknown element is
    // stepped over instead of ending the loop. An entry that LoadComponent refuses does not stop
    // the others.
    for (int n = 1; reader.EnterChildAt(n); ++n)
    {
        vekString element;
        reader.GetSectionName(element);
        if (element == "Component" || element == nodeElement)
            LoadComponent(reader);
        reader.LeaveSection();
    }
    reader.LeaveSection();
}

vekAssembly* vekAssemblyMGR::LoadComponent(vekDataLoader& reader)
{
    // A node element names the assembly in "Name", an entry written by SaveXML in its
    // attribute "name".
    vekString name;
    if (!reader.ReadString("Name", name) || name.IsBlank())
        reader.GetAttribute("name", name);
    if (name.IsBlank())
    {
        vekErrorMGR::Add(Translate("A stored assembly without name was not loaded"));
        return nullptr;
    }
    // The manager finds an assembly by its name as a path: one whose name holds the path's
    // separator could be neither found nor written again.
    if (std::strchr(name.GetString(), '/') != nullptr)
    {
        vekString message;
        message.Format(Translate("The stored assembly %s has a '/' in its name and was not loaded").GetString(),
                       name.GetString());
        vekErrorMGR::Add(message);
        return nullptr;
    }
    // An assembly already held is kept and the stored one is dropped without a message, unlike the
    // two refusals above.
    if (FindComponent(name) != nullptr)
        return nullptr;
    auto assembly = std::make_unique<vekAssembly>(name, this, true, false);
    assembly->BuildTreeFromXML(reader);
    vekAssembly* added = assembly.get();
    AddChild(std::move(assembly));
    return added;
}

// Fills three parallel arrays, where one index means the same part, with one entry per distinct
// label. The optional fourth array gets every label with its repeats: nodes A, B, A give names A,
// B and all A, B, A. The first three are not emptied, so a label already in names counts as seen.
bool vekAssemblyMGR::CollectParts(vekStringArray& names, vekStringArray& types, vekStringArray& numbers,
                                  vekStringArray* all)
{
    const auto identify = vekAssemblyBuilder::GetServices().partIdentityOf;
    // Without an identity service the type stays empty. It must still take up a place, or the
    // types would shift against the names.
    names.AllowEmptyItems();
    types.AllowEmptyItems();
    numbers.AllowEmptyItems();
    vekStringArray labels;
    labels.AllowEmptyItems();
    vekTreeIT parts(this, vekDBTYPE_PROBEPART | vekDBTYPE_PROBESTYLUS, 4);
    while (parts.Next())
    {
        const vekTree* node = parts.GetCurrent();
        labels.Add(node->GetLabel());
        if (names.Find(node->GetLabel()) >= 0)
            continue;
        vekString defineName;
        vekString partNumber("Unspecified");
        if (identify != nullptr)
            identify(node, defineName, partNumber);
        names.Add(node->GetLabel());
        types.Add(defineName);
        numbers.Add(partNumber);
    }
    if (all != nullptr)
    {
        all->AllowEmptyItems();
        all->CopyFrom(labels);
    }
    return labels.GetCount() > 0;
}

void vekAssemblyMGR::BuildComponentList(vekComponentPartCO& components)
{
    vekStringArray names;
    vekStringArray types;
    vekStringArray numbers;
    CollectParts(names, types, numbers);
    const vekIntArray none(32);
    for (int i = 0; i < names.GetCount(); ++i)
    {
        vekComponentPart record(0, types.GetString(i), names.GetString(i), none, 0.0);
        record.SetPartId(numbers.GetString(i));
        components.Add(record);
    }
}

// Writes one "Part" per distinct label with the number of its nodes.
void vekAssemblyMGR::WriteAssemblyList(vekDataSaver& writer)
{
    vekStringArray names;
    vekStringArray types;
    vekStringArray numbers;
    vekStringArray all;
    CollectParts(names, types, numbers, &all);
    writer.BeginSection("AssemblyList");
    for (int i = 0; i < names.GetCount(); ++i)
    {
        int quantity = 0;
        // Counts by using up the full list: each hit is removed, so the search finds the next one
        // and the loop must end. With A, B, A the first round takes out two entries and writes
        // quantity 2, leaving B for quantity 1.
        for (int found = all.Find(names.GetString(i)); found >= 0; found = all.Find(names.GetString(i)))
        {
            all.RemoveAt(found);
            ++quantity;
        }
        writer.BeginSection("Part");
        writer.WriteString("Name", names.GetString(i));
        writer.WriteString("Type", types.GetString(i));
        writer.WriteInt("Quantity", quantity);
        writer.WriteString("PartNumber", numbers.GetString(i));
        writer.EndSection();
    }
    writer.EndSection();
}

// Groups the catalogue elements of the used parts and heads under one element per type. Parts that
// the catalogue does not know are left out and do not make the answer false; false means there was
// nothing to write from, no target, or a failed save.
bool vekAssemblyMGR::WritePartsBox()
{
    vekComponentPartCO records;
    BuildComponentList(records);
    const vekIntArray none(32);
    for (int i = 0; i < m_headNames.GetCount(); ++i)
        records.Add(vekComponentPart(0, "Head", m_headNames.GetString(i), none, 0.0));
    vekXMLPartsCatalog* catalogue = m_partsCatalogs != nullptr && m_partsCatalogs->GetCount() > 0
                                        ? m_partsCatalogs->GetAt(m_partsCatalogs->GetCount() - 1)
                                        : nullptr;
    if (records.GetCount() == 0 || catalogue == nullptr || m_partsBoxFile.IsBlank())
        return false;
    vekXMLDoc document("PartsBox");
    vekXMLElement* root = document.GetRootElement();
    if (root == nullptr)
        return false;
    for (int i = 0; i < records.GetCount(); ++i)
    {
        const vekComponentPart& record = records.GetAt(i);
        // The type becomes an element name, and XML does not allow an empty one, which is what a
        // part without identity has.
        if (!vekXMLElement::IsValidName(record.GetType()))
            continue;
        vekXMLElement type;
        // These XML calls answer 0 for success, so a non-zero result means the type has no element
        // yet. It is made before the catalogue is searched, so a type may end up with no parts
        // below it.
        if (root->FindChild(record.GetType(), type) != 0)
            root->AddChild(vekXMLElement(record.GetType(), document), type);
        vekXMLCatalogElement found;
        vekXMLElement part;
        if (!catalogue->FindById(record.GetPart(), found) || !found.FindNode(part))
            continue;
        // A part is copied once per type: catalogue elements are told apart by their
        // identifier, not by their element name (every part element has the same one).
        vekString id;
        part.GetAttribute("ID", id);
        bool held = false;
        vekXMLElement child;
        for (int n = 1; !held && type.GetChild(n, child) == 0; ++n)
        {
            vekString childId;
            held = child.GetAttribute("ID", childId) == 0 && childId == id;
        }
        if (!held)
            type.AppendCopy(part);
    }
    PrepareFile(m_partsBoxFile);
    if (!document.Save(m_partsBoxFile))
    {
        vekString message;
        message.Format(Translate("The PartsBox cannot be written to %s").GetString(), m_partsBoxFile.GetString());
        vekErrorMGR::Add(message);
        return false;
    }
    return true;
}

// A blank connector accepts every complete assembly. Matches are appended, and the answer tells
// whether the array holds anything at all, including what the caller had put in.
bool vekAssemblyMGR::ListCompleteProbes(const vekString& connector, vekStringArray& names)
{
    for (int i = 0; i < GetChildren().GetCount(); ++i)
    {
        const vekString& label = GetChildren().GetAt(i)->GetLabel();
        const auto* assembly = dynamic_cast<const vekAssembly*>(FindComponent(label));
        if (assembly != nullptr && assembly->IsComplete() &&
            (connector.IsBlank() || assembly->GetUpperConnector() == connector))
            names.Add(label);
    }
    return names.GetCount() > 0;
}

bool vekAssemblyMGR::UsesExtraCatalogues()
{
    if (m_partsBoxFile.IsEmpty())
        return false;
    int highest = 0;
    vekAssemblyIT assemblies(this, this);
    while (assemblies.Next())
        if (const vekAssembly* assembly = assemblies.GetCurrent())
            highest = std::max(highest, assembly->GetHighestCatalogIndex());
    // The same test as in LoadFolder, made on the assemblies now in the tree: indices 0 and 0 give
    // false, 0 and 1 give true.
    return highest > 0;
}
