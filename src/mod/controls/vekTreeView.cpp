/*
 * Shows a tree of nodes as items of a platform tree view and keeps the two in step. Attached views
 * share one callback: DispatchTreeEvent hands node events to OnTreeNotification, which finds the
 * item through m_items and updates, inserts or deletes it. A branch gets its child items when it
 * opens, in OnItemExpanding. Input runs the other way, from the mouse, key and command handlers to
 * the shared event manager. Items hold raw node pointers, so an item has to go when its node does.
 */
#include "vekTreeView.h"

#include "vekCallbackInfo.h"
#include "vekDBEventMGR.h"
#include "vekDBMenuDef.h"
#include "vekDIB.h"
#include "vekMessageBox.h"
#include "vekPopupMenu.h"
#include "vekTree.h"
#include "vekTreeData.h"
#include "vekStringArray.h"
#include "vekTreeComboItem.h"
#include "vekTreeEditItem.h"
#include "vekListEditItem.h"
#include "vekUtils.h"
#include "vekWaitCursor.h"

#include "plEditControl.h"
#include "plMenu.h"
#include "plMessageLoop.h"

#include <algorithm>
#include <string>
#include <cstdlib>
#include <vector>

const char* const vekTreeView::POPUP_RESOURCE = "TREEPOPUPS";

namespace {

// Asks the tree view to remove a label editor that has ended (lParam: the editor).
const uint32_t kReleaseEditor = platform::MessageUser + 0x120;
// The distance the mouse moves with a button down before a drag begins.
const int kDragDistance = 4;

// Shared by all views and not owned. It stays null until SetTreeEventManager is called, so each
// use tests it first.
vekDBEventMGR* s_manager = nullptr;
vekString s_customImage;
// The attached views, oldest first; the last one handles the notifications that act once.
std::vector<vekTreeView*> s_views;
// The callback and context found when the first view attached; Detach puts them back when the last
// view leaves.
vekTreeEventCallback s_previousCallback = nullptr;
void* s_previousContext = nullptr;

// Bitmap resources of the image kinds (closed, open; 0 repeats the closed one).
struct ImageKind
{
    int closed;
    int open;
};
// The position in this table is the kind, and each kind takes four pictures, so inserting a row
// shifts the image indexes of all later kinds. The row {125, 126} is kind 4: its closed pictures
// land at 16 and 17, its open ones at 18 and 19.
const ImageKind kImageKinds[] = {
    {122, 0}, {121, 0}, {123, 0}, {120, 0}, {125, 126}, {124, 127}, {128, 129}, {140, 0}, {141, 142}, {0, 0},
    {149, 0}, {147, 0}, {151, 0}, {154, 0}, {155, 0}, {152, 0}, {158, 0}, {159, 0}, {161, 0}, {164, 0},
    {172, 0}, {174, 0}, {176, 0}, {179, 0}, {188, 0}, {189, 184}, {191, 0}, {199, 0}, {200, 0}, {201, 0},
    {203, 0}, {204, 0}, {205, 0}, {209, 0},
};
// The {0, 0} row above: its pictures are loaded by the name in s_customImage once one is set.
const int kCustomKind = 9;
// Bitmaps mark their transparent parts in pure magenta.
const uint32_t kTransparent = platform::MakeColor(255, 0, 255);

int32_t DispatchTreeEvent(vekCallbackInfo& info)
{
    if (s_views.empty())
        return 0;
    const int id = info.GetId();
    // Item updates concern every view that shows the node; the rest acts once.
    const bool perView = id >= vekTREE_DATA_MASK && id <= vekTREE_COLLAPSED;
    if (!perView)
        return s_views.back()->OnTreeNotification(&info);
    int result = 0;
    // The loop runs over a copy because a handler that attaches or detaches a view changes
    // s_views, which would invalidate the iterators. The value returned is that of the view
    // attached last.
    const std::vector<vekTreeView*> views = s_views;
    for (vekTreeView* view : views)
        result = view->OnTreeNotification(&info);
    return result;
}

void RegisterPopups()
{
    // Each constructor calls this function; the flag lets only the first call build and register
    // the menu.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    vekMenuDef menu;
    menu.AddSubMenu("tree", true, false);
    menu.AddItem(" ", 40019, true, false, 0);
    menu.EndSubMenu();
    menu.AddSubMenu("defaults", true, false);
    menu.AddItem("New", 40016, true, false, 0);
    menu.AddItem("Select", vekDBCMD_SELECT, true, false, 0);
    menu.AddItem("Draw", 40018, true, false, 0);
    menu.AddItem("Delete", 40019, true, false, 0);
    menu.AddItem("Save", 40020, true, false, 0);
    menu.AddItem("Properties", 30024, true, false, 0);
    menu.AddItem("Show sparse", 30036, true, false, 0);
    menu.AddItem("Show more", 30037, true, false, 0);
    menu.AddItem("show none", 30038, true, false, 0);
    menu.AddItem("Show all", 30039, true, false, 0);
    menu.EndSubMenu();
    menu.AddSubMenu("menu", true, false);
    menu.AddItem("Expand", vekDBCMD_EXPAND, true, false, 0);
    menu.AddItem("Select", vekDBCMD_SELECT, true, false, 0);
    menu.AddSubMenu("Branch", true, false);
    menu.AddItem("Select All", vekDBCMD_SELECT_ALL, true, false, 0);
    menu.AddItem("Deselect All", vekDBCMD_DESELECT_ALL, true, false, 0);
    menu.EndSubMenu();
    menu.AddSeparator();
    menu.EndSubMenu();
    vekPopupMenu::RegisterResource(vekTreeView::POPUP_RESOURCE, menu);
}

void UpdateMenuItems(vekTreeView& view, platform::Menu& menu)
{
    for (int i = 0; i < menu.GetCount(); ++i) {
        platform::Menu::Item* item = menu.GetItem(i);
        // A submenu entry is not looked up as a command itself; the recursion updates the entries
        // inside it.
        if (item->subMenu) {
            UpdateMenuItems(view, *item->subMenu);
            continue;
        }
        if (item->separator)
            continue;
        // UpdateCommand gets the item's present state to start from, so a command it does not know
        // keeps that state.
        bool enabled = item->enabled;
        vekString text;
        view.UpdateCommand(item->id, enabled, text);
        item->enabled = enabled;
        // An empty text means no change. For a closed item "Expand" stays as it is; for an open
        // one UpdateCommand supplies the translated "Collapse".
        if (!text.IsEmpty())
            item->text = std::string(text.GetString(), static_cast<size_t>(text.Length()));
    }
}

std::string TreeViewToStd(const vekString& text)
{
    return std::string(text.GetString(), static_cast<size_t>(text.Length()));
}

} // namespace

