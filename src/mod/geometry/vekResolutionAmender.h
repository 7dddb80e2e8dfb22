#pragma once
// Shows more decimals for as long as it lives: raises the length, angle and edit decimals
// of the display units and puts the saved values back when it ends.

class vekResolutionAmender
{
public:
    // Each setting becomes its current value plus extra (the length decimals at most 7).
    explicit vekResolutionAmender(int extra);
    vekResolutionAmender(const vekResolutionAmender&) = delete;
    vekResolutionAmender& operator=(const vekResolutionAmender&) = delete;
    // The three settings as they were before.
    virtual ~vekResolutionAmender();

private:
    int m_lengthDecimals;
    int m_angleDecimals;
    int m_editDecimals;
    int m_extra;
};
