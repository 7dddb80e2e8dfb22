/*
 * Backs ScrollView with a Qt scroll area that holds no child widgets. The two Qt scroll bars are
 * the only store of range and position, so setters and getters look the bar up anew at each call
 * and do nothing, or return 0, when there is no scroll area. A change of a bar's value goes
 * through ScrollArea to the window that owns the widget and ends in the virtual OnScroll, whether
 * the user or the program caused it. Painting takes the same way: the viewport's paint event finds
 * the window and hands it a device context.
 */
#include "plScrollView.h"

#include "plDeviceContext.h"
#include "plQtBridge.h"
#include "plWindowClass.h"

#include <QAbstractScrollArea>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace platform {

// OnScroll is protected, and the header can't befriend a class of the unnamed namespace below;
// this named friend passes the call on.
struct ScrollViewAccess
{
    static void Scroll(ScrollView& view, ScrollView::Bar bar, int position) { view.OnScroll(bar, position); }
};

namespace {

// The scroll area paints its viewport through the window that owns it.
class ScrollArea : public QAbstractScrollArea
{
public:
    explicit ScrollArea(QWidget* parent) : QAbstractScrollArea(parent)
    {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        viewport()->setAutoFillBackground(false);
        // valueChanged also fires when a shrinking range pushes the value down, so OnScroll can
        // follow SetScrollRange as well as a move.
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
                [this](int value) { Scrolled(ScrollView::Horizontal, value); });
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this](int value) { Scrolled(ScrollView::Vertical, value); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        Window* window = WindowOfWidget(this);
        if (!window)
            return;
        // The painter must open on the viewport: a scroll area receives the paint events of its
        // viewport here, not its own.
        QPainter painter(viewport());
        std::unique_ptr<DeviceContext> dc = MakeDeviceContext(painter);
        PaintWindow(*window, *dc);
    }
    // The window repaints what moved itself.
    void scrollContentsBy(int, int) override { viewport()->update(); }

private:
    void Scrolled(ScrollView::Bar bar, int value)
    {
        // The result is null when no ScrollView belongs to the widget; the move is then dropped.
        if (auto* view = dynamic_cast<ScrollView*>(WindowOfWidget(this)))
            ScrollViewAccess::Scroll(*view, bar, value);
    }
};

QWidget* MakeArea(QWidget* parent, uint32_t)
{
    auto* area = new ScrollArea(parent);
    area->setFocusPolicy(Qt::StrongFocus);
    return area;
}

QWidget* ScrollViewViewport(QWidget* widget)
{
    return static_cast<QAbstractScrollArea*>(widget)->viewport();
}

QAbstractScrollArea* AreaOf(const ScrollView& view)
{
    return dynamic_cast<QAbstractScrollArea*>(NativeWidget(view));
}

QScrollBar* BarOf(const ScrollView& view, ScrollView::Bar bar)
{
    QAbstractScrollArea* area = AreaOf(view);
    if (!area)
        return nullptr;
    return bar == ScrollView::Horizontal ? area->horizontalScrollBar() : area->verticalScrollBar();
}

} // namespace

bool ScrollView::RegisterClass(const std::string& name)
{
    if (IsClassRegistered(name))
        return false;
    WindowClass windowClass;
    windowClass.make = MakeArea;
    windowClass.inputWidget = ScrollViewViewport;
    windowClass.mouseOnInput = true;
    windowClass.paintsItself = true;
    RegisterWindowClass(name, windowClass);
    return true;
}

bool ScrollView::IsClassRegistered(const std::string& name)
{
    const WindowClass* found = FindWindowClass(name);
    // The factory is compared too, so a name that belongs to another kind of window does not
    // count.
    return found != nullptr && found->make == MakeArea;
}

void ScrollView::SetScrollRange(Bar bar, int maximum, int page)
{
    if (QScrollBar* scrollBar = BarOf(*this, bar)) {
        // A page of 0 or less becomes 1. With maximum 1000 and page 200 the page step is 200, the
        // single step 10 and the range 0 to 800; with page 10 the division gives 0, so the single
        // step is raised to 1.
        page = std::max(page, 1);
        scrollBar->setPageStep(page);
        scrollBar->setSingleStep(std::max(1, page / 20));
        scrollBar->setRange(0, std::max(0, maximum - page));
    }
}

void ScrollView::SetScrollPos(Bar bar, int position)
{
    if (QScrollBar* scrollBar = BarOf(*this, bar))
        scrollBar->setValue(position);
}

int ScrollView::GetScrollPos(Bar bar) const
{
    QScrollBar* scrollBar = BarOf(*this, bar);
    return scrollBar ? scrollBar->value() : 0;
}

int ScrollView::GetScrollLimit(Bar bar) const
{
    QScrollBar* scrollBar = BarOf(*this, bar);
    return scrollBar ? scrollBar->maximum() : 0;
}

bool ScrollView::IsScrollBarShown(Bar bar) const
{
    QScrollBar* scrollBar = BarOf(*this, bar);
    // Judged by the range, not by the widget's visibility: under the as-needed policy a bar has a
    // use only when its maximum is above 0.
    return scrollBar && scrollBar->maximum() > 0;
}

Rect ScrollView::GetViewRect() const
{
    QAbstractScrollArea* area = AreaOf(*this);
    if (!area)
        return Rect{};
    return Rect{0, 0, area->viewport()->width(), area->viewport()->height()};
}

void ScrollView::InvalidateView()
{
    if (QAbstractScrollArea* area = AreaOf(*this))
        area->viewport()->update();
}

void ScrollView::InvalidateView(const Rect& rect)
{
    if (QAbstractScrollArea* area = AreaOf(*this))
        area->viewport()->update(ToQRect(rect));
}

void ScrollView::UpdateView()
{
    // repaint() paints before it returns, while the update() of InvalidateView only queues a paint
    // event.
    if (QAbstractScrollArea* area = AreaOf(*this))
        area->viewport()->repaint();
}

void ScrollView::OnScroll(Bar, int)
{
}

} // namespace platform
