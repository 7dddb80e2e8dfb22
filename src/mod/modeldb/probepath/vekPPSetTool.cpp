/*
 * Supplies the class definitions that the tool marker's header declares.
 */
#include "vekPPSetTool.h"

VEK_PP_DEFINE_CLASS(vekPPSetTool, vekProbePathItem)
