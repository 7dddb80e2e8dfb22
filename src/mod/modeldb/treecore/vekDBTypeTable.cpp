/*
 * Defines the node type masks, groups them into composites, and translates between masks, names
 * and default actions through one static table. Each row points at a single-type mask, and the
 * lookups scan the rows from the top, so row order decides which type wins when a mask covers
 * several. Lookups by mask try an exact match first and fall back to rows that share a bit. The
 * name lookup also accepts the underscore-joined text that the mask lookup produces, and returns
 * its answer in one static mask shared by its callers.
 */
#include "vekDBTypeTable.h"



// The single-type masks, then the composites made from them (one translation unit, so they
// are built in this order).
const vekMask vekDBTYPE_ILLEGAL(1);
// The number is the type's bit, and no two types may share one: the lookups by shared bit would
// then report both types for either mask.
const vekMask vekDBTYPE_UNKNOWN(2);
const vekMask vekDBTYPE_POINTSET(3);
const vekMask vekDBTYPE_POINTCLOUD(4);
const vekMask vekDBTYPE_SCANLINE(5);
const vekMask vekDBTYPE_PROPERTIES(6);
const vekMask vekDBTYPE_FILTER(7);
const vekMask vekDBTYPE_EXTRACTOR(8);
const vekMask vekDBTYPE_FEATURE(9);
const vekMask vekDBTYPE_PROBEDFEATURE(10);
const vekMask vekDBTYPE_ARC(11);
const vekMask vekDBTYPE_CYLINDER(12);
const vekMask vekDBTYPE_CONE(13);
const vekMask vekDBTYPE_SPHERE(14);
const vekMask vekDBTYPE_PROBEPATH(15);
const vekMask vekDBTYPE_PROBE(16);
const vekMask vekDBTYPE_PROBEPART(17);
const vekMask vekDBTYPE_PROBESTYLUS(18);
const vekMask vekDBTYPE_PROBEORIENTATION(19);
const vekMask vekDBTYPE_PROBECONNECTOR(20);
const vekMask vekDBTYPE_PROBESENSORTIP(21);
const vekMask vekDBTYPE_PROBEPARTBOX(22);
const vekMask vekDBTYPE_PLANE(23);
const vekMask vekDBTYPE_LINE(24);
const vekMask vekDBTYPE_POINT(25);
const vekMask vekDBTYPE_FILE(26);
const vekMask vekDBTYPE_CALIBRATIONPART(27);
const vekMask vekDBTYPE_CALIBRATIONVALUE(28);
const vekMask vekDBTYPE_IPPTOOLVALUE(29);
const vekMask vekDBTYPE_TOOLHOLDER(30);
const vekMask vekDBTYPE_IPPSTYLUSHOLDERVALUE(31);
const vekMask vekDBTYPE_IPPSTYLUSVALUE(32);
const vekMask vekDBTYPE_IPPHEADVALUE(33);
const vekMask vekDBTYPE_STATUSMASK(34);
const vekMask vekDBTYPE_IPPMODULEVALUE(35);
const vekMask vekDBTYPE_TOOLHOLDERVALUE(36);
const vekMask vekDBTYPE_ENVIRONMENT(37);
const vekMask vekDBTYPE_ENVIRONMENTMGR(38);
const vekMask vekDBTYPE_TOOLLIST(39);
const vekMask vekDBTYPE_SHORTCUT(40);
const vekMask vekDBTYPE_ALIASMGR(41);
const vekMask vekDBTYPE_ALIAS(42);
const vekMask vekDBTYPE_ASSEMBLYBUILDER(43);
const vekMask vekDBTYPE_ASSEMBLYMGR(44);
const vekMask vekDBTYPE_COMPONENT(45);
const vekMask vekDBTYPE_ASSEMBLY(46);
const vekMask vekDBTYPE_ASSEMBLYORIENTATION(47);
const vekMask vekDBTYPE_BOX(48);
const vekMask vekDBTYPE_ASSEMBLYSHORTCUT(49);
const vekMask vekDBTYPE_COMPONENTVALUE(50);
const vekMask vekDBTYPE_ROTARYTABLE(51);
const vekMask vekDBTYPE_ROTARYTABLEMGR(52);
const vekMask vekDBTYPE_ROTARYTABLEVALUE(53);
const vekMask vekDBTYPE_ENVIRONMENTVALUE(54);
const vekMask vekDBTYPE_HEAD(55);
// Bits 56 and 57 are taken by the mesh types below. Declaration order and bit order differ in
// several places, so look through the whole list before choosing a number for a new type.
const vekMask vekDBTYPE_TOOLCOLLECTION(58);
const vekMask vekDBTYPE_DISC(59);
const vekMask vekDBTYPE_CHANGEPOSITIONMGR(60);
const vekMask vekDBTYPE_CHANGEPOSITIONVALUE(62);
const vekMask vekDBTYPE_MESH(56);
const vekMask vekDBTYPE_MESHCO(57);
const vekMask vekDBTYPE_CHANGEPOSITIONGLW36(63);
const vekMask vekDBTYPE_CHANGEPOSITIONMANUAL(64);
const vekMask vekDBTYPE_CHANGEPOSITION(61);
// From here on the bit numbers no longer fit a single 64-bit word, so a type mask cannot be
// carried in a plain integer.
const vekMask vekDBTYPE_COORDINATESYSTEM(65);
const vekMask vekDBTYPE_COORDINATESYSTEMMGR(66);
const vekMask vekDBTYPE_COORDINATESYSTEMVALUE(67);
const vekMask vekDBTYPE_TEMPERATUREMGR(68);
const vekMask vekDBTYPE_TEMPERATUREVALUE(69);
const vekMask vekDBTYPE_IPPTIP(70);
const vekMask vekDBTYPE_HEADTYPEVALUE(71);
const vekMask vekDBTYPE_ERRORINFORMATION(72);
const vekMask vekDBTYPE_MACHINEERROR(73);
const vekMask vekDBTYPE_SCENETRANSFORM(74);
const vekMask vekDBTYPE_BED(75);
const vekMask vekDBTYPE_BEDVALUE(76);
const vekMask vekDBTYPE_ENVIRONMENTPROP(77);
const vekMask vekDBTYPE_MACHINE(78);
const vekMask vekDBTYPE_MACHINEMGR(79);
const vekMask vekDBTYPE_MACHINESETUP(80);
const vekMask vekDBTYPE_EQUIPMENT(81);
const vekMask vekDBTYPE_SETUPMGR(82);
const vekMask vekDBTYPE_TREELINK(83);
const vekMask vekDBTYPE_TREELINKVALUE(84);
const vekMask vekDBTYPE_MGR(86);
const vekMask vekDBTYPE_MGRLINK(85);
const vekMask vekDBTYPE_CHANGEPOSITIONPEG(87);
const vekMask vekDBTYPE_DYNAMIC(88);
const vekMask vekDBTYPE_CALIBRATIONSPHERE(89);
const vekMask vekDBTYPE_CALIBRATIONPLATE(90);
const vekMask vekDBTYPE_CALIBRATIONRVP(93);
const vekMask vekDBTYPE_CALIBRATIONPLANE(91);
const vekMask vekDBTYPE_LOCATIONINFO(94);
const vekMask vekDBTYPE_CALQUALITYVALUE(95);
// No table row and no composite below refers to this mask, so a lookup with it alone gives an
// empty name and the action -1.
const vekMask vekDBTYPE_UNUSED92(92);

