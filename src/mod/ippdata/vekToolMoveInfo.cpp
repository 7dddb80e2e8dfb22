/*
 * Records a tool move request; each of the two setters stores its value and marks it as given,
 * independently of the other.
 */
#include "vekToolMoveInfo.h"

vekToolMoveInfo::vekToolMoveInfo(const vekString& toolName) : m_toolName(toolName)
{
}

vekToolMoveInfo::vekToolMoveInfo(const vekToolMoveInfo& other) = default;
vekToolMoveInfo& vekToolMoveInfo::operator=(const vekToolMoveInfo& other) = default;
vekToolMoveInfo::~vekToolMoveInfo() = default;

void vekToolMoveInfo::SetFinalToolPosition(const vekCoordinate& position)
{
    m_finalToolPosition = position;
    // No setter makes it pending again; only assigning another request can.
    m_positionPending = 0;
}

void vekToolMoveInfo::SetFinalHeadOrientation(const vekHeadOrientation& orientation)
{
    m_finalHeadOrientation = orientation;
    m_orientationPending = 0;
}
