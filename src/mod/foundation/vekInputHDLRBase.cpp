/*
 * Defines the virtual destructor of the otherwise abstract handler base.
 */
#include "vekInputHDLRBase.h"

vekInputHDLRBase::~vekInputHDLRBase() = default;
