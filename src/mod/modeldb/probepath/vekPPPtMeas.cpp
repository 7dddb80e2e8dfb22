/*
 * Ties the measured point to vekProbePathItem as its base kind.
 */
#include "vekPPPtMeas.h"

VEK_PP_DEFINE_CLASS(vekPPPtMeas, vekProbePathItem)
