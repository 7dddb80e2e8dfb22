// The tree combo item driven as a user drives it: F2 on a node that the manager gives a choice
// list opens a combo of the choices over the item (other nodes get the text editor), a value
// picked with the keyboard becomes the node's value and the item's text, Escape changes
// nothing, and a node or a view that goes while an editor is open is never reached afterwards.

#include "vekCallbackInfo.h"
#include "vekControlsFixture.h"
#include "vekDBEventMGR.h"
#include "vekDBTypeTable.h"
#include "vekStringArray.h"
#include "vekTree.h"
#include "vekTreeComboItem.h"
#include "vekTreeData.h"
#include "vekTreeEditItem.h"
#include "vekTreeView.h"
#include "vekUTest.h"

#include "plInput.h"
#include "plMessageLoop.h"

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Offers materials for the node "Material" and writes a chosen value into the node's value.
class ChoiceManager : public vekDBEventMGR
{
public:
    std::vector<std::string> edited;   // the texts the view handed over, in order

    bool OnSelect(vekTree*) override { return true; }
    int ObjectHook(void*) override { return 0; }
    void PlainHook() override {}
    void OnNodeEdited(vekTree*) override {}
    int HandleTreeEvent(vekCallbackInfo&) override { return 0; }
    bool UseValidation() override { return false; }
    bool GetChoiceList(const vekTree* node, vekStringArray& values) override
    {
        if (!node->GetLabel().CompareWithCase("Material"))
            return false;
        values.Add(vekString("Steel"));
        values.Add(vekString("Brass"));
        values.Add(vekString("Aluminium"));
        return true;
    }
    void OnLabelEdited(vekTree* node, const vekString& text) override
    {
        edited.emplace_back(text.GetString());
        if (node != nullptr && !text.IsEmpty())
            node->GetTreeData()->SetValue(text);
    }
};

// A node whose label and value may be edited, with the edit mode given.
vekTree* TreeComboItemMakeNode(const char* label, const char* value, int editMode)
{
    auto data = std::make_unique<vekTreeData>(vekString(label), vekDBTYPE_UNKNOWN);
    if (value != nullptr)
        data->SetValue(vekString(value));
    data->SetEditMode(editMode);
    data->SetDataMaskBits(vekTREEDATA_LABEL_EDIT | vekTREEDATA_VALUE_EDIT, true);
    return new vekTree(data.release(), 1);   // owned by the caller, or by its parent once added
}

} // namespace

class vekTreeComboItemTest : public vekUTest
{
public:
    bool Run() override
    {
        if (!Assert(1, m_dialog.Open(400, 400), "the dialog was not created"))
            return false;
        ChoiceManager manager;
        vekDBEventMGR* previous = vekTreeView::SetTreeEventManager(&manager);
        ChooseWithKeys(manager);
        OtherNodes();
        NodeGoesFirst(manager);
        ViewGoesFirst(manager);
        vekTreeView::SetTreeEventManager(previous);
        return HasPassed();
    }

private:
    vekTestDialog m_dialog;

    void Same(int check, const char* expected, const std::string& actual, const char* what)
    {
        const std::string message = std::string(what) + ": expected \"" + expected + "\", got \"" + actual + "\"";
        Assert(check, vekString(actual.c_str()).CompareWithCase(expected), message.c_str());
    }

    // The view over the tree in the dialog, its root opened.
    void Show(vekTreeView& view, vekTree* root, int id)
    {
        view.Create(Rect{0, 0, 380, 300}, &m_dialog, id);
        view.Attach(root);
        view.Expand(view.GetRootItem(), true);
    }

    // F2 on the node's item; answers the combo that opened, or null.
    vekTreeComboItem* PressF2On(vekTreeView& view, vekTree* node)
    {
        view.SelectItem(view.GetItemOf(node));
        view.SetFocus();
        Input::PressKey(view, KeyF2);
        return view.GetComboEditor();
    }

