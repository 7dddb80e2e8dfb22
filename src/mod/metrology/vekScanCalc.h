#pragma once
// Turns a surface profile into the points of a weave scan: between consecutive sections the
// probe follows the straight line while it sweeps sideways across the band width and dips
// into the band height. Width, height, weave length and point pitch are interpolated from
// one section to the next; a pair of sections both of width 0 gives the sections
// themselves. The points go one by one to a position handler or, without one, to OnPoint.
//
// The handler belongs to the caller: neither SetHandler nor the destructor deletes it.

#include "vekSurfaceProfileCO.h"

class vekPositionHandler;

class vekScanCalc
{
public:
    // Where the weave starts and which way it swings first.
    enum StartMode
    {
        SIDE_NEGATIVE = 1, // at -width/2, full height
        SIDE_POSITIVE = 2, // at +width/2, full height
        CENTRE_NEGATIVE = 3, // on the centre line at the surface, to -width/2 first
        CENTRE_POSITIVE = 4 // on the centre line at the surface, to +width/2 first
    };
    // Point kinds handed to OnPoint.
    enum PointKind
    {
        FIRST_POINT = 0,
        LAST_SECTION = 1,
        NEXT_POINT = 2
    };

    // Empty profile, start mode 3, flags false, value 0, step not set.
    vekScanCalc();
    vekScanCalc(const vekSurfaceProfileCO& profile, int startMode, bool flag1, bool flag2, double value);
    vekScanCalc(const vekScanCalc&) = delete;
    vekScanCalc& operator=(const vekScanCalc&) = delete;
    virtual ~vekScanCalc();

    void Set(const vekSurfaceProfileCO& profile, int startMode, bool flag1, bool flag2, double value);
    void SetHandler(vekPositionHandler* handler) { m_handler = handler; }
    vekPositionHandler* GetHandler() const { return m_handler; }
    const vekSurfaceProfileCO& GetProfile() const { return m_profile; }
    int GetStartMode() const { return m_startMode; }
    bool GetFlag1() const { return m_flag1; }
    bool GetFlag2() const { return m_flag2; }
    double GetValue() const { return m_value; }

    // Distance along the path between two points. 0 means not set: a weave pair then uses
    // a fifth of its weave length.
    double GetStep() const { return m_step; }
    void SetStep(double step) { m_step = step; }

    void Calculate();

    // Receives the points when no handler is set; false ends the current segment. Does
    // nothing and answers false here.
    virtual bool OnPoint(int kind, const vekSurfaceProfileSection& section);

private:
    void Run(vekSurfaceProfileCO& output);
    // Reports the last section of the profile.
    void Finish(const vekSurfaceProfileSection& last);
    vekCoordinate CalculateSegment(int index, const vekCoordinate& start, const vekSurfaceProfileSection& a,
                                   const vekSurfaceProfileSection& b, double phase, const vekVector& down0,
                                   const vekVector& lateral0, double weave, const vekVector& travel,
                                   const vekVector& next, double length);
    void SetWeaveHeadOrientation(const vekSurfaceProfileSection& a, const vekSurfaceProfileSection& b, double t,
                                 vekSurfaceProfileSection& point) const;

    int m_startMode = CENTRE_NEGATIVE;
    bool m_flag1 = false;
    bool m_flag2 = false;
    double m_value = 0.0;
    vekSurfaceProfileCO m_profile;
    vekSurfaceProfileCO* m_output = nullptr; // only during a run without handler
    vekPositionHandler* m_handler = nullptr;
    double m_step = 0.0;
};
