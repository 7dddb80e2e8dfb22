/*
 * Supplies the class definitions that the root list's header declares.
 */
#include "vekProbePath.h"

VEK_PP_DEFINE_CLASS(vekProbePath, vekProbePathItemList)
