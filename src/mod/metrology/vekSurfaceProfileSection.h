#pragma once
// One section of a surface profile: a move (target point with surface normal, head
// orientation, speeds) and the band scanned around it: width, height (depth below the
// surface), point pitch, weave length, and a tag that says where the section lies.

#include "vekMove.h"

class vekSurfaceProfileSection : public vekMove
{
public:
    // Section tags; other values are stored and not counted.
    enum Tag
    {
        OFF_SURFACE = -1,
        UNTAGGED = 0,
        ON_SURFACE = 1,
        TRANSLATIONAL = 2,
        ROTATIONAL = 3
    };

    // A default move; all five values 0.
    vekSurfaceProfileSection();
    // A copy of the move; point pitch, weave length and tag 0.
    vekSurfaceProfileSection(const vekMove& move, double width, double height);
    vekSurfaceProfileSection(const vekSurfaceProfileSection& other);
    vekSurfaceProfileSection& operator=(const vekSurfaceProfileSection& other);
    ~vekSurfaceProfileSection() override;

    // Equal moves and exactly equal width, height, point pitch, weave length, tag, move
    // speed and acceleration.
    bool operator==(const vekSurfaceProfileSection& other) const;
    bool operator!=(const vekSurfaceProfileSection& other) const { return !(*this == other); }

    const vekMove& GetMove() const { return *this; }
    vekMove& GetMoveRef() { return *this; }

    double GetWidth() const { return m_width; }
    void SetWidth(double width) { m_width = width; }
    double GetHeight() const { return m_height; }
    void SetHeight(double height) { m_height = height; }
    double GetPointPitch() const { return m_pointPitch; }
    void SetPointPitch(double pitch) { m_pointPitch = pitch; }
    double GetWeaveLength() const { return m_weaveLength; }
    void SetWeaveLength(double length) { m_weaveLength = length; }
    int GetTag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

private:
    double m_width = 0.0;
    double m_height = 0.0;
    double m_pointPitch = 0.0;
    double m_weaveLength = 0.0;
    int32_t m_tag = UNTAGGED;
};
