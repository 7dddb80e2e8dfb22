#pragma once
// An ordered list of surface-profile sections that owns copies of them and counts their
// tags as they are added. The counts cover the sections added since the last reset.

#include "vekSurfaceProfileSection.h"
#include "vekSurfaceProfileStats.h"
#include "vekTypedPagedCO.h"

class vekMoveCO;
class vekVPointCO;

class vekSurfaceProfileCO : public vekTypedPagedCO<vekSurfaceProfileSection>
{
public:
    vekSurfaceProfileCO();
    vekSurfaceProfileCO(const vekSurfaceProfileCO& other);
    // One section per move, each with width and height 0.
    explicit vekSurfaceProfileCO(const vekMoveCO& moves);
    vekSurfaceProfileCO& operator=(const vekSurfaceProfileCO& other);
    ~vekSurfaceProfileCO() override;

    // Takes the other's maximum size, mean point pitch, flags and settings, then copies of
    // its sections in order (the counts are rebuilt from them).
    void Assign(const vekSurfaceProfileCO& other);
    // Reset, then one section (width 0, height 0) per move in order.
    void AssignFromMoves(const vekMoveCO& moves);

    // Appends a copy and counts its tag; true.
    bool Add(const vekSurfaceProfileSection& section);
    // The other's sections in order; false at the first that cannot be added.
    bool AddAll(const vekSurfaceProfileCO& other);
    // Null outside 0 to count - 1.
    const vekSurfaceProfileSection* GetAt(int index) const { return GetItemAt(index); }
    vekSurfaceProfileSection* GetAtRef(int index) { return GetItemAt(index); }

    // The mean point pitch of the sections, or the collection's own when it is empty.
    double GetPointPitch() const;
    // Sets the point pitch of every section and the collection's own.
    void SetPointPitch(double pitch);
    const vekSurfaceProfileStats& GetStats() const { return m_stats; }

    // Equal counts and equal sections at every index.
    bool operator==(const vekSurfaceProfileCO& other) const;
    bool operator!=(const vekSurfaceProfileCO& other) const { return !(*this == other); }
    // Resets the target, then one point with vector per section (target point and vector).
    void AddPointsTo(vekVPointCO& points) const;

    // Carried and copied; nothing else reads them.
    bool GetFlag1() const { return m_flag1; }
    void SetFlag1(bool flag) { m_flag1 = flag; }
    bool GetFlag2() const { return m_flag2; }
    void SetFlag2(bool flag) { m_flag2 = flag; }
    double GetSetting1() const { return m_setting1; }
    void SetSetting1(double value) { m_setting1 = value; }
    double GetSetting2() const { return m_setting2; }
    void SetSetting2(double value) { m_setting2 = value; }
    double GetSetting3() const { return m_setting3; }
    void SetSetting3(double value) { m_setting3 = value; }

    // Destroys every section and clears the counts.
    void Reset() override;

private:
    void CountSection(const vekSurfaceProfileSection& section);

    vekSurfaceProfileStats m_stats;
    double m_pointPitch = 0.0;
    bool m_flag1 = false;
    bool m_flag2 = false;
    double m_setting1 = 0.0;
    double m_setting2 = 1.0;
    double m_setting3 = 0.01;
};
