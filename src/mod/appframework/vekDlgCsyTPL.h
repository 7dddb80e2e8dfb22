#pragma once
// The name description of a coordinate system: the dialog edits the very system it points to
// (not owned; it outlives the dialog). Mode 0 adds a new system, 1 edits one.

#include "vekDlgNameTPL.h"

class vekCoordinateSystem;

class vekDlgCsyTPL : public vekDlgNameTPL
{
public:
    // The name becomes the system's name (empty without a system).
    vekDlgCsyTPL(vekCoordinateSystem* system, int mode);
    vekDlgCsyTPL(const vekDlgCsyTPL& other) = default;
    vekDlgCsyTPL& operator=(const vekDlgCsyTPL& other) = default;
    ~vekDlgCsyTPL() override;

    // Copies the other's description and its system.
    void Assign(const vekDlgCsyTPL& other);
    vekCoordinateSystem* GetCoordinateSystem() const { return m_system; }

private:
    vekCoordinateSystem* m_system;
};
