/*
 * Runs the saving, loading and tree steps common to the one-value kinds and calls the kind's
 * WriteValuePart, ReadValuePart or AddNode within them. Save and Load do nothing without a writer
 * or reader, and the node AddToTree makes is kept so that GetNodeData can reach it later.
 */
#include "vekIPPPropSimple.h"

#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekIPPPropTree.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekStringArray.h"
#include "vekTree.h"
#include "vekTreeHelper.h"

// Only the enumWord pointer is kept, so the text must outlive the property, as a literal does.
vekIPPPropSimple::vekIPPPropSimple(int propType, const vekString& name, int commandsMask, const vekMask& dbType,
                                   bool onlyWhenVisible, const char* enumWord)
    : vekIPPPropBase(propType, name, commandsMask, dbType), m_onlyWhenVisible(onlyWhenVisible), m_enumWord(enumWord)
{
}

void vekIPPPropSimple::Save(vekSessionSaver& saver) const
{
    vekDataSaver* writer = saver.GetWriter();
    if (writer == nullptr)
        return;
    BeginElement(*writer);
    WriteValuePart(*writer);
    writer->EndSection();
}

void vekIPPPropSimple::Load(vekSessionLoader& loader)
{
    vekDataLoader* reader = loader.GetReader();
    if (reader == nullptr)
        return;
    const bool entered = EnterElement(*reader);
    vekString name;
    if (reader->GetAttribute("name", name))
        SetName(name);
    ReadValuePart(*reader);
    // Left only if entered here, so that the caller's reader stays in the section it was in.
    if (entered)
        reader->LeaveSection();
}

void vekIPPPropSimple::AddToTree(vekTree* tree)
{
    // While the property has a node, a further call adds nothing, even for another tree.
    if (tree == nullptr || HasTree() || (m_onlyWhenVisible && !IsVisibleInTree()))
        return;
    vekTreeHelper helper(tree);
    vekIPPPropTree::StampValueNodes(helper, GetDBType());
    KeepTreeNode(AddNode(helper));
}

void vekIPPPropSimple::EnumProp(const vekString& filter, vekStringArray& lines, bool)
{
    vekString listed;
    if (GetListedName(filter, listed))
        lines.Add(vekIPPPropTree::EnumLine(listed, m_enumWord));
}

vekTreeData* vekIPPPropSimple::GetNodeData() const
{
    return GetTree() != nullptr ? GetTree()->GetTreeData() : nullptr;
}
