#pragma once
// The command masks of the I++ client: one bit per I++ command (bits 1 to 93) and the fixed
// groups under which response handlers are registered. Built once at start-up, before any
// code runs that could use them; every mask is at least 96 bits wide.

#include "vekMask.h"

// The empty mask: no command.
extern const vekMask VEK_IPP_MASK_NONE;
extern const vekMask VEK_IPP_GROUP_ACTIONS;
extern const vekMask VEK_IPP_GROUP_PLAIN;
extern const vekMask VEK_IPP_GROUP_BOOL;
extern const vekMask VEK_IPP_GROUP_POINT;
extern const vekMask VEK_IPP_GROUP_PROP;
extern const vekMask VEK_IPP_GROUP_SCAN;
extern const vekMask VEK_IPP_GROUP_CSY_TRANSFORM;
extern const vekMask VEK_IPP_GROUP_CSY;
// OnMoveReportE and the bits 48 to 55, which no named command carries.
extern const vekMask VEK_IPP_GROUP_EVENT;
extern const vekMask VEK_IPP_GROUP_XTD_ERR;
extern const vekMask VEK_IPP_GROUP_ALL;

// The command table: names as written on the line, in lookup order, with their bits.
struct vekIPPCommandName
{
    const char* name;
    int bit;
};
inline constexpr int VEK_IPP_COMMAND_COUNT = 84;
extern const vekIPPCommandName VEK_IPP_COMMANDS[VEK_IPP_COMMAND_COUNT];
