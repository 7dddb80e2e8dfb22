#pragma once
// The probe-path iterator that hands the current item out for change: the same walk as
// vekProbePathIT, with getters (GetGoTo and so on) giving a modifiable item, null for any
// other kind.

#include "vekProbePathIT.h"

class vekProbePathNoneConstIT : public vekProbePathIT
{
public:
    explicit vekProbePathNoneConstIT(vekProbePathItemList* list) : vekProbePathIT(list) {}
    vekProbePathNoneConstIT(const vekProbePathIT& parent, vekProbePathItemList* list) : vekProbePathIT(parent, list) {}

    vekProbePathItem* GetItem() const { return GetMutableItem(); }
    vekProbePathItemList* GetList() const
    {
        return IsList() ? static_cast<vekProbePathItemList*>(GetMutableItem()) : nullptr;
    }

#define VEK_PP_IT_MUTABLE_KIND(Kind, Class)                                                                     \
    Class* Get##Kind() const { return Is##Kind() ? static_cast<Class*>(GetMutableItem()) : nullptr; }
    VEK_PP_ITEM_KINDS(VEK_PP_IT_MUTABLE_KIND)
#undef VEK_PP_IT_MUTABLE_KIND
};
