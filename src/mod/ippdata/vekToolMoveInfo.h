#pragma once
// A tool move request: the tool, where it is to end and with which head orientation, and
// whether each of those is still to be given.

#include "vekCoordinate.h"
#include "vekHeadOrientation.h"
#include "vekString.h"

class vekToolMoveInfo
{
public:
    // Position and orientation pending, tip correction mode 0.
    explicit vekToolMoveInfo(const vekString& toolName);
    vekToolMoveInfo(const vekToolMoveInfo& other);
    vekToolMoveInfo& operator=(const vekToolMoveInfo& other);
    ~vekToolMoveInfo();

    const vekString& GetToolName() const { return m_toolName; }
    void SetToolName(const vekString& name) { m_toolName = name; }
    const vekCoordinate& GetFinalToolPosition() const { return m_finalToolPosition; }
    // Also clears the pending position.
    void SetFinalToolPosition(const vekCoordinate& position);
    const vekHeadOrientation& GetFinalHeadOrientation() const { return m_finalHeadOrientation; }
    // Also clears the pending orientation.
    void SetFinalHeadOrientation(const vekHeadOrientation& orientation);
    bool IsPositionPending() const { return m_positionPending != 0; }
    bool IsOrientationPending() const { return m_orientationPending != 0; }
    int GetTipCorrectionMode() const { return m_tipCorrectionMode; }
    void SetTipCorrectionMode(int mode) { m_tipCorrectionMode = mode; }

private:
    vekString m_toolName;
    vekCoordinate m_finalToolPosition;
    vekHeadOrientation m_finalHeadOrientation;
    int m_positionPending = 1;
    int m_orientationPending = 1;
    int m_tipCorrectionMode = 0;
};
