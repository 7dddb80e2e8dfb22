/*
 * Logs the call and records the incoming origin before moving anything; shift and offset are
 * applied even on a step that then fails, so failure leaves the system changed and any offset
 * already added.
 */
#include "vekUTestScriptedCalculator.h"

#include "vekCoordinateSystem.h"
#include "vekFitter.h"

bool vekUTestScriptedCalculator::Calculate(vekCoordinateSystem& system)
{
    ++m_calls;
    if (m_log)
        m_log->push_back(m_id);
    m_received.push_back(system.GetOrigin());
    vekCoordinate origin(system.GetOrigin());
    origin.Add(m_shift);
    system.SetOrigin(origin);
    if (m_offsetStep != 0.0)
        GetFitter().AddTotal(m_offsetStep);
    if (m_failAt == -1 || m_calls == m_failAt)
    {
        system.RotateZ(33.0);
        system.Translate(vekCoordinate(7, 7, 7));
        return false;
    }
    return true;
}