// Bits 17 to 21. ProbePartbox, bit 22, is not included, so a test against this mask does not match
// a part box.
const vekMask vekDBTYPE_PROBEPARTS = vekDBTYPE_PROBEPART | vekDBTYPE_PROBESTYLUS | vekDBTYPE_PROBEORIENTATION | vekDBTYPE_PROBECONNECTOR | vekDBTYPE_PROBESENSORTIP;
// Feature and ProbedFeature are not part of this group. A shape type added here also becomes
// selectable, because vekDBTYPE_SELECTABLE is built from this mask.
const vekMask vekDBTYPE_GEOMETRY =
    vekDBTYPE_POINTSET | vekDBTYPE_POINTCLOUD | vekDBTYPE_SCANLINE | vekDBTYPE_ARC | vekDBTYPE_LINE | vekDBTYPE_POINT | vekDBTYPE_CYLINDER | vekDBTYPE_CONE | vekDBTYPE_PLANE | vekDBTYPE_SPHERE | vekDBTYPE_BOX | vekDBTYPE_MESH | vekDBTYPE_MESHCO | vekDBTYPE_DISC;
// Written out type by type, as the value bits are scattered from 28 to 95. StatusMask, bit 34,
// lies among them but is not a member.
const vekMask vekDBTYPE_VALUES =
    vekDBTYPE_CALIBRATIONVALUE | vekDBTYPE_IPPTOOLVALUE | vekDBTYPE_TOOLHOLDERVALUE | vekDBTYPE_IPPSTYLUSHOLDERVALUE | vekDBTYPE_IPPSTYLUSVALUE | vekDBTYPE_IPPMODULEVALUE | vekDBTYPE_IPPHEADVALUE | vekDBTYPE_COMPONENTVALUE | vekDBTYPE_ROTARYTABLEVALUE | vekDBTYPE_ENVIRONMENTVALUE | vekDBTYPE_CHANGEPOSITIONVALUE | vekDBTYPE_COORDINATESYSTEMVALUE | vekDBTYPE_TEMPERATUREVALUE | vekDBTYPE_HEADTYPEVALUE | vekDBTYPE_BEDVALUE | vekDBTYPE_TREELINKVALUE | vekDBTYPE_CALQUALITYVALUE;
