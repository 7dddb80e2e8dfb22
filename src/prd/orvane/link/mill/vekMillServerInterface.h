#pragma once
// The Mill link's I++ client: the server interface with its own event sink (reporting to the
// Mill machine interface's event manager) and a machine-script interpreter, plus the
// operation that sends the commands of one G-code line.
//
// A session the server refuses is never left half open: when the connect succeeds but the
// session cannot be started (or, with the error check, ends in error), the reason is logged
// and the connection is closed, so the caller sees a failed connect. A line that sends
// nothing, or less than its script asked for, says why in the owner's log.

#include "zolServerInterface.h"

#include <memory>

class OrvaneIFEventMGR;
class OrvaneLogReporter;
class OrvaneMillInterface;
class vekDoubleArray;
class vekMillServerEvents;
class vekMillSiemensMCInterpreter;

class vekMillServerInterface : public zolServerInterface
{
public:
    // Neither the event manager nor the owner is owned; either may be null.
    vekMillServerInterface(const vekString& host, OrvaneIFEventMGR* eventMGR, OrvaneMillInterface* owner);
    // The connection is closed first (nothing sent), so no event reaches a sink that goes.
    ~vekMillServerInterface() override;

    // The base's Initialise; on success the client's I++ traffic goes to the owner's command
    // log. A connection whose session was refused or ended in error (with checkErrors) is
    // logged and closed, and the answer is false.
    bool Initialise(bool home, int retries, double interval, bool checkErrors, int port, int flags) override;

    // Interprets the line and sends its commands in order, each in a command group of its
    // own, without waiting for their completion.
    void ProcessLine(const vekString& line);
    // Appends the actual "GoToPar.Speed" and "GoToPar.Accel" of the current tool: the values
    // the server last reported (an answer or a SetProp event), read from the server only when
    // none is known yet (0 for one the server does not give).
    void GetMoveParameters(vekDoubleArray& values);
    // AbortE as an event command under the clearing guard, without waiting: its event tag
    // number, -1 when it could not be sent.
    int SendAbort();
    // Errors are cleared as the server interface clears them, except while the owner's program
    // run takes them (vekMillProgramRun): an error that ended a run stays standing.
    bool ClearAllErrors() override;
    // ClearAllErrors sent without waiting, when the interface is in error: the operator goes on
    // after an error that ended a run.
    void ClearErrorsAhead();
    // The interface no longer reports to its owner or its event manager (it is on its way
    // out while its last command completes); its script ends first, its failures logged.
    void Detach();
    // The names go to the event manager (vekMillServerEvents::CODE_CSY_NAMES) as soon as the
    // server has listed them: the move reports switched on at connect stay open at the server,
    // so waiting for every command to complete would never show them.
    void OnCoordSystemsListed() override;

    // The tag number of the last command sent (0 before the first).
    int GetLastCommandTag();
    // True while the command of that tag waits for the server's completion.
    bool IsCommandPending(int tag);
    // The error the server answered to the command of that tag while it still waits for its
    // completion (a warning does not end a command); empty when there is none.
    vekString GetPendingError(int tag);
    // Asks the server where the machine stands (with headAngles the head's angles too),
    // without waiting: the tag of the query, 0 when nothing was sent. Its answer updates the
    // interface's position.
    int AskPosition(bool headAngles = false);
    // The machine's position as the server last reported it becomes the interpreter's, the
    // start of the next arc.
    void TakeMachinePosition();
    // Each completion also tells the owner, so that a program run can go on.
    void OnCommandComplete() override;

    vekMillSiemensMCInterpreter& GetInterpreter() { return *m_interpreter; }
    OrvaneMillInterface* GetOwner() const { return m_owner; }

private:
    // Ends the script's runs and logs the END blocks that failed since the last line.
    void EndScript();
    OrvaneMillInterface* m_owner;
    std::unique_ptr<vekMillSiemensMCInterpreter> m_interpreter;
    std::unique_ptr<vekMillServerEvents> m_millEvents;
    std::unique_ptr<OrvaneLogReporter> m_logTarget;

    void LogError(const vekString& text);
};
