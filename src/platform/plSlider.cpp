/*
 * Wraps a QSlider as a window class and turns its signals into the scroll codes of the Slider
 * interface. A user action is translated by ScrollCode and delivered to the virtual OnScroll, and
 * ScrollEnd marks the end of each step or drag. Range, position and page size live in the Qt
 * widget alone; without one the setters do nothing and the getters return 0. RegisterSliderClass
 * has to run before Create, which asks for the widget by class name.
 */
#include "plSlider.h"

#include "plQtBridge.h"
#include "plWindowClass.h"

#include <QSlider>

namespace platform {

const char* const Slider::ClassName = "msctls_trackbar32";

// Gives the signal handlers below, which are outside the class, a way to call OnScroll.
struct SliderAccess
{
    static void Scroll(Slider& slider, int code) { slider.OnScroll(code); }
};

namespace {

QSlider* SliderOf(const Window& window)
{
    return qobject_cast<QSlider*>(NativeWidget(window));
}

// "Down" means towards the maximum and "up" towards the minimum, whatever the orientation.
// Dragging the thumb has no case of its own and falls to the default.
int ScrollCode(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        return Slider::ScrollLineDown;
    case QAbstractSlider::SliderSingleStepSub:
        return Slider::ScrollLineUp;
    case QAbstractSlider::SliderPageStepAdd:
        return Slider::ScrollPageDown;
    case QAbstractSlider::SliderPageStepSub:
        return Slider::ScrollPageUp;
    case QAbstractSlider::SliderToMinimum:
        return Slider::ScrollTop;
    case QAbstractSlider::SliderToMaximum:
        return Slider::ScrollBottom;
    default:
        return Slider::ScrollThumbTrack;
    }
}

QWidget* MakeSlider(QWidget* parent, uint32_t style)
{
    auto* slider = new QSlider((style & Slider::SliderVertical) ? Qt::Vertical : Qt::Horizontal, parent);   // owned by its parent widget, or by the window
    // SliderNoTicks wins over SliderTop; with neither, the ticks are below, which Qt takes as
    // right of a vertical slider.
    slider->setTickPosition((style & Slider::SliderNoTicks) ? QSlider::NoTicks
                            : (style & Slider::SliderTop) ? QSlider::TicksAbove : QSlider::TicksBelow);
    slider->setFocusPolicy(Qt::StrongFocus);
    // The slider's position has moved when the action is reported (its value follows).
    QObject::connect(slider, &QAbstractSlider::actionTriggered, slider, [slider](int action) {
        if (action == QAbstractSlider::SliderNoAction)
            return;
        // The static cast relies on this factory serving only windows that are Slider objects.
        auto* window = static_cast<Slider*>(WindowOfWidget(slider));
        if (window == nullptr)
            return;
        const int code = ScrollCode(action);
        SliderAccess::Scroll(*window, code);
        // A single step is complete at once: an arrow key gives ScrollLineDown, then ScrollEnd. A
        // drag gives a row of ScrollThumbTrack codes and its ScrollEnd comes from sliderReleased;
        // the isSliderDown test leaves the end to that release while the thumb is held.
        if (code != Slider::ScrollThumbTrack && !slider->isSliderDown())
            SliderAccess::Scroll(*window, Slider::ScrollEnd);
    });
    QObject::connect(slider, &QAbstractSlider::sliderReleased, slider, [slider] {
        if (auto* window = static_cast<Slider*>(WindowOfWidget(slider)))
            SliderAccess::Scroll(*window, Slider::ScrollEnd);
    });
    return slider;
}

} // namespace

void RegisterSliderClass()
{
    WindowClass windowClass;
    windowClass.make = MakeSlider;
    windowClass.paintsItself = true;
    RegisterWindowClass(Slider::ClassName, windowClass);
}

bool Slider::Create(uint32_t style, const Rect& rect, Window* parent, int id)
{
    return Window::Create(ClassName, std::string(), style, rect, parent, id);
}

void Slider::SetRange(int minimum, int maximum)
{
    if (QSlider* slider = SliderOf(*this))
        slider->setRange(minimum, maximum);
}

int Slider::GetRangeMin() const
{
    QSlider* slider = SliderOf(*this);
    return slider ? slider->minimum() : 0;
}

int Slider::GetRangeMax() const
{
    QSlider* slider = SliderOf(*this);
    return slider ? slider->maximum() : 0;
}

void Slider::SetPos(int position)
{
    if (QSlider* slider = SliderOf(*this))
        slider->setValue(position);
}

int Slider::GetPos() const
{
    QSlider* slider = SliderOf(*this);
    // sliderPosition, not value: during OnScroll the value still lags behind, and a handler that
    // asks here must get the new position.
    return slider ? slider->sliderPosition() : 0;
}

void Slider::SetPageSize(int page)
{
    if (QSlider* slider = SliderOf(*this))
        slider->setPageStep(page);
}

int Slider::GetPageSize() const
{
    QSlider* slider = SliderOf(*this);
    return slider ? slider->pageStep() : 0;
}

void Slider::SetBuddies(Window* leftOrTop, Window* rightOrBottom)
{
    // The buddies are remembered even when there is no widget yet, but only an existing slider
    // places them.
    m_leftBuddy = leftOrTop;
    m_rightBuddy = rightOrBottom;
    QSlider* slider = SliderOf(*this);
    if (!slider)
        return;
    // Buddies are placed from the slider's rectangle at the time of the call, so the slider should
    // have its place first. They keep their size and share its top edge, or its left edge when
    // vertical. With the slider from 100 to 300, a left buddy 40 wide goes to 60 to 100 and a
    // right one starts at 300.
    const Rect mine = GetRect();
    const bool vertical = slider->orientation() == Qt::Vertical;
    if (leftOrTop && leftOrTop->IsCreated()) {
        Rect rect = leftOrTop->GetRect();
        const int width = rect.Width();
        const int height = rect.Height();
        rect.left = vertical ? mine.left : mine.left - width;
        rect.top = vertical ? mine.top - height : mine.top;
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
        leftOrTop->SetRect(rect);
    }
    if (rightOrBottom && rightOrBottom->IsCreated()) {
        Rect rect = rightOrBottom->GetRect();
        const int width = rect.Width();
        const int height = rect.Height();
        rect.left = vertical ? mine.left : mine.right;
        rect.top = vertical ? mine.bottom : mine.top;
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
        rightOrBottom->SetRect(rect);
    }
}

void Slider::OnScroll(int)
{
}

} // namespace platform
