#pragma once
// The errors of a server interface: the current error, the count of command errors, and the
// errors that arrive while one of their kind is being reported, queued once per error number
// and reported afterwards in arrival order. A command answered with an error is reported
// through the sink's OnError (and completes its command), a server error through
// OnServerError; each is then cleared through the interface that owns this. While the
// interface clears errors (the clearing guard is locked), command errors are only counted
// and server errors are not reported.

#include "vekIppRxErrorPTR.h"
#include "vekIppRxErrorPTRCO.h"
#include "vekLock.h"

class vekString;
class zolServerInterface;

class zolErrorQueue
{
public:
    // The owner completes the commands, raises the hooks and clears the errors; it must
    // outlive this. No error is current.
    explicit zolErrorQueue(zolServerInterface& owner);
    zolErrorQueue(const zolErrorQueue&) = delete;
    zolErrorQueue& operator=(const zolErrorQueue&) = delete;
    ~zolErrorQueue();

    // Reports the error (a command's, or with server the server's) and then drains the queue
    // of its kind, by the rules above.
    void Report(vekIppRxErrorPTR error, bool server);
    // No error is current any more.
    void Reset();

    const vekIppRxErrorPTR& GetCurrent() const { return m_current; }
    // The current error's I++ error number; 0 without one.
    int GetNumber() const;
    // The current error's machine error code; 0 without one.
    int GetCode() const;
    // The current error's text.
    vekString GetText() const;
    // Command errors reported so far (also those queued or only counted while clearing).
    int GetCommandErrorCount() const { return m_commandErrorCount; }
    // Locked while the interface clears errors.
    vekLock& GetClearingGuard() { return m_clearingGuard; }

private:
    zolServerInterface& m_owner;
    vekIppRxErrorPTR m_current;
    vekLock m_clearingGuard;
    vekLock m_serverErrorGuard;
    vekLock m_commandErrorGuard;
    vekIppRxErrorPTRCO m_commandErrors;
    int m_commandErrorCount = 0;
    vekIppRxErrorPTRCO m_serverErrors;

    static int NumberOf(const vekIppRxErrorPTR& error);
    static bool IsError(const vekIppRxErrorPTR& error);
    static bool IsQueued(const vekIppRxErrorPTRCO& queue, int number);
};
