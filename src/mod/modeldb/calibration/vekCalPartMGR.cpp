/*
 * Keeps the calibration parts as child nodes and owns them through the tree. New parts come from
 * the dialog, a dropped node, a sphere file or a session loader; MakePart chooses the class for
 * all but the sphere file, and AddChild then hands the part to the tree. Selecting a part records
 * it in m_defaults, so code that adds a part notes the selected one beforehand and selects it
 * again afterwards. Changes are told to the listeners and to the node two levels up, when there is
 * one. A deleted part must leave the defaults, the tree and the user contexts before its memory
 * goes.
 */
#include "vekCalPartMGR.h"

#include "vekCalibrationPart.h"
#include "vekCalibrationPlane.h"
#include "vekCalibrationPlate.h"
#include "vekCalibrationRVP.h"
#include "vekCalibrationSphere.h"
#include "vekFileName.h"
#include "vekGUID.h"
#include "vekCallbackInfo.h"
#include "vekClassInfo.h"
#include "vekDBMenuDef.h"
#include "vekDlgCallbackInfo.h"
#include "vekParameterList.h"
#include "vekDBTypeTable.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekErrorMGR.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekStringList.h"
#include "vekTreeData.h"
#include "vekUserContextCO.h"
#include "vekUtils.h"

const vekClassInfo vekCalPartMGR::s_classInfo("vekCalPartMGR", &vekCalPartMGR::CreateDefault, &vekMGR::s_classInfo);

vekClassBase* vekCalPartMGR::CreateDefault()
{
    return static_cast<vekClassBase*>(new vekCalPartMGR());
}

vekCalPartMGR::vekCalPartMGR()
    : vekMGR(std::make_unique<vekTreeData>(vekString("CalibrationParts"), vekDBTYPE_PROBEPARTBOX | vekDBTYPE_MGR))
{
    vekDBObject::SetFlags(vekDBSTATE_SELECTABLE, false);
    vekDBObject::SetFlags(vekDBSTATE_ACCEPTS_DROPS, true);
}

vekCalPartMGR::~vekCalPartMGR() = default;

const vekClassInfo* vekCalPartMGR::GetClassInfo() const
{
    return &s_classInfo;
}

// A child with the right label that is no calibration part does not end the search; a later child
// may still match.
vekCalibrationPart* vekCalPartMGR::FindPart(const vekString& name) const
{
    for (int i = 0; i < GetChildren().GetCount(); ++i)
    {
        vekTree* child = GetChildren().GetAt(i);
        if (child->GetLabel() == name)
            if (auto* part = dynamic_cast<vekCalibrationPart*>(child))
                return part;
    }
    return nullptr;
}

vekCalibrationPart* vekCalPartMGR::FindSelectedPart() const
{
    for (int i = 0; i < GetChildren().GetCount(); ++i)
        if (GetChildren().GetAt(i)->IsSelected())
            if (auto* part = dynamic_cast<vekCalibrationPart*>(GetChildren().GetAt(i)))
                return part;
    return nullptr;
}

// The listeners get the address of the local error and answer by writing into it, so a result of 0
// means that none of them set a code. The node above hears 42 in either case, even when there was
// nobody to ask.
vekError vekCalPartMGR::LocatePart(const vekString& name)
{
    vekError error(0);
    if (GetCount() == 0)
    {
        error = vekError(vekCALPARTERR_NOT_LOCATED, Translate("Nothing can locate calibration parts"));
    }
    else
    {
        vekCallbackInfo info(this, vekCALPARTEVENT_LOCATE, &error);
        info.SetText(name);
        NotifyListeners(info);
    }
    if (vekTree* above = GetGrandParent())
        above->OnChildEvent(42, nullptr, nullptr);
    return error;
}

void vekCalPartMGR::GetLocatedPartNames(vekStringList& names) const
{
    for (int i = 0; i < GetChildren().GetCount(); ++i)
        if (auto* part = dynamic_cast<vekCalibrationPart*>(GetChildren().GetAt(i)))
            if (part->GetLocated())
                names.Add(part->GetLabel());
}

vekError vekCalPartMGR::GetPartCommandText(vekString& text, const vekString& name) const
{
    const vekCalibrationPart* part = FindPart(name);
    if (part == nullptr)
        part = FindSelectedPart();
    // Tested before anything is appended, which is what leaves the caller's text unchanged on
    // failure. For a part named S1 the text grows by CalibrationPart.Name("S1").
    if (part == nullptr)
        return vekError(vekCALPARTERR_NO_PART, vekString("There is no calibration part defined"));
    vekString named;
    named.Format("CalibrationPart.Name(\"%s\")", part->GetName().GetString());
    text += named;
    return vekError(0);
}

