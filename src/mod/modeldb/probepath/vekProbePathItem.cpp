/*
 * Defines the root record directly, as VEK_PP_DEFINE_CLASS needs a base class.
 */
#include "vekProbePathItem.h"

const vekPPClassRecord vekProbePathItem::s_classRecord("vekProbePathItem", nullptr);
