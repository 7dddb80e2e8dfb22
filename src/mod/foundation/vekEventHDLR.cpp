/*
 * Gives event handlers an empty constructor and a virtual destructor.
 */
#include "vekEventHDLR.h"

vekEventHDLR::vekEventHDLR() = default;

vekEventHDLR::~vekEventHDLR() = default;