vekTreeView::vekTreeView()
{
    RegisterPopups();
}

vekTreeView::~vekTreeView()
{
    // Detaching first keeps tree events from reaching a view that is being torn down. The editors
    // go next, before Destroy takes down the window they belong to.
    Detach();
    CloseLabelEditor();
    m_comboEditor.reset();
    Destroy();
}

bool vekTreeView::Create(const platform::Rect& rect, platform::Window* parent, int id)
{
    return platform::TreeView::Create(platform::StyleChild | platform::StyleVisible | platform::StyleBorder | TreeHasButtons
                                          | TreeHasLines | TreeLinesAtRoot | TreeEditLabels,
                                      rect, parent, id);
}

void vekTreeView::Enable(bool enable)
{
    UseDisabledImages(!enable);
    vekWnd::Enable(enable);
}

void vekTreeView::Attach(vekTree* root)
{
    // When this is the only attached view, Detach puts the earlier callback back and the code
    // below saves it again. That way s_previousCallback does not end up holding DispatchTreeEvent
    // itself.
    Detach();
    // The items of an earlier tree go.
    if (IsCreated() && GetItemCount() > 0)
        DeleteBranch(nullptr);
    UseDisabledImages(false);
    m_rootNode = root;
    // Without a window only the node is remembered; RebuildRoot can insert the root item once the
    // window exists. A null root leaves the view empty but still registered for events.
    if (root != nullptr && IsCreated())
        m_rootItem = InsertNode(nullptr, root);
    if (s_views.empty()) {
        // The context has to be read before SetCallback replaces it along with the callback.
        s_previousContext = vekTreeData::GetCallbackContext();
        s_previousCallback = vekTreeData::SetCallback(DispatchTreeEvent, nullptr);
    }
    // The erase keeps a view from being listed twice, and the push makes it the newest one, which
    // receives the events that act once.
    s_views.erase(std::remove(s_views.begin(), s_views.end(), this), s_views.end());
    s_views.push_back(this);
}

vekTree* vekTreeView::Detach()
{
    // The tree is handed back to the caller, not deleted. The items stay in the window until a
    // later Attach or the end of the window removes them.
    vekTree* old = m_rootNode;
    m_rootNode = nullptr;
    const auto found = std::find(s_views.begin(), s_views.end(), this);
    if (found != s_views.end()) {
        s_views.erase(found);
        if (s_views.empty())
            vekTreeData::SetCallback(s_previousCallback, s_previousContext);
    }
    return old;
}

void vekTreeView::RebuildRoot()
{
    if (m_rootNode == nullptr)
        return;
    // The branches open before stay open where their nodes remain, so a rebuilt view looks as
    // it did (the old nodes may be gone: they are found again by path, parents first).
    std::vector<vekString> open;
    // Has to run before DeleteBranch, since the open state is read from the items that call
    // removes.
    CollectExpandedPaths(GetChildItem(nullptr), open);
    DeleteBranch(nullptr);
    m_rootItem = InsertNode(nullptr, m_rootNode);
    for (const vekString& path : open)
        ExpandPath(path);
}

void vekTreeView::CollectExpandedPaths(platform::TreeItem first, std::vector<vekString>& paths) const
{
    for (platform::TreeItem item = first; item != nullptr; item = GetNextSiblingItem(item)) {
        // A closed item is skipped with everything below it, so a branch left open inside a closed
        // one is not recorded. A parent's path is stored before those of its children.
        if (!IsExpanded(item))
            continue;
        paths.push_back(GetItemPath(item));
        CollectExpandedPaths(GetChildItem(item), paths);
    }
}

vekDBEventMGR* vekTreeView::SetTreeEventManager(vekDBEventMGR* manager)
{
    vekDBEventMGR* previous = s_manager;
    s_manager = manager;
    return previous;
}

vekDBEventMGR* vekTreeView::GetTreeEventManager()
{
    return s_manager;
}

void vekTreeView::SetCustomTreeImage(const vekString& name)
{
    // A blank name leaves the earlier one in place. BuildImages reads the name when it builds a
    // list, so a view that already has its lists keeps its old custom pictures.
    if (!name.IsBlank())
        s_customImage = name;
}

int vekTreeView::GetAttachedCount()
{
    return static_cast<int>(s_views.size());
}

