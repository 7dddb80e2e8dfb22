/*
 * Marks the value nodes of the property kinds and formats their two-part listing line; the stamp
 * has to come before the nodes are added.
 */
#include "vekIPPPropTree.h"

#include "vekTreeData.h"
#include "vekTreeHelper.h"

void vekIPPPropTree::StampValueNodes(vekTreeHelper& helper, const vekMask& dbType)
{
    helper.SetDataMaskBits(static_cast<int>(vekTREEDATA_VALUE_EDIT));
    // The flags the helper already carries stay set; only NOT_SAVED is added.
    helper.SetNodeFlags(helper.GetNodeFlags() | NOT_SAVED);
    helper.SetTypeMask(dbType);
}

vekString vekIPPPropTree::EnumLine(const vekString& name, const char* kind)
{
    vekString line;
    line.Format("\"%s\",\"%s\"", name.GetString(), kind);
    return line;
}
