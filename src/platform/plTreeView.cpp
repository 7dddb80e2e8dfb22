/*
 * Builds a tree control from a QTreeView and a model whose heap nodes serve both as the TreeItem
 * handles callers hold and as the pointers inside Qt's indexes. TreeView methods reach view and
 * model through the window's native widget, and changes to the tree go through TreeModel so that
 * Qt is told. In the other direction the view's signals call OnItemExpanding and
 * OnSelectionChanged, and painting asks OnGetImage for pictures. A handle is valid until its item,
 * an ancestor or the whole tree is deleted.
 */
#include "plTreeView.h"

#include "plImage.h"
#include "plQtBridge.h"
#include "plWindowClass.h"

#include <QAbstractItemModel>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QTreeView>

#include <memory>
#include <vector>

namespace platform {

const char* const TreeView::ClassName = "SysTreeView32";

// A node belongs to its parent's children vector. Because the vector holds pointers, nodes keep
// their address when siblings come and go, which handles and model indexes rely on.
struct TreeItemNode
{
    TreeItemNode* parent = nullptr;
    std::vector<std::unique_ptr<TreeItemNode>> children;
    int row = 0;   // position among the siblings, kept in step with the parent's children
    QString text;
    int image = -1;
    int selectedImage = -1;
    intptr_t data = 0;
    bool bold = false;
    // Asks for an expand button although no child exists yet, so a program can fill the branch
    // when it is opened.
    bool hasChildrenMark = false;
};

struct TreeViewAccess
{
    static void Expanding(TreeView& tree, TreeItem item, bool expanding) { tree.OnItemExpanding(item, expanding); }
    static void Selected(TreeView& tree, TreeItem before, TreeItem after) { tree.OnSelectionChanged(before, after); }
    static const Image* ImageOf(TreeView& tree, int image) { return tree.OnGetImage(image); }
};

namespace {

// The view with its layout left to the next display update, so that many expansions or
// collapses in a row cost one layout instead of one each.
class ItemTree : public QTreeView
{
public:
    using QTreeView::QTreeView;
    void DelayLayout() { scheduleDelayedItemsLayout(); }
    // Set while Expand opens or closes a branch, so the signal handlers don't call OnItemExpanding
    // a second time.
    bool m_byProgram = false;
    bool m_dragImage = false;

protected:
    // The items, then the insert mark as a line across the view.
    void paintEvent(QPaintEvent* event) override;
};

// The items of one tree; the invisible top item holds the top-level items.
class TreeModel : public QAbstractItemModel
{
public:
    explicit TreeModel(QObject* parent) : QAbstractItemModel(parent) {}

    // Stands for Qt's invalid index. Top-level items have it as parent, and GetParentItem returns
    // null instead of handing it out.
    TreeItemNode m_top;
    // Counts the items of every level, not just the top one.
    int m_count = 0;
    QWidget* m_view = nullptr;
    TreeItemNode* m_selected = nullptr;
    TreeItemNode* m_dropHighlight = nullptr;
    TreeItemNode* m_insertMark = nullptr;
    bool m_insertAfter = false;

