/*
 * Ties this item kind to vekProbePathItem as its base kind.
 */
#include "vekPPPopAlignment.h"

VEK_PP_DEFINE_CLASS(vekPPPopAlignment, vekProbePathItem)
