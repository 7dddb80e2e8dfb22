/*
 * Holds type, label and points by value, so a copied record has points of its own.
 */
#include "vekCMPCalibRecord.h"

vekCMPCalibRecord::vekCMPCalibRecord() = default;

vekCMPCalibRecord::vekCMPCalibRecord(const vekString& type, const vekString& label, const vekMeasuredPointCO& points)
    : m_type(type), m_label(label), m_points(points)
{
}

vekCMPCalibRecord::vekCMPCalibRecord(const vekCMPCalibRecord& other)
    : m_type(other.m_type), m_label(other.m_label), m_points(other.m_points)
{
}

vekCMPCalibRecord& vekCMPCalibRecord::operator=(const vekCMPCalibRecord& other)
{
    // Assigning a record to itself is skipped, so the points are not copied onto themselves.
    if (this != &other)
    {
        m_label = other.m_label;
        m_type = other.m_type;
        m_points = other.m_points;
    }
    return *this;
}

vekCMPCalibRecord::~vekCMPCalibRecord() = default;

bool vekCMPCalibRecord::operator==(const vekCMPCalibRecord& other) const
{
    // The points are compared only when type and label already agree.
    return m_type == other.m_type && m_label == other.m_label && m_points.IsEqual(other.m_points);
}