void vekTreeView::BuildImages(bool disabled)
{
    // Each kind is laid out as closed, closed and selected, open, open and selected. The rest of
    // the view relies on this: it adds 1 for the selected picture and 2 for an open item. If
    // Create fails the member list stays null, and OnGetImage then returns no picture.
    auto images = std::make_unique<vekImageList>(this, 16, kTransparent);
    if (!images->Create(16, 16))
        return;
    // A bitmap that cannot be loaded keeps its two places with blank pictures, so kind k always
    // starts at index 4k.
    vekDIB blank;
    blank.Create(16, 16);
    for (int kind = 0; kind < static_cast<int>(std::size(kImageKinds)); ++kind) {
        const ImageKind& source = kImageKinds[kind];
        const int open = source.open != 0 ? source.open : source.closed;
        const bool custom = kind == kCustomKind && !s_customImage.IsBlank();
        for (int id : {source.closed, open}) {
            // For the custom kind the id is ignored, so its closed and open pictures are the same.
            auto add = [&](int look) {
                return custom ? images->AddFromResourceName(s_customImage, look, true)
                              : images->AddFromResourceId(id, look, true);
            };
            // Each pass must add exactly two pictures. If the closed bitmap of kind 1 fails to
            // load, the count stays at 4 while 6 is expected, so two blanks fill places 4 and 5
            // and kind 2 still starts at 8.
            const int expected = images->GetImageCount() + 2;
            if (disabled) {
                add(vekImageList::LOOK_DISABLED);
                add(vekImageList::LOOK_DISABLED);
            } else if (add(vekImageList::LOOK_PLAIN)) {
                add(vekImageList::LOOK_BLUE);
            }
            while (images->GetImageCount() < expected)
                images->AddImage(blank, false);
        }
    }
    (disabled ? m_disabledImages : m_normalImages) = std::move(images);
}

void vekTreeView::UseDisabledImages(bool disabled)
{
    std::unique_ptr<vekImageList>& list = disabled ? m_disabledImages : m_normalImages;
    // Each list is built on first use and then kept. m_images only borrows the one in use, and is
    // null when its list could not be built.
    if (!list)
        BuildImages(disabled);
    m_images = list.get();
    Invalidate();
}

int vekTreeView::GetNodeImage(const vekTreeData* data)
{
    if (data == nullptr)
        return 0;
    // An index set on the data wins, with 0 meaning none was set. Otherwise a boolean node shows
    // kind 1 (index 4) when true and kind 3 (index 12) when false, and other nodes show kind 0.
    if (data->GetImageIndex() != 0)
        return data->GetImageIndex();
    if ((data->GetDataMask() & vekTREEDATA_TYPE) == vekTREEDATA_BOOL)
        return (data->GetDataMask() & vekTREEDATA_TRUE) != 0 ? 4 : 12;
    return 0;
}

const platform::Image* vekTreeView::OnGetImage(int image)
{
    if (m_images == nullptr || image < 0 || image >= m_images->GetImageCount())
        return nullptr;
    // A blank picture (its bitmap is not installed) is no picture: the item then keeps no
    // empty room for an icon before its text.
    if (m_shownFor != m_images) {
        // One entry for each picture: -1 not examined yet, 0 blank, 1 visible. The answers belong
        // to one list, so they are dropped when the view changes between its normal and disabled
        // pictures.
        m_shown.assign(static_cast<size_t>(m_images->GetImageCount()), -1);
        m_shownFor = m_images;
    }
    if (static_cast<size_t>(image) >= m_shown.size())
        m_shown.resize(static_cast<size_t>(image) + 1, -1);
    signed char& shown = m_shown[static_cast<size_t>(image)];
    const platform::Image& picture = m_images->GetImage(image);
    if (shown < 0)
        shown = HasVisiblePixel(picture) ? 1 : 0;
    return shown != 0 ? &picture : nullptr;
}

bool vekTreeView::HasVisiblePixel(const platform::Image& image)
{
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (image.GetAlpha(x, y) != 0)
                return true;
        }
    }
    return false;
}

platform::TreeItem vekTreeView::InsertNode(platform::TreeItem parent, vekTree* node)
{
    // Inserts the node alone. Its children are only announced through the last argument of
    // InsertItem, which lets the item be opened; PopulateChildren adds them at that point.
    if (node == nullptr || !IsCreated())
        return nullptr;
    vekTreeData* data = node->GetTreeData();
    const int image = GetNodeImage(data);
    if (parent != nullptr)
        SetItemHasChildren(parent, true);
    const vekString text = data != nullptr ? Translate(data->GetText().GetString()) : vekString();
    platform::TreeItem item = InsertItem(parent, TreeViewToStd(text), image, image + 1, reinterpret_cast<intptr_t>(node),
                                         node->GetChildren().GetCount() > 0);
    if (item == nullptr)
        return nullptr;
    // The reverse of the node pointer kept in the item data. Both links must be kept together:
    // events start from the node, input starts from the item.
    m_items[node] = item;
    // The node data names its node, so that every view finds its own item from an event.
    if (data != nullptr && data->GetUserData() != node)
        data->SetUserData(node);
    // 0x13 asks for text, picture and bold. Text and picture were already given to InsertItem, so
    // the bold state of a marked node is what this adds.
    UpdateItem(item, 0x13);
    return item;
}

void vekTreeView::PopulateChildren(const vekString& path, platform::TreeItem item)
{
    vekWaitCursor wait;
    vekTree* node = GetNode(item);
    // A path that starts with its separator has an empty first component: the root node.
    if (!path.IsEmpty() && path.Find("/") == 0)
        node = m_rootNode;
    if (node == nullptr)
        return;
    // Adds one level only; a child gets its own children when it is opened in turn. Items already
    // present are not looked for, so callers make sure there are none: OnItemExpanding checks the
    // count and RefreshBranch deletes them first.
    const vekTreeCO& children = node->GetChildren();
    for (int i = 0; i < children.GetCount(); ++i) {
        if (vekTree* child = children.GetAt(i))
            InsertNode(item, child);
    }
}