void vekCalPartMGR::OnPartSelected(vekCalibrationPart& part)
{
    // Recorded before the events go out, so a receiver that asks for the defaults already finds
    // this part.
    m_defaults.Set(part.GetMask(), &part);
    if (vekTree* above = GetGrandParent())
    {
        above->OnChildEvent(10031, &part, nullptr);
        vekCallbackInfo info(10030, this);
        above->OnChildEvent(10030, this, &info);
    }
}

void vekCalPartMGR::SelectDefault(const vekMask& type)
{
    // With no default of that type the cast gives null and the selection stays as it is.
    if (auto* part = dynamic_cast<vekCalibrationPart*>(m_defaults.FindNode(type)))
        part->SetSelected(true);
}

vekTree* vekCalPartMGR::FindFirstPlane() const
{
    // The mask must hold all the bits of the plane type; a child that shares only some of them
    // with it is passed over.
    for (int i = 0; i < GetChildren().GetCount(); ++i)
        if ((GetChildren().GetAt(i)->GetMask() & vekDBTYPE_CALIBRATIONPLANE) == vekDBTYPE_CALIBRATIONPLANE)
            return GetChildren().GetAt(i);
    return nullptr;
}

void vekCalPartMGR::BuildContextMenu(vekDBMenuDef& menu)
{
    menu.AddItem("Add Calibration Part...", vekCALPARTCMD_ADD, true, false, 10005);
}

bool vekCalPartMGR::OnCommand(int command)
{
    if (command == vekCALPARTCMD_ADD)
        AddCalibrationPart();
    return true;
}

vekCalibrationPart* vekCalPartMGR::AddCalibrationPart()
{
    // The list carries values both ways: the entries set here are the dialog's starting values,
    // and the answers are read from the same list afterwards. With three children present,
    // "NextPart" starts at 4.
    vekDlgCallbackInfo dialog(122, static_cast<vekTree*>(this));
    vekParameterList& list = dialog.GetParameterList();
    list.SetInt("DlgMode", 0);
    list.SetInt("NextPart", GetChildren().GetCount() + 1);
    list.SetValue("Name", vekString());
    list.SetDouble("Approach", 0);
    list.SetDouble("Search", 0);
    list.SetDouble("HeightOffBed", 0);
    list.SetBool("PlusXPlusYClear", false);
    list.SetBool("PlusXMinusYClear", false);
    list.SetBool("MinusXMinusYClear", false);
    list.SetBool("MinusXPlusYClear", false);
    list.SetValue("ValidNamePatt", GetNameCharacters());
    // Any answer but 1 counts as not accepted and ends here without a message; the messages below
    // are for accepted dialogs that give no usable part.
    if (ForwardEvent(dialog) != 1)
        return nullptr;
    const vekString name = list.GetValue("Name");
    if (!list.GetBool("FieldsAreValid", false) || name.IsBlank())
    {
        NotifyText(vekCALPARTMSG_ERROR, Translate("No name/value given."));
        return nullptr;
    }
    SetExpanded(2);
    // Must be read before CreatePart, since adding a part selects it and the earlier selection
    // could no longer be found.
    vekCalibrationPart* previous = FindSelectedPart();
    vekCalibrationPart* part = CreatePart(name, list.GetValue("Type"), &list, nullptr);
    // Runs before the null test below, so the earlier selection is put back even when no part was
    // made.
    if (previous != nullptr)
        previous->SetSelected(true);
    else if (part != nullptr)
        part->SetSelected(true);
    if (part == nullptr)
    {
        NotifyText(vekCALPARTMSG_ERROR, Translate("Failed to create item/file."));
        return nullptr;
    }
    if (vekTree* above = GetGrandParent())
        above->OnChildEvent(10006, part, nullptr);
    // The same part is passed as its vekTree base with 10025 and as its vekEquipment base with 10;
    // a receiver has to read each pointer as the base it was sent as.
    vekCallbackInfo added(this, 10025, static_cast<vekTree*>(part));
    NotifyListeners(added);
    vekCallbackInfo changed(this, 10, static_cast<vekEquipment*>(part));
    NotifyListeners(changed);
    return part;
}

void vekCalPartMGR::SelectFirstIfNoneSelected()
{
    if (FindSelectedPart() != nullptr || GetChildren().GetCount() == 0)
        return;
    // Only the child at index 0 is tried; if it is no calibration part, nothing becomes selected.
    if (auto* first = dynamic_cast<vekCalibrationPart*>(GetChildren().GetAt(0)))
        first->SetSelected(true);
}

