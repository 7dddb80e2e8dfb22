/*
 * Takes in errors and keeps the report of one from starting another of its kind inside it. Report
 * makes the error current, completes the command if one failed, calls the event sink and has the
 * owner clear the errors. If one of these steps leads back into Report, the inner call finds the
 * guard of its kind locked and only queues. The outer call then works the queue off in its loop.
 */
#include "zolErrorQueue.h"
#include "zolServerInterface.h"

#include "vekIppRxError.h"
#include "vekServerEvents.h"

zolErrorQueue::zolErrorQueue(zolServerInterface& owner) : m_owner(owner), m_current(new vekIppRxError())
{
}

zolErrorQueue::~zolErrorQueue() = default;

void zolErrorQueue::Reset()
{
    // An empty error object takes the place of the old one, so the pointer is not left null.
    m_current = vekIppRxErrorPTR(new vekIppRxError());
}

int zolErrorQueue::NumberOf(const vekIppRxErrorPTR& error)
{
    return error.Get() != nullptr && error->HasIPPError() ? error->GetIPPError() : 0;
}

bool zolErrorQueue::IsError(const vekIppRxErrorPTR& error)
{
    return error.Get() != nullptr && error->HasIPPError();
}

bool zolErrorQueue::IsQueued(const vekIppRxErrorPTRCO& queue, int number)
{
    for (int i = 0; i < queue.GetCount(); ++i)
        if (NumberOf(queue.GetAt(i)) == number)
            return true;
    return false;
}

int zolErrorQueue::GetNumber() const
{
    return NumberOf(m_current);
}

int zolErrorQueue::GetCode() const
{
    return m_current.Get() != nullptr && m_current->HasMachineError() ? m_current->GetMachineError() : 0;
}

vekString zolErrorQueue::GetText() const
{
    return m_current.Get() != nullptr ? m_current->GetText() : vekString();
}

void zolErrorQueue::Report(vekIppRxErrorPTR error, bool server)
{
    vekLock& guard = server ? m_serverErrorGuard : m_commandErrorGuard;
    vekIppRxErrorPTRCO& queue = server ? m_serverErrors : m_commandErrors;
    for (;;)
    {
        if (m_clearingGuard.IsLocked() && IsError(error))
        {
            // Commands that fail while errors are being cleared are only counted.
            if (!server)
            {
                ++m_commandErrorCount;
                // The failed command still counts as completed, though the sink hears nothing of
                // it.
                m_owner.CommandCompleted(false);
            }
            return;
        }
        if (guard.IsLocked())
        {
            if (!server && IsError(error))
                ++m_commandErrorCount;
            const int number = NumberOf(error);
            // While error 5 is current, arrivals 5, 7, 7, 8 leave 7 and 8 in the queue: 5 is being
            // reported and the second 7 already waits.
            if (number != GetNumber() && !IsQueued(queue, number))
                queue.Add(error);
            return;
        }
        m_current = error;
        if (IsError(error))
        {
            if (!server)
                ++m_commandErrorCount;
            guard.Lock();
            if (!server)
                m_owner.CommandCompleted(false);
            if (m_owner.GetEvents() != nullptr)
            {
                if (server)
                    m_owner.GetEvents()->OnServerError(error);
                else
                    m_owner.GetEvents()->OnError(error);
            }
            // Runs before the guard is unlocked, so an error of the same kind that turns up
            // meanwhile does not start a nested report.
            m_owner.ClearAllErrors();
            guard.Unlock();
        }
        if (queue.GetCount() == 0)
            return;
        // The queued error goes through the checks from the top again, so it is not reported if
        // errors are being cleared by then.
        error = queue.GetAt(0);
        queue.RemoveAt(0);
    }
}
