#pragma once
// A scan through its listed points. Lead and lean are angles in degrees; they count as set
// only strictly between -180 and 180 and away from 0. The start position is a code 1 to 4
// ("left", "right", "midtoleft", "midtoright").

#include "vekProbePathItemList.h"

class vekPPScanOnCurve : public vekProbePathItemList
{
    VEK_PP_DECLARE_CLASS()
public:
    vekPPScanOnCurve() = default;
    vekPPScanOnCurve(const vekPPScanOnCurve& other) = default;

    vekProbePathItem* Clone() const override { return new vekPPScanOnCurve(*this); }

    bool IsClosed() const { return m_closed; }
    void SetClosed(bool closed) { m_closed = closed; }
    bool IsAtNominals() const { return m_atNominals; }
    void SetAtNominals(bool atNominals) { m_atNominals = atNominals; }
    int GetStartPos() const { return m_startPos; }
    void SetStartPos(int code) { m_startPos = code; }
    double GetLead() const { return m_lead; }
    void SetLead(double lead) { m_lead = lead; }
    bool HasLead() const { return IsAngleSet(m_lead); }
    double GetLean() const { return m_lean; }
    void SetLean(double lean) { m_lean = lean; }
    bool HasLean() const { return IsAngleSet(m_lean); }

    // The code of the name (case ignored); 0 for a text that names no start position.
    static int StartPosFromText(const char* text);
    // The name of the code; empty for a code outside 1 to 4.
    static vekString StartPosToText(int code);

private:
    bool m_closed = false;
    bool m_atNominals = false;
    int m_startPos = 1;
    double m_lead = -1000.0;
    double m_lean = -1000.0;

    static bool IsAngleSet(double angle);
};
