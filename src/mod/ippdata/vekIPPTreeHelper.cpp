/*
 * Puts one property of a settings tree back to its default by walking from the root to the parent
 * and on to the property's node, then copying between two values below it.
 */
#include "vekIPPTreeHelper.h"

#include "vekProperty.h"
#include "vekTree.h"

vekIPPTreeHelper::vekIPPTreeHelper(vekTree* root) : vekTreeHelper(root)
{
}

bool vekIPPTreeHelper::ResetActToDef(const char* parentName, const char* propertyName)
{
    vekTree* parent = FindNode(parentName);
    vekTree* node = parent != nullptr ? parent->FindByPath(propertyName) : nullptr;
    if (node == nullptr)
        return false;
    vekTreeHelper values(node);
    vekProperty act("Act");
    vekProperty def("Def");
    // Both values are read before anything is written, so a missing Def cannot leave Act half
    // reset.
    if (!values.GetProperty(act) || !values.GetProperty(def))
        return false;
    switch (act.GetType())
    {
    case vekProperty::TYPE_BOOL:
        values.SetBool("Act", def.GetBool());
        return true;
    case vekProperty::TYPE_INT:
        values.SetInt("Act", def.GetInt());
        return true;
    case vekProperty::TYPE_DOUBLE:
        values.SetDouble("Act", def.GetDouble());
        return true;
    case vekProperty::TYPE_STRING:
        values.SetString("Act", def.GetValueText());
        return true;
    default:
        return false;
    }
}
