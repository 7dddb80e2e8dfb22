#pragma once
// Shows an object tree (vekTree nodes with their vekTreeData) in a tree control and keeps the
// two in step. Items are made lazily: a branch's children get items when the branch is first
// expanded, so a tree of any size costs only the items the user opened. The view follows the
// tree's change notifications, lets the user rename nodes in place, drag a node onto another
// and open a context menu built by the node. What these actions mean is decided by one
// process-wide tree event manager (vekDBEventMGR).
//
// Several views may be attached at once (to the same tree or to different ones): every
// attached view follows the changes of the nodes it shows, and the notifications that act
// once (the manager's events, messages to the user) are handled by the view attached last.
// The node data's user data names its node, so that each view finds its own item.

#include "vekImageList.h"
#include "vekListener.h"
#include "vekListenerCO.h"
#include "vekString.h"
#include "vekWnd.h"

#include "plTreeView.h"

#include <memory>
#include <vector>
#include <unordered_map>

class vekCallbackInfo;
class vekDBEventMGR;
class vekTree;
class vekTreeData;
namespace platform {
class EditControl;
}
class vekTreeComboItem;
class vekTreeEditItem;

class vekTreeView : public platform::TreeView, public vekListenerCO, public vekWnd, public vekListener
{
public:
    // The hover timer that expands an item the mouse rests on during a drag.
    static constexpr int HOVER_TIMER_ID = 7001;
    static constexpr int HOVER_TIMER_MS = 750;
    // Where the mouse holds the dragged item's picture.
    static constexpr int DRAG_HOT_SPOT_X = 18;
    static constexpr int DRAG_HOT_SPOT_Y = 8;
    // The owner's notification that turns context menus off (its boolean true) or on.
    static constexpr int NOTIFY_CONTEXT_MENUS = 48;
    // The menu resource of the context menus.
    static const char* const POPUP_RESOURCE;   // "TREEPOPUPS"

    vekTreeView();
    ~vekTreeView() override;

    // A visible bordered child with buttons, lines and label editing.
    bool Create(const platform::Rect& rect, platform::Window* parent, int id);

    platform::Window* GetWnd() override { return this; }
    using platform::TreeView::Expand;
    // Disabled images when disabling, then the window's own state.
    void Enable(bool enable) override;
    using vekWnd::Show;

    // Binds the view to the root node: normal images, the root item, and the tree's
    // notifications.
    void Attach(vekTree* root);
    // Forgets the root node and the tree's notifications; answers the old root.
    vekTree* Detach();
    // Makes the items anew from the root node; branches that were open and whose nodes remain
    // are open again.
    void RebuildRoot();
    bool HasRootItem() const { return m_rootItem != nullptr; }
    vekTree* GetRootNode() const { return m_rootNode; }
    platform::TreeItem GetRootItem() const { return m_rootItem; }
    platform::TreeItem GetContextItem() const { return m_contextItem; }

    // The process-wide tree event manager; answers the previous one.
    static vekDBEventMGR* SetTreeEventManager(vekDBEventMGR* manager);
    static vekDBEventMGR* GetTreeEventManager();
    // The bitmap resource of image kind 9; a blank name is ignored.
    static void SetCustomTreeImage(const vekString& name);
    // The number of views attached to trees now.
    static int GetAttachedCount();

    void UseDisabledImages(bool disabled);
    // The pictures in use (normal or disabled): four per image kind.
    const vekImageList* GetImageList() const { return m_images; }
    // The node data's image index when not 0; a yes/no value shows 4 (yes) or 12 (no); else 0.
    virtual int GetNodeImage(const vekTreeData* data);