    // An invalid index gives the top item, not null, so callers that mean no item must test the
    // index first, as HitTest does.
    TreeItemNode* ItemOf(const QModelIndex& index) const
    {
        return index.isValid() ? static_cast<TreeItemNode*>(index.internalPointer()) : const_cast<TreeItemNode*>(&m_top);
    }
    QModelIndex IndexOf(const TreeItemNode* item) const
    {
        if (item == nullptr || item == &m_top)
            return QModelIndex();
        // The row comes from the node without a search, so a stale row would give Qt an index to
        // the wrong place.
        return createIndex(item->row, 0, const_cast<TreeItemNode*>(item));
    }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override
    {
        const TreeItemNode* owner = ItemOf(parent);
        if (column != 0 || row < 0 || row >= static_cast<int>(owner->children.size()))
            return QModelIndex();
        return createIndex(row, 0, owner->children[static_cast<size_t>(row)].get());
    }
    QModelIndex parent(const QModelIndex& child) const override
    {
        if (!child.isValid())
            return QModelIndex();
        return IndexOf(ItemOf(child)->parent);
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        if (parent.column() > 0)
            return 0;
        return static_cast<int>(ItemOf(parent)->children.size());
    }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 1; }
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override
    {
        const TreeItemNode* item = ItemOf(parent);
        return !item->children.empty() || item->hasChildrenMark;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return QVariant();
        const TreeItemNode* item = ItemOf(index);
        auto* tree = static_cast<TreeView*>(WindowOfWidget(m_view));
        switch (role) {
        case Qt::DisplayRole:
            return item->text;
        case Qt::DecorationRole: {
            // With image 2 and selectedImage 3, the hook is asked for 3 while the item is selected
            // and for 2 otherwise; a negative number means no picture.
            const int image = item == m_selected ? item->selectedImage : item->image;
            const Image* picture = tree && image >= 0 ? TreeViewAccess::ImageOf(*tree, image) : nullptr;
            return picture && !picture->IsNull() ? QVariant(QPixmap::fromImage(NativeImage(*picture))) : QVariant();
        }
        case Qt::FontRole: {
            if (!item->bold)
                return QVariant();
            QFont bold = m_view->font();
            bold.setBold(true);
            return bold;
        }
        case Qt::BackgroundRole:
            return item == m_dropHighlight ? QVariant(m_view->palette().color(QPalette::Highlight)) : QVariant();
        case Qt::ForegroundRole:
            return item == m_dropHighlight ? QVariant(m_view->palette().color(QPalette::HighlightedText)) : QVariant();
        default:
            return QVariant();
        }
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    // Appends as the last child: under a parent with three children the new row is 3. The node is
    // complete and the count raised before endInsertRows, because the view may query the model
    // from there.
    TreeItemNode* Insert(TreeItemNode* parent, std::unique_ptr<TreeItemNode> item)
    {
        const int row = static_cast<int>(parent->children.size());
        item->parent = parent;
        item->row = row;
        TreeItemNode* inserted = item.get();
        beginInsertRows(IndexOf(parent), row, row);
        parent->children.push_back(std::move(item));
        ++m_count;
        endInsertRows();
        return inserted;
    }
    // Forgets the references of the view state into the branch that goes away.
    void Forget(TreeItemNode* item)
    {
        // Walks the branch with its own stack and takes one off m_count per node, so an item with
        // two childless children lowers it by 3.
        std::vector<TreeItemNode*> stack{item};
        while (!stack.empty()) {
            TreeItemNode* next = stack.back();
            stack.pop_back();
            --m_count;
            if (next == m_selected)
                m_selected = nullptr;
            if (next == m_dropHighlight)
                m_dropHighlight = nullptr;
            if (next == m_insertMark)
                m_insertMark = nullptr;
            for (auto& child : next->children)
                stack.push_back(child.get());
        }
    }
    void Remove(TreeItemNode* item)
    {
        TreeItemNode* parent = item->parent;
        const int row = item->row;
        // Must come while the node is still in place: the view may move its current item now, and
        // the handler then reports a change from a node that still exists. Forget follows, to
        // clear what still points into the branch.
        beginRemoveRows(IndexOf(parent), row, row);
        Forget(item);
        std::unique_ptr<TreeItemNode> gone = std::move(parent->children[static_cast<size_t>(row)]);
        parent->children.erase(parent->children.begin() + row);
        // Later siblings move up: after row 1 of four is removed, old rows 2 and 3 become 1 and 2.
        // This must be done before endRemoveRows, since IndexOf reads the rows.
        for (size_t i = static_cast<size_t>(row); i < parent->children.size(); ++i)
            parent->children[i]->row = static_cast<int>(i);
        endRemoveRows();
        // Freed last, so no node disappears while Qt still settles its indexes.
        DeleteBranch(std::move(gone));
    }
    void Clear()
    {
        beginResetModel();
        std::vector<std::unique_ptr<TreeItemNode>> gone = std::move(m_top.children);
        m_top.children.clear();
        m_count = 0;
        // Already null when endResetModel runs, so clearing the tree doesn't call
        // OnSelectionChanged.
        m_selected = nullptr;
        m_dropHighlight = nullptr;
        m_insertMark = nullptr;
        endResetModel();
        for (auto& item : gone)
            DeleteBranch(std::move(item));
    }
    // Deletes a branch without recursion, so any depth is safe.
    static void DeleteBranch(std::unique_ptr<TreeItemNode> branch)
    {
        std::vector<std::unique_ptr<TreeItemNode>> stack;
        stack.push_back(std::move(branch));
        while (!stack.empty()) {
            std::unique_ptr<TreeItemNode> next = std::move(stack.back());
            stack.pop_back();
            // Children move to the stack before their parent dies at the end of the round, so its
            // destructor has only empty pointers to release.
            for (auto& child : next->children)
                stack.push_back(std::move(child));
        }
    }
    void Changed(TreeItemNode* item)
    {
        const QModelIndex index = IndexOf(item);
        if (index.isValid())
            emit dataChanged(index, index);
    }
    // The expand button may have come or gone: the view lays its items out again with its
    // next display update.
    void BranchMarkChanged()
    {
        // The mark isn't part of data(), so a new layout is used to make the view ask hasChildren
        // again.
        static_cast<ItemTree*>(m_view)->DelayLayout();
        m_view->update();
    }
};

void ItemTree::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    auto* items = static_cast<TreeModel*>(model());
    if (items == nullptr || items->m_insertMark == nullptr)
        return;
    // Invalid when the marked item lies in a collapsed branch; no line is drawn then.
    const QRect rect = visualRect(items->IndexOf(items->m_insertMark));
    if (!rect.isValid())
        return;
    const int y = items->m_insertAfter ? rect.bottom() : rect.top();
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Text), 2));
    painter.drawLine(rect.left(), y, viewport()->width(), y);
}