void vekCalPartMGR::SetRenderDB(int index)
{
    // Kept as well as passed on, because parts made later take the index from here.
    m_renderDB = index;
    for (int i = 0; i < GetChildren().GetCount(); ++i)
        if (auto* part = dynamic_cast<vekCalibrationPart*>(GetChildren().GetAt(i)))
            part->SetRenderDB(index);
}

// Null while this node has no parent or the parent has none, so callers test the answer before
// sending events upwards.
vekTree* vekCalPartMGR::GetGrandParent() const
{
    return GetParent() != nullptr ? GetParent()->GetParent() : nullptr;
}

int vekCalPartMGR::OnChildEvent(int code, vekTree* child, void*)
{
    vekTree* above = GetGrandParent();
    // Event 24 goes up as 10006, the code that is also sent for a newly added part, while a change
    // keeps its own code.
    if (code == 24 && above != nullptr)
        above->OnChildEvent(10006, child, nullptr);
    else if (code == vekCALPARTEVENT_CHANGED && above != nullptr)
        above->OnChildEvent(vekCALPARTEVENT_CHANGED, child, nullptr);
    else if (code == vekCALPARTEVENT_DELETED && child != nullptr && child->GetParent() == this)
    {
        m_defaults.Remove(child);
        RemoveChild(child);
        // Ownership is taken only after RemoveChild has let go of the node. The part then lives to
        // the end of this block, so receivers of the events below may still read it but must not
        // keep the pointer. A child that raises this event itself must not touch its own members
        // once the call returns.
        std::unique_ptr<vekTree> owned(child);
        // The user contexts know the part by its vekEquipment base, so the entry is taken out
        // through that pointer while the object still exists.
        if (auto* part = dynamic_cast<vekCalibrationPart*>(child))
            vekUserContextCO::GetGlobal().RemoveObject(static_cast<vekEquipment*>(part));
        vekCallbackInfo removed(this, 10026, child);
        NotifyListeners(removed);
        if (above != nullptr)
        {
            above->OnChildEvent(10031, child, nullptr);
            above->OnChildEvent(vekCALPARTEVENT_DELETED, child, nullptr);
        }
        vekCallbackInfo deleted(this, vekCALPARTEVENT_DELETED, static_cast<vekTree*>(this));
        NotifyListeners(deleted);
    }
    return 0;
}

void vekCalPartMGR::WriteProperties(vekDataSaver& saver) const
{
    saver.BeginSection("CalibrationParts");
    saver.WriteInt("Next", m_next);
    for (int i = 0; i < GetChildren().GetCount(); ++i)
        GetChildren().GetAt(i)->WriteXML(saver);
    saver.EndSection();
}

void vekCalPartMGR::Save(vekSessionSaver& saver) const
{
    vekDataSaver* writer = saver.GetWriter();
    if (writer == nullptr)
        return;
    writer->BeginSection("vekCalPartMGR");
    writer->WriteString("GUID", GetGUID());
    for (int i = 0; i < GetChildren().GetCount(); ++i)
        if (const auto* part = dynamic_cast<const vekCalibrationPart*>(GetChildren().GetAt(i)))
        {
            // Name and type are attributes of the section opened here, so that Load can choose the
            // class before the part reads its own members. Children that are no calibration parts
            // are left out.
            writer->BeginSection("vekCalibrationPart");
            writer->SetAttribute("name", part->GetName());
            writer->SetAttribute("type", part->GetType());
            part->Save(saver);
            writer->EndSection();
        }
    writer->EndSection();
}

// Only builds the object, with this manager passed to it. It is not in the tree yet, and the
// caller owns it until AddChild, so dropping the pointer discards it.
std::unique_ptr<vekCalibrationPart> vekCalPartMGR::MakePart(const vekString& type, const vekString& name, bool saved)
{
    if (type == "Sphere")
        return std::make_unique<vekCalibrationSphere>(name, this);
    if (type == "Plane")
        return std::make_unique<vekCalibrationPlane>(name, this);
    if (type == "Plate" || (saved && type == "ZAD"))
        return std::make_unique<vekCalibrationPlate>(name, this);
    if (type == "RVP")
        return std::make_unique<vekCalibrationRVP>(name, this);
    return nullptr;
}

void vekCalPartMGR::ReportType(const vekString& name, const vekString& type)
{
    vekString message;
    message.Format(Translate("Calibration part %s: no part can be made of the type \"%s\"").GetString(),
                   name.GetString(), type.GetString());
    vekErrorMGR::Add(message);
}

