/*
 * Shows rows and columns in a QTreeView fed by a ListModel, in one of two modes fixed at creation.
 * An ordinary list stores its rows in the model, and each change is told to the view at once. A
 * virtual list stores only a row count and asks the ListView's On... methods for the cells; count
 * changes and scroll requests wait in the model until Flush passes them to the view. Methods that
 * depend on what the view knows go through FlushedModelOf first, while counts and texts are
 * answered from the pending count.
 */
#include "plListView.h"

#include "plImage.h"
#include "plMessageLoop.h"
#include "plQtBridge.h"
#include "plWindowClass.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <deque>
#include <strings.h>
#include <vector>

namespace platform {

const char* const ListView::ClassName = "SysListView32";

// Passes calls from the model and from the view's signal handlers, which are not members of
// ListView, on to its On... methods.
struct ListViewAccess
{
    static std::string Text(ListView& list, int row, int column) { return list.OnGetItemText(row, column); }
    static bool Colors(ListView& list, int row, uint32_t& text, uint32_t& back) { return list.OnGetRowColors(row, text, back); }
    static void ColumnClick(ListView& list, int column) { list.OnColumnClick(column); }
    static void Scrolled(ListView& list) { list.OnScrolled(); }
    static const Image* ImageOf(ListView& list, int image) { return list.OnGetImage(image); }
    static bool Bold(ListView& list, int row) { return list.OnGetRowBold(row); }
};

namespace {

// The time between two updates of a virtual list's view. A log list takes rows as fast as
// lines pass; ten redraws a second read as live, and each redraw of a full page costs
// milliseconds that a busy proxy's lines would otherwise wait behind. Offscreen nobody
// watches the list: it catches up once a second, and at once whenever it is asked about
// its rows, selection or cells.
int FrameMilliseconds()
{
    // Decided at the first call and kept for the rest of the run.
    static const int milliseconds = MessageLoop::IsOffscreen() ? 1000 : 100;
    return milliseconds;
}

struct Column
{
    QString title;
    // The width the program last asked for. Dragging a header section changes only the view, which
    // is where GetColumnWidth reads.
    int width;
    int align;
};

// A row of an ordinary list. It may hold fewer texts than there are columns; the missing cells
// read as empty.
struct Row
{
    std::vector<QString> texts;
    // The caller's own value, never shown; SortItems hands it to the compare function.
    intptr_t data = 0;
    int image = -1;
};

// The list's view: with the keyboard it draws a frame inside its area, so a list shows the
// keyboard also when it is empty or its rows draw no focus of their own.
class ListTree : public QTreeView
{
public:
    using QTreeView::QTreeView;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The rows are painted first so that the frame lies on top of them.
        QTreeView::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter painter(viewport());
        const int width = 2;
        painter.setPen(QPen(palette().color(QPalette::Highlight), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        // Pulled in so that the 2-pixel pen stays inside the viewport: one of 100 by 50 gives a
        // rectangle at (1, 1) of size 97 by 47.
        painter.drawRect(viewport()->rect().adjusted(width / 2, width / 2, -width / 2 - 1, -width / 2 - 1));
    }
};

// The rows and columns of one list; in virtual mode only the count.
class ListModel : public QAbstractTableModel
{
public:
    explicit ListModel(QObject* parent, bool isVirtual) : QAbstractTableModel(parent), m_virtual(isVirtual) {}

    // Decides which members count: m_rows in an ordinary list, the virtual and pending ones in a
    // virtual list.
    bool m_virtual;
    std::vector<Column> m_columns;
    std::deque<Row> m_rows;
    int m_virtualCount = 0;      // rows the view knows of
    // Set by MakeList right after construction; data and Flush depend on it.
    QWidget* m_view = nullptr;
    // Virtual mode: changes of the row count are gathered and told to the view at most once per
    // display frame, so adding many rows costs the view one update and one repaint.
    int m_pendingCount = 0;
    // Rows gone from the start since the last flush, summed over all calls.
    int m_pendingDropped = 0;
    // The row to scroll to at the next flush, -1 for none; a later request replaces an earlier
    // one.
    int m_pendingScroll = -1;
    // True while changes wait for a flush. An early flush clears it, which turns the waiting timer
    // into a no-op.
    bool m_flushPosted = false;

