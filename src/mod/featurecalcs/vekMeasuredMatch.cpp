/*
 * Defines the virtual destructor out of line; the two plain values need no release.
 */
#include "vekMeasuredMatch.h"

vekMeasuredMatch::~vekMeasuredMatch() = default;