vekCalibrationPart* vekCalPartMGR::CreatePart(const vekString& name, const vekString& type,
                                              const vekParameterList* list, const vekCalibrationPart* source)
{
    if (FindPart(name) != nullptr)
        return nullptr;
    std::unique_ptr<vekCalibrationPart> owned = MakePart(type, name, false);
    if (owned == nullptr)
        return nullptr;
    // The plain pointer is taken now because the move into AddChild empties owned; from then on
    // the tree holds the part.
    vekCalibrationPart* part = owned.get();
    vekUserContextCO::GetGlobal().AddToDefault(static_cast<vekEquipment*>(part));
    part->BuildDisplayProperties();
    AddChild(std::move(owned));
    // A dialog list takes precedence over a source; when both are null the part keeps the values
    // it was built with.
    if (list != nullptr)
        part->ApplyDialogParameters(*list);
    else if (source != nullptr)
        part->CopyFrom(*source);
    // Comes after the values have been applied or copied, so the models are loaded for the
    // finished part. Spheres are passed over, as in LoadAllModels.
    if (!(part->GetType() == "Sphere"))
        part->LoadModelsFromXML();
    // Index 0 is also the starting value and leaves the part's own setting alone.
    if (m_renderDB != 0)
        part->SetRenderDB(m_renderDB);
    return part;
}

vekCalibrationSphere* vekCalPartMGR::CreateSphereFromFile(const vekFileName& fileName)
{
    const vekString name = fileName.GetName();
    if (name.IsBlank() || FindPart(name) != nullptr)
        return nullptr;
    auto sphere = std::make_unique<vekCalibrationSphere>(name, this);
    // Read before the sphere joins the tree, so a failed read merely destroys the unattached
    // object and no event or selection change follows.
    if (!sphere->LoadFromConfigFile(fileName.GetFullName()))
        return nullptr;
    sphere->BuildDisplayProperties();
    vekCalibrationSphere* added = sphere.get();
    AddChild(std::move(sphere));
    if (m_renderDB != 0)
        added->SetRenderDB(m_renderDB);
    return added;
}

vekCalibrationPart* vekCalPartMGR::CreateItemFromLoader(vekSessionLoader& loader)
{
    vekDataLoader* reader = loader.GetReader();
    if (reader == nullptr)
        return nullptr;
    vekString name;
    vekString type;
    reader->GetAttribute("name", name);
    reader->GetAttribute("type", type);
    // A taken name is refused before anything is built and, unlike an unknown type, without a
    // report.
    if (FindPart(name) != nullptr)
        return nullptr;
    vekCalibrationPart* previous = FindSelectedPart();
    // The true lets a saved "ZAD" become a plate; CreatePart passes false and gets null for that
    // word.
    std::unique_ptr<vekCalibrationPart> part = MakePart(type, name, true);
    if (part == nullptr)
    {
        ReportType(name, type);
        return nullptr;
    }
    auto* plate = dynamic_cast<vekCalibrationPlate*>(part.get());
    auto* plane = dynamic_cast<vekCalibrationPlane*>(part.get());
    if (plate != nullptr || plane != nullptr)
    {
        vekString partName;
        reader->ReadString("PartName", partName);
        part->SetPartName(partName);
        // The catalogue data goes in before the part's own Load, so values read from the element
        // come last. A failure here ends the function while the part is still unattached.
        if (!(plate != nullptr ? plate->LoadFromCatalog(partName) : plane->LoadFromCatalog(partName)))
        {
            vekString message;
            message.Format(Translate("Calibration part %s: the catalogue part \"%s\" cannot be read; the part is not added").GetString(),
                           name.GetString(), partName.GetString());
            vekErrorMGR::Add(message);
            return nullptr;
        }
    }
    part->Load(loader);
    // Set after Load, so a serial number or GUID that Load may have put in does not survive in the
    // new part.
    part->SetSerialNumber("");
    part->SetGUID(vekGUID());
    // Last point at which the part can be dropped without a trace; after AddChild it belongs to
    // the tree and events have to follow.
    if (!part->IsValid())
        return nullptr;
    vekCalibrationPart* added = part.get();
    AddChild(std::move(part));
    if (vekTree* above = GetGrandParent())
        above->OnChildEvent(10006, added, nullptr);
    // When nothing was selected before, the selection that adding the part produced is kept.
    if (previous != nullptr)
        previous->SetSelected(true);
    if (m_renderDB != 0)
        added->SetRenderDB(m_renderDB);
    vekCallbackInfo info(this, 10025, static_cast<vekTree*>(added));
    NotifyListeners(info);
    return added;
}

vekCalibrationPart* vekCalPartMGR::UpdateItemFromLoader(vekCalibrationPart& part, vekSessionLoader& loader)
{
    part.UpdateFromLoader(loader);
    return &part;
}