ItemTree* ViewOf(const Window& window)
{
    // Null when the window has no native widget or one of another kind, which lets the public
    // methods return early.
    return dynamic_cast<ItemTree*>(NativeWidget(window));
}

// MakeTree gives a view its model at once, so a method that has found the view may use the model
// without testing it.
TreeModel* ModelOf(const Window& window)
{
    ItemTree* view = ViewOf(window);
    return view ? static_cast<TreeModel*>(view->model()) : nullptr;
}

QWidget* MakeTree(QWidget* parent, uint32_t style)
{
    auto* view = new ItemTree(parent);   // owned by its parent widget, or by the window
    auto* model = new TreeModel(view);   // owned by the view
    model->m_view = view;
    view->setModel(model);
    view->setHeaderHidden(true);
    view->setUniformRowHeights(true);
    view->setRootIsDecorated((style & TreeView::TreeLinesAtRoot) != 0);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setContextMenuPolicy(Qt::PreventContextMenu);
    view->setExpandsOnDoubleClick(true);
    // The user opens or closes a branch: the program hears of it (and fills the branch) now.
    QObject::connect(view, &QTreeView::expanded, view, [view, model](const QModelIndex& index) {
        // Here the hook runs after the view has opened the branch, whereas Expand calls it before.
        auto* tree = static_cast<TreeView*>(WindowOfWidget(view));
        if (tree && !view->m_byProgram)
            TreeViewAccess::Expanding(*tree, model->ItemOf(index), true);
    });
    QObject::connect(view, &QTreeView::collapsed, view, [view, model](const QModelIndex& index) {
        auto* tree = static_cast<TreeView*>(WindowOfWidget(view));
        if (tree && !view->m_byProgram)
            TreeViewAccess::Expanding(*tree, model->ItemOf(index), false);
    });
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, view,
                     [view, model](const QModelIndex& current, const QModelIndex&) {
                         // Taken from the model rather than from the signal, since the earlier
                         // item may have been removed; m_selected is null by then and no dead node
                         // is passed on.
                         TreeItemNode* before = model->m_selected;
                         TreeItemNode* after = current.isValid() ? model->ItemOf(current) : nullptr;
                         if (before == after)
                             return;
                         // Must change before the Changed calls: data() compares against
                         // m_selected to choose the picture. Moving from A to B thus redraws A
                         // with image and B with selectedImage, and only then calls the hook with
                         // (A, B).
                         model->m_selected = after;
                         if (before != nullptr)
                             model->Changed(before);
                         if (after != nullptr)
                             model->Changed(after);
                         if (auto* tree = static_cast<TreeView*>(WindowOfWidget(view)))
                             TreeViewAccess::Selected(*tree, before, after);
                     });
    return view;
}

