#pragma once
// The root list of a probe path; it owns every item below it.

#include "vekProbePathItemList.h"

class vekProbePath : public vekProbePathItemList
{
    VEK_PP_DECLARE_CLASS()
public:
    vekProbePath() = default;
};