// Also an explicit list: a new type stays outside it, and is missed by code that filters with this
// mask, until it is added here.
const vekMask vekDBTYPE_ALL =
    vekDBTYPE_UNKNOWN | vekDBTYPE_POINTSET | vekDBTYPE_POINTCLOUD | vekDBTYPE_SCANLINE | vekDBTYPE_PROPERTIES | vekDBTYPE_FILTER | vekDBTYPE_EXTRACTOR | vekDBTYPE_FEATURE | vekDBTYPE_PROBEDFEATURE | vekDBTYPE_ARC | vekDBTYPE_CYLINDER | vekDBTYPE_CONE | vekDBTYPE_SPHERE | vekDBTYPE_PROBEPATH | vekDBTYPE_PROBE | vekDBTYPE_PROBEPART | vekDBTYPE_PROBESTYLUS | vekDBTYPE_PROBEORIENTATION | vekDBTYPE_PROBECONNECTOR | vekDBTYPE_PROBESENSORTIP | vekDBTYPE_PROBEPARTBOX | vekDBTYPE_PLANE | vekDBTYPE_LINE | vekDBTYPE_POINT | vekDBTYPE_FILE | vekDBTYPE_CALIBRATIONPART | vekDBTYPE_CALIBRATIONVALUE | vekDBTYPE_IPPTOOLVALUE | vekDBTYPE_TOOLHOLDER | vekDBTYPE_IPPSTYLUSHOLDERVALUE | vekDBTYPE_IPPSTYLUSVALUE | vekDBTYPE_IPPHEADVALUE | vekDBTYPE_STATUSMASK | vekDBTYPE_IPPMODULEVALUE | vekDBTYPE_TOOLHOLDERVALUE | vekDBTYPE_ENVIRONMENT | vekDBTYPE_ENVIRONMENTMGR | vekDBTYPE_TOOLLIST | vekDBTYPE_SHORTCUT | vekDBTYPE_ALIASMGR | vekDBTYPE_ALIAS | vekDBTYPE_ASSEMBLYBUILDER | vekDBTYPE_ASSEMBLYMGR | vekDBTYPE_COMPONENT | vekDBTYPE_ASSEMBLY | vekDBTYPE_ASSEMBLYORIENTATION | vekDBTYPE_BOX | vekDBTYPE_ASSEMBLYSHORTCUT | vekDBTYPE_COMPONENTVALUE | vekDBTYPE_ROTARYTABLE | vekDBTYPE_ROTARYTABLEMGR | vekDBTYPE_ROTARYTABLEVALUE | vekDBTYPE_ENVIRONMENTVALUE | vekDBTYPE_HEAD | vekDBTYPE_TOOLCOLLECTION | vekDBTYPE_DISC | vekDBTYPE_CHANGEPOSITIONMGR | vekDBTYPE_CHANGEPOSITIONVALUE | vekDBTYPE_MESH | vekDBTYPE_MESHCO | vekDBTYPE_CHANGEPOSITIONGLW36 | vekDBTYPE_CHANGEPOSITIONMANUAL | vekDBTYPE_CHANGEPOSITION | vekDBTYPE_COORDINATESYSTEM | vekDBTYPE_COORDINATESYSTEMMGR | vekDBTYPE_COORDINATESYSTEMVALUE | vekDBTYPE_TEMPERATUREMGR | vekDBTYPE_TEMPERATUREVALUE | vekDBTYPE_IPPTIP | vekDBTYPE_HEADTYPEVALUE | vekDBTYPE_BED | vekDBTYPE_BEDVALUE | vekDBTYPE_ENVIRONMENTPROP | vekDBTYPE_MACHINE | vekDBTYPE_MACHINEMGR | vekDBTYPE_MACHINESETUP | vekDBTYPE_EQUIPMENT | vekDBTYPE_SETUPMGR | vekDBTYPE_TREELINK | vekDBTYPE_TREELINKVALUE | vekDBTYPE_MGR | vekDBTYPE_MGRLINK | vekDBTYPE_CHANGEPOSITIONPEG | vekDBTYPE_DYNAMIC | vekDBTYPE_CALIBRATIONSPHERE | vekDBTYPE_CALIBRATIONPLATE | vekDBTYPE_CALIBRATIONRVP | vekDBTYPE_CALIBRATIONPLANE | vekDBTYPE_CALQUALITYVALUE;
