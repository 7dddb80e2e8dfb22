#pragma once
// The display colours of a probe-path view: lines to GoTo points, lines to measured
// points, the probe tip, pending points and the bouncing ball. Read once, when the object
// is made, from section PROBEPATH of a configuration file (keys "GoToLineColor",
// "PtMeasLineColor", "TipColor", "PendingColor", "BouncingBallColor"; values "R,G,B" or
// "R G B", each number cut to 8 bits, anything else black, an absent or empty key the
// default: green, red, red tinted with blue 102, grey 176, blue).

#include "vekColor.h"

class vekConfig;

class vekPPColors
{
public:
    // Reads the program's configuration file.
    vekPPColors();
    // Reads the given file's PROBEPATH section.
    explicit vekPPColors(const vekConfig& config);
    virtual ~vekPPColors();

    // The setters change this object only, not the file.
    const vekColor& GetGoToLineColor() const { return m_goToLine; }
    void SetGoToLineColor(const vekColor& color) { m_goToLine = color; }
    const vekColor& GetPtMeasLineColor() const { return m_ptMeasLine; }
    void SetPtMeasLineColor(const vekColor& color) { m_ptMeasLine = color; }
    const vekColor& GetTipColor() const { return m_tip; }
    void SetTipColor(const vekColor& color) { m_tip = color; }
    const vekColor& GetPendingColor() const { return m_pending; }
    void SetPendingColor(const vekColor& color) { m_pending = color; }
    const vekColor& GetBouncingBallColor() const { return m_bouncingBall; }
    void SetBouncingBallColor(const vekColor& color) { m_bouncingBall = color; }

private:
    vekColor m_goToLine;
    vekColor m_ptMeasLine;
    vekColor m_tip;
    vekColor m_pending;
    vekColor m_bouncingBall;

    void Read(const vekConfig& config);
};
