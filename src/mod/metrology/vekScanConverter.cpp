/*
 * Gives the abstract converter base its out-of-line virtual destructor.
 */
#include "vekScanConverter.h"

vekScanConverter::~vekScanConverter() = default;
