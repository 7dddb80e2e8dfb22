/*
 * Turns command names into bit masks and combines them into the groups that handlers are looked up
 * by. The table is the single source of the bit numbers: Group asks BitOf for each name and then
 * merges in whole groups built earlier. The masks are built at start-up in the order they are
 * written, so a group must stand below those it takes in. Groups may overlap, and the order of
 * registration then decides which handler gets a command.
 */
#include "vekIPPRxMasks.h"

#include <cstring>
#include <initializer_list>

// The 84 entries use the bits 1 to 93 except 3 and 48 to 55, and are not sorted by bit.
// VEK_IPP_COMMAND_COUNT must grow with the table: a count too high leaves entries with a null
// name, which BitOf would pass to strcmp.
const vekIPPCommandName VEK_IPP_COMMANDS[VEK_IPP_COMMAND_COUNT] = {
    {"StartSession", 1}, {"EndSession", 2}, {"ClearAllErrors", 4}, {"GetErrorInfo", 5},
    {"GetErrStatusE", 6}, {"OnMoveReportE", 7}, {"StopAllDaemons", 8}, {"StopDaemon", 9},
    {"AbortE", 10}, {"GetXtdErrStatus", 11}, {"YQSuspend", 12}, {"YQResume", 13},
    {"IsHomed", 14}, {"GetMachineClass", 15}, {"EnableUser", 16}, {"DisableUser", 17},
    {"IsUserEnabled", 18}, {"Home", 19}, {"Get", 20}, {"GoTo", 21},
    {"PtMeas", 22}, {"GetCoordSystem", 23}, {"SetCoordSystem", 24}, {"GetCsyTransformation", 25},
    {"SetCsyTransformation", 26}, {"EnumTools", 27}, {"FindTool", 28}, {"SetTool", 29},
    {"GetProp", 30}, {"SetProp", 31}, {"GetPropE", 32}, {"ChangeTool", 33},
    {"EnumProp", 34}, {"EnumAllProp", 35}, {"OnPtMeasReport", 36}, {"ReQualify", 37},
    {"AlignTool", 38}, {"ScanInPlaneEndIsPlane", 39}, {"OnScanReport", 40}, {"YQInhibit", 41},
    {"YQUninhibit", 42}, {"ScanOnCircle", 43}, {"ScanOnLine", 44}, {"ScanInCylEndIsPlane", 45},
    {"YQVersion", 46}, {"GetDMEVersion", 56}, {"YQIsToolQualified", 47}, {"UnrecognisedCommand", 57},
    {"AvrRadius", 58}, {"GetChangeToolAction", 59}, {"ScanOnCircleHint", 60}, {"ScanOnLineHint", 61},
    {"ScanUnknownHint", 62}, {"YQCreatePath", 65}, {"YQAddToPath", 66}, {"YQScanOnGasket", 64},
    {"YQScanOnGrid", 63}, {"ScanOnCurve", 67}, {"ScanOnCurveDensity", 68}, {"ScanOnCurveHint", 69},
    {"YQScanOnSurface", 70}, {"JQSynchronise", 71}, {"ScanUnknownDensity", 72}, {"LoadCoordSystem", 73},
    {"SaveActiveCoordSystem", 74}, {"EnumCoordSystems", 76}, {"DeleteCoordSystem", 75},
    {"GetNamedCsyTransformation", 77}, {"SaveNamedCsyTransformation", 78}, {"JQCreateTool", 79},
    {"JQDeleteTool", 80}, {"ScanInCylEndIsSphere", 81}, {"ScanOnHelix", 82}, {"ScanInPlaneEndIsSphere", 83},
    {"JQCalibrate", 84}, {"EnableRotaryTableVarCsy", 85}, {"CalcToolAngles", 86}, {"CalcToolAlignment", 87},
    {"ReadAllTemperatures", 88}, {"PtMeasSelfCentre", 89}, {"PtMeasSelfCentreLocked", 90},
    {"YQScanOnSection", 91}, {"GetTemperatureAlarmStatus", 92}, {"YQReadHeadProbeTemperature", 93},
};

namespace {

constexpr int WIDEST_BIT = 96;

// The comparison is exact, including case, so the names in the groups below must be spelt as in
// the table. An unlisted name gives 0, a bit that no command has.
int BitOf(const char* name)
{
    for (const vekIPPCommandName& command : VEK_IPP_COMMANDS)
    {
        if (std::strcmp(command.name, name) == 0)
            return command.bit;
    }
    return 0;
}

// Every mask has the same width, so masks compare and combine word by word.
vekMask Empty()
{
    // Building the mask from the highest bit makes it wide enough for each command; clearing that
    // bit then leaves it empty at that width.
    vekMask mask(WIDEST_BIT);
    mask.ClearBit(WIDEST_BIT);
    return mask;
}

vekMask Group(std::initializer_list<const char*> names, std::initializer_list<const vekMask*> groups = {})
{
    vekMask mask = Empty();
    for (const char* name : names)
        mask.SetBit(BitOf(name));
    // The merge is a bitwise or, so a name that is listed and also comes in with a group does no
    // harm.
    for (const vekMask* group : groups)
        mask |= *group;
    return mask;
}

vekMask EventGroup()
{
    vekMask mask = Group({"OnMoveReportE"});
    // These bits have no name in the table and so cannot go through Group; both ends count, which
    // gives eight bits beside bit 7 of OnMoveReportE.
    for (int bit = 48; bit <= 55; ++bit)
        mask.SetBit(bit);
    return mask;
}

} // namespace

