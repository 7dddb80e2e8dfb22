/*
 * Keeps the corners of a point stream by holding back one point, whose fate depends on whether its
 * successor still lies on the current line. With tolerance 0.1 the points (0,0), (1,0), (2,0),
 * (2,1) keep the first, reject (1,0), keep (2,0) as a corner and keep (2,1) at Finish.
 */
#include "vekPointFilterLinear.h"

vekPointFilterLinear::vekPointFilterLinear(double tolerance) : m_tolerance(tolerance) {}

vekPointFilterLinear::~vekPointFilterLinear() = default;

void vekPointFilterLinear::Process(const vekCoordinate& point, void* userValue)
{
    if (m_firstPoint)
    {
        m_line.GetPointRef() = point;
        Accept(userValue);
        m_firstPoint = false;
    }
    else if (m_line.GetVector().IsValid())
    {
        vekCoordinate foot;
        bool deviates = point.GetProjectionOntoLine(m_line.GetPoint(), m_line.GetVector(), foot) > m_tolerance;
        vekVector step;
        // The distance to an endless line cannot show a path that doubles back, so the sense of
        // the last step is tested too.
        if (!deviates && m_lastPoint.GetVectorTo(point, step) && step.Dot(m_line.GetVector()) < 0.0)
        {
            if (m_lastPoint.Distance(point) > m_tolerance)
            {
                deviates = true;
            }
            else
            {
                // Returning here leaves the last point pending, so small backward jitter does not
                // move it.
                Reject(userValue);
                return;
            }
        }
        if (deviates)
        {
            // The pending point is a corner; the line starts again there.
            if (m_pending)
                Accept(m_lastUserValue);
            vekVector direction;
            m_lastPoint.GetVectorTo(point, direction);
            m_line = vekVPoint(m_lastPoint, direction);
        }
        else if (m_pending)
        {
            Reject(m_lastUserValue);
        }
    }
    else
    {
        vekVector direction;
        // Without a direction yet, a point that coincides with the first cannot define the line
        // and is rejected.
        if (!m_line.GetPoint().GetVectorTo(point, direction))
        {
            Reject(userValue);
            return;
        }
        m_line.GetVectorRef() = direction;
    }
    m_lastPoint = point;
    m_lastUserValue = userValue;
    // The first point is decided on arrival; every later one when the next arrives.
    m_pending = m_line.GetVector().IsValid();
}

void vekPointFilterLinear::Flush()
{
    if (m_pending)
        Accept(m_lastUserValue);
    // Clearing the flag keeps a second Finish from reporting the same point again.
    m_pending = false;
}