    void ChooseWithKeys(ChoiceManager& manager)
    {
        std::unique_ptr<vekTree> root(TreeComboItemMakeNode("Part", nullptr, 0));
        vekTree* material = root->AddChild(TreeComboItemMakeNode("Material", "Steel", 1));
        vekTreeView view;
        Show(view, root.get(), 200);

        vekTreeComboItem* combo = PressF2On(view, material);
        if (!Assert(10, combo != nullptr && view.GetLabelEditor() == nullptr, "F2 on a node with choices opened no combo"))
            return;
        Assert(11, combo->GetCount() == 3 && combo->HasFocus() && combo->GetTreeItem() == view.GetItemOf(material),
               "the combo does not offer the three choices with the focus over the node's item");
        Same(12, "Steel", combo->GetSelected().GetString(), "the combo's first choice");
        Rect item;
        view.GetItemRect(view.GetItemOf(material), item, true);
        Assert(13, combo->GetRect().left == item.left && combo->GetRect().top == item.top, "the combo does not lie over the item");

        // The arrow key picks the next value, which ends the edit.
        Input::PressKey(*combo, KeyDown);
        MessageLoop::PumpPending();
        Same(14, "Brass", material->GetTreeData()->GetValue().GetString(), "the node's value after choosing");
        Assert(15, view.GetComboEditor() == nullptr, "the combo stayed after its value was chosen");
        Assert(16, view.GetItemText(view.GetItemOf(material)).find("Brass") != std::string::npos,
               ("the item does not show the chosen value: " + view.GetItemText(view.GetItemOf(material))).c_str());

        // Escape reports nothing to change.
        manager.edited.clear();
        combo = PressF2On(view, material);
        if (!Assert(17, combo != nullptr, "F2 did not open the combo again"))
            return;
        Same(18, "Brass", combo->GetSelected().GetString(), "the combo's choice on opening again");
        Input::PressKey(*combo, KeyEscape);
        MessageLoop::PumpPending();
        Assert(19, manager.edited.size() == 1 && manager.edited[0].empty() && view.GetComboEditor() == nullptr,
               "Escape did not end the combo with no text");
        Same(20, "Brass", material->GetTreeData()->GetValue().GetString(), "the node's value after Escape");

        // A click elsewhere ends it with the value shown.
        combo = PressF2On(view, material);
        if (combo != nullptr) {
            combo->SetCurSel(2);
            view.SetFocus();
        }
        MessageLoop::PumpPending();
        Same(21, "Aluminium", material->GetTreeData()->GetValue().GetString(), "the node's value after leaving the combo");
        view.Detach();
    }

    // Nodes without choices keep the text editor.
    void OtherNodes()
    {
        std::unique_ptr<vekTree> root(TreeComboItemMakeNode("Part", nullptr, 0));
        vekTree* plain = root->AddChild(TreeComboItemMakeNode("Material", "Steel", 0));
        vekTree* noChoices = root->AddChild(TreeComboItemMakeNode("Finish", "Polished", 1));
        vekTreeView view;
        Show(view, root.get(), 201);
        const struct
        {
            vekTree* node;
            const char* what;
        } rows[] = {{plain, "a node with edit mode 0"}, {noChoices, "a node the manager gives no choices"}};
        int check = 30;
        for (const auto& row : rows) {
            vekTreeComboItem* combo = PressF2On(view, row.node);
            Assert(check++, combo == nullptr && view.GetLabelEditor() != nullptr,
                   (std::string(row.what) + " was not edited as text").c_str());
            if (vekTreeEditItem* editor = view.GetLabelEditor())
                Input::PressKey(*editor, KeyEscape);
            MessageLoop::PumpPending();
        }
        view.Detach();
    }

    // The node goes while its combo is open: the combo's end reaches no node.
    void NodeGoesFirst(ChoiceManager& manager)
    {
        std::unique_ptr<vekTree> root(TreeComboItemMakeNode("Part", nullptr, 0));
        vekTree* material = root->AddChild(TreeComboItemMakeNode("Material", "Steel", 1));
        vekTreeView view;
        Show(view, root.get(), 202);
        vekTreeComboItem* combo = PressF2On(view, material);
        if (!Assert(40, combo != nullptr, "F2 opened no combo"))
            return;
        manager.edited.clear();
        delete material;   // leaves its parent, which the view follows
        MessageLoop::PumpPending();
        Input::PressKey(*combo, KeyDown);
        MessageLoop::PumpPending();
        Assert(41, manager.edited.empty() && view.GetComboEditor() == nullptr,
               "the combo of a node that went handed its value on, or stayed");
        view.Detach();
    }

    // The view goes while its combo is open.
    void ViewGoesFirst(ChoiceManager& manager)
    {
        std::unique_ptr<vekTree> root(TreeComboItemMakeNode("Part", nullptr, 0));
        vekTree* material = root->AddChild(TreeComboItemMakeNode("Material", "Steel", 1));
        manager.edited.clear();
        {
            vekTreeView view;
            Show(view, root.get(), 203);
            Assert(50, PressF2On(view, material) != nullptr, "F2 opened no combo");
        }
        MessageLoop::PumpPending();
        Assert(51, manager.edited.empty(), "a combo whose view went handed its value on");
        Same(52, "Steel", material->GetTreeData()->GetValue().GetString(), "the node's value after its view went");

        // The same for the text editor attached to the view's label-edit window.
        material->GetTreeData()->SetEditMode(0);
        {
            vekTreeView view;
            Show(view, root.get(), 204);
            PressF2On(view, material);
            vekTreeEditItem* editor = view.GetLabelEditor();
            Assert(53, editor != nullptr && editor->GetAttachedWindow() != nullptr && editor->HasFocus(),
                   "F2 did not attach a text editor to the view's label-edit window");
            if (editor != nullptr)
                Input::TypeText(*editor, "Lost");
        }
        MessageLoop::PumpPending();
        Assert(54, manager.edited.empty(), "a text editor whose view went handed its text on");
    }
};

VEK_REGISTER_UTEST(vekTreeComboItemTest);
