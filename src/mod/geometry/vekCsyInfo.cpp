/*
 * Defines the defaulted constructor and destructor of a plain value holder.
 */
#include "vekCsyInfo.h"

vekCsyInfo::vekCsyInfo() = default;

vekCsyInfo::~vekCsyInfo() = default;
