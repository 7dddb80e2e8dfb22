/*
 * Swaps the calculator's position handler on construction and back on destruction, so the
 * calculator must outlive this object.
 */
#include "vekHeadAngleCalcPositionHandler.h"

#include "vekHeadAngleCalculator.h"

vekHeadAngleCalcPositionHandler::vekHeadAngleCalcPositionHandler(vekHeadAngleCalculator* calculator,
                                                                 vekPositionHandler* handler)
    : m_calculator(calculator)
{
    if (!m_calculator)
        return;
    // Read before the replacement, or the old handler would be lost.
    m_previous = m_calculator->GetPositionHandler();
    m_calculator->SetPositionHandler(handler);
}

vekHeadAngleCalcPositionHandler::~vekHeadAngleCalcPositionHandler()
{
    if (m_calculator)
        m_calculator->SetPositionHandler(m_previous);
}