// Must stay below vekDBTYPE_GEOMETRY and vekDBTYPE_PROBEPARTS, since it reads their finished
// values while it is being built.
const vekMask vekDBTYPE_SELECTABLE = vekDBTYPE_GEOMETRY | vekDBTYPE_PROBEPARTS | vekDBTYPE_PROBEPATH | vekDBTYPE_FILE | vekDBTYPE_PROBE | vekDBTYPE_CALIBRATIONPART | vekDBTYPE_TOOLHOLDER | vekDBTYPE_ENVIRONMENT | vekDBTYPE_SHORTCUT | vekDBTYPE_MACHINE;

namespace
{
// The rows hold addresses of the masks, not copies. There must be exactly ROW_COUNT of them: a
// surplus row does not compile, while a shortfall would leave rows with a null mask that the
// lookups dereference. Order matters too, because overlapping lookups take or list rows from the
// top: Disc (bit 59) stands before Mesh (bit 56), so a mask of both is named "Disc_Mesh_".
const vekDBTypeTable::Row kRows[vekDBTypeTable::ROW_COUNT] = {
    {&vekDBTYPE_ILLEGAL, "Illegal", -1},
    {&vekDBTYPE_UNKNOWN, "Unknown", -1},
    {&vekDBTYPE_POINTSET, "PointSet", -1},
    {&vekDBTYPE_POINTCLOUD, "PointCloud", -1},
    {&vekDBTYPE_SCANLINE, "ScanLine", -1},
    {&vekDBTYPE_PROPERTIES, "Properties", -1},
    {&vekDBTYPE_FILTER, "Filter", -1},
    {&vekDBTYPE_EXTRACTOR, "Extractor", -1},
    {&vekDBTYPE_FEATURE, "Feature", -1},
    {&vekDBTYPE_PROBEDFEATURE, "ProbedFeature", -1},
    {&vekDBTYPE_ARC, "Arc", -1},
    {&vekDBTYPE_CYLINDER, "Cylinder", -1},
    {&vekDBTYPE_CONE, "Cone", -1},
    {&vekDBTYPE_SPHERE, "Sphere", -1},
    {&vekDBTYPE_PROBEPATH, "ProbePath", -1},
    {&vekDBTYPE_PROBE, "Probe", 30024},
    {&vekDBTYPE_PROBEPART, "ProbePart", -1},
    {&vekDBTYPE_PROBESTYLUS, "ProbeStylus", -1},
    {&vekDBTYPE_PROBEORIENTATION, "ProbeOrientation", -1},
    {&vekDBTYPE_PROBECONNECTOR, "ProbeConnector", -1},
    {&vekDBTYPE_PROBESENSORTIP, "ProbeSensortip", -1},
    {&vekDBTYPE_PROBEPARTBOX, "ProbePartbox", -1},
    {&vekDBTYPE_PLANE, "Plane", -1},
    {&vekDBTYPE_LINE, "Line", -1},
    {&vekDBTYPE_POINT, "Point", -1},
    {&vekDBTYPE_FILE, "File", -1},
    {&vekDBTYPE_CALIBRATIONPART, "CalibrationPart", 30194},
    {&vekDBTYPE_CALIBRATIONVALUE, "CalibrationValue", -1},
    {&vekDBTYPE_IPPTOOLVALUE, "IPPToolValue", -1},
    {&vekDBTYPE_TOOLHOLDER, "ToolHolder", 30194},
    {&vekDBTYPE_IPPSTYLUSHOLDERVALUE, "IPPStylusHolderValue", -1},
    {&vekDBTYPE_IPPSTYLUSVALUE, "IPPStylusValue", -1},
    {&vekDBTYPE_IPPHEADVALUE, "IPPHeadValue", -1},
    {&vekDBTYPE_STATUSMASK, "StatusMask", -1},
    {&vekDBTYPE_IPPMODULEVALUE, "IPPModuleValue", -1},
    {&vekDBTYPE_TOOLHOLDERVALUE, "ToolHolderValue", -1},
    {&vekDBTYPE_ENVIRONMENT, "Environment", 30185},
    {&vekDBTYPE_ENVIRONMENTMGR, "EnvironmentMgr", -1},
    {&vekDBTYPE_TOOLLIST, "ToolList", -1},
    {&vekDBTYPE_SHORTCUT, "Shortcut", -1},
    {&vekDBTYPE_ALIASMGR, "AliasMgr", -1},
    {&vekDBTYPE_ALIAS, "Alias", -1},
    {&vekDBTYPE_ASSEMBLYBUILDER, "AssemblyBuilder", -1},
    {&vekDBTYPE_ASSEMBLYMGR, "AssemblyMGR", -1},
    {&vekDBTYPE_COMPONENT, "Component", 30194},
    {&vekDBTYPE_ASSEMBLY, "Assembly", -1},
    {&vekDBTYPE_ASSEMBLYORIENTATION, "AssemblyOrientation", -1},
    {&vekDBTYPE_BOX, "Box", -1},
    {&vekDBTYPE_ASSEMBLYSHORTCUT, "AssemblyShortcut", -1},
    {&vekDBTYPE_COMPONENTVALUE, "ComponentValue", -1},
    {&vekDBTYPE_ROTARYTABLE, "RotaryTable", 30194},
    {&vekDBTYPE_ROTARYTABLEMGR, "RotaryTableMGR", -1},
    {&vekDBTYPE_ROTARYTABLEVALUE, "RotaryTableValue", -1},
    {&vekDBTYPE_ENVIRONMENTVALUE, "EnvironmentValue", -1},
    {&vekDBTYPE_HEAD, "Head", -1},
    {&vekDBTYPE_TOOLCOLLECTION, "ToolCollection", -1},
    {&vekDBTYPE_DISC, "Disc", -1},
    {&vekDBTYPE_CHANGEPOSITIONMGR, "ChangePositionMGR", -1},
    {&vekDBTYPE_CHANGEPOSITIONVALUE, "ChangePositionValue", -1},
    {&vekDBTYPE_MESH, "Mesh", -1},
    {&vekDBTYPE_MESHCO, "MeshCO", -1},
    {&vekDBTYPE_CHANGEPOSITIONGLW36, "ChangePositionGLW36", 30194},
    {&vekDBTYPE_CHANGEPOSITIONMANUAL, "ChangePositionManual", 30194},
    {&vekDBTYPE_CHANGEPOSITION, "ChangePosition", 30194},
    {&vekDBTYPE_COORDINATESYSTEM, "CoordinateSystem", 30194},
    {&vekDBTYPE_COORDINATESYSTEMMGR, "CoordinateSystemMGR", -1},
    {&vekDBTYPE_COORDINATESYSTEMVALUE, "CoordinateSystemValue", -1},
    {&vekDBTYPE_TEMPERATUREMGR, "TemperatureMGR", -1},
    {&vekDBTYPE_TEMPERATUREVALUE, "TemperatureValue", -1},
    {&vekDBTYPE_IPPTIP, "IppTip", -1},
    {&vekDBTYPE_HEADTYPEVALUE, "HeadTypeValue", -1},
    {&vekDBTYPE_ERRORINFORMATION, "ErrorInformation", -1},
    {&vekDBTYPE_MACHINEERROR, "MachineError", -1},
    {&vekDBTYPE_SCENETRANSFORM, "SceneTransform", -1},
    {&vekDBTYPE_BED, "Bed", -1},
    {&vekDBTYPE_BEDVALUE, "BedValue", -1},
    {&vekDBTYPE_ENVIRONMENTPROP, "EnvironmentProp", -1},
    {&vekDBTYPE_MACHINE, "Machine", -1},
    {&vekDBTYPE_MACHINEMGR, "MachineMGR", -1},
    {&vekDBTYPE_MACHINESETUP, "MachineSetup", -1},
    {&vekDBTYPE_EQUIPMENT, "Equipment", -1},
    {&vekDBTYPE_SETUPMGR, "SetupMGR", -1},
    {&vekDBTYPE_TREELINK, "TreeLink", -1},
    {&vekDBTYPE_TREELINKVALUE, "TreeLinkValue", -1},
    {&vekDBTYPE_MGR, "MGR", -1},
    {&vekDBTYPE_MGRLINK, "MGRLink", -1},
    {&vekDBTYPE_CHANGEPOSITIONPEG, "ChangePositionPeg", 30194},
    {&vekDBTYPE_DYNAMIC, "Dynamic", -1},
    {&vekDBTYPE_CALIBRATIONSPHERE, "CalibrationSphere", -1},
    {&vekDBTYPE_CALIBRATIONPLATE, "CalibrationPlate", -1},
    {&vekDBTYPE_CALIBRATIONRVP, "CalibrationRVP", -1},
    {&vekDBTYPE_CALIBRATIONPLANE, "CalibrationPlane", -1},
    {&vekDBTYPE_LOCATIONINFO, "LocationInfo", -1},
    {&vekDBTYPE_CALQUALITYVALUE, "CalibrationQualityValue", -1},
};
} // namespace

