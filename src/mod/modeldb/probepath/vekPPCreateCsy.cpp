/*
 * Ties this item kind to vekPPCoordSys as its base kind.
 */
#include "vekPPCreateCsy.h"

VEK_PP_DEFINE_CLASS(vekPPCreateCsy, vekPPCoordSys)
