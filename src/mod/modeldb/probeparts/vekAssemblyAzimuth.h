#pragma once
// The node "Azimuth" under each part of a probe tree: shows the part's rotation about its
// own Z axis (degrees) and remembers whose component it belongs to.

#include "vekTree.h"

class vekAssemblyAzimuth : public vekTree
{
public:
    // Typed AssemblyOrientation, the azimuth as its value.
    vekAssemblyAzimuth(int componentNumber, double azimuth);
    ~vekAssemblyAzimuth() override;

    int GetComponentNumber() const { return m_componentNumber; }
    double GetAzimuth() const { return m_azimuth; }

private:
    int m_componentNumber;
    double m_azimuth;
};