QWidget* Viewport(QWidget* widget)
{
    return static_cast<QTreeView*>(widget)->viewport();
}

} // namespace

void RegisterTreeViewClass()
{
    WindowClass windowClass;
    windowClass.make = MakeTree;
    // Qt item views get their mouse events on the viewport, not on the view itself.
    windowClass.inputWidget = Viewport;
    windowClass.mouseOnInput = true;
    windowClass.paintsItself = true;
    RegisterWindowClass(TreeView::ClassName, windowClass);
}

TreeView::TreeView() = default;

TreeView::~TreeView() = default;

bool TreeView::Create(uint32_t style, const Rect& rect, Window* parent, int id)
{
    return Window::Create(ClassName, std::string(), style, rect, parent, id);
}

TreeItem TreeView::InsertItem(TreeItem parent, const std::string& text, int image, int selectedImage, intptr_t data,
                              bool hasChildren)
{
    TreeModel* model = ModelOf(*this);
    if (model == nullptr)
        return nullptr;
    auto item = std::make_unique<TreeItemNode>();
    item->text = ToQString(text);
    item->image = image;
    item->selectedImage = selectedImage;
    item->data = data;
    item->hasChildrenMark = hasChildren;
    TreeItemNode* owner = parent != nullptr ? parent : &model->m_top;
    return model->Insert(owner, std::move(item));
}

void TreeView::DeleteItem(TreeItem item)
{
    TreeModel* model = ModelOf(*this);
    if (model == nullptr)
        return;
    // Null stands for the whole tree, so the null of a failed lookup must not be passed on to
    // here.
    if (item == nullptr) {
        model->Clear();
        return;
    }
    model->Remove(item);
}

int TreeView::GetItemCount() const
{
    TreeModel* model = ModelOf(*this);
    return model ? model->m_count : 0;
}

std::string TreeView::GetItemText(TreeItem item) const
{
    return item ? FromQString(item->text) : std::string();
}

void TreeView::SetItemText(TreeItem item, const std::string& text)
{
    TreeModel* model = ModelOf(*this);
    if (!model || !item)
        return;
    item->text = ToQString(text);
    model->Changed(item);
}

void TreeView::SetItemImage(TreeItem item, int image, int selectedImage)
{
    TreeModel* model = ModelOf(*this);
    if (!model || !item)
        return;
    item->image = image;
    item->selectedImage = selectedImage;
    model->Changed(item);
}

int TreeView::GetItemImage(TreeItem item) const
{
    return item ? item->image : -1;
}

int TreeView::GetItemSelectedImage(TreeItem item) const
{
    return item ? item->selectedImage : -1;
}

void TreeView::SetItemData(TreeItem item, intptr_t data)
{
    // No Changed call, as data() never shows this value.
    if (item)
        item->data = data;
}

intptr_t TreeView::GetItemData(TreeItem item) const
{
    return item ? item->data : 0;
}

void TreeView::SetItemBold(TreeItem item, bool bold)
{
    TreeModel* model = ModelOf(*this);
    if (!model || !item || item->bold == bold)
        return;
    item->bold = bold;
    model->Changed(item);
}

bool TreeView::IsItemBold(TreeItem item) const
{
    return item && item->bold;
}

void TreeView::SetItemHasChildren(TreeItem item, bool hasChildren)
{
    TreeModel* model = ModelOf(*this);
    if (!model || !item || item->hasChildrenMark == hasChildren)
        return;
    item->hasChildrenMark = hasChildren;
    model->BranchMarkChanged();
}

bool TreeView::GetItemHasChildren(TreeItem item) const
{
    return item && (item->hasChildrenMark || !item->children.empty());
}

TreeItem TreeView::GetParentItem(TreeItem item) const
{
    TreeModel* model = ModelOf(*this);
    if (!model || !item || item->parent == &model->m_top)
        return nullptr;
    return item->parent;
}

TreeItem TreeView::GetChildItem(TreeItem item) const
{
    TreeModel* model = ModelOf(*this);
    if (!model)
        return nullptr;
    const TreeItemNode* owner = item ? item : &model->m_top;
    return owner->children.empty() ? nullptr : owner->children.front().get();
}

