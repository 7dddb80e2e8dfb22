/*
 * Has empty bodies only, as the reference counting comes from vekRefCountedBase.
 */
#include "vekErrorRep.h"

vekErrorRep::vekErrorRep() = default;

vekErrorRep::~vekErrorRep() = default;
