#pragma once
// The node types of the model database: one bit of a vekMask per type, the table that gives
// each type its name and default action, and the composite masks that walks and the tree
// view filter by. Everything here is a program-wide constant built at start-up; the three
// operations only read the table, in table order.

#include "vekMask.h"
#include "vekString.h"

// One mask per node type (the comment gives the type's name and bit).
extern const vekMask vekDBTYPE_ILLEGAL; // Illegal, bit 1
extern const vekMask vekDBTYPE_UNKNOWN; // Unknown, bit 2
extern const vekMask vekDBTYPE_POINTSET; // PointSet, bit 3
extern const vekMask vekDBTYPE_POINTCLOUD; // PointCloud, bit 4
extern const vekMask vekDBTYPE_SCANLINE; // ScanLine, bit 5
extern const vekMask vekDBTYPE_PROPERTIES; // Properties, bit 6
extern const vekMask vekDBTYPE_FILTER; // Filter, bit 7
extern const vekMask vekDBTYPE_EXTRACTOR; // Extractor, bit 8
extern const vekMask vekDBTYPE_FEATURE; // Feature, bit 9
extern const vekMask vekDBTYPE_PROBEDFEATURE; // ProbedFeature, bit 10
extern const vekMask vekDBTYPE_ARC; // Arc, bit 11
extern const vekMask vekDBTYPE_CYLINDER; // Cylinder, bit 12
extern const vekMask vekDBTYPE_CONE; // Cone, bit 13
extern const vekMask vekDBTYPE_SPHERE; // Sphere, bit 14
extern const vekMask vekDBTYPE_PROBEPATH; // ProbePath, bit 15
extern const vekMask vekDBTYPE_PROBE; // Probe, bit 16
extern const vekMask vekDBTYPE_PROBEPART; // ProbePart, bit 17
extern const vekMask vekDBTYPE_PROBESTYLUS; // ProbeStylus, bit 18
extern const vekMask vekDBTYPE_PROBEORIENTATION; // ProbeOrientation, bit 19
extern const vekMask vekDBTYPE_PROBECONNECTOR; // ProbeConnector, bit 20
extern const vekMask vekDBTYPE_PROBESENSORTIP; // ProbeSensortip, bit 21
extern const vekMask vekDBTYPE_PROBEPARTBOX; // ProbePartbox, bit 22
extern const vekMask vekDBTYPE_PLANE; // Plane, bit 23
extern const vekMask vekDBTYPE_LINE; // Line, bit 24
extern const vekMask vekDBTYPE_POINT; // Point, bit 25
extern const vekMask vekDBTYPE_FILE; // File, bit 26
extern const vekMask vekDBTYPE_CALIBRATIONPART; // CalibrationPart, bit 27
extern const vekMask vekDBTYPE_CALIBRATIONVALUE; // CalibrationValue, bit 28
extern const vekMask vekDBTYPE_IPPTOOLVALUE; // IPPToolValue, bit 29
extern const vekMask vekDBTYPE_TOOLHOLDER; // ToolHolder, bit 30
extern const vekMask vekDBTYPE_IPPSTYLUSHOLDERVALUE; // IPPStylusHolderValue, bit 31
extern const vekMask vekDBTYPE_IPPSTYLUSVALUE; // IPPStylusValue, bit 32
extern const vekMask vekDBTYPE_IPPHEADVALUE; // IPPHeadValue, bit 33
extern const vekMask vekDBTYPE_STATUSMASK; // StatusMask, bit 34
extern const vekMask vekDBTYPE_IPPMODULEVALUE; // IPPModuleValue, bit 35
extern const vekMask vekDBTYPE_TOOLHOLDERVALUE; // ToolHolderValue, bit 36
extern const vekMask vekDBTYPE_ENVIRONMENT; // Environment, bit 37
extern const vekMask vekDBTYPE_ENVIRONMENTMGR; // EnvironmentMgr, bit 38
extern const vekMask vekDBTYPE_TOOLLIST; // ToolList, bit 39
extern const vekMask vekDBTYPE_SHORTCUT; // Shortcut, bit 40
extern const vekMask vekDBTYPE_ALIASMGR; // AliasMgr, bit 41
extern const vekMask vekDBTYPE_ALIAS; // Alias, bit 42
extern const vekMask vekDBTYPE_ASSEMBLYBUILDER; // AssemblyBuilder, bit 43
extern const vekMask vekDBTYPE_ASSEMBLYMGR; // AssemblyMGR, bit 44
extern const vekMask vekDBTYPE_COMPONENT; // Component, bit 45
extern const vekMask vekDBTYPE_ASSEMBLY; // Assembly, bit 46
extern const vekMask vekDBTYPE_ASSEMBLYORIENTATION; // AssemblyOrientation, bit 47
extern const vekMask vekDBTYPE_BOX; // Box, bit 48
extern const vekMask vekDBTYPE_ASSEMBLYSHORTCUT; // AssemblyShortcut, bit 49
extern const vekMask vekDBTYPE_COMPONENTVALUE; // ComponentValue, bit 50
extern const vekMask vekDBTYPE_ROTARYTABLE; // RotaryTable, bit 51
extern const vekMask vekDBTYPE_ROTARYTABLEMGR; // RotaryTableMGR, bit 52
extern const vekMask vekDBTYPE_ROTARYTABLEVALUE; // RotaryTableValue, bit 53
extern const vekMask vekDBTYPE_ENVIRONMENTVALUE; // EnvironmentValue, bit 54
extern const vekMask vekDBTYPE_HEAD; // Head, bit 55
extern const vekMask vekDBTYPE_TOOLCOLLECTION; // ToolCollection, bit 58
extern const vekMask vekDBTYPE_DISC; // Disc, bit 59
extern const vekMask vekDBTYPE_CHANGEPOSITIONMGR; // ChangePositionMGR, bit 60
extern const vekMask vekDBTYPE_CHANGEPOSITIONVALUE; // ChangePositionValue, bit 62
extern const vekMask vekDBTYPE_MESH; // Mesh, bit 56
extern const vekMask vekDBTYPE_MESHCO; // MeshCO, bit 57
extern const vekMask vekDBTYPE_CHANGEPOSITIONGLW36; // ChangePositionGLW36, bit 63
extern const vekMask vekDBTYPE_CHANGEPOSITIONMANUAL; // ChangePositionManual, bit 64
extern const vekMask vekDBTYPE_CHANGEPOSITION; // ChangePosition, bit 61
extern const vekMask vekDBTYPE_COORDINATESYSTEM; // CoordinateSystem, bit 65
extern const vekMask vekDBTYPE_COORDINATESYSTEMMGR; // CoordinateSystemMGR, bit 66
extern const vekMask vekDBTYPE_COORDINATESYSTEMVALUE; // CoordinateSystemValue, bit 67
extern const vekMask vekDBTYPE_TEMPERATUREMGR; // TemperatureMGR, bit 68
extern const vekMask vekDBTYPE_TEMPERATUREVALUE; // TemperatureValue, bit 69
extern const vekMask vekDBTYPE_IPPTIP; // IppTip, bit 70
extern const vekMask vekDBTYPE_HEADTYPEVALUE; // HeadTypeValue, bit 71
extern const vekMask vekDBTYPE_ERRORINFORMATION; // ErrorInformation, bit 72
extern const vekMask vekDBTYPE_MACHINEERROR; // MachineError, bit 73
extern const vekMask vekDBTYPE_SCENETRANSFORM; // SceneTransform, bit 74
extern const vekMask vekDBTYPE_BED; // Bed, bit 75
extern const vekMask vekDBTYPE_BEDVALUE; // BedValue, bit 76
extern const vekMask vekDBTYPE_ENVIRONMENTPROP; // EnvironmentProp, bit 77
extern const vekMask vekDBTYPE_MACHINE; // Machine, bit 78
extern const vekMask vekDBTYPE_MACHINEMGR; // MachineMGR, bit 79
extern const vekMask vekDBTYPE_MACHINESETUP; // MachineSetup, bit 80
extern const vekMask vekDBTYPE_EQUIPMENT; // Equipment, bit 81
extern const vekMask vekDBTYPE_SETUPMGR; // SetupMGR, bit 82
extern const vekMask vekDBTYPE_TREELINK; // TreeLink, bit 83
extern const vekMask vekDBTYPE_TREELINKVALUE; // TreeLinkValue, bit 84
extern const vekMask vekDBTYPE_MGR; // MGR, bit 86
extern const vekMask vekDBTYPE_MGRLINK; // MGRLink, bit 85
extern const vekMask vekDBTYPE_CHANGEPOSITIONPEG; // ChangePositionPeg, bit 87
extern const vekMask vekDBTYPE_DYNAMIC; // Dynamic, bit 88
extern const vekMask vekDBTYPE_CALIBRATIONSPHERE; // CalibrationSphere, bit 89
extern const vekMask vekDBTYPE_CALIBRATIONPLATE; // CalibrationPlate, bit 90
extern const vekMask vekDBTYPE_CALIBRATIONRVP; // CalibrationRVP, bit 93
extern const vekMask vekDBTYPE_CALIBRATIONPLANE; // CalibrationPlane, bit 91
extern const vekMask vekDBTYPE_LOCATIONINFO; // LocationInfo, bit 94
extern const vekMask vekDBTYPE_CALQUALITYVALUE; // CalibrationQualityValue, bit 95
// Bit 92 belongs to no type.
extern const vekMask vekDBTYPE_UNUSED92;

