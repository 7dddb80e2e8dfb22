/*
 * Carries dragged text into and out of windows on Qt. For receiving, DropTarget puts an event
 * filter on a window's widget; the filter turns Qt's drag events into DropHandler calls and writes
 * the answers back on the events. For sending, RunTextDrag blocks until the drag is over and
 * reports a DropEffect: it uses QDrag or, on the offscreen platform, InProcessDrag, which builds
 * the same Qt events out of mouse events, so the filter handles both alike. The filter keeps a
 * plain pointer to its handler, so the handler must outlive the registration.
 */
#include "plDragDrop.h"

#include "plQtBridge.h"
#include "plWindow.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDrag>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {

// Effects are compared whole, not as bits: 3, copy and move together, gives IgnoreAction.
Qt::DropAction ToAction(int effect)
{
    return effect == DropCopy ? Qt::CopyAction : effect == DropMove ? Qt::MoveAction : Qt::IgnoreAction;
}

} // namespace

struct DropTarget::Filter : QObject
{
    // The window's widget, and the one that receives the drags (a scroll area's viewport).
    QPointer<QWidget> widget;
    // Both pointers turn null when Qt destroys the widget, so a window may go before its
    // DropTarget.
    QPointer<QWidget> target;
    DropHandler* handler = nullptr;

    // Qt gives positions relative to the target, while handlers expect window coordinates. With a
    // viewport placed at (2, 2) in its scroll area, (10, 5) becomes (12, 7); when target and
    // widget are the same, nothing changes.
    Point InWindow(const QPointF& position) const
    {
        const QPoint at = target->mapTo(widget.data(), position.toPoint());
        return Point{at.x(), at.y()};
    }

    // Answers the handler's effect on the event and accepts it when there is one.
    template <typename Event>
    void Answer(Event* event, int effect)
    {
        if (effect == DropNone) {
            event->ignore();
            return;
        }
        event->setDropAction(ToAction(effect));
        event->accept();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // False lets the event go on to the widget; true, as in the drag cases below, keeps the
        // widget's own drag handling from also running.
        if (watched != target.data() || widget == nullptr || handler == nullptr)
            return false;
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            const bool copyKey = (drag->modifiers() & Qt::ControlModifier) != 0;
            const Point point = InWindow(drag->position());
            const bool hasText = drag->mimeData() != nullptr && drag->mimeData()->hasText();
            Answer(drag, event->type() == QEvent::DragEnter ? handler->OnDragEnter(hasText, copyKey, point)
                                                            : handler->OnDragOver(hasText, copyKey, point));
            return true;
        }
        case QEvent::DragLeave:
            handler->OnDragLeave();
            return true;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const Point point = InWindow(drop->position());
            const bool copyKey = (drop->modifiers() & Qt::ControlModifier) != 0;
            // Data without text arrives as an empty string, and the handler still decides whether
            // to take it.
            const std::string text = drop->mimeData() != nullptr ? FromQString(drop->mimeData()->text()) : std::string();
            if (handler->OnDrop(text, point)) {
                // The action set here is what the source gets back: a move tells it to remove its
                // text, a copy to keep it.
                drop->setDropAction(copyKey ? Qt::CopyAction : Qt::MoveAction);
                drop->accept();
            } else {
                drop->ignore();
            }
            return true;
        }
        default:
            return false;
        }
    }
};

// Constructor and destructor are defined here because Filter is an incomplete type in the header,
// and the unique_ptr needs the whole type to delete it.
DropTarget::DropTarget() = default;

DropTarget::~DropTarget()
{
    Unregister();
}

bool DropTarget::Register(Window& window, DropHandler& handler)
{
    QWidget* widget = NativeWidget(window);
    if (widget == nullptr || IsRegistered())
        return false;
    m_filter = std::make_unique<Filter>();
    // A scroll area's viewport covers its content and gets the drag events there, so the filter
    // must sit on the viewport, not on the outer widget.
    auto* area = qobject_cast<QAbstractScrollArea*>(widget);
    QWidget* target = area != nullptr ? area->viewport() : widget;
    m_filter->widget = widget;
    m_filter->target = target;
    m_filter->handler = &handler;
    widget->setAcceptDrops(true);
    target->setAcceptDrops(true);
    target->installEventFilter(m_filter.get());
    return true;
}

// Turns false by itself once the target widget is destroyed, so the same object can then be
// registered with another window.
bool DropTarget::IsRegistered() const
{
    return m_filter != nullptr && m_filter->target != nullptr;
}

