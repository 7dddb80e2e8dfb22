#pragma once

#include "plThreadHandover.h"

#include <QEvent>

#include <functional>
#include <utility>

namespace platform
{

// A call made on one thread and posted to an object of the loop's thread (QCoreApplication::
// postEvent), which runs it: made whole on the caller's thread, read, run and deleted on the
// loop's; Qt drops it with a receiver deleted first. The receiver's event handler calls Take
// with every event it gets, before it reads the event: true when it was such a call and ran.
class HandedCall : public QEvent
{
public:
    explicit HandedCall(std::function<void()> callback) : QEvent(Type()), m_callback(std::move(callback))
    {
        TellHandedOver(this);
    }
    static bool Take(QEvent* event)
    {
        TellTakenOver(event);
        if (event->type() != Type())
            return false;
        static_cast<HandedCall*>(event)->m_callback();
        return true;
    }

private:
    static QEvent::Type Type()
    {
        static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    std::function<void()> m_callback;
};

} // namespace platform
