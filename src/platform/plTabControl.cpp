/*
 * Puts a Qt tab bar behind the tab control and turns the bar's single change signal into a
 * question and a report to the window. The methods find the bar through the window's native widget
 * and answer false, 0, -1 or an empty text when there is none. Methods that may move the current
 * tab raise a flag on the bar while they work; the signal handler runs inside that call and then
 * only records the new tab. With the flag down, the change is the user's, and the handler asks the
 * window, then either goes back or reports.
 */
#include "plTabControl.h"

#include "plDeviceContext.h"
#include "plQtBridge.h"
#include "plWindowClass.h"

#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>

#include <memory>

namespace platform {

const char* const TabControl::ClassName = "SysTabControl32";

// The notification methods of TabControl are protected; this friend lets the tab bar and the
// signal handler below call them.
struct TabControlAccess
{
    static bool Changing(TabControl& tabs, int from, int to) { return tabs.OnSelectionChanging(from, to); }
    static void Changed(TabControl& tabs, int tab) { tabs.OnSelectionChanged(tab); }
    static void Draw(TabControl& tabs, DeviceContext& dc, int tab, const Rect& rect, bool selected)
    {
        tabs.OnDrawTab(dc, tab, rect, selected);
    }
};

namespace {

class TabRow : public QTabBar
{
public:
    using QTabBar::QTabBar;
    int m_last = -1;          // the tab before the latest change
    // True while code, not the user, changes the row; the signal handler then notifies nobody. It
    // must be lowered again after each such change, or the user's own choices would go unreported.
    bool m_byProgram = false;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // Without a window, or without the owner-draw style, Qt paints the whole row, texts
        // included.
        auto* tabs = static_cast<TabControl*>(WindowOfWidget(this));
        if (tabs == nullptr || (tabs->GetStyle() & TabControl::TabOwnerDrawFixed) == 0) {
            QTabBar::paintEvent(event);
            return;
        }
        // The shapes as the style draws them, the texts by the window.
        QStylePainter painter(this);
        for (int i = 0; i < count(); ++i) {
            QStyleOptionTab option;
            initStyleOption(&option, i);
            option.text.clear();
            painter.drawControl(QStyle::CE_TabBarTabShape, option);
            // The context lives for one tab only, so it is gone before the same painter draws the
            // next tab's shape.
            std::unique_ptr<DeviceContext> dc = MakeDeviceContext(painter);
            TabControlAccess::Draw(*tabs, *dc, i, FromQRect(option.rect), i == currentIndex());
        }
    }
};

TabRow* RowOf(const Window& window)
{
    // TabRow declares no Q_OBJECT, so qobject_cast cannot identify it. The result is null when the
    // window has no widget or one of another kind.
    return dynamic_cast<TabRow*>(NativeWidget(window));
}

QWidget* MakeTabs(QWidget* parent, uint32_t)
{
    auto* row = new TabRow(parent);   // owned by its parent widget, or by the window
    row->setUsesScrollButtons(true);
    // Qt sends this signal after the current tab has changed, so a refusal has to be carried out
    // by changing back.
    QObject::connect(row, &QTabBar::currentChanged, row, [row](int tab) {
        const int from = row->m_last;
        // Recorded before the early return below, so that changes made by the program are
        // remembered too and the next user change starts from the right tab.
        row->m_last = tab;
        auto* tabs = static_cast<TabControl*>(WindowOfWidget(row));
        if (row->m_byProgram || tabs == nullptr)
            return;
        if (!TabControlAccess::Changing(*tabs, from, tab)) {
            // Going back raises the signal again, inside setCurrentIndex. The flag keeps that
            // nested run from asking the window, while it still restores m_last: when a change
            // from 1 to 3 is refused, m_last goes to 3 and then back to 1.
            row->m_byProgram = true;
            row->setCurrentIndex(from);
            row->m_byProgram = false;
            return;
        }
        TabControlAccess::Changed(*tabs, tab);
    });
    return row;
}

} // namespace

void RegisterTabControlClass()
{
    WindowClass windowClass;
    windowClass.make = MakeTabs;
    windowClass.paintsItself = true;
    RegisterWindowClass(TabControl::ClassName, windowClass);
}

bool TabControl::Create(uint32_t style, const Rect& rect, Window* parent, int id)
{
    return Window::Create(ClassName, std::string(), style, rect, parent, id);
}

int TabControl::InsertTab(int index, const std::string& text)
{
    TabRow* row = RowOf(*this);
    if (!row)
        return -1;
    // The first tab put into an empty row becomes current at once, which raises the signal; the
    // flag keeps it quiet. Qt appends the tab when the index is out of range.
    row->m_byProgram = true;
    const int inserted = row->insertTab(index, ToQString(text));
    row->m_byProgram = false;
    return inserted;
}

bool TabControl::DeleteTab(int index)
{
    TabRow* row = RowOf(*this);
    if (!row || index < 0 || index >= row->count())
        return false;
    // Removing the current tab makes another one current, which must not reach the window as a
    // choice of the user.
    row->m_byProgram = true;
    row->removeTab(index);
    row->m_byProgram = false;
    return true;
}

int TabControl::GetTabCount() const
{
    TabRow* row = RowOf(*this);
    return row ? row->count() : 0;
}

std::string TabControl::GetTabText(int index) const
{
    TabRow* row = RowOf(*this);
    // Qt answers an empty text for an index out of range, so no check is needed here.
    return row ? FromQString(row->tabText(index)) : std::string();
}

bool TabControl::SetTabText(int index, const std::string& text)
{
    TabRow* row = RowOf(*this);
    if (!row || index < 0 || index >= row->count())
        return false;
    row->setTabText(index, ToQString(text));
    return true;
}

int TabControl::GetCurSel() const
{
    TabRow* row = RowOf(*this);
    return row ? row->currentIndex() : -1;
}

bool TabControl::SetCurSel(int index)
{
    TabRow* row = RowOf(*this);
    if (!row || index < 0 || index >= row->count() || !row->isTabEnabled(index))
        return false;
    row->m_byProgram = true;
    row->setCurrentIndex(index);
    row->m_byProgram = false;
    // Confirms the outcome with the bar itself; choosing the tab that is already current also
    // answers true.
    return row->currentIndex() == index;
}

void TabControl::SetTabEnabled(int index, bool enabled)
{
    TabRow* row = RowOf(*this);
    if (!row || index < 0 || index >= row->count())
        return;
    row->m_byProgram = true;
    row->setTabEnabled(index, enabled);
    row->m_byProgram = false;
}

bool TabControl::IsTabEnabled(int index) const
{
    TabRow* row = RowOf(*this);
    return row && index >= 0 && index < row->count() && row->isTabEnabled(index);
}

int TabControl::HitTest(Point point) const
{
    TabRow* row = RowOf(*this);
    return row ? row->tabAt(QPoint(point.x, point.y)) : -1;
}

bool TabControl::GetTabRect(int index, Rect& rect) const
{
    TabRow* row = RowOf(*this);
    if (!row || index < 0 || index >= row->count())
        return false;
    rect = FromQRect(row->tabRect(index));
    return true;
}

// The base accepts each change; a derived class overrides this to refuse some.
bool TabControl::OnSelectionChanging(int, int)
{
    return true;
}

void TabControl::OnSelectionChanged(int)
{
}

void TabControl::OnDrawTab(DeviceContext&, int, const Rect&, bool)
{
}

} // namespace platform
