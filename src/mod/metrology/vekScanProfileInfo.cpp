/*
 * Defaulted constructor and destructor; starting values come from the member initialisers.
 */
#include "vekScanProfileInfo.h"

vekScanProfileInfo::vekScanProfileInfo() = default;

vekScanProfileInfo::~vekScanProfileInfo() = default;
