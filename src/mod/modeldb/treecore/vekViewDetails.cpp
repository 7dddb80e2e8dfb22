/*
 * Defines the virtual destructor out of line, in one translation unit.
 */
#include "vekViewDetails.h"

vekViewDetails::~vekViewDetails() = default;
