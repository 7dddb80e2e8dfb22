/*
 * Sorts a trigger file into absent, incomplete or complete and runs the caller's import for a
 * complete one. m_announce carries the state between polls: true lets the next sighting be logged,
 * false means an incomplete trigger was already warned about.
 */
#include "OrvaneImportTrigger.h"

#include "OrvaneInterface.h"
#include "plMessageLoop.h"
#include "vekFile.h"
#include "vekFileUtils.h"
#include "vekPathUtils.h"

bool OrvaneImportTrigger::Check(OrvaneInterface& machine, const Import& import)
{
    if (m_file.IsEmpty() || GetPathType(m_file.GetString()) != vekPATH_FILE)
    {
        if (!m_announce)
        {
            machine.LogError("%s has vanished", m_file.GetString());
            m_announce = true;
        }
        return false;
    }
    if (m_announce)
        machine.LogMessage("Import trigger file %s exists", m_file.GetString());

    vekString target;
    vekString mark;
    {
        vekFile trigger(m_file.GetString(), 'r');
        if (trigger.ReadLine(target) == vekFILE_LINE_READ)
            trigger.ReadLine(mark);
    }
    if (!mark.IsEmpty() && mark.GetAt(0) == '%')
    {
        // A stop may have ended the import before its end: the trigger is kept.
        if (!import(target) && platform::MessageLoop::IsStopRequested())
            return false;
        // A failed import ends here too unless the loop is stopping, so a bad file is not tried
        // again at every poll.
        RemoveFile(m_file.GetString());
        m_announce = true;
        return true;
    }
    if (m_announce)
    {
        machine.LogWarning("Import trigger is not fully formed, waiting...");
        m_announce = false;
    }
    return false;
}
