#pragma once
// The desktop's colours of three-dimensional controls, as colour words (red | green << 8 |
// blue << 16), taken from the toolkit's current palette.

#include <cstdint>

namespace platform {

uint32_t GetButtonFaceColor();
uint32_t GetButtonShadowColor();

} // namespace platform
