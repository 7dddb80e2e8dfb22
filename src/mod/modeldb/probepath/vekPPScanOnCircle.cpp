/*
 * Supplies the class definitions that the circular scan's header declares.
 */
#include "vekPPScanOnCircle.h"

VEK_PP_DEFINE_CLASS(vekPPScanOnCircle, vekProbePathItem)
