/*
 * Supplies start set B and this class's font to vekBarCode128.
 */
#include "vekBarCode128B.h"

vekBarCode128B::vekBarCode128B() : vekBarCode128(SET_B, "Comic Sans MS", 700, 22)
{
}

vekBarCode128B::~vekBarCode128B() = default;
