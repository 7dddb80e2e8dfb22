#pragma once
// Forward walk over a vekDListVoidPtr that can remove the item under it.

#include "vekDListVoidPtr.h"
#include "vekIterator.h"

class vekDListVoidPtrIT : public vekIterator
{
public:
    explicit vekDListVoidPtrIT(vekDListVoidPtr* list);
    ~vekDListVoidPtrIT() override;

    // To the head on the first call, then one node on (after RemoveCurrent: stays on the
    // node that took the removed one's place). True while there is a current node.
    bool Next() override;
    // The current node's item; null without a current node.
    void* GetCurrent() const;
    // Removes the current node through the list (its delete callback sees the item);
    // the next Next stays on the successor. Nothing without a current node. Answers the list.
    vekDListVoidPtr* RemoveCurrent();

private:
    vekDListVoidPtr::Node* m_node = nullptr;
    vekDListVoidPtr* m_list;
    bool m_stay = false;
    int32_t m_index = -1;
};
