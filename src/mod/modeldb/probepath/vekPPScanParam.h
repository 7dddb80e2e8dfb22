/*
 * Holds four scan distances as plain numbers that callers set and read without checks, and copies
 * them through Clone.
 */
#pragma once
// Scan parameters.

#include "vekProbePathItem.h"

class vekPPScanParam : public vekProbePathItem
{
    VEK_PP_DECLARE_CLASS()
public:
    vekPPScanParam() = default;
    vekPPScanParam(const vekPPScanParam& other) = default;

    vekProbePathItem* Clone() const override { return new vekPPScanParam(*this); }

    double GetWidth() const { return m_width; }
    void SetWidth(double value) { m_width = value; }
    double GetHeight() const { return m_height; }
    void SetHeight(double value) { m_height = value; }
    double GetStepOver() const { return m_stepOver; }
    void SetStepOver(double value) { m_stepOver = value; }
    double GetMaxDist() const { return m_maxDist; }
    void SetMaxDist(double value) { m_maxDist = value; }

private:
    // Zero stands for unset: the probe path reader skips zeros and the writer leaves them out.
    double m_width{0.0};
    double m_height{0.0};
    double m_stepOver{0.0};
    double m_maxDist{0.0};
};