// Composite masks.
extern const vekMask vekDBTYPE_PROBEPARTS; // the probe parts proper
extern const vekMask vekDBTYPE_GEOMETRY;   // shapes
extern const vekMask vekDBTYPE_VALUES;     // value nodes
extern const vekMask vekDBTYPE_ALL;        // every type but Illegal, ErrorInformation, MachineError, SceneTransform, LocationInfo
extern const vekMask vekDBTYPE_SELECTABLE; // the types whose selection the tree view reports

namespace vekDBTypeTable
{
// A table row: the type's mask, its name and its default action (-1 for none).
struct Row
{
    const vekMask* mask;
    const char* name;
    int defaultAction;
};

constexpr int ROW_COUNT = 94;
// Row i of the table, 0 <= i < ROW_COUNT; null outside.
const Row* GetRow(int index);

// The name of the first row whose mask equals the mask; else the names of every row sharing
// a bit with it, each followed by "_"; upper case when asked. "" when no row matches.
vekString Get(const vekMask& mask, bool upperCase);
// The action of the first row equal to the mask; when that is -1 (or none is equal), the
// action of the first row sharing a bit with it; -1 when none does.
int GetDefaultAction(const vekMask& mask);
// The mask of a name (case ignored), else the union of the rows named by the pieces of an
// "_"-joined list; names that name no type are ignored, so a text naming none gives the
// empty mask. The answer is one shared mask that the next call overwrites: copy it at once.
const vekMask& GetTypeOfString(const char* text);
} // namespace vekDBTypeTable
