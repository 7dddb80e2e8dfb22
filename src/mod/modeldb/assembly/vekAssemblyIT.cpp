/*
 * Gathers names once, in two walks over the subtree, and afterwards steps an index through them.
 * Names are kept instead of pointers, so GetCurrent asks the manager anew at each call and may
 * give null although Next returned true.
 */
#include "vekAssemblyIT.h"

#include "vekAssembly.h"
#include "vekAssemblyMGR.h"
#include "vekAssemblyShortcut.h"
#include "vekDBTypeTable.h"
#include "vekTreeIT.h"

namespace
{
// The node and its whole subtree, depth first.
const int SUBTREE = 4;
} // namespace

vekAssemblyIT::vekAssemblyIT(vekTree* root, vekAssemblyMGR* manager)
    : vekIterator(static_cast<vekContainer*>(nullptr)), m_manager(manager)
{
    if (root == nullptr)
        return;
    // Shared by both walks, so an assembly found as a node is not added again when a shortcut
    // points to it.
    const auto remember = [this](const vekString& name) {
        if (!name.IsEmpty() && m_names.Find(name) < 0)
            m_names.Add(name);
    };
    vekTreeIT assemblies(root, vekDBTYPE_COMPONENT, SUBTREE);
    while (assemblies.Next())
        if (const auto* assembly = dynamic_cast<const vekAssembly*>(assemblies.GetCurrent()))
            remember(assembly->GetName());
    vekTreeIT shortcuts(root, vekDBTYPE_ASSEMBLYSHORTCUT, SUBTREE);
    while (shortcuts.Next())
        if (const auto* shortcut = dynamic_cast<const vekAssemblyShortcut*>(shortcuts.GetCurrent()))
            if (const vekAssembly* target = shortcut->GetTarget())
                remember(target->GetName());
}

vekAssemblyIT::~vekAssemblyIT() = default;

int vekAssemblyIT::Reset()
{
    m_index = -1;
    return m_names.GetCount();
}

bool vekAssemblyIT::Next()
{
    // The index stops at the count: with two names it goes 0, 1, 2, and further calls stay at 2
    // and return false.
    if (m_index < m_names.GetCount())
        ++m_index;
    return m_index < m_names.GetCount();
}

vekAssembly* vekAssemblyIT::GetCurrent() const
{
    return GetAt(m_index);
}

vekAssembly* vekAssemblyIT::GetAt(int index) const
{
    if (m_manager == nullptr || index < 0 || index >= m_names.GetCount())
        return nullptr;
    return dynamic_cast<vekAssembly*>(m_manager->FindComponent(*m_names[index]));
}