TreeItem TreeView::GetNextSiblingItem(TreeItem item) const
{
    if (!item || !item->parent)
        return nullptr;
    const size_t next = static_cast<size_t>(item->row) + 1;
    return next < item->parent->children.size() ? item->parent->children[next].get() : nullptr;
}

TreeItem TreeView::GetPrevSiblingItem(TreeItem item) const
{
    if (!item || !item->parent || item->row == 0)
        return nullptr;
    return item->parent->children[static_cast<size_t>(item->row) - 1].get();
}

// Visible means not hidden in a collapsed branch; the item may be scrolled out of view. With A
// expanded over A1 and A2 and followed by B, A leads to A1, and A2 has no next sibling, so the
// walk climbs to A and finds B.
TreeItem TreeView::GetNextVisibleItem(TreeItem item) const
{
    if (!item)
        return nullptr;
    if (IsExpanded(item) && !item->children.empty())
        return item->children.front().get();
    for (TreeItem walk = item; walk != nullptr; walk = GetParentItem(walk)) {
        if (TreeItem next = GetNextSiblingItem(walk))
            return next;
    }
    return nullptr;
}

TreeItem TreeView::GetPrevVisibleItem(TreeItem item) const
{
    if (!item)
        return nullptr;
    TreeItem previous = GetPrevSiblingItem(item);
    if (!previous)
        return GetParentItem(item);
    // The reverse: from B it steps to A and descends to the last open descendant, A2; from A1 it
    // returns the parent A.
    while (IsExpanded(previous) && !previous->children.empty())
        previous = previous->children.back().get();
    return previous;
}

int TreeView::GetChildCount(TreeItem item) const
{
    TreeModel* model = ModelOf(*this);
    if (!model)
        return 0;
    return static_cast<int>((item ? item : &model->m_top)->children.size());
}

int TreeView::GetIndexInParent(TreeItem item) const
{
    return item ? item->row : -1;
}

bool TreeView::Expand(TreeItem item, bool expand)
{
    ItemTree* view = ViewOf(*this);
    TreeModel* model = ModelOf(*this);
    if (!view || !item)
        return false;
    const QModelIndex index = model->IndexOf(item);
    // Nothing to do counts as success, and OnItemExpanding is not called.
    if (view->isExpanded(index) == expand)
        return true;
    // The layout waits for the next display update: a run of expansions (and the children
    // they insert) costs one layout.
    view->DelayLayout();
    // Called before the view changes, so the program can add children first; it must not delete
    // the item, which is used again below. The index is built anew because the hook may have
    // shifted rows.
    OnItemExpanding(item, expand);
    view->m_byProgram = true;
    if (expand)
        view->expand(model->IndexOf(item));
    else
        view->collapse(model->IndexOf(item));
    view->m_byProgram = false;
    return true;
}

bool TreeView::IsExpanded(TreeItem item) const
{
    ItemTree* view = ViewOf(*this);
    TreeModel* model = ModelOf(*this);
    return view && item && view->isExpanded(model->IndexOf(item));
}

void TreeView::SelectItem(TreeItem item)
{
    ItemTree* view = ViewOf(*this);
    TreeModel* model = ModelOf(*this);
    if (!view)
        return;
    if (item == nullptr) {
        // Clears the current item too, so the currentChanged handler runs and reports null as the
        // new selection. Unlike Expand, selecting by program reaches the hook through that same
        // handler.
        view->selectionModel()->clear();
        return;
    }
    view->setCurrentIndex(model->IndexOf(item));
}

TreeItem TreeView::GetSelectedItem() const
{
    TreeModel* model = ModelOf(*this);
    return model ? model->m_selected : nullptr;
}

bool TreeView::EnsureVisible(TreeItem item)
{
    ItemTree* view = ViewOf(*this);
    TreeModel* model = ModelOf(*this);
    if (!view || !item)
        return false;
    // Opens the collapsed ancestors from the nearest upwards; for these Expand calls
    // OnItemExpanding as usual. Without open ancestors the item would have no place to scroll to.
    for (TreeItem parent = GetParentItem(item); parent != nullptr; parent = GetParentItem(parent)) {
        if (!IsExpanded(parent))
            Expand(parent, true);
    }
    view->scrollTo(model->IndexOf(item), QAbstractItemView::EnsureVisible);
    return true;
}

