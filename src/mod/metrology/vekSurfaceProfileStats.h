/*
 * Counts sections by tag for vekSurfaceProfileCO, which raises one counter per added section with
 * a known tag and calls Clear on reset.
 */
#pragma once
// Running counts of the tagged sections of a surface profile.

#include <cstdint>

class vekSurfaceProfileStats
{
public:
    vekSurfaceProfileStats() = default;
    vekSurfaceProfileStats(const vekSurfaceProfileStats&) = default;
    vekSurfaceProfileStats& operator=(const vekSurfaceProfileStats&) = default;
    virtual ~vekSurfaceProfileStats();

    int GetOffSurfaceCount() const { return m_offSurface; }
    int GetOnSurfaceCount() const { return m_onSurface; }
    int GetRotationalCount() const { return m_rotational; }
    int GetTranslationalCount() const { return m_translational; }
    // Counters only rise by one or return to zero; there is no step down for a section that is
    // removed or retagged.
    void AddOffSurface() { ++m_offSurface; }
    void AddOnSurface() { ++m_onSurface; }
    void AddRotational() { ++m_rotational; }
    void AddTranslational() { ++m_translational; }
    // All four counts 0.
    void Clear();

private:
    int32_t m_offSurface = 0;
    int32_t m_onSurface = 0;
    int32_t m_rotational = 0;
    int32_t m_translational = 0;
};