    // Items.
    platform::TreeItem InsertNode(platform::TreeItem parent, vekTree* node);
    // Inserts an item for each direct child of the item's node (a path whose first component
    // is empty stands for the root node).
    void PopulateChildren(const vekString& path, platform::TreeItem item);
    // Deletes the item and everything under it (null: every item).
    void DeleteBranch(platform::TreeItem item);
    void RefreshBranch(vekTree* node);
    // Parts: 2 the images, 1 the text, 0x10 the bold state.
    void UpdateItem(platform::TreeItem item, int parts);
    bool ExpandPath(vekTree* node);
    bool ExpandPath(const vekString& path);
    // Mode 2 expands, any other collapses the node's item and those of all its descendants
    // that have items.
    void ExpandBranch(vekTree* node, int mode);
    vekTree* GetNode(platform::TreeItem item) const;
    // The node's item in this view, or null.
    platform::TreeItem GetItemOf(const vekTree* node) const;
    vekString GetItemPath(platform::TreeItem item) const;
    vekTree* GetNodeAt(platform::Point clientPoint) const;
    int GetChildIndex(platform::TreeItem item) const;
    int CountChildren(platform::TreeItem item) const;
    // Starts editing the item's label when the manager allows it: with a combo box of the
    // manager's choice list for a node whose edit mode is not 0 and that has one, else as text.
    // False when no editor opened.
    bool EditLabel(platform::TreeItem item);
    // The open label editor, or null.
    vekTreeEditItem* GetLabelEditor() const { return m_labelEditor.get(); }
    // The open combo editor, or null.
    vekTreeComboItem* GetComboEditor() const { return m_comboEditor.get(); }
    // The label editor's end: the manager gets the text (empty when cancelled).
    void EndLabelEdit(vekTreeEditItem* editor, bool cancelled);
    // The combo editor's end: the manager gets the chosen value (empty for no change).
    void EndLabelEdit(vekTreeComboItem* editor, const vekString* text);

    // A notification of the object tree (ids of the tree's events).
    int OnTreeNotification(vekCallbackInfo* info);
    // Runs a command on the selected item's node.
    bool RunCommand(int id);
    // A context-menu command's state: enabled and the text (empty keeps the item's).
    void UpdateCommand(int id, bool& enabled, vekString& text);
    // Ends a running drag: 0 nothing, 1 with a drop, 2 cancelled.
    void EndDrag(int mode);
    bool IsDragging() const { return m_dragItem != nullptr; }
    platform::TreeItem GetDropTarget() const { return m_dropTarget; }
    void SetSelectOnLeftClick(bool on) { m_selectOnLeftClick = on; }
    bool AreContextMenusEnabled() const { return m_contextMenusEnabled; }

    void OnNotify(vekCallbackInfo& info) override;

protected:
    using platform::TreeView::OnNotify;
    void OnItemExpanding(platform::TreeItem item, bool expanding) override;
    void OnSelectionChanged(platform::TreeItem oldItem, platform::TreeItem newItem) override;
    const platform::Image* OnGetImage(int image) override;
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void OnTimer(int id) override;
    void OnDestroy() override;
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    bool OnMouseDown(int button, platform::Point point) override;
    bool OnMouseUp(int button, platform::Point point) override;
    bool OnMouseMove(platform::Point point) override;
    bool OnDoubleClick(int button, platform::Point point) override;

private:
    // True when some pixel of the picture is not fully transparent.
    static bool HasVisiblePixel(const platform::Image& image);
    // The paths of the expanded items from the item and its siblings down, parents first.
    void CollectExpandedPaths(platform::TreeItem first, std::vector<vekString>& paths) const;

    std::unique_ptr<vekImageList> m_normalImages;
    std::unique_ptr<vekImageList> m_disabledImages;
    vekImageList* m_images = nullptr;
    // Per picture of m_shownFor: -1 not looked at yet, 0 blank, 1 shown.
    std::vector<signed char> m_shown;
    const vekImageList* m_shownFor = nullptr;
    platform::TreeItem m_rootItem = nullptr;
    platform::TreeItem m_contextItem = nullptr;
    vekTree* m_rootNode = nullptr;
    bool m_rebuilding = false;
    bool m_selectOnLeftClick = false;
    platform::TreeItem m_dragItem = nullptr;
    platform::TreeItem m_dropTarget = nullptr;
    platform::Point m_hoverPoint{-1, -1};
    int m_hoverTimer = 0;
    int m_lastMouseY = -1;
    // The view's own label-edit window, and the label editor attached to it while a label is
    // edited.
    std::unique_ptr<platform::EditControl> m_labelWindow;
    std::unique_ptr<vekTreeEditItem> m_labelEditor;
    std::unique_ptr<vekTreeComboItem> m_comboEditor;
    bool m_contextMenusEnabled = true;
    // Where the left or right button went down, for the start of a drag.
    platform::TreeItem m_pressItem = nullptr;
    platform::Point m_pressPoint{-1, -1};
    int m_buttonDown = 0;
    // This view's items by node.
    std::unordered_map<const vekTree*, platform::TreeItem> m_items;

    void BuildImages(bool disabled);
    void CloseLabelEditor();
    void ForgetItems(platform::TreeItem item);
    void ShowContextMenu(platform::Point clientPoint);
    // The node lies in the tree this view is attached to.
    bool IsInMyTree(const vekTree* node) const;
};