void vekTreeView::ForgetItems(platform::TreeItem item)
{
    // Clears what the view remembers about items that are about to be deleted, for the whole
    // subtree, or for all items when item is null. It reads nodes and children from the items, so
    // it has to run before the deletion.
    std::vector<platform::TreeItem> stack;
    if (item != nullptr)
        stack.push_back(item);
    else
        for (platform::TreeItem top = GetChildItem(nullptr); top != nullptr; top = GetNextSiblingItem(top))
            stack.push_back(top);
    while (!stack.empty()) {
        platform::TreeItem next = stack.back();
        stack.pop_back();
        if (vekTree* node = GetNode(next)) {
            auto found = m_items.find(node);
            // The entry is erased only while it still names this item, so a newer item of the same
            // node keeps its own entry.
            if (found != m_items.end() && found->second == next)
                m_items.erase(found);
        }
        if (next == m_contextItem)
            m_contextItem = nullptr;
        // Mode 2 ends the drag without a drop, as either end of it is about to vanish.
        if (next == m_dragItem || next == m_dropTarget)
            EndDrag(2);
        if (next == m_pressItem)
            m_pressItem = nullptr;
        for (platform::TreeItem child = GetChildItem(next); child != nullptr; child = GetNextSiblingItem(child))
            stack.push_back(child);
    }
}

void vekTreeView::DeleteBranch(platform::TreeItem item)
{
    if (!IsCreated())
        return;
    // Deleting items can move the selection. While this flag is set OnSelectionChanged ignores
    // that, so the manager is not told of a choice the user did not make.
    m_rebuilding = true;
    ForgetItems(item);
    // The parent is looked up now because the item cannot be asked once it is deleted.
    platform::TreeItem parent = item != nullptr ? GetParentItem(item) : nullptr;
    const bool root = item == nullptr || item == m_rootItem;
    platform::TreeView::DeleteItem(item);
    if (root) {
        m_rootItem = nullptr;
        m_contextItem = nullptr;
    }
    // When the last child goes, the parent loses its expand button and gets the picture that fits
    // its state.
    if (parent != nullptr && GetChildCount(parent) == 0) {
        SetItemHasChildren(parent, false);
        UpdateItem(parent, 2);
    }
    m_rebuilding = false;
}

void vekTreeView::RefreshBranch(vekTree* node)
{
    platform::TreeItem item = GetItemOf(node);
    if (item == nullptr)
        return;
    // The first child is asked for anew each time, since the one before it no longer exists.
    // Deleting the last one clears the parent's has-children mark, and InsertNode sets it again if
    // the node still has children.
    while (platform::TreeItem child = GetChildItem(item))
        DeleteBranch(child);
    PopulateChildren(vekString(), item);
}

void vekTreeView::UpdateItem(platform::TreeItem item, int parts)
{
    vekTree* node = GetNode(item);
    vekTreeData* data = node != nullptr ? node->GetTreeData() : nullptr;
    if (data == nullptr)
        return;
    // The bits of parts can be combined: 1 is the text, 2 the picture, 0x10 bold. For a true
    // boolean node the picture is 4 when closed and 6 when open, with 5 and 7 as the selected
    // ones.
    if ((parts & 2) != 0) {
        int image = GetNodeImage(data);
        if (IsExpanded(item))
            image += 2;
        if (GetItemImage(item) != image)
            SetItemImage(item, image, image + 1);
    }
    if ((parts & 1) != 0)
        SetItemText(item, TreeViewToStd(Translate(data->GetText().GetString())));
    if ((parts & 0x10) != 0)
        SetItemBold(item, (data->GetDataMask() & vekTREEDATA_MARK) != 0);
}

bool vekTreeView::ExpandPath(vekTree* node)
{
    if (node == nullptr)
        return false;
    vekString path = node->GetPath();
    path += "/";
    return ExpandPath(path);
}

bool vekTreeView::ExpandPath(const vekString& path)
{
    vekString normal = path;
    normal.Replace("\\", "/");
    // Empty components are dropped, so "/a//b/" gives "a" and "b", and backslashes count as
    // slashes. The slash that the overload for nodes appends therefore adds no component.
    std::vector<vekString> components;
    int start = 0;
    while (start <= normal.Length()) {
        int end = normal.Find("/", start);
        if (end < 0)
            end = normal.Length();
        if (end > start)
            components.push_back(vekString(std::string(normal.GetString() + start, static_cast<size_t>(end - start)).c_str()));
        start = end + 1;
    }
    platform::TreeItem level = GetChildItem(nullptr);
    for (size_t i = 0; i < components.size() && level != nullptr; ++i) {
        for (platform::TreeItem item = level; item != nullptr; item = GetNextSiblingItem(item)) {
            vekTree* node = GetNode(item);
            const bool isRoot = item == m_rootItem;
            if (!isRoot && (node == nullptr || !(node->GetLabel() == components[i])))
                continue;
            // Opened before its children are read, because in a branch not visited so far they
            // exist only after OnItemExpanding has inserted them.
            Expand(item, true);
            if (isRoot) {
                // The root item stands for whatever component it meets; the same component is
                // looked for again below it.
                level = GetChildItem(item);
                // At i = 0 the unsigned index wraps around and the loop's ++i brings it back to 0.
                // For "a/b" the root is opened first, then "a" is looked for among its children,
                // then "b" below "a". The root item is not met again on deeper levels, so this
                // happens once.
                --i;
                break;
            }
            // After the last component the null level ends the walk.
            level = i + 1 < components.size() ? GetChildItem(item) : nullptr;
            break;
        }
        // A component that matches nothing leaves the walk where it is.
    }
    // True also comes back when some component was not found, so the result does not tell whether
    // the whole path was opened.
    return true;
}

void vekTreeView::ExpandBranch(vekTree* node, int mode)
{
    platform::TreeItem item = GetItemOf(node);
    std::vector<platform::TreeItem> stack;
    if (item != nullptr)
        stack.push_back(item);
    while (!stack.empty()) {
        platform::TreeItem next = stack.back();
        stack.pop_back();
        // Mode 2 opens, any other value closes. Opening comes before the children are listed, so
        // children inserted by it are walked too; closing reaches only items that already exist.
        Expand(next, mode == 2);
        for (platform::TreeItem child = GetChildItem(next); child != nullptr; child = GetNextSiblingItem(child))
            if (GetItemHasChildren(child))
                stack.push_back(child);
    }
}

