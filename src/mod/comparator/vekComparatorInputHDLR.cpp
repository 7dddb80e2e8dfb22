/*
 * Only constructs and destroys the holder of the two report formats.
 */
#include "vekComparatorInputHDLR.h"

vekComparatorInputHDLR::vekComparatorInputHDLR() = default;

vekComparatorInputHDLR::~vekComparatorInputHDLR() = default;
