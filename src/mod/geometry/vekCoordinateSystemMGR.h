#pragma once
// A collection of coordinate systems that finds a system's index by its name.

#include "vekCoordinateSystemCO.h"

class vekCoordinateSystemMGR : public vekCoordinateSystemCO
{
public:
    // Find's answer for a name that no held system has.
    static constexpr int NOT_FOUND = 123456789;

    vekCoordinateSystemMGR();
    ~vekCoordinateSystemMGR() override;

    // The index of the first system with the name (ignoring case), from 0; NOT_FOUND when
    // none has it.
    int Find(const vekString& name) const;
};