vekTree* vekTreeView::GetNode(platform::TreeItem item) const
{
    return item != nullptr ? reinterpret_cast<vekTree*>(GetItemData(item)) : nullptr;
}

platform::TreeItem vekTreeView::GetItemOf(const vekTree* node) const
{
    // Null also for a node below a branch not opened in this view yet, as its item does not exist
    // until then. Callers have to allow for that.
    const auto found = m_items.find(node);
    return found != m_items.end() ? found->second : nullptr;
}

vekString vekTreeView::GetItemPath(platform::TreeItem item) const
{
    vekTree* node = GetNode(item);
    return node != nullptr ? node->GetPath() : vekString();
}

vekTree* vekTreeView::GetNodeAt(platform::Point clientPoint) const
{
    return GetNode(HitTest(clientPoint));
}

int vekTreeView::GetChildIndex(platform::TreeItem item) const
{
    return GetParentItem(item) != nullptr ? GetIndexInParent(item) : 0;
}

int vekTreeView::CountChildren(platform::TreeItem item) const
{
    return GetChildCount(item);
}

bool vekTreeView::EditLabel(platform::TreeItem item)
{
    vekTree* node = GetNode(item);
    // One editor at a time, of either kind, and only where the manager allows it.
    if (node == nullptr || m_labelEditor || m_comboEditor || s_manager == nullptr || !s_manager->CanEditLabel(node))
        return false;
    EnsureVisible(item);
    platform::Rect rect;
    if (!GetItemRect(item, rect, true))
        return false;
    vekStringArray choices;
    const vekTreeData* data = node->GetTreeDataConst();
    // A node with an edit mode and at least one choice gets the combo editor; otherwise the code
    // goes on to the plain text editor below.
    if (data != nullptr && data->GetEditMode() != 0 && s_manager->GetChoiceList(node, choices) && choices.GetCount() > 0) {
        rect.right = std::max(rect.right, rect.left + 120);
        std::unique_ptr<vekTreeComboItem> combo = OpenTreeComboItem(*this, item, rect, choices, data->GetValue());
        if (!combo)
            return false;
        m_contextItem = item;
        m_comboEditor = std::move(combo);
        return true;
    }
    const vekString pattern = s_manager->UseValidation() ? s_manager->GetValidationPattern(node) : vekString();
    // Short labels get an editor at least 120 wide: a label from 40 to 90 is edited in 40 to 160.
    rect.right = std::max(rect.right, rect.left + 120);
    auto window = std::make_unique<platform::EditControl>();
    if (!window->Create(platform::StyleChild | platform::StyleVisible | platform::StyleBorder, rect, this,
                        vekListEditItem::EDITOR_ID))
        return false;
    // Declared after the window, so on a failed start the editor is destroyed first, the same
    // order CloseLabelEditor keeps. The members are set only once the start has succeeded.
    auto editor = std::make_unique<vekTreeEditItem>(*this, s_manager->GetEditText(node), pattern);
    if (!editor->Start(window.get()))
        return false;
    // EndLabelEdit finds the edited node through this item.
    m_contextItem = item;
    m_labelWindow = std::move(window);
    m_labelEditor = std::move(editor);
    return true;
}

void vekTreeView::CloseLabelEditor()
{
    // The editor lets go of the window before the window goes.
    m_labelEditor.reset();
    m_labelWindow.reset();
}

void vekTreeView::EndLabelEdit(vekTreeEditItem* editor, bool cancelled)
{
    if (editor == nullptr || editor != m_labelEditor.get())
        return;
    vekTree* node = GetNode(m_contextItem);
    if (s_manager != nullptr && node != nullptr)
        s_manager->OnLabelEdited(node, cancelled ? vekString() : editor->GetText());
    // This is called from inside the editor's own OnFocus, so the editor cannot be deleted here.
    // The posted message lets that call return first, and OnMessage then releases it.
    PostMessage(kReleaseEditor, 0, reinterpret_cast<intptr_t>(editor));
}

void vekTreeView::EndLabelEdit(vekTreeComboItem* editor, const vekString* text)
{
    if (editor == nullptr || editor != m_comboEditor.get())
        return;
    vekTree* node = GetNode(m_contextItem);
    // A null text means the edit was cancelled. The manager gets an empty string for that, just as
    // from the text editor.
    if (s_manager != nullptr && node != nullptr)
        s_manager->OnLabelEdited(node, text != nullptr ? *text : vekString());
    PostMessage(kReleaseEditor, 0, reinterpret_cast<intptr_t>(editor));
}

bool vekTreeView::IsInMyTree(const vekTree* node) const
{
    if (node == nullptr || m_rootNode == nullptr)
        return false;
    // The climb stops at the view's root even if that node has a parent, since a view may show
    // only part of a larger tree.
    while (node->GetParent() != nullptr && node != m_rootNode)
        node = node->GetParent();
    return node == m_rootNode;
}

