/*
 * Ties this marker to vekProbePathItem as its base kind.
 */
#include "vekPPDeleteCsy.h"

VEK_PP_DEFINE_CLASS(vekPPDeleteCsy, vekProbePathItem)
