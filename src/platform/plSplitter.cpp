#include "plSplitter.h"

#include "plQtBridge.h"
#include "plWindowClass.h"

#include <QList>
#include <QChildEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QSplitter>
#include <QSplitterHandle>

namespace platform {

const char* const Splitter::ClassName = "plSplitter";

struct SplitterAccess
{
    static void Released(Splitter& splitter, Point point) { splitter.OnBarReleased(point); }
};

namespace {

void ReportRelease(QSplitter* splitter, const QPoint& point)
{
    if (auto* window = static_cast<Splitter*>(WindowOfWidget(splitter)))
        SplitterAccess::Released(*window, Point{point.x(), point.y()});
}

// A bar the user drags; its release is reported in the splitter's coordinates.
class Bar : public QSplitterHandle
{
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        m_pressed = event->button() == Qt::LeftButton;
        QSplitterHandle::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QSplitterHandle::mouseReleaseEvent(event);
        if (event->button() != Qt::LeftButton || !m_pressed)
            return;
        m_pressed = false;
        ReportRelease(splitter(), mapToParent(event->position().toPoint()));
    }

private:
    bool m_pressed = false;
};

// Input made for the splitter window itself (the layer's input goes to the window's widget)
// drags the bar under the point as a press on the bar does.
class Bars : public QSplitter
{
public:
    using QSplitter::QSplitter;

    // Lays out panes added since the last look, or a size the splitter has not laid out yet.
    // Only then: a look from inside the splitter's own layout (a pane that asks for the sizes
    // while a drag resizes it) would lay the panes out again from the sizes before the drag,
    // leaving a pane over the other's side.
    void TakeNewPanes()
    {
        if (!m_panesAdded && size() == m_laidOutSize)
            return;
        m_panesAdded = false;
        m_laidOutSize = size();
        refresh();
    }

protected:
    // A splitter sized while it is not shown gets its resize only when it shows, and until then
    // its panes keep the sizes of its old size: a look at the sizes meanwhile lays them out for
    // the new size first (TakeNewPanes), so that sizes set for the new size hold when it shows.
    void resizeEvent(QResizeEvent* event) override
    {
        m_laidOutSize = event->size();
        QSplitter::resizeEvent(event);
    }

    void childEvent(QChildEvent* event) override
    {
        QSplitter::childEvent(event);
        if (event->added() && event->child()->isWidgetType())
            m_panesAdded = true;
    }

    QSplitterHandle* createHandle() override { return new Bar(orientation(), this); }   // owned by the splitter

    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint point = event->position().toPoint();
        m_dragged = 0;
        if (event->button() != Qt::LeftButton)
            return;
        for (int i = 1; i < count(); ++i) {
            const QRect bar = handle(i)->geometry();
            if (bar.contains(point)) {
                m_dragged = i;
                m_offset = Along(point) - Along(bar.topLeft());
                return;
            }
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (m_dragged > 0)
            moveSplitter(Along(event->position().toPoint()) - m_offset, m_dragged);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (m_dragged <= 0 || event->button() != Qt::LeftButton)
            return;
        const QPoint point = event->position().toPoint();
        moveSplitter(Along(point) - m_offset, m_dragged);
        m_dragged = 0;
        ReportRelease(this, point);
    }

private:
    bool m_panesAdded = false;   // a pane came since the last layout
    QSize m_laidOutSize;         // the size the panes were last laid out for
    int m_dragged = 0;   // the bar being dragged, 0 for none
    int m_offset = 0;    // where on the bar it was pressed

    int Along(const QPoint& point) const { return orientation() == Qt::Horizontal ? point.x() : point.y(); }
};

// The splitter with its panes and bars laid out: panes added since the last look count at once,
// not only when the loop has handled their pending layout requests.
QSplitter* SplitterOf(const Window& window)
{
    auto* splitter = dynamic_cast<Bars*>(NativeWidget(window));
    if (splitter)
        splitter->TakeNewPanes();
    return splitter;
}

QWidget* MakeSplitter(QWidget* parent, uint32_t style)
{
    auto* splitter = new Bars((style & Splitter::SplitterVertical) ? Qt::Vertical : Qt::Horizontal, parent);   // owned by its parent widget, or by the window
    splitter->setChildrenCollapsible(false);
    return splitter;
}

} // namespace

void RegisterSplitterClass()
{
    WindowClass windowClass;
    windowClass.make = MakeSplitter;
    windowClass.paintsItself = true;
    RegisterWindowClass(Splitter::ClassName, windowClass);
}

bool Splitter::Create(uint32_t style, const Rect& rect, Window* parent, int id)
{
    return Window::Create(ClassName, std::string(), style, rect, parent, id);
}

int Splitter::GetPaneCount() const
{
    QSplitter* splitter = SplitterOf(*this);
    return splitter ? splitter->count() : 0;
}

std::vector<int> Splitter::GetPaneSizes() const
{
    std::vector<int> sizes;
    if (QSplitter* splitter = SplitterOf(*this)) {
        for (int size : splitter->sizes())
            sizes.push_back(size);
    }
    return sizes;
}

bool Splitter::SetPaneSizes(const std::vector<int>& sizes)
{
    QSplitter* splitter = SplitterOf(*this);
    if (!splitter || static_cast<int>(sizes.size()) != splitter->count())
        return false;
    splitter->setSizes(QList<int>(sizes.begin(), sizes.end()));
    return true;
}

Rect Splitter::GetBarRect(int pane) const
{
    QSplitter* splitter = SplitterOf(*this);
    if (!splitter || pane < 1 || pane >= splitter->count())
        return Rect{};
    return FromQRect(splitter->handle(pane)->geometry());
}

void Splitter::SetBarWidth(int pixels)
{
    if (QSplitter* splitter = SplitterOf(*this))
        splitter->setHandleWidth(pixels);
}

int Splitter::GetBarWidth() const
{
    QSplitter* splitter = SplitterOf(*this);
    return splitter ? splitter->handleWidth() : 0;
}

void Splitter::OnBarReleased(Point)
{
}

} // namespace platform