int vekTreeView::OnTreeNotification(vekCallbackInfo* info)
{
    if (info == nullptr)
        return 0;
    const int id = info->GetId();
    auto* node = static_cast<vekTree*>(info->GetData());
    // Null when this view has no item for the node. The cases below either do nothing then or, as
    // for a new parent, handle it on purpose.
    platform::TreeItem item = GetItemOf(node);
    int result = 0;
    // These id ranges, and 36, are for the manager, whose answer becomes the result. The other ids
    // change items of this view, go to single manager calls or open a message box.
    if (id >= 101 && id <= 180)
        result = s_manager != nullptr ? s_manager->HandleRangeEvent(*info) : 0;
    else if (id >= 201 && id <= 298)
        result = s_manager != nullptr ? s_manager->HandleTreeEvent(*info) : 0;
    else if (id == 36)
        result = s_manager != nullptr ? s_manager->HandleEvent(*info) : 0;
    else
        switch (id) {
        case vekTREE_DATA_MASK:
            if (item)
                UpdateItem(item, 0x13);
            break;
        case vekTREE_LABEL:
        case vekTREE_VALUE_TEXT:
        case vekTREE_TYPED_VALUE:
            if (item)
                UpdateItem(item, 3);
            break;
        case vekTREE_IMAGE:
            if (item)
                UpdateItem(item, 2);
            break;
        case vekTREE_PARENT_SET:
            if (node != nullptr && item == nullptr && IsCreated()) {
                platform::TreeItem parentItem = GetItemOf(node->GetParent());
                // A branch not opened yet gets the new child with its other children when it
                // opens; an opened one gets it now.
                if (parentItem != nullptr && (GetChildCount(parentItem) > 0 || IsExpanded(parentItem))) {
                    InsertNode(parentItem, node);
                    // A node already marked as expanded when it arrives is opened at once, so the
                    // item agrees with the flag.
                    if ((node->GetFlags() & vekDBSTATE_EXPANDED) != 0)
                        ExpandPath(node);
                } else if (parentItem != nullptr) {
                    // Only the expand button is needed here; PopulateChildren brings the child in
                    // when the branch opens.
                    SetItemHasChildren(parentItem, true);
                }
            }
            break;
        case 10007:
            if (item)
                DeleteBranch(item);
            break;
        case vekTREE_DESTROYED:
            // The node goes away: its items go with it, and a root that goes is forgotten.
            if (item && IsCreated())
                DeleteBranch(item);
            if (node != nullptr && node == m_rootNode)
                m_rootNode = nullptr;
            break;
        case vekTREE_EXPANDED:
            // ExpandPath goes by labels, so a node of another tree with matching labels could open
            // a branch here; IsInMyTree prevents that. No item is required, as the branches above
            // the node may still be closed.
            if (node != nullptr && IsInMyTree(node))
                ExpandPath(node);
            break;
        case vekTREE_COLLAPSED:
            if (item)
                Expand(item, false);
            break;
        case 10012:
            if (s_manager != nullptr)
                s_manager->OnSelect(node);
            break;
        case 10013:
            if (s_manager != nullptr)
                s_manager->OnNodeNotify(info->GetData());
            break;
        case 10014:
            result = vekMessageBox(info->GetText()).Show(vekMessageBox::MB_OK | vekMessageBox::MB_ICONWARNING, vekString());
            break;
        case 10015:
            result = vekMessageBox(info->GetText()).ShowOK();
            break;
        case 10016:
            result = vekMessageBox(info->GetText()).Show(vekMessageBox::MB_YESNO, vekString());
            break;
        case 10017:
            result = vekMessageBox(info->GetText()).Show(vekMessageBox::MB_OKCANCEL, vekString());
            break;
        case 10018:
            result = vekMessageBox(info->GetText()).Show(vekMessageBox::MB_YESNOCANCEL, vekString());
            break;
        case 10019:
            result = vekMessageBox(info->GetText()).Show(vekMessageBox::MB_OK | vekMessageBox::MB_ICONINFORMATION, vekString());
            break;
        case 10022: {
            vekString text = Translate("The server must now close to allow this change to take effect.");
            text += " ";
            text += info->GetText();
            vekMessageBox(text).ShowOK();
            if (platform::Window* main = platform::MessageLoop::GetMainWindow())
                main->PostClose();
            break;
        }
        default:
            break;
        }
    // Listeners get each event after the view has dealt with it, whichever branch was taken, and
    // cannot alter the result.
    vekListenerCO::Notify(*info);
    return result;
}

void vekTreeView::OnNotify(vekCallbackInfo& info)
{
    // The data points to a bool that turns the menus off: true disables them, while false or no
    // data enables them.
    if (info.GetId() == NOTIFY_CONTEXT_MENUS)
        m_contextMenusEnabled = !(info.GetData() != nullptr && *static_cast<bool*>(info.GetData()));
}

void vekTreeView::OnItemExpanding(platform::TreeItem item, bool expanding)
{
    vekTree* node = GetNode(item);
    vekTreeData* data = node != nullptr ? node->GetTreeData() : nullptr;
    const int image = GetNodeImage(data);
    if (!expanding) {
        // Back to the closed pair of pictures. The child items stay, so opening the branch again
        // does not insert them a second time.
        SetItemImage(item, image, image + 1);
        if (node != nullptr)
            node->SetFlags(vekDBSTATE_EXPANDED, false);
        return;
    }
    SetItemImage(item, image + 2, image + 3);
    // Fills the branch when it has no child items yet, normally on its first opening.
    if (GetChildCount(item) == 0)
        PopulateChildren(vekString(), item);
    // The node keeps the open state itself, and vekTREE_PARENT_SET reads it when the node is added
    // to a view.
    if (node != nullptr)
        node->SetFlags(vekDBSTATE_EXPANDED, true);
}

void vekTreeView::OnSelectionChanged(platform::TreeItem, platform::TreeItem newItem)
{
    // Changes caused by DeleteBranch or by the start of a drag are not the user's choice and must
    // not move m_contextItem.
    if (m_rebuilding)
        return;
    m_contextItem = newItem;
    // The manager hears of nodes that may be selected (the node's selectable flag).
    vekTree* node = GetNode(newItem);
    if (node != nullptr && s_manager != nullptr && node->CanSelect(3))
        s_manager->OnSelect(node);
}

