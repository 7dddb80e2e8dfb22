#pragma once
// A special row of the report list: a section header whose rows belong to the children of a
// tree node. Copied by value.

#include "vekString.h"

class vekTree;

struct vekListSpecialIcon
{
    vekListSpecialIcon() = default;
    // The first row starts at 0.
    vekListSpecialIcon(const vekString& label, int code, vekTree* treeNode, int subItem, int imageIndex)
        : text(label), notificationCode(code), node(treeNode), subItemValue(subItem), image(imageIndex), firstRow(0)
    {
    }

    vekString text;                // the header's label, translated when shown
    int notificationCode = 0;      // sent when the header row is double-clicked
    vekTree* node = nullptr;       // child n belongs to the section's row n; not owned
    int subItemValue = -1;         // the column of that notification
    int image = 0;
    int firstRow = -1;             // the header's row
};
