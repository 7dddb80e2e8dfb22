/*
 * Wraps a QScrollBar as a window class of the layer. RegisterScrollBarClass ties the class name to
 * MakeScrollBar, and Create asks for that name. User actions on the bar reach m_handler through
 * ScrollBarAccess, while the range and position set by code go straight to the widget. The widget
 * is looked up anew at each call, so SetPos does nothing and GetPos and IsVertical answer 0 and
 * false while there is none.
 */
#include "plScrollBar.h"

#include "plQtBridge.h"
#include "plWindowClass.h"

#include <QScrollBar>

#include <algorithm>

namespace platform {

const char* const ScrollBar::ClassName = "SCROLLBAR";

struct ScrollBarAccess
{
    static void Moved(ScrollBar& bar, int position)
    {
        if (bar.m_handler)
            bar.m_handler(position);
    }
};

namespace {

QScrollBar* BarOf(const Window& window)
{
    return qobject_cast<QScrollBar*>(NativeWidget(window));
}

QWidget* MakeScrollBar(QWidget* parent, uint32_t style)
{
    // Owned by its parent widget, or by the window.
    auto* bar = new QScrollBar((style & ScrollBar::ScrollBarVertical) ? Qt::Vertical : Qt::Horizontal, parent);
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar](int action) {
        if (action == QAbstractSlider::SliderNoAction)
            return;
        // The position the action leads to (the value follows after this signal).
        if (auto* window = static_cast<ScrollBar*>(WindowOfWidget(bar)))
            ScrollBarAccess::Moved(*window, bar->sliderPosition());
    });
    return bar;
}

} // namespace

void RegisterScrollBarClass()
{
    WindowClass windowClass;
    windowClass.make = MakeScrollBar;
    windowClass.paintsItself = true;
    RegisterWindowClass(ScrollBar::ClassName, windowClass);
}

bool ScrollBar::Create(uint32_t style, const Rect& rect, Window* parent, int id)
{
    return Window::Create(ClassName, std::string(), style, rect, parent, id);
}

void ScrollBar::SetRange(int maximum, int page)
{
    // Kept even without a widget, as GetLimit works from these two alone.
    m_maximum = std::max(0, maximum);
    m_page = std::max(0, page);
    if (QScrollBar* bar = BarOf(*this)) {
        // The value stops one page short of the maximum: 1000 with a page of 200 gives a limit of
        // 800, a page step of 200 and a single step of 10.
        bar->setRange(0, GetLimit());
        bar->setPageStep(std::max(1, m_page));
        bar->setSingleStep(std::max(1, m_page / 20));
    }
}

int ScrollBar::GetLimit() const
{
    return std::max(0, m_maximum - m_page);
}

void ScrollBar::SetPos(int position)
{
    if (QScrollBar* bar = BarOf(*this)) {
        // Keeps the bar's signals from announcing a position set by code.
        const QSignalBlocker quiet(bar);
        bar->setValue(std::clamp(position, 0, GetLimit()));
    }
}

int ScrollBar::GetPos() const
{
    QScrollBar* bar = BarOf(*this);
    return bar != nullptr ? bar->value() : 0;
}

bool ScrollBar::IsVertical() const
{
    QScrollBar* bar = BarOf(*this);
    return bar != nullptr && bar->orientation() == Qt::Vertical;
}

} // namespace platform
