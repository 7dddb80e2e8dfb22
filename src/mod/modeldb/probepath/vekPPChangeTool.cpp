/*
 * Ties this marker to vekProbePathItem as its base kind.
 */
#include "vekPPChangeTool.h"

VEK_PP_DEFINE_CLASS(vekPPChangeTool, vekProbePathItem)