const vekMask VEK_IPP_MASK_NONE = Empty();
const vekMask VEK_IPP_GROUP_ACTIONS = Group({"FindTool", "GoTo", "SetTool", "ChangeTool", "OnPtMeasReport", "OnScanReport",
                                             "AbortE", "SetCoordSystem", "ScanOnCircleHint", "ScanOnLineHint",
                                             "ScanUnknownHint", "YQCreatePath", "YQAddToPath", "SetCsyTransformation",
                                             "ScanOnCurveDensity", "ScanOnCurveHint", "JQSynchronise",
                                             "ScanUnknownDensity", "LoadCoordSystem", "SaveActiveCoordSystem",
                                             "DeleteCoordSystem", "SaveNamedCsyTransformation", "JQCreateTool",
                                             "JQDeleteTool", "EnableRotaryTableVarCsy"});
// Takes in the whole of VEK_IPP_GROUP_ACTIONS, which must therefore be defined above. GoTo (bit
// 21) is in both groups, so a handler meant for the actions alone has to be registered before one
// with this mask. This is also the mask of a default-constructed handler.
const vekMask VEK_IPP_GROUP_PLAIN = Group({"StartSession", "EndSession", "ClearAllErrors", "Home", "YQSuspend", "YQResume",
                                           "EnableUser", "DisableUser", "ReQualify", "YQInhibit", "YQUninhibit",
                                           "StopDaemon"},
                                          {&VEK_IPP_GROUP_ACTIONS});
const vekMask VEK_IPP_GROUP_BOOL = Group({"IsHomed", "IsUserEnabled", "YQIsToolQualified"});
const vekMask VEK_IPP_GROUP_POINT =
    Group({"AvrRadius", "Get", "GetChangeToolAction", "PtMeas", "JQCalibrate", "PtMeasSelfCentre", "PtMeasSelfCentreLocked"});
// EnumAllProp is not in this group, so a handler with this mask is not found for it.
const vekMask VEK_IPP_GROUP_PROP = Group({"EnumProp", "GetProp", "SetProp", "GetPropE"});
// The hint and density commands, such as ScanOnCircleHint, belong to VEK_IPP_GROUP_ACTIONS
// instead, so a handler for this group does not match them.
const vekMask VEK_IPP_GROUP_SCAN = Group({"ScanInPlaneEndIsPlane", "ScanOnCircle", "ScanOnLine", "YQScanOnGrid",
                                          "YQScanOnGasket", "ScanInCylEndIsPlane", "ScanOnCurve", "YQScanOnSurface",
                                          "ScanInCylEndIsSphere", "ScanOnHelix", "ScanInPlaneEndIsSphere",
                                          "YQScanOnSection"});
const vekMask VEK_IPP_GROUP_CSY_TRANSFORM = Group({"GetCsyTransformation", "GetNamedCsyTransformation"});
const vekMask VEK_IPP_GROUP_CSY = Group({"GetCoordSystem"});
// Connect gives this mask to the entry that receives the server's own events.
const vekMask VEK_IPP_GROUP_EVENT = EventGroup();
const vekMask VEK_IPP_GROUP_XTD_ERR = Group({"GetXtdErrStatus"});
// Stands last because it reads the ten groups above it; a new group has to be defined before this
// line to be merged in. A handler with this mask overlaps with those of all these groups, so if
// registered first it would take their commands; it belongs at the end of the registry.
const vekMask VEK_IPP_GROUP_ALL =
    Group({"YQVersion", "GetDMEVersion", "AlignTool", "GetErrorInfo", "EnumAllProp", "GetErrStatusE", "StopAllDaemons",
           "GetXtdErrStatus", "GetMachineClass", "EnumTools", "EnumCoordSystems", "GetTemperatureAlarmStatus",
           "YQReadHeadProbeTemperature", "UnrecognisedCommand"},
          {&VEK_IPP_GROUP_ACTIONS, &VEK_IPP_GROUP_PLAIN, &VEK_IPP_GROUP_BOOL, &VEK_IPP_GROUP_POINT, &VEK_IPP_GROUP_PROP,
           &VEK_IPP_GROUP_SCAN, &VEK_IPP_GROUP_CSY_TRANSFORM, &VEK_IPP_GROUP_CSY, &VEK_IPP_GROUP_EVENT,
           &VEK_IPP_GROUP_XTD_ERR});
