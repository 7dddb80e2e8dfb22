#include "plDragDrop.h"

#include "plQtBridge.h"
#include "plWindow.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {

Qt::DropAction ToAction(int effect)
{
    return effect == DropCopy ? Qt::CopyAction : effect == DropMove ? Qt::MoveAction : Qt::IgnoreAction;
}

} // namespace

struct DropTarget::Filter : QObject
{
    QPointer<QWidget> widget;
    DropHandler* handler = nullptr;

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
        if (watched != widget.data() || handler == nullptr)
            return false;
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            const bool copyKey = (drag->modifiers() & Qt::ControlModifier) != 0;
            const QPoint at = drag->position().toPoint();
            const Point point{at.x(), at.y()};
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
            const QPoint at = drop->position().toPoint();
            const bool copyKey = (drop->modifiers() & Qt::ControlModifier) != 0;
            const std::string text = drop->mimeData() != nullptr ? FromQString(drop->mimeData()->text()) : std::string();
            if (handler->OnDrop(text, Point{at.x(), at.y()})) {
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
    m_filter->widget = widget;
    m_filter->handler = &handler;
    widget->setAcceptDrops(true);
    widget->installEventFilter(m_filter.get());
    return true;
}

bool DropTarget::IsRegistered() const
{
    return m_filter != nullptr && m_filter->widget != nullptr;
}

void DropTarget::Unregister()
{
    if (m_filter && m_filter->widget)
        m_filter->widget->removeEventFilter(m_filter.get());
    m_filter.reset();
}

int RunTextDrag(Window& source, const std::string& text)
{
    QWidget* widget = NativeWidget(source);
    if (widget == nullptr)
        return DropNone;
    // The drag owns its data and deletes itself once it is over.
    QDrag* drag = new QDrag(widget);
    auto* data = new QMimeData();
    data->setText(ToQString(text));
    drag->setMimeData(data);
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    return action == Qt::MoveAction ? DropMove : action == Qt::CopyAction ? DropCopy : DropNone;
}

} // namespace platform
