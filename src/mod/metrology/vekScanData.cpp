/*
 * Gives the abstract scan-data interface its out-of-line virtual destructor.
 */
#include "vekScanData.h"

vekScanData::~vekScanData() = default;
