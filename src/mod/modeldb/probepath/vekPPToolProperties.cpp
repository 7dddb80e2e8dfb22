/*
 * Supplies the class definitions that the tool settings' header declares.
 */
#include "vekPPToolProperties.h"

VEK_PP_DEFINE_CLASS(vekPPToolProperties, vekProbePathItem)