void vekTreeView::UpdateCommand(int id, bool& enabled, vekString& text)
{
    platform::TreeItem item = GetSelectedItem();
    vekTree* node = GetNode(item);
    if (node == nullptr)
        return;
    const bool hasChildren = GetItemHasChildren(item);
    // Commands without a case here leave enabled and text untouched, so the menu entry keeps what
    // its definition gave it.
    switch (id) {
    case vekDBCMD_EXPAND:
        enabled = hasChildren;
        if (IsExpanded(item))
            text = Translate("Collapse");
        break;
    case vekDBCMD_SELECT:
        enabled = node->CanSelect(3);
        if (node->IsSelected())
            text = Translate("Deselect");
        break;
    case vekDBCMD_DESELECT_ALL:
        enabled = hasChildren;
        break;
    case vekDBCMD_SELECT_ALL:
        enabled = hasChildren && node->CanSelect(1);
        break;
    default:
        break;
    }
}

bool vekTreeView::RunCommand(int id)
{
    platform::TreeItem item = GetSelectedItem();
    vekTree* node = GetNode(item);
    if (node == nullptr)
        return false;
    // The manager comes first and can take over any command, the built-in ones included, by
    // returning true.
    if (s_manager != nullptr && s_manager->OnCommand(node, id))
        return true;
    switch (id) {
    case vekDBCMD_EXPAND:
        Expand(item, !IsExpanded(item));
        return true;
    case vekDBCMD_SELECT:
        node->ToggleSelected(true);
        if (s_manager != nullptr)
            s_manager->OnSelect(node);
        return true;
    case vekDBCMD_SELECT_ALL:
        node->SelectChildren(1, 1);
        return true;
    case vekDBCMD_DESELECT_ALL:
        node->DeselectSubtree();
        return true;
    default:
        break;
    }
    // What the cases above did not take is sorted by id. An id such as 30024 goes to the node
    // itself.
    if (id >= 2000)
        return node->OnCommand(id);
    if (id >= vekDBMenuDef::NODE_COMMAND_BASE)
        return vekDBMenuDef::HandleMenuCommand(id) != 0;
    return false;
}

void vekTreeView::ShowContextMenu(platform::Point clientPoint)
{
    // The menu is built for m_contextItem, while UpdateCommand and RunCommand work on the selected
    // item. The right button press in OnMouseDown selects the context item, which makes the two
    // agree.
    vekTree* node = GetNode(m_contextItem);
    if (node == nullptr)
        return;
    vekDBMenuDef definition;
    if (s_manager != nullptr)
        s_manager->BuildContextMenu(node, &definition);
    vekDBMenuDef::SetCurrentMenu(&definition);
    vekPopupMenu popup;
    if (popup.LoadFromDefinition(POPUP_RESOURCE, definition, this)) {
        if (platform::Menu* menu = popup.GetSubMenu())
            UpdateMenuItems(*this, *menu);
        // The command runs while the menu definition it may refer to still lives.
        const int command = popup.TrackAt(ClientToScreen(clientPoint), true);
        if (command != 0)
            RunCommand(command);
    }
    // definition is a local object, so the shared pointer to it has to be cleared before this
    // function returns.
    vekDBMenuDef::SetCurrentMenu(nullptr);
}

void vekTreeView::EndDrag(int mode)
{
    // Mode 0 does nothing, mode 1 drops, and any other mode cancels. Without a dragged item there
    // is nothing to end.
    if (mode == 0 || m_dragItem == nullptr)
        return;
    if (m_hoverTimer != 0) {
        KillTimer(HOVER_TIMER_ID);
        m_hoverTimer = 0;
    }
    SetInsertMark(nullptr, false);
    ClearDragImage();
    // Both items are copied and the members cleared before the manager is called. OnDrop may move
    // or delete nodes, which can lead through ForgetItems back into this function; the null
    // m_dragItem makes that inner call return at once.
    platform::TreeItem dragged = m_dragItem;
    platform::TreeItem target = m_dropTarget;
    SetDropHighlight(nullptr);
    m_dragItem = nullptr;
    m_dropTarget = nullptr;
    m_buttonDown = 0;
    // Dropping an item on itself is ignored, so the manager sees only drops between two different
    // items.
    if (mode == 1 && target != nullptr && target != dragged && s_manager != nullptr) {
        vekTree* draggedNode = GetNode(dragged);
        vekTree* targetNode = GetNode(target);
        if (draggedNode != nullptr && targetNode != nullptr)
            s_manager->OnDrop(draggedNode, targetNode, GetChildIndex(target));
    }
    Invalidate();
}

intptr_t vekTreeView::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // The editor is compared with the one open now, so a message that arrives after its editor was
    // closed, or after another took its place, releases nothing.
    if (message == kReleaseEditor) {
        if (m_labelEditor && reinterpret_cast<intptr_t>(m_labelEditor.get()) == lParam)
            CloseLabelEditor();
        if (m_comboEditor && reinterpret_cast<intptr_t>(m_comboEditor.get()) == lParam) {
            m_comboEditor->Destroy();
            m_comboEditor.reset();
        }
        return 0;
    }
    // A high word and lParam of zero mark a menu choice rather than a control's notification. With
    // wParam 0x9C53 command 40019 runs.
    if (message == platform::MessageCommand && (wParam >> 16) == 0 && lParam == 0) {
        RunCommand(static_cast<int>(wParam & 0xFFFF));
        return 0;
    }
    return platform::TreeView::OnMessage(message, wParam, lParam);
}

void vekTreeView::OnTimer(int id)
{
    if (id != HOVER_TIMER_ID) {
        platform::TreeView::OnTimer(id);
        return;
    }
    // The timer fires once per rest of the mouse: it is stopped here, and OnMouseMove starts it
    // again. The item at the last drag position is opened so that a drop can reach its children.
    KillTimer(HOVER_TIMER_ID);
    m_hoverTimer = 0;
    if (platform::TreeItem item = HitTest(m_hoverPoint))
        Expand(item, true);
    Invalidate();
}

