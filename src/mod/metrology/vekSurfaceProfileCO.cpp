/*
 * Keeps the sections of a surface profile together with running counts of their tags. Every
 * section that enters, whether by copying, from moves or singly, goes through Add, which appends a
 * copy and hands it to CountSection; Reset empties sections and counts together, so the two start
 * level. The mean point pitch is worked out from the sections when asked for, and m_pointPitch
 * answers only for an empty profile.
 */
#include "vekSurfaceProfileCO.h"

#include "vekMove.h"
#include "vekMoveCO.h"
#include "vekVPointCO.h"

vekSurfaceProfileCO::vekSurfaceProfileCO() = default;

vekSurfaceProfileCO::vekSurfaceProfileCO(const vekSurfaceProfileCO& other) : vekTypedPagedCO()
{
    Assign(other);
}

vekSurfaceProfileCO::vekSurfaceProfileCO(const vekMoveCO& moves)
{
    AssignFromMoves(moves);
}

vekSurfaceProfileCO& vekSurfaceProfileCO::operator=(const vekSurfaceProfileCO& other)
{
    Assign(other);
    return *this;
}

vekSurfaceProfileCO::~vekSurfaceProfileCO() = default;

void vekSurfaceProfileCO::Assign(const vekSurfaceProfileCO& other)
{
    // Without this test Reset would destroy the very sections that AddAll is about to copy.
    if (&other == this)
        return;
    SetMaxSize(other.GetMaxSize());
    m_pointPitch = other.GetPointPitch();
    m_flag1 = other.m_flag1;
    m_flag2 = other.m_flag2;
    m_setting1 = other.m_setting1;
    m_setting2 = other.m_setting2;
    m_setting3 = other.m_setting3;
    Reset();
    AddAll(other);
}

void vekSurfaceProfileCO::AssignFromMoves(const vekMoveCO& moves)
{
    // Flags, settings and the profile's own point pitch stay as they were.
    Reset();
    for (int i = 0; i < moves.GetCount(); ++i)
        Add(vekSurfaceProfileSection(*moves.GetAt(i), 0.0, 0.0));
}

bool vekSurfaceProfileCO::Add(const vekSurfaceProfileSection& section)
{
    // The tag is counted as it stands now; changing it later through GetAtRef does not move the
    // count.
    CountSection(AppendCopy(section));
    return true;
}

bool vekSurfaceProfileCO::AddAll(const vekSurfaceProfileCO& other)
{
    // The count is read once, so a profile may add its own sections.
    const int count = other.GetCount();
    for (int i = 0; i < count; ++i)
        if (!Add(other.At(i)))
            return false;
    return true;
}

double vekSurfaceProfileCO::GetPointPitch() const
{
    const int count = GetCount();
    if (count == 0)
        return m_pointPitch;
    // Pitches 0.1 and 0.3 give 0.2, whatever m_pointPitch holds.
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += At(i).GetPointPitch();
    return sum / count;
}

void vekSurfaceProfileCO::SetPointPitch(double pitch)
{
    for (int i = 0; i < GetCount(); ++i)
        At(i).SetPointPitch(pitch);
    m_pointPitch = pitch;
}

bool vekSurfaceProfileCO::operator==(const vekSurfaceProfileCO& other) const
{
    // Flags, settings and m_pointPitch take no part in the comparison.
    if (GetCount() != other.GetCount())
        return false;
    for (int i = 0; i < GetCount(); ++i)
        if (At(i) != other.At(i))
            return false;
    return true;
}

void vekSurfaceProfileCO::AddPointsTo(vekVPointCO& points) const
{
    points.Reset();
    for (int i = 0; i < GetCount(); ++i)
        points.Add(At(i).GetTarget());
}

void vekSurfaceProfileCO::Reset()
{
    vekTypedPagedCO::Reset();
    m_stats.Clear();
}

void vekSurfaceProfileCO::CountSection(const vekSurfaceProfileSection& section)
{
    switch (section.GetTag())
    {
    case vekSurfaceProfileSection::OFF_SURFACE:
        m_stats.AddOffSurface();
        break;
    case vekSurfaceProfileSection::ON_SURFACE:
        m_stats.AddOnSurface();
        break;
    case vekSurfaceProfileSection::TRANSLATIONAL:
        m_stats.AddTranslational();
        break;
    case vekSurfaceProfileSection::ROTATIONAL:
        m_stats.AddRotational();
        break;
    // UNTAGGED and unknown tags land here, so the four counts may add up to less than GetCount.
    default:
        break;
    }
}