void vekCalPartMGR::LoadAllModels()
{
    for (int i = 0; i < GetChildren().GetCount(); ++i)
        if (auto* part = dynamic_cast<vekCalibrationPart*>(GetChildren().GetAt(i)))
            if (!(part->GetType() == "Sphere"))
                part->LoadModelsFromXML();
}

int vekCalPartMGR::AddCopy(vekTree* dropped, vekTree** out)
{
    if (dropped == nullptr)
        return 3;
    // Looks at children of any type and comes before the type test, so a dropped node whose label
    // is taken answers 1 even when it is no calibration part.
    if (GetChildren().FindByLabel(0, dropped->GetLabel()) != nullptr)
        return 1;
    const auto* source = dynamic_cast<const vekCalibrationPart*>(dropped);
    // Both must hold: the type mask names a calibration part and the object really is one, since
    // CreatePart copies from it.
    if (!dropped->GetMask().HasAny(vekDBTYPE_CALIBRATIONPART) || source == nullptr)
        return 3;
    SetExpanded(2);
    vekCalibrationPart* previous = FindSelectedPart();
    vekCalibrationPart* copy = CreatePart(source->GetName(), source->GetType(), nullptr, source);
    // Precedes the null test, so the selection is the same as before whether or not the copy
    // succeeded.
    if (previous != nullptr)
        previous->SetSelected(true);
    if (copy == nullptr)
    {
        NotifyText(vekCALPARTMSG_ERROR, Translate("Failed to create part from file"));
        return 3;
    }
    if (out != nullptr)
        *out = copy;
    return 0;
}

void vekCalPartMGR::AddDefaultPartsDisplay(vekTree& node)
{
    struct Kind
    {
        const char* label;
        const vekMask* type;
    };
    static const Kind kinds[] = {{"Sphere", &vekDBTYPE_CALIBRATIONSPHERE},
                                 {"Plate", &vekDBTYPE_CALIBRATIONPLATE},
                                 {"Plane", &vekDBTYPE_CALIBRATIONPLANE},
                                 {"RVP", &vekDBTYPE_CALIBRATIONRVP}};
    const char* const branchLabel = "Default Calibration Parts";
    vekTree* branch = node.FindByPath(branchLabel);
    // Noted before branch is filled in, because the loop has to know whether the four values exist
    // already: a new branch gets nodes added, an existing one only new texts. With just a sphere
    // S1 as default, "Sphere" shows S1 and the other three show NotSet.
    const bool made = branch == nullptr;
    if (made)
    {
        branch = node.AddPath((vekString("/") + branchLabel).GetString(), 0, vekDBTYPE_UNKNOWN);
        branch->GetTreeData()->SetDataMask(24);
    }
    for (const Kind& kind : kinds)
    {
        const vekTree* part = m_defaults.FindNode(*kind.type);
        const vekString label = part != nullptr ? part->GetLabel() : vekString("NotSet");
        if (!made)
        {
            branch->SetChildString(kind.label, label);
            continue;
        }
        vekTree* value = branch->AddPathValue((vekString("/") + kind.label).GetString(), label, 0, vekDBTYPE_UNKNOWN);
        value->GetTreeData()->SetDataMask(40);
    }
}

void vekCalPartMGR::RemoveChild(vekTree* node)
{
    // The defaults hold plain node pointers, so the entry goes before the base takes the node out;
    // otherwise SelectDefault could reach a node that has left the tree.
    m_defaults.Remove(node);
    vekMGR::RemoveChild(node);
}

void vekCalPartMGR::Load(vekSessionLoader& loader)
{
    vekDataLoader* reader = loader.GetReader();
    if (reader == nullptr || !reader->EnterSection("vekCalPartMGR"))
        return;
    vekString guid;
    // A missing or blank entry keeps the GUID this manager already has.
    if (reader->ReadString("GUID", guid) && !guid.IsBlank())
        SetGUID(guid);
    // Children are counted from 1, and the first number that cannot be entered ends the loop.
    for (int n = 1; reader->EnterChild("vekCalibrationPart", n); ++n)
    {
        vekString name;
        vekString type;
        reader->GetAttribute("name", name);
        reader->GetAttribute("type", type);
        std::unique_ptr<vekCalibrationPart> part = MakePart(type, name, true);
        if (part == nullptr)
            ReportType(name, type);
        else
        {
            part->Load(loader);
            AddChild(std::move(part));
        }
        // Reached for an unknown type too. Each child entered must be left once, or the next
        // EnterChild would start from inside this part's section.
        reader->LeaveSection();
    }
    reader->LeaveSection();
}
