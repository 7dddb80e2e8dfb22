/*
 * Defines the virtual destructor; the other members are inline.
 */
#include "vekTemperatureInfo.h"

vekTemperatureInfo::~vekTemperatureInfo() = default;
