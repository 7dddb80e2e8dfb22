#include "vekAssemblyShortcut.h"

#include "vekAssembly.h"
#include "vekCallbackInfo.h"
#include "vekDBTypeTable.h"
#include "vekTreeData.h"

namespace
{
const uint32_t SHORTCUT_DATA_MASK = 0x68;
}

vekAssemblyShortcut::vekAssemblyShortcut(vekAssembly* target, const vekString& label) : vekTreeShortcut(label, target)
{
    SetType(vekDBTYPE_ASSEMBLYSHORTCUT);
    if (GetTreeData() != nullptr)
        GetTreeData()->SetDataMask(SHORTCUT_DATA_MASK);
}

vekAssemblyShortcut::~vekAssemblyShortcut() = default;

vekAssembly* vekAssemblyShortcut::GetTarget() const
{
    return dynamic_cast<vekAssembly*>(vekTreeShortcut::GetTarget());
}

int vekAssemblyShortcut::Broadcast(vekCallbackInfo& info)
{
    vekTree* target = vekTreeShortcut::GetTarget();
    if (info.GetId() == vekASSEMBLYEVENT_IN_USE && target != nullptr && info.GetObject() == target &&
        info.GetData() != nullptr)
        *static_cast<bool*>(info.GetData()) = true;
    return vekTree::Broadcast(info);
}
