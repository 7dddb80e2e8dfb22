#pragma once
// Walks the distinct assemblies below a node: first those found as assembly nodes, then
// those only reached through assembly shortcuts, each once (names compared ignoring case),
// in depth-first order. The names are gathered at construction; the assemblies are looked
// up in the manager by name when the iterator is read. Forward only.

#include "vekIterator.h"
#include "vekStringArray.h"

class vekAssembly;
class vekAssemblyMGR;
class vekTree;

class vekAssemblyIT : public vekIterator
{
public:
    // The manager is not owned and must outlive the iterator.
    vekAssemblyIT(vekTree* root, vekAssemblyMGR* manager);
    ~vekAssemblyIT() override;

    // Before the first.
    int Reset() override;
    // True while a name remains.
    bool Next() override;
    // The manager's assembly of the current name; null before the first, past the end or
    // when the manager has none of that name.
    vekAssembly* GetCurrent() const;
    vekAssembly* GetAssembly() const { return GetCurrent(); }
    // The same for the name at the index; null for an index outside.
    vekAssembly* GetAt(int index) const;
    int GetCount() const { return m_names.GetCount(); }

private:
    vekStringArray m_names;
    vekAssemblyMGR* m_manager;
    int32_t m_index = -1;
};
