/*
 * Ties this item kind to vekPPCoordSys as its base kind.
 */
#include "vekPPAlignPart.h"

VEK_PP_DEFINE_CLASS(vekPPAlignPart, vekPPCoordSys)