namespace vekDBTypeTable
{
const Row* GetRow(int index)
{
    // The range test makes counting up from 0 until null a valid way to walk the table.
    return index >= 0 && index < ROW_COUNT ? &kRows[index] : nullptr;
}

// Runs in two passes, so that a mask equal to one type gets its plain name and only other masks
// get the joined form. For vekDBTYPE_PROBEPARTS the result is
// "ProbePart_ProbeStylus_ProbeOrientation_ProbeConnector_ProbeSensortip_", with the trailing
// underscore kept.
vekString Get(const vekMask& mask, bool upperCase)
{
    vekString name;
    for (const Row& row : kRows)
        if (*row.mask == mask)
        {
            name = row.name;
            break;
        }
    // An empty name can stand for "no exact match" because no row has an empty name; a row without
    // one would fall into the joined form.
    if (name.IsEmpty())
        for (const Row& row : kRows)
            if (row.mask->HasAny(mask))
            {
                name += row.name;
                name += "_";
            }
    // Done last, so that it covers both the plain and the joined form.
    if (upperCase)
        name.Capitalise();
    return name;
}

// An exact match with a real action decides at once: CalibrationPart gives 30194. Otherwise the
// first overlapping row decides, even when its action is -1: File together with CalibrationPart
// gives -1, because the File row comes first.
int GetDefaultAction(const vekMask& mask)
{
    for (const Row& row : kRows)
        if (*row.mask == mask)
        {
            if (row.defaultAction != -1)
                return row.defaultAction;
            // An exact row without an action does not end the search. As the rows are single bits,
            // the next loop then meets the same row and returns its -1; a different outcome would
            // need a row that shares bits with another.
            break;
        }
    for (const Row& row : kRows)
        if (row.mask->HasAny(mask))
            return row.defaultAction;
    // Reached by a mask that shares no bit with the table, such as the empty mask.
    return -1;
}

// Reads back what Get writes: a single name, or names joined by underscores. Splitting is possible
// because no row name contains an underscore, and a new name must keep to that.
const vekMask& GetTypeOfString(const char* text)
{
    static vekMask s_result;
    // The static still holds the previous answer. Without this reset the |= below would add the
    // new types to the old ones.
    s_result = vekMask();
    const vekString whole(text);
    // A plain name is settled here without being split.
    for (const Row& row : kRows)
        if (whole == row.name)
        {
            s_result = *row.mask;
            return s_result;
        }
    int start = 0;
    const int length = whole.Length();
    const char* chars = whole.GetString();
    // The test is <= so that the position just past the text is still visited, which is harmless
    // as the piece there is empty. For "Arc_Line", length 8, the pieces are 0 to 3 and 4 to 8, and
    // start = 9 ends the loop.
    while (start <= length)
    {
        int end = start;
        while (end < length && chars[end] != '_')
            ++end;
        // Skips the empty pieces that leading, doubled or trailing underscores leave, such as the
        // one after the last name in text from Get.
        if (end > start)
        {
            const vekString piece(chars + start, end - start);
            for (const Row& row : kRows)
                if (piece == row.name)
                    s_result |= *row.mask;
        }
        // Steps over the underscore; at the end of the text it moves start past length, which is
        // what stops the loop.
        start = end + 1;
    }
    return s_result;
}
} // namespace vekDBTypeTable
