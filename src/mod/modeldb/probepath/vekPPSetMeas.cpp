/*
 * Supplies the class definitions that the measurement group's header declares.
 */
#include "vekPPSetMeas.h"

VEK_PP_DEFINE_CLASS(vekPPSetMeas, vekProbePathItemList)
