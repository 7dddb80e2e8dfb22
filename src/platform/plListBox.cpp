/*
 * Keeps a single-selection list of texts in a QListWidget, which holds all the state, including
 * two values of this code's own stored as widget properties. A click on an item reaches the window
 * as ListBoxSelChange. The methods look the widget up on each call and answer -1, 0 or an empty
 * text when it is missing.
 */
#include "plListBox.h"

#include "plQtBridge.h"
#include "plWindowClass.h"

#include <QListWidget>

#include <strings.h>

namespace platform {

const char* const ListBox::ClassName = "LISTBOX";

namespace {

QWidget* MakeListBox(QWidget* parent, uint32_t style)
{
    auto* list = new QListWidget(parent);   // owned by its parent widget, or by the window
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only recorded here: Qt's own sorting stays off, and AddString finds the place itself.
    list->setProperty("plSorted", (style & ListBox::ListBoxSort) != 0);
    list->setProperty("plExtent", 0);
    // Raised by clicks only, so SetCurSel does not notify. The window is looked up at the time of
    // the click.
    QObject::connect(list, &QListWidget::itemClicked, list, [list] {
        if (Window* window = WindowOfWidget(list))
            window->Notify(ListBox::ListBoxSelChange);
    });
    return list;
}

QWidget* Viewport(QWidget* widget)
{
    return static_cast<QListWidget*>(widget)->viewport();
}

QListWidget* ListOf(const Window& window)
{
    return qobject_cast<QListWidget*>(NativeWidget(window));
}

} // namespace

void RegisterListBoxClass()
{
    WindowClass windowClass;
    windowClass.make = MakeListBox;
    windowClass.inputWidget = Viewport;
    // Item views handle the mouse in their viewport, so Input sends it there.
    windowClass.mouseOnInput = true;
    windowClass.paintsItself = true;
    RegisterWindowClass(ListBox::ClassName, windowClass);
}

bool ListBox::Create(uint32_t style, const Rect& rect, Window* parent, int id)
{
    return Window::Create(ClassName, std::string(), style, rect, parent, id);
}

int ListBox::AddString(const std::string& text)
{
    QListWidget* list = ListOf(*this);
    if (!list)
        return -1;
    int index = list->count();
    if (list->property("plSorted").toBool()) {
        index = 0;
        // Case is ignored and equal texts are passed, so a new one lands after them: "b" added to
        // "A", "B", "c" gets index 2.
        while (index < list->count() && strcasecmp(FromQString(list->item(index)->text()).c_str(), text.c_str()) <= 0)
            ++index;
    }
    return InsertString(index, text);
}

int ListBox::InsertString(int index, const std::string& text)
{
    QListWidget* list = ListOf(*this);
    if (!list || index > list->count())
        return -1;
    // Any negative index appends. The sort flag is not consulted here, so inserting by index can
    // break a sorted list's order.
    if (index < 0)
        index = list->count();
    list->insertItem(index, ToQString(text));
    return index;
}

int ListBox::DeleteString(int index)
{
    QListWidget* list = ListOf(*this);
    if (!list || index < 0 || index >= list->count())
        return -1;
    // takeItem hands the item over to the caller, who must delete it.
    delete list->takeItem(index);
    return list->count();
}

void ListBox::ResetContent()
{
    if (QListWidget* list = ListOf(*this))
        list->clear();
}

int ListBox::GetCount() const
{
    QListWidget* list = ListOf(*this);
    return list ? list->count() : 0;
}

std::string ListBox::GetText(int index) const
{
    QListWidget* list = ListOf(*this);
    if (!list || index < 0 || index >= list->count())
        return std::string();
    return FromQString(list->item(index)->text());
}

int ListBox::GetCurSel() const
{
    QListWidget* list = ListOf(*this);
    return list ? list->currentRow() : -1;
}

void ListBox::SetCurSel(int index)
{
    if (QListWidget* list = ListOf(*this))
        list->setCurrentRow(index);
}

void ListBox::SetHorizontalExtent(int width)
{
    if (QListWidget* list = ListOf(*this)) {
        list->setProperty("plExtent", width);
        // Compared with the viewport's width at the time of this call: 500 in a 300-pixel viewport
        // allows the bar, 200 turns it off.
        list->setHorizontalScrollBarPolicy(width > list->viewport()->width() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    }
}

int ListBox::GetHorizontalExtent() const
{
    QListWidget* list = ListOf(*this);
    return list ? list->property("plExtent").toInt() : 0;
}

} // namespace platform