TreeItem TreeView::HitTest(Point point) const
{
    ItemTree* view = ViewOf(*this);
    TreeModel* model = ModelOf(*this);
    if (!view)
        return nullptr;
    // The point is in the view's coordinates, while indexAt wants the viewport's.
    const QModelIndex index = view->indexAt(view->viewport()->mapFrom(view, QPoint(point.x, point.y)));
    // Tested first, as ItemOf would answer the hidden top item for empty space.
    return index.isValid() ? model->ItemOf(index) : nullptr;
}

bool TreeView::GetItemRect(TreeItem item, Rect& rect, bool textOnly) const
{
    ItemTree* view = ViewOf(*this);
    TreeModel* model = ModelOf(*this);
    if (!view || !item)
        return false;
    // Invalid for an item in a collapsed branch, which gives false and leaves rect untouched.
    QRect area = view->visualRect(model->IndexOf(item));
    if (!area.isValid())
        return false;
    if (!textOnly) {
        area.setLeft(0);
        // QRect's right edge is inclusive: a viewport 200 wide gives 0 to 199.
        area.setRight(view->viewport()->width() - 1);
    }
    // Back to the view's coordinates, so the result matches the points HitTest takes.
    area.translate(view->viewport()->mapTo(view, QPoint(0, 0)));
    rect = FromQRect(area);
    return true;
}

void TreeView::SetDropHighlight(TreeItem item)
{
    TreeModel* model = ModelOf(*this);
    if (!model || model->m_dropHighlight == item)
        return;
    TreeItemNode* before = model->m_dropHighlight;
    // Set before the repaint calls, because data() picks the highlight colours by comparing with
    // it; the old row then loses them and the new one gains them.
    model->m_dropHighlight = item;
    if (before)
        model->Changed(before);
    if (item)
        model->Changed(item);
}

TreeItem TreeView::GetDropHighlight() const
{
    TreeModel* model = ModelOf(*this);
    return model ? model->m_dropHighlight : nullptr;
}

void TreeView::SetInsertMark(TreeItem item, bool after)
{
    TreeModel* model = ModelOf(*this);
    if (!model)
        return;
    model->m_insertMark = item;
    model->m_insertAfter = after;
    // The mark isn't item data, so the whole viewport is redrawn; that also wipes the old line,
    // and a null item just removes it.
    if (ItemTree* view = ViewOf(*this))
        view->viewport()->update();
}

TreeItem TreeView::GetInsertMark(bool* after) const
{
    TreeModel* model = ModelOf(*this);
    if (!model)
        return nullptr;
    if (after)
        *after = model->m_insertAfter;
    return model->m_insertMark;
}

bool TreeView::SetDragImage(TreeItem item, Point hotSpot)
{
    ItemTree* view = ViewOf(*this);
    TreeModel* model = ModelOf(*this);
    if (!view || !item)
        return false;
    const QRect rect = view->visualRect(model->IndexOf(item));
    if (!rect.isValid())
        return false;
    // Pictures the row as it is drawn now and uses it as the viewport's cursor until
    // ClearDragImage; hotSpot counts from the picture's top left corner.
    const QPixmap picture = view->viewport()->grab(rect);
    view->viewport()->setCursor(QCursor(picture, hotSpot.x, hotSpot.y));
    view->m_dragImage = true;
    return true;
}

void TreeView::ClearDragImage()
{
    if (ItemTree* view = ViewOf(*this)) {
        view->viewport()->unsetCursor();
        view->m_dragImage = false;
    }
}

bool TreeView::HasDragImage() const
{
    ItemTree* view = ViewOf(*this);
    return view && view->m_dragImage;
}

void TreeView::OnItemExpanding(TreeItem, bool)
{
}

void TreeView::OnSelectionChanged(TreeItem, TreeItem)
{
}

const Image* TreeView::OnGetImage(int)
{
    // Null makes data() show the item without a picture.
    return nullptr;
}

} // namespace platform
