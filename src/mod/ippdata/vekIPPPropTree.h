#pragma once
// What the I++ property kinds share when they show themselves: how their value nodes are
// stamped in a settings tree and the form of an EnumProp line.

#include "vekString.h"

class vekMask;
class vekTreeHelper;

class vekIPPPropTree
{
public:
    // Edit mode of a node whose value is chosen from a list.
    static constexpr int EDIT_CHOICE_LIST = 1;
    // Tree-node flag of nodes that are not saved with the tree.
    static constexpr int NOT_SAVED = 0x800;

    // Nodes the helper adds next are editable, not saved with the tree, of the type.
    static void StampValueNodes(vekTreeHelper& helper, const vekMask& dbType);
    // "\"name\",\"kind\"".
    static vekString EnumLine(const vekString& name, const char* kind);
};
