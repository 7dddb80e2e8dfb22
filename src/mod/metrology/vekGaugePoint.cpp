/*
 * Defines the virtual destructor out of line; it releases nothing itself.
 */
#include "vekGaugePoint.h"

vekGaugePoint::~vekGaugePoint() = default;
