#pragma once
// One record of a calibration file: the type and label of the master's measuring command
// it belongs to, and the command's calibrated points.

#include "vekMeasuredPointCO.h"
#include "vekString.h"

class vekCMPCalibRecord
{
public:
    // Empty texts, no points.
    vekCMPCalibRecord();
    // Copies of all three.
    vekCMPCalibRecord(const vekString& type, const vekString& label, const vekMeasuredPointCO& points);
    vekCMPCalibRecord(const vekCMPCalibRecord& other);
    // Copies label, type and points.
    vekCMPCalibRecord& operator=(const vekCMPCalibRecord& other);
    virtual ~vekCMPCalibRecord();

    void Assign(const vekCMPCalibRecord& other) { *this = other; }

    const vekString& GetType() const { return m_type; }
    void SetType(const vekString& type) { m_type = type; }
    const vekString& GetLabel() const { return m_label; }
    void SetLabel(const vekString& label) { m_label = label; }
    vekMeasuredPointCO& GetPoints() { return m_points; }
    const vekMeasuredPointCO& GetPoints() const { return m_points; }

    // Types equal, labels equal (equal lengths, case ignored) and the points equal in order.
    bool operator==(const vekCMPCalibRecord& other) const;
    bool operator!=(const vekCMPCalibRecord& other) const { return !(*this == other); }

private:
    vekString m_type;
    vekString m_label;
    vekMeasuredPointCO m_points;
};
