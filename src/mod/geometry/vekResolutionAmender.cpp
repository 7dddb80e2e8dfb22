/*
 * Saves the process-wide decimals, raises them and later writes them back, so objects whose
 * lifetimes overlap must end in reverse order of creation.
 */
#include "vekResolutionAmender.h"

#include "vekUnits.h"

vekResolutionAmender::vekResolutionAmender(int extra)
    : m_lengthDecimals(vekUnits::GetLengthDecimals())
    , m_angleDecimals(vekUnits::GetAngleDecimals())
    , m_editDecimals(vekUnits::GetEditDecimals())
    , m_extra(extra)
{
    vekUnits::SetLengthDecimals(m_lengthDecimals + m_extra);
    vekUnits::SetAngleDecimals(m_angleDecimals + m_extra);
    vekUnits::SetEditDecimals(m_editDecimals + m_extra);
}

vekResolutionAmender::~vekResolutionAmender()
{
    // Subtracting the extra would not do: 6 + 3 is stored as 7.
    vekUnits::SetLengthDecimals(m_lengthDecimals);
    vekUnits::SetAngleDecimals(m_angleDecimals);
    vekUnits::SetEditDecimals(m_editDecimals);
}
