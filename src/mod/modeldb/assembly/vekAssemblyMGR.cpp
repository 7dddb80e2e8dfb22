#include "vekAssemblyMGR.h"

#include "vekClassInfo.h"
#include "vekDBTypeTable.h"
#include "vekDlgCallbackInfo.h"
#include "vekMenuDef.h"
#include "vekParameterList.h"
#include "vekTreeData.h"
#include "vekXMLCatalog.h"
#include "vekXMLElement.h"
#include "vekXMLElementCO.h"

#include <memory>

const vekClassInfo vekAssemblyMGR::s_classInfo("vekAssemblyMGR", &vekAssemblyMGR::CreateDefault, &vekMGR::s_classInfo);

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

void vekAssemblyMGR::SetHeadNames(const vekStringArray& names)
{
    m_headNames = names;
}

vekTree* vekAssemblyMGR::FindComponent(const char* name) const
{
    if (name == nullptr || *name == 0)
        return nullptr;
    return FindByPath(name);
}

vekTree* vekAssemblyMGR::GetGrandParent() const
{
    return GetParent() != nullptr ? GetParent()->GetParent() : nullptr;
}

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
    const vekTreeData* data = GetTreeDataConst();
    if (data == nullptr || data->ForwardEvent(info) != 1)
        NotifyText(vekASSEMBLYEVENT_INFORMATION, "Finish current action in Builder first");
}

int vekAssemblyMGR::AddCopy(vekTree*)
{
    return 0;
}
