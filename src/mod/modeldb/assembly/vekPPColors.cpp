/*
 * Fills the five colours of a probe-path view from a configuration, with a default for each key;
 * both constructors go through Read.
 */
#include "vekPPColors.h"

#include "vekConfig.h"

namespace
{
const char* const SECTION = "PROBEPATH";

// Colour references 0x00BBGGRR.
const int GREEN = 0x00FF00;
const int RED = 0x0000FF;
// The low byte is red, so 0x6600FF is blue 0x66 = 102, green 0, red 255.
const int RED_TINT = 0x6600FF;
const int GREY = 0xB0B0B0;
const int BLUE = 0xFF0000;
} // namespace

vekPPColors::vekPPColors()
{
    Read(vekConfig());
}

vekPPColors::vekPPColors(const vekConfig& config)
{
    Read(config);
}

vekPPColors::~vekPPColors() = default;

void vekPPColors::Read(const vekConfig& config)
{
    // A copy, because choosing the section changes the reader and config is const.
    vekConfig reader(config);
    reader.SetSection(SECTION);
    const auto colour = [&reader](const char* key, int def) {
        return vekColor::ConstructRGB(static_cast<uint32_t>(reader.ReadColour(key, def)));
    };
    m_goToLine = colour("GoToLineColor", GREEN);
    m_ptMeasLine = colour("PtMeasLineColor", RED);
    m_tip = colour("TipColor", RED_TINT);
    m_pending = colour("PendingColor", GREY);
    m_bouncingBall = colour("BouncingBallColor", BLUE);
}
