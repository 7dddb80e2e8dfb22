#pragma once
// A point with its own right-handed frame of unit vectors S, T and N, where T = N x S.
// The default is the frame (1, 0, 0), (0, 1, 0), (0, 0, 1) at the origin.

#include "vekCoordinate.h"
#include "vekVector.h"

class vekSPoint
{
public:
    vekSPoint();
    vekSPoint(const vekSPoint& other) = default;
    // Takes the position, S and N and sets T = unit(N x S) when S and N are of unit length
    // and at right angles (each within 1e-9); otherwise the whole point, position included,
    // is the default.
    vekSPoint(const vekCoordinate& position, const vekVector& s, const vekVector& n);
    vekSPoint& operator=(const vekSPoint& other) = default;
    void Assign(const vekSPoint& other) { *this = other; }

    vekCoordinate& GetPosition() { return m_position; }
    const vekCoordinate& GetPosition() const { return m_position; }
    vekVector& GetS() { return m_s; }
    const vekVector& GetS() const { return m_s; }
    vekVector& GetT() { return m_t; }
    const vekVector& GetT() const { return m_t; }
    vekVector& GetN() { return m_n; }
    const vekVector& GetN() const { return m_n; }

private:
    vekCoordinate m_position;
    vekVector m_s;
    vekVector m_t;
    vekVector m_n;
};
