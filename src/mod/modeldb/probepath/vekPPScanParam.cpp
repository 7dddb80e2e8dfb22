/*
 * Supplies the class definitions that the scan parameter item's header declares.
 */
#include "vekPPScanParam.h"

VEK_PP_DEFINE_CLASS(vekPPScanParam, vekProbePathItem)
