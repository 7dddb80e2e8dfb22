/*
 * Supplies the class definitions that the coordinate-system selection's header declares.
 */
#include "vekPPSelectCsy.h"

VEK_PP_DEFINE_CLASS(vekPPSelectCsy, vekProbePathItem)
