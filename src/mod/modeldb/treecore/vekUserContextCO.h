#pragma once
// The program's user contexts: the default context, always first and searched last, and the
// contexts stacked on top of it for a task, searched newest first. The one collection of the
// program is made on first use (GetGlobal), so nothing built at start-up depends on the order
// in which modules are initialised. User-interface thread only.

#include "vekContainer.h"
#include "vekUserContext.h"

#include <vector>

class vekClassBase;
class vekClassInfo;

class vekUserContextCO : public vekContainer
{
public:
    // Holds the default context only.
    vekUserContextCO();
    vekUserContextCO(const vekUserContextCO&) = delete;
    vekUserContextCO& operator=(const vekUserContextCO&) = delete;
    ~vekUserContextCO() override;

    static vekUserContextCO& GetGlobal();

    // The room grows by 8.
    void Expand() override;
    // Removes the first occurrence; false when absent. The default context stays.
    virtual bool Remove(vekUserContext* context);
    // Every context holding the object removes it, newest first; true when any did.
    virtual bool RemoveObject(vekClassBase* object);

    // False for null, and for a context already held unless duplicates are allowed.
    bool Add(vekUserContext* context, bool allowDuplicates);
    // The context at the index, or null.
    vekUserContext* GetAt(int index) const;
    bool Contains(const vekClassBase* object) const;
    // The n-th (from 0) object of that class, newest context first.
    vekClassBase* FindNth(const vekClassInfo* classInfo, int n) const;
    bool AddToDefault(vekClassBase* object);
    vekUserContext& GetDefault() { return m_default; }

private:
    std::vector<vekUserContext*> m_items;
    vekUserContext m_default;
};
