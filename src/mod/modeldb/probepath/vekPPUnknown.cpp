#include "vekPPUnknown.h"

VEK_PP_DEFINE_CLASS(vekPPUnknown, vekProbePathItem)