void vekTreeView::OnDestroy()
{
    // Drag and editors end while their items still exist. DeleteBranch then empties m_items as
    // well, and it needs the window, so the base class comes last.
    EndDrag(2);
    CloseLabelEditor();
    m_comboEditor.reset();
    DeleteBranch(nullptr);
    platform::TreeView::OnDestroy();
}

bool vekTreeView::OnKeyDown(int key)
{
    if (key == platform::KeyEscape && m_dragItem != nullptr) {
        EndDrag(2);
        return true;
    }
    return platform::TreeView::OnKeyDown(key);
}

bool vekTreeView::OnKeyUp(int key)
{
    if (key == platform::KeyF2) {
        // The context item goes before the selection, because the start of a drag clears the
        // selection but leaves the context item.
        EditLabel(m_contextItem != nullptr ? m_contextItem : GetSelectedItem());
        return true;
    }
    return platform::TreeView::OnKeyUp(key);
}

bool vekTreeView::OnMouseDown(int button, platform::Point point)
{
    platform::TreeItem item = HitTest(point);
    if (button == platform::MouseLeft) {
        // A drag still open at a new press is cancelled. EndDrag resets m_buttonDown, so the new
        // button has to be stored after it.
        if (m_dragItem != nullptr)
            EndDrag(2);
        m_dropTarget = nullptr;
    }
    if (button == platform::MouseLeft || button == platform::MouseRight) {
        m_buttonDown = button;
        m_pressItem = item;
        m_pressPoint = point;
    }
    if (button == platform::MouseRight) {
        // A right click on empty space counts as one on the root item, so the menu still has a
        // node to work on.
        m_contextItem = item != nullptr ? item : m_rootItem;
        SelectItem(m_contextItem);
        return true;
    }
    return false;
}

bool vekTreeView::OnMouseMove(platform::Point point)
{
    if (m_buttonDown == 0)
        return false;
    if (m_dragItem == nullptr) {
        // The horizontal and vertical distances are added: 2 across and 1 down make 3 and do
        // nothing, 2 and 2 make 4 and start the drag.
        if (m_pressItem == nullptr
            || std::abs(point.x - m_pressPoint.x) + std::abs(point.y - m_pressPoint.y) < kDragDistance)
            return false;
        vekTree* node = GetNode(m_pressItem);
        if (node == nullptr || (node->GetFlags() & vekDBSTATE_DRAGGABLE) == 0) {
            // Forgetting the pressed item ends the matter until the next press, so later moves do
            // not test this node again.
            m_pressItem = nullptr;
            return false;
        }
        // The selection is cleared with the flag set, otherwise OnSelectionChanged would set
        // m_contextItem to null.
        m_rebuilding = true;
        SelectItem(nullptr);
        m_rebuilding = false;
        m_dragItem = m_pressItem;
        SetDragImage(m_dragItem, platform::Point{DRAG_HOT_SPOT_X, DRAG_HOT_SPOT_Y});
    }
    // Each move restarts the timer, so an item opens only when the mouse has rested for the full
    // HOVER_TIMER_MS.
    if (m_hoverTimer != 0) {
        KillTimer(HOVER_TIMER_ID);
        m_hoverTimer = 0;
    }
    SetInsertMark(nullptr, false);
    platform::TreeItem item = HitTest(point);
    if (item != nullptr) {
        m_hoverTimer = SetTimer(HOVER_TIMER_ID, HOVER_TIMER_MS) ? HOVER_TIMER_ID : 0;
        m_hoverPoint = point;
        // Bringing the neighbour in the direction of movement into view makes the tree scroll
        // while dragging near its edge.
        platform::TreeItem next = point.y < m_lastMouseY ? GetPrevVisibleItem(item) : GetNextVisibleItem(item);
        EnsureVisible(next != nullptr ? next : item);
        platform::Rect rect;
        GetItemRect(item, rect, false);
        // The upper half of an item means before it. The lower half means before its first child,
        // or after the item when it has no child items. For an item from 40 to 56 the middle is
        // 48: y = 47 is the upper half, y = 48 the lower.
        const int middle = rect.top + rect.Height() / 2;
        platform::TreeItem target = item;
        bool after = false;
        if (point.y >= middle) {
            if (GetChildItem(item) == nullptr)
                after = true;
            else
                target = GetChildItem(item);
        }
        if (target != m_dropTarget) {
            m_dropTarget = target;
            SetDropHighlight(target);
        }
        SetInsertMark(target, after);
    }
    m_lastMouseY = point.y;
    return true;
}

bool vekTreeView::OnMouseUp(int button, platform::Point point)
{
    // Kept in a local because the member is cleared here, and again by EndDrag, before the right
    // button test below needs it.
    const int down = m_buttonDown;
    m_buttonDown = 0;
    m_pressItem = nullptr;
    if (button == platform::MouseLeft) {
        if (m_dragItem != nullptr) {
            // Mode 1 performs the drop on the target that OnMouseMove stored last.
            EndDrag(1);
            return true;
        }
        if (m_selectOnLeftClick) {
            platform::TreeItem item = HitTest(point);
            m_contextItem = item != nullptr ? item : m_rootItem;
            SelectItem(m_contextItem);
        }
        return false;
    }
    if (button == platform::MouseRight) {
        if (!m_contextMenusEnabled)
            return true;
        if (m_dragItem != nullptr)
            EndDrag(2);
        // The menu opens only if the right button also went down in this view; a release after a
        // press elsewhere shows nothing.
        if (down == platform::MouseRight)
            ShowContextMenu(point);
        return true;
    }
    return false;
}

bool vekTreeView::OnDoubleClick(int button, platform::Point point)
{
    if (button == platform::MouseMiddle) {
        // A middle double click rebuilds the node under the mouse; over empty space there is no
        // node, yet the click still counts as handled.
        if (vekTree* node = GetNodeAt(point))
            node->Rebuild();
        return true;
    }
    return false;
}
