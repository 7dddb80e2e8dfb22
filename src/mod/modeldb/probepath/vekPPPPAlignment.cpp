/*
 * Ties this item kind to vekPPCoordSys, whose axes and conversion it uses.
 */
#include "vekPPPPAlignment.h"

VEK_PP_DEFINE_CLASS(vekPPPPAlignment, vekPPCoordSys)
