/*
 * Starts the encoder in set C and discards any enclosing text.
 */
#include "vekBarCode128C.h"

vekBarCode128C::vekBarCode128C() : vekBarCode128(SET_C, "Arial", 600, 20)
{
}

vekBarCode128C::~vekBarCode128C() = default;

void vekBarCode128C::SetEnclosingText(const vekString&)
{
    SetEnclosedText(vekString());
}
