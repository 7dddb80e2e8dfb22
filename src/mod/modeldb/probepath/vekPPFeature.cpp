/*
 * Ties the feature item to vekProbePathItem as its base kind.
 */
#include "vekPPFeature.h"

VEK_PP_DEFINE_CLASS(vekPPFeature, vekProbePathItem)