void DropTarget::Unregister()
{
    if (m_filter && m_filter->target)
        m_filter->target->removeEventFilter(m_filter.get());
    m_filter.reset();
}

namespace {

// The drag loop of a display without a drag protocol of its own (the offscreen platform): the
// pointer's moves and the release are taken from the program's own mouse events and the
// widgets under the pointer get the same drag events the display's protocol would give them.
class InProcessDrag : public QObject
{
public:
    explicit InProcessDrag(const std::string& text) { m_data.setText(ToQString(text)); }

    // The nested event loop keeps the program running until eventFilter sees the release and quits
    // it. The filter sits on the application, so it sees mouse events whichever widget they are
    // meant for.
    int Run()
    {
        qApp->installEventFilter(this);
        m_loop.exec();
        qApp->removeEventFilter(this);
        return m_effect;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The drag events sent below pass through this same filter; letting other types through is
        // what gets them to their widgets.
        if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonRelease)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint global = mouse->globalPosition().toPoint();
        QWidget* under = WidgetAt(global);
        // On a change of widget the old one gets its leave before the new one gets its enter, and
        // the answer to the enter decides whether moves and a drop follow.
        if (under != m_over) {
            if (m_over) {
                QDragLeaveEvent leave;
                QApplication::sendEvent(m_over.data(), &leave);
            }
            m_over = under;
            m_accepted = false;
            if (under != nullptr) {
                QDragEnterEvent enter(under->mapFromGlobal(global), Actions(), &m_data, mouse->buttons(), mouse->modifiers());
                QApplication::sendEvent(under, &enter);
                m_accepted = enter.isAccepted();
            }
        }
        if (under != nullptr && m_accepted) {
            QDragMoveEvent move(under->mapFromGlobal(global), Actions(), &m_data, mouse->buttons(), mouse->modifiers());
            QApplication::sendEvent(under, &move);
            m_accepted = move.isAccepted();
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            // The release first causes a move at its own position, so the drop rests on an answer
            // for exactly that point. A widget that refused gets a leave instead, and the effect
            // stays DropNone.
            if (under != nullptr && m_accepted) {
                QDropEvent drop(QPointF(under->mapFromGlobal(global)), Actions(), &m_data, Qt::NoButton, mouse->modifiers());
                QApplication::sendEvent(under, &drop);
                if (drop.isAccepted())
                    m_effect = drop.dropAction() == Qt::CopyAction ? DropCopy : DropMove;
            } else if (m_over) {
                QDragLeaveEvent leave;
                QApplication::sendEvent(m_over.data(), &leave);
            }
            m_loop.quit();
        }
        // Moves and the release are swallowed, so no widget takes them for ordinary mouse input
        // during the drag.
        return true;
    }

private:
    static Qt::DropActions Actions() { return Qt::CopyAction | Qt::MoveAction; }

    // The innermost visible widget under the point that takes drops.
    static QWidget* WidgetAt(const QPoint& global)
    {
        const QWidgetList tops = QApplication::topLevelWidgets();
        // The search runs from the end of the list, and the first visible window holding the point
        // settles it: if nothing in it takes drops, windows further on are not tried.
        for (auto top = tops.rbegin(); top != tops.rend(); ++top) {
            QWidget* window = *top;
            if (!window->isVisible() || !window->geometry().contains(global))
                continue;
            QWidget* child = window->childAt(window->mapFromGlobal(global));
            for (QWidget* w = child != nullptr ? child : window; w != nullptr; w = w->parentWidget()) {
                if (w->acceptDrops())
                    return w;
            }
            return nullptr;
        }
        return nullptr;
    }

    QMimeData m_data;
    QEventLoop m_loop;
    // Guarded, because a handler may destroy the widget while the drag is still running.
    QPointer<QWidget> m_over;
    bool m_accepted = false;
    int m_effect = DropNone;
};

} // namespace

int RunTextDrag(Window& source, const std::string& text)
{
    QWidget* widget = NativeWidget(source);
    if (widget == nullptr)
        return DropNone;
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        InProcessDrag drag(text);
        return drag.Run();
    }
    // The drag owns its data and deletes itself once it is over.
    QDrag* drag = new QDrag(widget);
    auto* data = new QMimeData();
    data->setText(ToQString(text));
    drag->setMimeData(data);
    // Offers both actions with move as the default. A cancelled drag returns IgnoreAction and so
    // ends as DropNone.
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    return action == Qt::MoveAction ? DropMove : action == Qt::CopyAction ? DropCopy : DropNone;
}

} // namespace platform