    void PostFlush()
    {
        if (m_flushPosted)
            return;
        m_flushPosted = true;
        // With the model as context object, the timer is dropped if the model is destroyed first.
        QTimer::singleShot(FrameMilliseconds(), this, [this] {
            if (m_flushPosted)
                Flush();
        });
    }
    // Brings the view up to date in a fixed order: rows dropped from the start, then the
    // difference at the end, then the scroll. With 1000 known rows, 50 dropped and a pending count
    // of 1000, it removes rows 0 to 49 and inserts 950 to 999. Taking the dropped rows from the
    // front lets Qt move the selection along with its row, so a selected row 120 becomes 70.
    void Flush()
    {
        // Cleared first, so a change made by a handler during the flush can post a new one.
        m_flushPosted = false;
        // Rows that came and went between two flushes were never told to the view, so no more are
        // removed than it knows.
        const int dropped = std::min(m_pendingDropped, m_virtualCount);
        m_pendingDropped = 0;
        if (dropped > 0) {
            beginRemoveRows(QModelIndex(), 0, dropped - 1);
            // Qt requires the count to change between the begin and end calls, here and in the two
            // cases below.
            m_virtualCount -= dropped;
            endRemoveRows();
        }
        if (m_pendingCount > m_virtualCount) {
            beginInsertRows(QModelIndex(), m_virtualCount, m_pendingCount - 1);
            m_virtualCount = m_pendingCount;
            endInsertRows();
        } else if (m_pendingCount < m_virtualCount) {
            beginRemoveRows(QModelIndex(), m_pendingCount, m_virtualCount - 1);
            m_virtualCount = m_pendingCount;
            endRemoveRows();
        }
        // Runs after the count changes, since the row may have been added just now; a row that no
        // longer exists is passed over.
        if (m_pendingScroll >= 0 && m_pendingScroll < m_virtualCount)
            static_cast<QTreeView*>(m_view)->scrollTo(index(m_pendingScroll, 0), QAbstractItemView::EnsureVisible);
        m_pendingScroll = -1;
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // Qt asks for the children of a cell this way; a flat table has none.
        if (parent.isValid())
            return 0;
        return m_virtual ? m_virtualCount : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // At least one column, so that rows added before any column still have a cell.
        return parent.isValid() ? 0 : std::max(1, static_cast<int>(m_columns.size()));
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return QVariant();
        // Null while no window belongs to the view; the hooks are then skipped and the cells fall
        // back to defaults.
        ListView* list = static_cast<ListView*>(WindowOfWidget(m_view));
        if (role == Qt::DisplayRole) {
            // Nothing is cached: the view asks again whenever it needs the cell, so OnGetItemText
            // has to be quick.
            if (m_virtual)
                return list ? ToQString(ListViewAccess::Text(*list, index.row(), index.column())) : QVariant();
            const Row& row = m_rows[static_cast<size_t>(index.row())];
            return static_cast<size_t>(index.column()) < row.texts.size() ? row.texts[static_cast<size_t>(index.column())] : QString();
        }
        if (role == Qt::TextAlignmentRole && static_cast<size_t>(index.column()) < m_columns.size()) {
            const int align = m_columns[static_cast<size_t>(index.column())].align;
            return static_cast<int>((align == ListView::AlignRight ? Qt::AlignRight : align == ListView::AlignCenter ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        // Only the first column of an ordinary list shows pictures; rows of a virtual list have no
        // image number.
        if (role == Qt::DecorationRole && index.column() == 0 && list && !m_virtual) {
            const int image = m_rows[static_cast<size_t>(index.row())].image;
            const Image* picture = image >= 0 ? ListViewAccess::ImageOf(*list, image) : nullptr;
            return picture && !picture->IsNull() ? QVariant(QPixmap::fromImage(NativeImage(*picture))) : QVariant();
        }
        // A row that is not bold falls through to the empty answer at the end, which means the
        // view's own font.
        if (role == Qt::FontRole && list && ListViewAccess::Bold(*list, index.row())) {
            QFont bold = m_view->font();
            bold.setBold(true);
            return bold;
        }
        if ((role == Qt::ForegroundRole || role == Qt::BackgroundRole) && list) {
            uint32_t text = 0;
            uint32_t back = 0;
            if (!ListViewAccess::Colors(*list, index.row(), text, back))
                return QVariant();
            const uint32_t colour = role == Qt::ForegroundRole ? text : back;
            // A colour of 0 stands for the view's own, so OnGetRowColors can set just one of the
            // two.
            return colour == 0 ? QVariant() : QVariant(ToQColor(colour));
        }
        return QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && static_cast<size_t>(section) < m_columns.size())
            return m_columns[static_cast<size_t>(section)].title;
        return QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    // Both rows must exist, or the signal would carry invalid indexes; RedrawItems checks for an
    // empty list for this reason.
    void Changed(int first, int last)
    {
        emit dataChanged(index(first, 0), index(last, columnCount() - 1));
    }
    void HeaderChanged() { emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1); }
    // Qt keeps the begin and end calls protected. These wrappers let the ListView methods bracket
    // their changes to m_rows and m_columns, and each begin needs its end.
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    void BeginInsert(int first, int last) { beginInsertRows(QModelIndex(), first, last); }
    void EndInsert() { endInsertRows(); }
    void BeginRemove(int first, int last) { beginRemoveRows(QModelIndex(), first, last); }
    void EndRemove() { endRemoveRows(); }
    void Layout() { emit layoutChanged(); }
};

QWidget* MakeList(QWidget* parent, uint32_t style)
{
    auto* view = new ListTree(parent); // owned by its parent widget, or by the window
    auto* model = new ListModel(view, (style & ListView::ListOwnerData) != 0);   // owned by the view
    // Must be set before setModel, after which the view may ask for cells and data uses this
    // pointer.
    model->m_view = view;
    view->setModel(model);
    // Together with the next line this makes the tree view look and act like a flat table.
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    // Lets the view take one row's height for all of them. Otherwise it would measure each row,
    // which in a virtual list means asking for its texts.
    view->setUniformRowHeights(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Keeps a right click from being turned into a context-menu event here or passed on to the
    // parent as one.
    view->setContextMenuPolicy(Qt::PreventContextMenu);
    // A tree view's header ignores clicks by default, and sectionClicked would not come.
    view->header()->setSectionsClickable(true);
    // Stretching would override the width set for the last column.
    view->header()->setStretchLastSection(false);
    view->setProperty("plViewType", static_cast<int>(style & ListView::ListTypeMask));
    QObject::connect(view->header(), &QHeaderView::sectionClicked, view, [view](int section) {
        if (auto* list = static_cast<ListView*>(WindowOfWidget(view)))
            ListViewAccess::ColumnClick(*list, section);
    });
    auto scrolled = [view] {
        if (auto* list = static_cast<ListView*>(WindowOfWidget(view)))
            ListViewAccess::Scrolled(*list);
    };
    QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, view, scrolled);
    QObject::connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, view, scrolled);
    // Resizing a column moves cells just as scrolling does, so rectangles from GetSubItemRect go
    // out of date in both cases.
    QObject::connect(view->header(), &QHeaderView::sectionResized, view, scrolled);
    return view;
}

QWidget* ListViewViewport(QWidget* widget)
{
    return static_cast<QTreeView*>(widget)->viewport();
}

QTreeView* ViewOf(const Window& window)
{
    // Null when the window has no native widget; the methods below turn that into their failure
    // answers.
    return qobject_cast<QTreeView*>(NativeWidget(window));
}

ListModel* ModelOf(const Window& window)
{
    QTreeView* view = ViewOf(window);
    // The cast holds because MakeList gives the view a ListModel and nothing here replaces it.
    return view ? static_cast<ListModel*>(view->model()) : nullptr;
}

// The model with the view up to date (waiting count changes applied).
ListModel* FlushedModelOf(const Window& window)
{
    ListModel* model = ModelOf(window);
    // Flushing now rather than at the timer gives the caller row numbers that match the latest
    // count. With nothing waiting it costs only the look-up.
    if (model && model->m_virtual && model->m_flushPosted)
        model->Flush();
    return model;
}

} // namespace

void RegisterListViewClass()
{
    WindowClass windowClass;
    windowClass.make = MakeList;
    windowClass.inputWidget = ListViewViewport;
    windowClass.mouseOnInput = true;
    windowClass.paintsItself = true;
    RegisterWindowClass(ListView::ClassName, windowClass);
}

bool ListView::Create(uint32_t style, const Rect& rect, Window* parent, int id)
{
    return Window::Create(ClassName, std::string(), style, rect, parent, id);
}

uint32_t ListView::GetViewType() const
{
    QTreeView* view = ViewOf(*this);
    return view ? static_cast<uint32_t>(view->property("plViewType").toInt()) : 0;
}

void ListView::SetViewType(uint32_t type)
{
    // Every type shows as rows here; the type is kept for what the program asks of it.
    if (QTreeView* view = ViewOf(*this)) {
        view->setProperty("plViewType", static_cast<int>(type & ListTypeMask));
        // Only the report type shows the column titles.
        view->setHeaderHidden((type & ListTypeMask) != ListReport);
    }
}

bool ListView::IsVirtual() const
{
    ListModel* model = ModelOf(*this);
    return model && model->m_virtual;
}

int ListView::InsertColumn(int index, const std::string& title, int width, int align)
{
    ListModel* model = ModelOf(*this);
    if (!model)
        return -1;
    // An index out of range is moved to the nearest end: -1 puts the column first, a large one
    // puts it last.
    index = std::clamp(index, 0, static_cast<int>(model->m_columns.size()));
    // A reset also clears the view's selection.
    model->BeginReset();
    model->m_columns.insert(model->m_columns.begin() + index, Column{ToQString(title), width, align});
    for (Row& row : model->m_rows) {
        // Moves the cells along with their columns: inserting at 1 turns "a", "b", "c" into "a",
        // "", "b", "c". A row that ends before the index has nothing to move.
        if (row.texts.size() >= static_cast<size_t>(index))
            row.texts.insert(row.texts.begin() + index, QString());
    }
    model->EndReset();
    QTreeView* view = ViewOf(*this);
    // A reset does not tell the header which column moved, so every width is set again from the
    // model.
    for (size_t i = 0; i < model->m_columns.size(); ++i)
        view->setColumnWidth(static_cast<int>(i), std::max(0, model->m_columns[i].width));
    return index;
}

bool ListView::DeleteColumn(int index)
{
    ListModel* model = ModelOf(*this);
    if (!model || index < 0 || index >= static_cast<int>(model->m_columns.size()))
        return false;
    model->BeginReset();
    model->m_columns.erase(model->m_columns.begin() + index);
    for (Row& row : model->m_rows) {
        // A shorter row has no text in this column, and erasing past its end would be undefined.
        if (static_cast<size_t>(index) < row.texts.size())
            row.texts.erase(row.texts.begin() + index);
    }
    model->EndReset();
    return true;
}

int ListView::GetColumnCount() const
{
    ListModel* model = ModelOf(*this);
    return model ? static_cast<int>(model->m_columns.size()) : 0;
}

void ListView::SetColumnTitle(int index, const std::string& title)
{
    ListModel* model = ModelOf(*this);
    if (!model || index < 0 || index >= static_cast<int>(model->m_columns.size()))
        return;
    model->m_columns[static_cast<size_t>(index)].title = ToQString(title);
    model->HeaderChanged();
}

std::string ListView::GetColumnTitle(int index) const
{
    ListModel* model = ModelOf(*this);
    if (!model || index < 0 || index >= static_cast<int>(model->m_columns.size()))
        return std::string();
    return FromQString(model->m_columns[static_cast<size_t>(index)].title);
}

int ListView::GetColumnWidth(int index) const
{
    QTreeView* view = ViewOf(*this);
    // Taken from the view, so it includes what the user dragged; a hidden column gives 0.
    return view && index >= 0 && index < GetColumnCount() ? view->columnWidth(index) : 0;
}

bool ListView::SetColumnWidth(int index, int width)
{
    ListModel* model = ModelOf(*this);
    if (!model || index < 0 || index >= static_cast<int>(model->m_columns.size()))
        return false;
    // Stored in the model as well as the view, because InsertColumn sets all widths again from the
    // model.
    model->m_columns[static_cast<size_t>(index)].width = std::max(0, width);
    ViewOf(*this)->setColumnWidth(index, std::max(0, width));
    return true;
}

int ListView::GetColumnAlign(int index) const
{
    ListModel* model = ModelOf(*this);
    if (!model || index < 0 || index >= static_cast<int>(model->m_columns.size()))
        return AlignLeft;
    return model->m_columns[static_cast<size_t>(index)].align;
}

void ListView::SetColumnHidden(int index, bool hidden)
{
    if (QTreeView* view = ViewOf(*this))
        view->setColumnHidden(index, hidden);
}

bool ListView::IsColumnHidden(int index) const
{
    QTreeView* view = ViewOf(*this);
    return view && view->isColumnHidden(index);
}

int ListView::InsertItem(int index, const std::string& text)
{
    ListModel* model = ModelOf(*this);
    // A virtual list has no stored rows; it grows through SetItemCount instead.
    if (!model || model->m_virtual)
        return -1;
    const int count = static_cast<int>(model->m_rows.size());
    // An index out of range, including -1, appends.
    if (index < 0 || index > count)
        index = count;
    model->BeginInsert(index, index);
    Row row;
    // At least one text, matching the single column that columnCount reports for a list without
    // columns.
    row.texts.resize(std::max<size_t>(1, model->m_columns.size()));
    row.texts[0] = ToQString(text);
    model->m_rows.insert(model->m_rows.begin() + index, std::move(row));
    model->EndInsert();
    return index;
}

bool ListView::SetItemText(int row, int column, const std::string& text)
{
    ListModel* model = ModelOf(*this);
    if (!model || model->m_virtual || row < 0 || row >= static_cast<int>(model->m_rows.size()) || column < 0)
        return false;
    Row& target = model->m_rows[static_cast<size_t>(row)];
    // Grows the row just far enough: setting column 3 of a row with one text leaves columns 1 and
    // 2 empty.
    if (static_cast<size_t>(column) >= target.texts.size())
        target.texts.resize(static_cast<size_t>(column) + 1);
    target.texts[static_cast<size_t>(column)] = ToQString(text);
    model->Changed(row, row);
    return true;
}

std::string ListView::GetItemText(int row, int column) const
{
    ListModel* model = ModelOf(*this);
    if (!model || row < 0 || column < 0)
        return std::string();
    if (model->m_virtual) {
        // Checked against the pending count, so a row just announced can be read before the view
        // knows of it.
        if (row >= model->m_pendingCount)
            return std::string();
        // The hook is not const, though this method is.
        return const_cast<ListView*>(this)->OnGetItemText(row, column);
    }
    if (row >= static_cast<int>(model->m_rows.size()))
        return std::string();
    const Row& source = model->m_rows[static_cast<size_t>(row)];
    return static_cast<size_t>(column) < source.texts.size() ? FromQString(source.texts[static_cast<size_t>(column)]) : std::string();
}

bool ListView::SetItemImage(int row, int image)
{
    ListModel* model = ModelOf(*this);
    if (!model || model->m_virtual || row < 0 || row >= static_cast<int>(model->m_rows.size()))
        return false;
    model->m_rows[static_cast<size_t>(row)].image = image;
    model->Changed(row, row);
    return true;
}

int ListView::GetItemImage(int row) const
{
    ListModel* model = ModelOf(*this);
    if (!model || model->m_virtual || row < 0 || row >= static_cast<int>(model->m_rows.size()))
        return -1;
    return model->m_rows[static_cast<size_t>(row)].image;
}

bool ListView::SetItemData(int row, intptr_t data)
{
    ListModel* model = ModelOf(*this);
    if (!model || model->m_virtual || row < 0 || row >= static_cast<int>(model->m_rows.size()))
        return false;
    // No change signal is needed, as the value is never shown.
    model->m_rows[static_cast<size_t>(row)].data = data;
    return true;
}

intptr_t ListView::GetItemData(int row) const
{
    ListModel* model = ModelOf(*this);
    // The 0 for a bad row cannot be told apart from a stored 0.
    if (!model || model->m_virtual || row < 0 || row >= static_cast<int>(model->m_rows.size()))
        return 0;
    return model->m_rows[static_cast<size_t>(row)].data;
}

bool ListView::DeleteItem(int row)
{
    ListModel* model = ModelOf(*this);
    if (!model || model->m_virtual || row < 0 || row >= static_cast<int>(model->m_rows.size()))
        return false;
    model->BeginRemove(row, row);
    model->m_rows.erase(model->m_rows.begin() + row);
    model->EndRemove();
    return true;
}

void ListView::DeleteAllItems()
{
    ListModel* model = ModelOf(*this);
    if (!model)
        return;
    model->BeginReset();
    model->m_rows.clear();
    // The pending values are cleared along with the known count; otherwise a waiting flush would
    // bring rows back. It now finds both counts at 0 and changes nothing.
    model->m_virtualCount = 0;
    model->m_pendingCount = 0;
    model->m_pendingDropped = 0;
    model->m_pendingScroll = -1;
    model->EndReset();
}

int ListView::GetItemCount() const
{
    ListModel* model = ModelOf(*this);
    if (!model)
        return 0;
    // The count last set by the program, which may be ahead of what the view shows.
    return model->m_virtual ? model->m_pendingCount : model->rowCount();
}

// Takes the new total after the drop, and how many rows left the start since the previous call.
// When a full list of 1000 takes 30 rows and loses 30, the call is (1000, 30), and the flush
// removes rows 0 to 29 and inserts 970 to 999.
void ListView::SetItemCount(int count, int droppedFromStart)
{
    ListModel* model = ModelOf(*this);
    if (!model || !model->m_virtual || count < 0)
        return;
    // Must come before the next line, since the limit is the previous count. Drops add up until
    // the flush: 30 and then 20 make 50.
    model->m_pendingDropped += std::clamp(droppedFromStart, 0, model->m_pendingCount);
    model->m_pendingCount = count;
    model->PostFlush();
}

void ListView::SetItemCountShowingLast(int count)
{
    ListModel* model = ModelOf(*this);
    if (!model || count < 0)
        return;
    // In an ordinary list the count only names the row to scroll to; no rows are added or removed.
    if (!model->m_virtual) {
        EnsureVisible(count - 1);
        return;
    }
    model->m_pendingCount = count;
    if (count > 0)
        model->m_pendingScroll = count - 1;
    model->PostFlush();
}

void ListView::SelectItem(int row)
{
    QTreeView* view = ViewOf(*this);
    // Flushed first, so that a row just added can be selected. The model exists whenever the view
    // does, so testing the view below covers both.
    ListModel* model = FlushedModelOf(*this);
    if (!view || row < 0 || row >= model->rowCount())
        return;
    // In single-selection mode, making the row current also selects it.
    view->setCurrentIndex(model->index(row, 0));
}

int ListView::GetFirstSelected() const
{
    // Waiting drops would shift the selected row, and without the flush its old number would be
    // answered.
    FlushedModelOf(*this);
    QTreeView* view = ViewOf(*this);
    if (!view || !view->selectionModel())
        return -1;
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    int first = -1;
    // selectedRows promises no order, so the smallest number is searched for.
    for (const QModelIndex& index : rows)
        first = first < 0 ? index.row() : std::min(first, index.row());
    return first;
}

bool ListView::EnsureVisible(int row)
{
    // One look-up of the model: a log list scrolls to every row it takes.
    ListModel* model = ModelOf(*this);
    if (!model || row < 0)
        return false;
    if (model->m_virtual) {
        if (row >= model->m_pendingCount)
            return false;
        // Only noted here; the view scrolls at the next flush, so true means the row exists, not
        // that it is already visible.
        model->m_pendingScroll = row;
        model->PostFlush();
        return true;
    }
    if (row >= model->rowCount())
        return false;
    static_cast<QTreeView*>(model->m_view)->scrollTo(model->index(row, 0), QAbstractItemView::EnsureVisible);
    return true;
}

// Compares whole texts of the first column, ignoring case. In a virtual list each comparison asks
// OnGetItemText, so a long search can be slow.
int ListView::FindItem(const std::string& text, int startAfter) const
{
    const int count = GetItemCount();
    for (int n = 0; n < count; ++n) {
        // Starts behind startAfter and wraps around, testing startAfter itself last: with 5 rows
        // and 3 the order is 4, 0, 1, 2, 3, and -1 starts at row 0. An empty list never gets here,
        // so there is no division by zero.
        const int row = (startAfter + 1 + n) % count;
        if (strcasecmp(GetItemText(row, 0).c_str(), text.c_str()) == 0)
            return row;
    }
    return -1;
}

bool ListView::GetSubItemRect(int row, int column, Rect& rect) const
{
    QTreeView* view = ViewOf(*this);
    ListModel* model = FlushedModelOf(*this);
    if (!view || row < 0 || row >= model->rowCount() || column < 0 || column >= model->columnCount()
        || view->isColumnHidden(column))
        return false;
    QRect cell = view->visualRect(model->index(row, column));
    // visualRect counts from the viewport, which starts below the header. Adding its offset gives
    // window coordinates: with a 24-pixel header, a cell at y 0 is answered at 24.
    cell.translate(view->viewport()->mapTo(view, QPoint(0, 0)));
    rect = FromQRect(cell);
    return true;
}

bool ListView::HitTest(Point point, int& row, int& column) const
{
    row = -1;
    column = -1;
    QTreeView* view = ViewOf(*this);
    if (!view)
        return false;
    // Brings the view's rows up to date before the point is looked up in them.
    FlushedModelOf(*this);
    const QPoint inViewport = view->viewport()->mapFrom(view, QPoint(point.x, point.y));
    const QModelIndex index = view->indexAt(inViewport);
    // Asked of the header alone, so a point below the last row still gets its column, though row
    // stays -1 and the answer is false.
    column = view->header()->logicalIndexAt(inViewport.x());
    if (!index.isValid())
        return false;
    row = index.row();
    column = index.column();
    return true;
}

void ListView::SortItems(const std::function<int(intptr_t first, intptr_t second)>& compare)
{
    ListModel* model = ModelOf(*this);
    if (!model || model->m_virtual)
        return;
    model->layoutAboutToBeChanged();
    // compare receives the two rows' data values, not their texts, and a negative result puts the
    // first one ahead. It must give a consistent order, as std::stable_sort requires. Rows that
    // compare equal keep their order, so sorting by one key and then another combines them.
    std::stable_sort(model->m_rows.begin(), model->m_rows.end(),
                     [&compare](const Row& a, const Row& b) { return compare(a.data, b.data) < 0; });
    model->Layout();
}

void ListView::SetColors(uint32_t background, uint32_t textBackground)
{
    QTreeView* view = ViewOf(*this);
    if (!view)
        return;
    QPalette palette = view->palette();
    // The ground behind all rows; a background from OnGetRowColors is painted over it.
    palette.setColor(QPalette::Base, ToQColor(background));
    palette.setColor(QPalette::AlternateBase, ToQColor(textBackground));
    view->setPalette(palette);
}

void ListView::RedrawItems()
{
    ListModel* model = ModelOf(*this);
    // Covers the rows the view knows of; a virtual list's waiting rows are fetched when the flush
    // inserts them.
    if (model && model->rowCount() > 0)
        model->Changed(0, model->rowCount() - 1);
}

// The default for lists that store their rows. A virtual list has to supply its own answer, or its
// cells stay empty.
std::string ListView::OnGetItemText(int, int)
{
    return std::string();
}

bool ListView::OnGetRowColors(int, uint32_t&, uint32_t&)
{
    // False leaves the row in the view's own colours, whatever the two arguments hold.
    return false;
}

void ListView::OnColumnClick(int)
{
}

void ListView::OnScrolled()
{
}

const Image* ListView::OnGetImage(int)
{
    // Null means no picture, even for a row that has an image number.
    return nullptr;
}

bool ListView::OnGetRowBold(int)
{
    return false;
}

} // namespace platform
