/*
 * Keeps a name together with its nominal points.
 */
#include "vekCMPCalibDefinition.h"

vekCMPCalibDefinition::vekCMPCalibDefinition(const vekString& name, const vekVPointCO& points)
    : m_name(name), m_points(points)
{
}

vekCMPCalibDefinition::~vekCMPCalibDefinition() = default;
