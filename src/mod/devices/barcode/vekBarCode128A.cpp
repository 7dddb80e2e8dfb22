/*
 * Supplies start set A and this class's font to vekBarCode128.
 */
#include "vekBarCode128A.h"

vekBarCode128A::vekBarCode128A() : vekBarCode128(SET_A, "Times New Roman", 800, 20)
{
}

vekBarCode128A::~vekBarCode128A() = default;
