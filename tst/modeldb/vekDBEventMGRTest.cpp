// The database event manager's defaults: label editing rights, edited labels, edit texts and
// patterns, context menus, and drops with their outcome messages; and lists of masks.

#include "vekCallbackInfo.h"
#include "vekDBEventMGR.h"
#include "vekDBMenuDef.h"
#include "vekDBTypeTable.h"
#include "vekMaskCO.h"
#include "vekPattern.h"
#include "vekTree.h"
#include "vekTreeData.h"
#include "vekUTest.h"

#include <string>
#include <vector>

namespace
{
// Gives the abstract hooks fixed answers, so what the test observes comes from the base class.
// OnNodeEdited is the one override that keeps anything.
class EventMGR : public vekDBEventMGR
{
public:
    bool OnSelect(vekTree*) override { return true; }
    int ObjectHook(void*) override { return 0; }
    void PlainHook() override {}
    void OnNodeEdited(vekTree* node) override { m_edited.push_back(node); }
    int HandleTreeEvent(vekCallbackInfo&) override { return 0; }
    // Nodes in the order they were announced, not owned. Repeats are kept, so the size counts
    // announcements rather than distinct nodes.
    std::vector<vekTree*> m_edited;
};

struct Message
{
    int code;
    std::string text;
    void* data;
};
std::vector<Message> s_messages;
// Copies the text into a std::string, so the record does not depend on the callback info once the
// call has returned.
int32_t DBEventMGRRecordMessage(vekCallbackInfo& info)
{
    s_messages.push_back(Message{info.GetId(), info.GetText().GetString(), info.GetData()});
    return 0;
}
} // namespace

class vekDBEventMGRTest : public vekUTest
{
public:
    bool Run() override
    {
        EventMGR manager;
        vekTree root("root", vekDBTYPE_UNKNOWN, 1);
        vekTree* node = root.AddPath("/node", 0, vekDBTYPE_UNKNOWN);
        Assert(1, !manager.CanEditLabel(node), "Neither label nor value editable");
        node->GetTreeData()->SetDataMaskBits(vekTREEDATA_VALUE_EDIT, true);
        Assert(2, manager.CanEditLabel(node) && !manager.CanEditLabel(nullptr), "A value that may be edited");
        // The empty text must leave the label "node" alone, yet OnNodeEdited still runs, which
        // brings m_edited to one entry.
        manager.OnLabelEdited(node, "");
        Assert(3, node->GetLabel().CompareWithCase("node") && manager.m_edited.size() == 1,
               "An empty edit changes nothing but is still announced");
        manager.OnLabelEdited(node, "renamed");
        Assert(4, node->GetLabel().CompareWithCase("renamed") && manager.m_edited.size() == 2,
               "An edit of a node without value renames it");
        // With a value present the edit text is no longer the bare label but label, equals sign
        // and value: "renamed=3".
        node->GetTreeData()->SetInt(3);
        Assert(5, manager.GetEditText(node).CompareWithCase("renamed=3"), "The edit text is the display text");
        Assert(6, manager.GetValidationPattern(node).CompareWithCase(node->GetTreeData()->GetEditPattern().GetPattern()),
               "The validation pattern is the edit pattern");
        vekDBMenuDef menu;
        Assert(7, manager.BuildContextMenu(node, &menu) && menu.GetCount() == 3 && !manager.BuildContextMenu(node, nullptr),
               "The context menu is the node's own");

        // The callback is shared by all tree data, so the previous one is kept and put back at the
        // end; otherwise later tests would still write into s_messages.
        const vekTreeEventCallback previous = vekTreeData::SetCallback(DBEventMGRRecordMessage, nullptr);
        vekTree target("target", vekDBTYPE_UNKNOWN, 1);
        vekTree dragged("dragged", vekDBTYPE_UNKNOWN, 1);
        s_messages.clear();
        manager.OnDrop(&dragged, &target, 0);
        Assert(8, target.GetChildren().GetCount() == 0 && s_messages.empty(), "A target that takes no drops is left alone");
        target.SetFlags(vekDBSTATE_ACCEPTS_DROPS, true);
        manager.OnDrop(&dragged, &target, 0);
        // The differing address shows that the target holds its own node and not the dragged one,
        // which lives on this function's stack.
        Assert(9, target.GetChildren().GetCount() == 1 && target.GetChildren().GetAt(0) != &dragged,
               "A drop adds a copy of the dragged node");
        s_messages.clear();
        manager.OnDrop(&dragged, &target, 0);
        // The count stays at 1, and the message names both labels and carries the dragged node
        // itself as its data.
        Assert(10, target.GetChildren().GetCount() == 1 && s_messages.size() == 1 &&
                       s_messages[0].code == vekTREE_DROP_RESULT &&
                       s_messages[0].text == "Dragged item dragged is already in target" && s_messages[0].data == &dragged,
               "A second drop is reported as already there");
        // Null on either side must simply return; reaching the next line is the check.
        manager.OnDrop(nullptr, &target, 0);
        manager.OnDrop(&dragged, nullptr, 0);
        vekTreeData::SetCallback(previous, nullptr);

        vekMaskCO masks;
        // 33 is one more than a block of 32, so the last Add forces a second block: room 64, last
        // valid index 32, and index 33 answers null.
        for (int bit = 1; bit <= 33; ++bit)
            masks.Add(vekMask(bit));
        Assert(11, masks.GetCount() == 33 && masks.GetMaxSize() == 64 && *masks.GetAt(32) == vekMask(33) &&
                       masks.GetAt(33) == nullptr,
               "Masks are kept by value, the room grows by 32");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekDBEventMGRTest);
