/*
 * Keeps one calibration part as a node of the equipment tree: where it was located, the distances
 * used to measure it, and which directions are clear. The values live twice, in members and in
 * child nodes shown to the user; BuildDisplayProperties makes the nodes, UpdateDisplay copies
 * members to nodes and ReadDisplayProperties copies nodes back. Values arrive from a config file,
 * a dialog, another part or a saved document, and the location setters end in Refresh, which
 * brings nodes, geometry and parent up to date in that order. The manager, which may be null,
 * handles creation, selection and locating. Parts that belong to a kind such as a plate share the
 * helpers near the end for their dimension nodes.
 */
#include "vekCalibrationPart.h"

#include "vekAssembly.h"
#include "vekAssemblyMGR.h"
#include "vekCalPartMGR.h"
#include "vekCallbackInfo.h"
#include "vekComponentPart.h"
#include "vekIntArray.h"
#include "vekClassInfo.h"
#include "vekConfig.h"
#include "vekFile.h"
#include "vekFileUtils.h"
#include "vekParameterList.h"
#include "vekDBMenuDef.h"
#include "vekDBTypeTable.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekDlgCallbackInfo.h"
#include "vekErrorMGR.h"
#include "vekMathsXMLWriter.h"
#include "vekMemberTableEntry.h"
#include "vekRenderDB.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekStringArray.h"
#include "vekTimeStamp.h"
#include "vekTreeData.h"
#include "vekUserContextCO.h"
#include "vekUTestRegister.h"
#include "vekUtils.h"
#include "vekXMLCatalogCO.h"
#include "vekXMLCatalogElement.h"
#include "vekXMLCatalogElementCO.h"
#include "vekXMLPartsCatalog.h"
#include "vekVector.h"

#include <string>

namespace
{
// Both words are stored as values, not just shown: they go into m_lastLocated, m_locatedWith and
// m_type, then into the tree and the saved XML. Translating them would change saved data.
const char* const CALIBRATION_PART_NEVER = "Never";
const char* const UNKNOWN = "Unknown";

// The display labels of the clear directions, in code order.
const char* const CLEAR_LABELS[4] = {"PlusXPlusY", "PlusXMinusY", "MinusXMinusY", "MinusXPlusY"};

// The first line of the file that is neither blank, a comment, a section name in brackets
// nor a key with "=": what is left of a line cut short. Empty when every line has a shape.
std::string FindCutLine(const char* fileName)
{
    // The file is read in one piece so that a last line without a line feed is checked like the
    // others.
    vekString text;
    vekFile file(fileName, 'r');
    file.ReadAll(text);
    std::string rest(text.GetString());
    // The three bytes are the UTF-8 byte order mark. Left in place, they would stand before the
    // "[" of a first line such as [General], and that line would be reported as cut.
    if (rest.compare(0, 3, "\xEF\xBB\xBF") == 0)
        rest.erase(0, 3);
    size_t start = 0;
    while (start < rest.size())
    {
        // With no line feed left, the line runs to the end of the text; start then becomes size +
        // 1 and the loop ends.
        size_t end = rest.find('\n', start);
        if (end == std::string::npos)
            end = rest.size();
        // The line feed is not among the skipped characters, so a blank line gives first == end.
        // Blanks at the very end of the text give npos. Both fail the test below and the line is
        // passed over.
        const size_t first = rest.find_first_not_of(" \t\r", start);
        if (first < end)
        {
            // Trailing blanks and the carriage return are cut off. For "Appro \r\n" at the start
            // of the text, end is 7, first is 0 and last is 4, so line is "Appro". Since first <
            // end, end is at least 1 and end - 1 cannot wrap.
            const size_t last = rest.find_last_not_of(" \t\r", end - 1);
            const std::string line = rest.substr(first, last + 1 - first);
            // A section name needs both brackets, so "[General" is reported. Anything with "="
            // passes here, even with an odd value; the values are the business of CheckConfigKeys.
            const bool shaped = line[0] == ';' || line[0] == '#' || line.find('=') != std::string::npos ||
                                (line[0] == '[' && line[line.size() - 1] == ']');
            if (!shaped)
                return line;
        }
        start = end + 1;
    }
    return std::string();
}

// One more fault in a list separated by commas.
void AddFault(vekString& faults, const vekString& fault)
{
    if (!faults.IsEmpty())
        faults += ", ";
    faults += fault;
}

// Gives the type bits shared by calibration parts, joined with the bits of a special kind. An
// empty mask adds nothing and leaves a part without a kind word.
vekMask PartMask(const vekMask& extra)
{
    return vekDBTYPE_CALIBRATIONPART | vekDBTYPE_EQUIPMENT | extra;
}

// Accepts null, so the result of an AddPath call can be passed in directly. A flags value of 0
// leaves the node's flags as they are; it does not clear them.
void Mark(vekTree* node, uint32_t dataMask, int flags)
{
    if (node == nullptr)
        return;
    if (node->GetTreeData() != nullptr)
        node->GetTreeData()->SetDataMask(dataMask);
    if (flags != 0)
        node->SetFlags(flags, true);
}
} // namespace

// Ties the class name to its factory and to vekEquipment as base. LoadBaseParts compares against
// the base's own class info by address, so there must be one object per class.
const vekClassInfo vekCalibrationPart::s_classInfo("vekCalibrationPart", &vekCalibrationPart::CreateDefault,
                                                   &vekEquipment::s_classInfo);

// Entries name fields by pointer to member, so the table is shared by the parts and needs no
// object. GetMemberTable hands out a bare pointer without a count; the end entry is what closes
// the table, and new fields go before it.
const vekMemberTableEntry vekCalibrationPart::s_memberTable[] = {
    vekMemberString<&vekCalibrationPart::m_type>("Type"),
    vekMemberString<&vekCalibrationPart::m_name>("Name"),
    vekMemberString<&vekCalibrationPart::m_partName>("PartName"),
    vekMemberDouble<&vekCalibrationPart::m_searchDistance>("SearchDistance"),
    vekMemberDouble<&vekCalibrationPart::m_approachDistance>("ApproachDistance"),
    vekMemberObject<&vekCalibrationPart::m_location>("Location"),
    vekMemberString<&vekCalibrationPart::m_lastLocated>("LastLocated"),
    vekMemberString<&vekCalibrationPart::m_locatedWith>("LocatedWith"),
    vekMemberBool<&vekCalibrationPart::m_located>("Located"),
    vekMemberDouble<&vekCalibrationPart::m_heightOffBed>("HeightOffBed"),
    vekMemberBool<&vekCalibrationPart::m_plusXPlusYClear>("PlusXPlusYClear"),
    vekMemberBool<&vekCalibrationPart::m_plusXMinusYClear>("PlusXMinusYClear"),
    vekMemberBool<&vekCalibrationPart::m_minusXMinusYClear>("MinusXMinusYClear"),
    vekMemberBool<&vekCalibrationPart::m_minusXPlusYClear>("MinusXPlusYClear"),
    vekMemberEnd(),
};

// The cast fixes the way up to vekClassBase through vekEquipment. The object is new and passes to
// the caller as a raw pointer.
vekClassBase* vekCalibrationPart::CreateDefault()
{
    return static_cast<vekEquipment*>(new vekCalibrationPart());
}

vekCalibrationPart::vekCalibrationPart()
    : vekTree(std::make_unique<vekTreeData>(vekString("vekCalibrationPart"), PartMask(vekMask())), 1)
{
}

// The name is stored both in the tree data and in m_name. extraType adds the bits of a kind, which
// GetKindWord later looks for in the mask. The manager is only pointed to and may be null; the
// methods that use it test for that.
vekCalibrationPart::vekCalibrationPart(const vekString& name, vekCalPartMGR* manager, const vekMask& extraType)
    : vekTree(std::make_unique<vekTreeData>(name, PartMask(extraType)), 1), m_name(name), m_lastLocated(CALIBRATION_PART_NEVER),
      m_locatedWith(UNKNOWN), m_manager(manager)
{
    SetFlags(vekDBSTATE_EXCLUSIVE | vekDBSTATE_DRAGGABLE, true);
    SetFlags(vekDBSTATE_ACCEPTS_DROPS, false);
}

vekCalibrationPart::~vekCalibrationPart()
{
    // No user context may keep a part that is gone.
    vekUserContextCO::GetGlobal().RemoveObject(static_cast<vekEquipment*>(this));
}

const vekMemberTableEntry* vekCalibrationPart::GetMemberTable() const
{
    return s_memberTable;
}

const vekClassInfo* vekCalibrationPart::GetClassInfo() const
{
    return &s_classInfo;
}

// The member is set first and counts even when the Distances branch has not been built yet. Unlike
// SetLocation, this does not call Refresh, so the parent gets no change event from here.
void vekCalibrationPart::SetSearchDistance(double distance)
{
    m_searchDistance = distance;
    if (vekTree* branch = FindByPath("Distances"))
        branch->SetChildDouble("Search Distance", distance);
}

void vekCalibrationPart::SetApproachDistance(double distance)
{
    m_approachDistance = distance;
    if (vekTree* branch = FindByPath("Distances"))
        branch->SetChildDouble("Approach Distance", distance);
}

void vekCalibrationPart::GetClearDirections(bool& plusXPlusY, bool& plusXMinusY, bool& minusXMinusY,
                                            bool& minusXPlusY) const
{
    plusXPlusY = m_plusXPlusYClear;
    plusXMinusY = m_plusXMinusYClear;
    minusXMinusY = m_minusXMinusYClear;
    minusXPlusY = m_minusXPlusYClear;
}

// The arguments follow the same order as CLEAR_LABELS. Only the members change; the nodes under
// Clear Directions are written by UpdateDisplay.
void vekCalibrationPart::SetClearDirections(bool plusXPlusY, bool plusXMinusY, bool minusXMinusY, bool minusXPlusY)
{
    m_plusXPlusYClear = plusXPlusY;
    m_plusXMinusYClear = plusXMinusY;
    m_minusXMinusYClear = minusXMinusY;
    m_minusXPlusYClear = minusXPlusY;
}

// Returns the place of the first clear direction counted from 1, in the order of CLEAR_LABELS, or
// 0 when none is clear. With PlusXMinusY and MinusXPlusY both set, i stops at 1 and the result is
// 2.
int vekCalibrationPart::GetClearDirection() const
{
    const bool flags[4] = {m_plusXPlusYClear, m_plusXMinusYClear, m_minusXMinusYClear, m_minusXPlusYClear};
    for (int i = 0; i < 4; ++i)
        if (flags[i])
            return i + 1;
    return 0;
}

// Records a successful location: place, tool, time and flag belong together. Refresh comes last so
// that the parent, on its change event, finds the four values complete.
void vekCalibrationPart::SetLocated(const vekCoordinate& location, const vekString& tool)
{
    m_location = location;
    m_locatedWith = tool;
    m_lastLocated = GetCompactDateTime(1);
    m_located = true;
    Refresh();
}

// Moves the part without touching the located flag, the tool or the time. Use SetLocated when the
// place comes from a measurement.
void vekCalibrationPart::SetLocation(const vekCoordinate& location)
{
    m_location = location;
    Refresh();
}

// Undoes SetLocated and returns to the words a new part starts with. Distances, height and clear
// directions are settings, not results, and stay.
void vekCalibrationPart::ClearLocation()
{
    m_location = vekCoordinate();
    m_locatedWith = UNKNOWN;
    m_lastLocated = CALIBRATION_PART_NEVER;
    m_located = false;
    Refresh();
}

void vekCalibrationPart::ConfirmClearLocation()
{
    if (Ask(vekCALPARTMSG_OKCANCEL, Translate("Clear Located status?")) == 1)
        ClearLocation();
}

// Either source is enough, so a part whose state flag is set still counts as located after
// ClearLocation has reset the member.
bool vekCalibrationPart::IsLocated() const
{
    return m_located || (GetFlags() & vekDBSTATE_EXTENDED) != 0;
}

// A manager alone is not enough: it must also be in the global user context. The context menu uses
// this for its Locate entry.
bool vekCalibrationPart::CanLocate() const
{
    return m_manager != nullptr && vekUserContextCO::GetGlobal().Contains(m_manager);
}

// Sets members only, without Refresh. The name and the clear directions keep their values. The
// numbers 10, 10 and 170 are also the fallbacks in ReadGeneralSection, so change them in both
// places.
void vekCalibrationPart::SetDefaults()
{
    m_type = UNKNOWN;
    m_located = false;
    m_locatedWith = UNKNOWN;
    m_lastLocated = CALIBRATION_PART_NEVER;
    m_location = vekCoordinate();
    m_approachDistance = 10.0;
    m_searchDistance = 10.0;
    m_heightOffBed = 170.0;
}

// Takes over the values but keeps this part's own name and manager. A new member that a copy
// should carry has to be added here by hand.
void vekCalibrationPart::CopyFrom(const vekCalibrationPart& other)
{
    m_type = other.m_type;
    m_searchDistance = other.m_searchDistance;
    m_approachDistance = other.m_approachDistance;
    m_location = other.m_location;
    m_locatedWith = other.m_locatedWith;
    m_lastLocated = other.m_lastLocated;
    m_located = other.m_located;
    m_heightOffBed = other.m_heightOffBed;
    // The getter's reference parameters write straight into this part's members; their order must
    // match the getter's.
    other.GetClearDirections(m_plusXPlusYClear, m_plusXMinusYClear, m_minusXMinusYClear, m_minusXPlusYClear);
    // The kind's own values are copied before the display is written, so that the update already
    // sees them.
    CopyKindValues(other);
    // Only the nodes are updated. Neither the geometry nor the parent hears of the copy, as they
    // would through Refresh.
    UpdateDisplay();
}

// Empty because a plain calibration part has no values beyond those CopyFrom already takes; it is
// the place for a kind's extra ones.
void vekCalibrationPart::CopyKindValues(const vekCalibrationPart&)
{
}

// The keys here are the ones ApplyDialogParameters reads back. Name and Type are sent for the
// dialog's use but are not taken back from it.
void vekCalibrationPart::FillDialogParameters(vekParameterList& list) const
{
    list.SetValue("Name", m_name);
    list.SetDouble("Approach", m_approachDistance);
    list.SetDouble("Search", m_searchDistance);
    list.SetDouble("HeightOffBed", m_heightOffBed);
    list.SetBool("PlusXPlusYClear", m_plusXPlusYClear);
    list.SetBool("PlusXMinusYClear", m_plusXMinusYClear);
    list.SetBool("MinusXMinusYClear", m_minusXMinusYClear);
    list.SetBool("MinusXPlusYClear", m_minusXPlusYClear);
    list.SetValue("Type", m_type);
}

// Each present value is handed in as the default, so a key the dialog did not return leaves its
// member unchanged.
void vekCalibrationPart::ApplyDialogParameters(const vekParameterList& list)
{
    SetApproachDistance(list.GetDouble("Approach", m_approachDistance));
    SetSearchDistance(list.GetDouble("Search", m_searchDistance));
    SetHeightOffBed(list.GetDouble("HeightOffBed", m_heightOffBed));
    SetClearDirections(list.GetBool("PlusXPlusYClear", m_plusXPlusYClear),
                       list.GetBool("PlusXMinusYClear", m_plusXMinusYClear),
                       list.GetBool("MinusXMinusYClear", m_minusXMinusYClear),
                       list.GetBool("MinusXPlusYClear", m_minusXPlusYClear));
}

bool vekCalibrationPart::LoadFromConfigFile(const vekString& fileName)
{
    // The file comes from outside: it is checked whole before any value is taken, so a
    // file cut short or holding a bad value changes nothing.
    vekString faults;
    vekConfig config(fileName, "DEFAULT", 1);
    if (!FileExists(fileName) || !config.IsValid())
        faults = Translate("the file is not found");
    else if (!config.HasSection("General"))
        faults = Translate("it has no section General (cut short?)");
    else
    {
        const std::string cut = FindCutLine(fileName);
        // The list of faults is still empty at this point, so Format may write the whole string.
        // CheckConfigFile runs after it because it appends; in the other order the later Format
        // would write over its findings.
        if (!cut.empty())
            faults.Format(Translate("the line \"%s\" is cut short").GetString(), cut.c_str());
        CheckConfigFile(config, faults);
    }
    // Faults are gathered first and reported in one message, so a user sees the bad entries
    // together instead of one per attempt. Returning before ReadGeneralSection is what keeps the
    // part unchanged.
    if (!faults.IsEmpty())
    {
        vekString message;
        message.Format(Translate("Calibration part file %s is not read: %s").GetString(), fileName.GetString(),
                       faults.GetString());
        vekErrorMGR::Add(message);
        return false;
    }
    ReadGeneralSection(config);
    return true;
}

// Goes through the table in order and returns the word of the first kind found in the mask. Null
// means a part without a special kind: such a part may take its type from a file, while the others
// must match theirs. Callers have to test for null before comparing.
const char* vekCalibrationPart::GetKindWord() const
{
    struct Kind
    {
        const vekMask* type;
        const char* word;
    };
    static const Kind kinds[] = {{&vekDBTYPE_CALIBRATIONSPHERE, "Sphere"},
                                 {&vekDBTYPE_CALIBRATIONPLATE, "Plate"},
                                 {&vekDBTYPE_CALIBRATIONPLANE, "Plane"},
                                 {&vekDBTYPE_CALIBRATIONRVP, "RVP"}};
    for (const Kind& kind : kinds)
        if (GetMask().HasAny(*kind.type))
            return kind.word;
    return nullptr;
}

// Tests the form of each listed key in the section selected beforehand; the caller must have
// called SetSection. Each bad value is added as key="value", so Search=abc is reported as
// Search="abc". Nothing is stored in the part.
void vekCalibrationPart::CheckConfigKeys(const vekConfig& config, const ConfigKey keys[], int count, vekString& faults)
{
    for (int i = 0; i < count; ++i)
    {
        const char* key = keys[i].key;
        // A missing key is no fault, since ReadGeneralSection has a fallback for it.
        if (!config.HasKey(key))
            continue;
        const vekString value = config.ReadString(key, "");
        bool good = false;
        vekCoordinate triple;
        switch (keys[i].kind)
        {
        case ConfigValue::Number:
            good = vekString::LooksLikeNumber(value);
            break;
        case ConfigValue::Flag:
            // A boolean word reads the same whatever the default.
            good = config.ReadBool(key, true) == config.ReadBool(key, false);
            break;
        case ConfigValue::Triple:
            // The parsed coordinate is thrown away; only the success of the parse counts here.
            good = triple.FromString(value);
            break;
        }
        if (good)
            continue;
        vekString fault;
        fault.Format("%s=\"%s\"", key, value.GetString());
        AddFault(faults, fault);
    }
}

void vekCalibrationPart::CheckConfigFile(vekConfig& config, vekString& faults) const
{
    // LocatedWith is absent because it is free text with no form to check. A key added to
    // ReadGeneralSection as a number, flag or triple should be listed here too, or a bad value
    // would pass unreported.
    static const ConfigKey keys[] = {
        {"Approach", ConfigValue::Number},         {"Search", ConfigValue::Number},
        {"HeightOffBed", ConfigValue::Number},     {"Located", ConfigValue::Flag},
        {"Location", ConfigValue::Triple},         {"PlusXPlusYClear", ConfigValue::Flag},
        {"PlusXMinusYClear", ConfigValue::Flag},   {"MinusXMinusYClear", ConfigValue::Flag},
        {"MinusXPlusYClear", ConfigValue::Flag},
    };
    config.SetSection("General");
    CheckConfigKeys(config, keys, static_cast<int>(sizeof keys / sizeof keys[0]), faults);
    const char* kind = GetKindWord();
    // Without a kind, any type word is acceptable, and a file without Type is accepted for every
    // kind.
    if (kind == nullptr || !config.HasKey("Type"))
        return;
    // The type word decides what the part is made as when it is loaded again: a plate
    // saved as a sphere would come back as one.
    const vekString type = config.ReadString("Type", "");
    // A plate answers to two words, "Plate" and "ZAD". For a sphere, plane or RVP, "ZAD" is a
    // fault like any other foreign word.
    if (type == kind || (type == "ZAD" && vekString(kind) == "Plate"))
        return;
    vekString fault;
    fault.Format(Translate("Type \"%s\" is not %s").GetString(), type.GetString(), kind);
    AddFault(faults, fault);
}

// Must run only after CheckConfigFile found no fault. A missing key sets its fallback rather than
// keeping the present value, which differs from ApplyDialogParameters. Only members are written;
// there is no Refresh here.
void vekCalibrationPart::ReadGeneralSection(vekConfig& config)
{
    config.SetSection("General");
    // A part with a kind keeps its own type word, so a file that spells a plate's type as "ZAD"
    // does not change m_type.
    if (GetKindWord() == nullptr)
        m_type = config.ReadString("Type", UNKNOWN);
    m_approachDistance = config.ReadDouble("Approach", 10);
    m_searchDistance = config.ReadDouble("Search", 10);
    m_heightOffBed = config.ReadDouble("HeightOffBed", 170);
    m_located = config.ReadBool("Located", false);
    // Tool and place are held in locals because they count only when the file says the part is
    // located. Otherwise they are dropped and the members keep what they held.
    const vekString tool = config.ReadString("LocatedWith", "");
    const vekCoordinate location = config.ReadCoordinate("Location", vekCoordinate());
    m_plusXPlusYClear = config.ReadBool("PlusXPlusYClear", false);
    m_plusXMinusYClear = config.ReadBool("PlusXMinusYClear", false);
    m_minusXMinusYClear = config.ReadBool("MinusXMinusYClear", false);
    m_minusXPlusYClear = config.ReadBool("MinusXPlusYClear", false);
    if (m_located)
    {
        m_location = location;
        m_locatedWith = tool;
        // The stamp is the time of this read; no date is taken from the file.
        m_lastLocated = GetCompactDateTime(1);
    }
}

void vekCalibrationPart::UpdateFromLoader(vekSessionLoader&)
{
}

// The value is read into a local and copied only on success, so a missing or unreadable entry
// leaves the member as it was. The overloads for bool and vekString work the same way.
void vekCalibrationPart::TakeValue(vekDataLoader& reader, const char* name, double& member)
{
    double value = 0;
    if (reader.ReadDouble(name, value))
        member = value;
}

void vekCalibrationPart::TakeValue(vekDataLoader& reader, const char* name, bool& member)
{
    bool value = false;
    if (reader.ReadBool(name, value))
        member = value;
}

void vekCalibrationPart::TakeValue(vekDataLoader& reader, const char* name, vekString& member)
{
    vekString value;
    if (reader.ReadString(name, value))
        member = value;
}

// The names must match those WriteProperties writes, since an entry that is not found is silently
// skipped. Name, Type, Location and Selected are also written there but are not taken here.
void vekCalibrationPart::TakeBaseValues(vekDataLoader& reader)
{
    TakeValue(reader, "SearchDistance", m_searchDistance);
    TakeValue(reader, "ApproachDistance", m_approachDistance);
    TakeValue(reader, "LastLocated", m_lastLocated);
    TakeValue(reader, "LocatedWith", m_locatedWith);
    TakeValue(reader, "Located", m_located);
    TakeValue(reader, "HeightOffBed", m_heightOffBed);
    TakeValue(reader, "PlusXPlusYClear", m_plusXPlusYClear);
    TakeValue(reader, "PlusXMinusYClear", m_plusXMinusYClear);
    TakeValue(reader, "MinusXMinusYClear", m_minusXMinusYClear);
    TakeValue(reader, "MinusXPlusYClear", m_minusXPlusYClear);
}

// The parent is told last, so that whatever it does in answer finds nodes and geometry already
// matching the members. A part without a parent is simply updated.
void vekCalibrationPart::Refresh()
{
    UpdateDisplay();
    UpdateGeometry();
    if (GetParent() != nullptr)
        GetParent()->OnChildEvent(vekCALPARTEVENT_CHANGED, this, nullptr);
}

// Creates the nodes from the present members. The paths are a contract: the setters, UpdateDisplay
// and ReadDisplayProperties look the nodes up by the same words, so a label changed here must be
// changed there as well. Each branch is added before its children so that it gets the branch mask,
// and the leaves get the value mask.
void vekCalibrationPart::BuildDisplayProperties()
{
    Mark(AddPathValue("/Type", m_type, 0, vekDBTYPE_UNKNOWN), DISPLAY_VALUE_MASK, vekDBSTATE_NOSAVE);
    vekTree* location = AddPath("/Location", 0, vekDBTYPE_UNKNOWN);
    Mark(location, DISPLAY_BRANCH_MASK, vekDBSTATE_NOSAVE);
    const char* const axes[3] = {"/Location/X", "/Location/Y", "/Location/Z"};
    for (int i = 0; i < 3; ++i)
        Mark(AddPathDouble(axes[i], m_location[i], 0, vekDBTYPE_UNKNOWN), DISPLAY_VALUE_MASK, 0);
    Mark(AddPath("/Location Information", 0, vekDBTYPE_UNKNOWN), DISPLAY_BRANCH_MASK, vekDBSTATE_NOSAVE);
    Mark(AddPathBool("/Location Information/Location Determined", m_located, 0, vekDBTYPE_CALIBRATIONVALUE),
         DISPLAY_VALUE_MASK, 0);
    Mark(AddPathValue("/Location Information/Located With", m_locatedWith, 0, vekDBTYPE_CALIBRATIONVALUE),
         DISPLAY_VALUE_MASK, 0);
    Mark(AddPathValue("/Location Information/Last Located", m_lastLocated, 0, vekDBTYPE_CALIBRATIONVALUE),
         DISPLAY_VALUE_MASK, 0);
    Mark(AddPathDouble("/Location Information/Height Off Bed", m_heightOffBed, 0, vekDBTYPE_CALIBRATIONVALUE),
         DISPLAY_VALUE_MASK, 0);
    Mark(AddPath("/Distances", 0, vekDBTYPE_UNKNOWN), DISPLAY_BRANCH_MASK, vekDBSTATE_NOSAVE);
    Mark(AddPathDouble("/Distances/Approach Distance", m_approachDistance, 0, vekDBTYPE_CALIBRATIONVALUE),
         DISPLAY_VALUE_MASK, 0);
    Mark(AddPathDouble("/Distances/Search Distance", m_searchDistance, 0, vekDBTYPE_CALIBRATIONVALUE), DISPLAY_VALUE_MASK,
         0);
    Mark(AddPath("/Clear Directions", 0, vekDBTYPE_UNKNOWN), DISPLAY_BRANCH_MASK, 0);
    // The flags stand in the order of CLEAR_LABELS; index i joins a flag to its label. For i = 1
    // the path is "/Clear Directions/PlusXMinusY".
    const bool flags[4] = {m_plusXPlusYClear, m_plusXMinusYClear, m_minusXMinusYClear, m_minusXPlusYClear};
    for (int i = 0; i < 4; ++i)
    {
        vekString path("/Clear Directions/");
        path += CLEAR_LABELS[i];
        Mark(AddPathBool(path, flags[i], 0, vekDBTYPE_CALIBRATIONVALUE), DISPLAY_VALUE_MASK, 0);
    }
}

// Copies members to nodes. A branch that is not there yet is skipped, so this can run before
// BuildDisplayProperties has made the branches.
void vekCalibrationPart::UpdateDisplay()
{
    SetChildCoordinate("Location", m_location);
    if (vekTree* information = FindByPath("Location Information"))
    {
        information->SetChildBool("Location Determined", m_located);
        information->SetChildString("Located With", m_locatedWith);
        information->SetChildString("Last Located", m_lastLocated);
        information->SetChildDouble("Height Off Bed", m_heightOffBed);
    }
    if (vekTree* distances = FindByPath("Distances"))
    {
        distances->SetChildDouble("Approach Distance", m_approachDistance);
        distances->SetChildDouble("Search Distance", m_searchDistance);
    }
    if (vekTree* clear = FindByPath("Clear Directions"))
    {
        const bool flags[4] = {m_plusXPlusYClear, m_plusXMinusYClear, m_minusXMinusYClear, m_minusXPlusYClear};
        for (int i = 0; i < 4; ++i)
            clear->SetChildBool(CLEAR_LABELS[i], flags[i]);
    }
}

// The opposite of UpdateDisplay: the nodes win over the members. It needs the built tree, because
// a missing number reads as 0 and a missing flag as false, which would wipe good values. The
// parent is told at the end, but the geometry is not updated here.
void vekCalibrationPart::ReadDisplayProperties()
{
    m_location = GetChildCoordinate("Location");
    m_located = GetChildBool("Location Information/Location Determined", false);
    m_locatedWith = GetChildString("Location Information/Located With");
    m_lastLocated = GetChildString("Location Information/Last Located");
    m_heightOffBed = GetChildDouble("Location Information/Height Off Bed", 0);
    m_approachDistance = GetChildDouble("Distances/Approach Distance", 0);
    m_searchDistance = GetChildDouble("Distances/Search Distance", 0);
    // Pointers to the members let the loop write through them; their order must match
    // CLEAR_LABELS.
    bool* flags[4] = {&m_plusXPlusYClear, &m_plusXMinusYClear, &m_minusXMinusYClear, &m_minusXPlusYClear};
    for (int i = 0; i < 4; ++i)
    {
        vekString path("Clear Directions/");
        path += CLEAR_LABELS[i];
        *flags[i] = GetChildBool(path, false);
    }
    if (GetParent() != nullptr)
        GetParent()->OnChildEvent(vekCALPARTEVENT_CHANGED, this, nullptr);
}

// Takes the first assembly manager in the global user context. The cast yields null when there is
// none, and callers test for that.
vekAssemblyMGR* vekCalibrationPart::FindAssemblyManager()
{
    return dynamic_cast<vekAssemblyMGR*>(vekUserContextCO::GetGlobal().FindNth(&vekAssemblyMGR::s_classInfo, 0));
}

// False means there is no catalogue to ask. True with no names added is a normal answer, for a
// blank type or one without parts. The catalogues are asked in turn with the same array.
bool vekCalibrationPart::GetCatalogPartNames(vekStringArray& names, const vekString& type)
{
    vekAssemblyMGR* assemblies = FindAssemblyManager();
    if (assemblies == nullptr || assemblies->GetPartsCatalog() == nullptr)
        return false;
    if (type.IsBlank())
        return true;
    // The type is compared as a quoted XPath literal, so quotes in it never change the query.
    vekXMLCatalogCO& catalogues = *assemblies->GetPartsCatalog();
    for (int i = 0; i < catalogues.GetCount(); ++i)
        if (vekXMLPartsCatalog* catalogue = catalogues.GetAt(i))
            catalogue->GetValues("/*/CalibrationPart/Part/Type", type, "../Name", names);
    return true;
}

bool vekCalibrationPart::LoadModelsFromXML()
{
    // The model is built once. A second call also returns false, so false does not by itself mean
    // that the model is missing.
    if (m_model != nullptr)
        return false;
    vekAssemblyMGR* assemblies = FindAssemblyManager();
    if (assemblies == nullptr || m_partName.IsBlank())
        return false;
    auto model = std::make_unique<vekAssembly>(GetLabel(), assemblies, false, true);
    const vekIntArray none(32);
    // Until the component is in, the assembly belongs to the local pointer. A failure frees it and
    // leaves m_model null, so a later call can try again.
    if (!model->AddComponent(vekComponentPart(0, "CalibrationPart", m_partName, none, 999), -1, -1))
        return false;
    // The owner has to be set before the move, as the local pointer is null afterwards.
    model->SetModelOwner(this);
    m_model = std::move(model);
    UpdateGeometry();
    return true;
}

// Loads on first use and hands out a reference to the member, which lives as long as the part.
// While the loader stays empty, each call tries again; once filled, it is not reloaded here for a
// changed part name.
vekPartPPLoader& vekCalibrationPart::GetProbePathLoader()
{
    if (m_probePathLoader.IsEmpty())
        m_probePathLoader.LoadForPart(m_partName);
    return m_probePathLoader;
}

void vekCalibrationPart::AddTypeProperties(vekParameterList& list) const
{
    list.SetValue("type", m_type);
}

// Setting the present index again takes the part out of its render database and puts it back. Unit
// test mode skips this.
void vekCalibrationPart::RefreshRendering(bool)
{
    if (!IsUnitTestMode())
        SetRenderDB(m_renderDB);
}

// Index 0 means no database. The old entry is removed first, while m_renderDB still holds its
// index. The new index is kept even when the part is outside the global context: SetRenderDB(2)
// then stores 2 without adding, and a later RefreshRendering adds the part once it is inside.
void vekCalibrationPart::SetRenderDB(int index)
{
    if (m_renderDB != 0)
        RemoveFromRenderDB(m_renderDB);
    m_renderDB = index;
    if (index != 0 && vekUserContextCO::GetGlobal().Contains(static_cast<vekEquipment*>(this)))
        AddToRenderDB(index);
}

void vekCalibrationPart::AddToRenderDB(int index)
{
    // The leading :: selects the free function. An index without a database is ignored.
    if (vekRenderDB* database = ::GetRenderDB(index))
        database->Add(this);
}

void vekCalibrationPart::RemoveFromRenderDB(int index)
{
    if (vekRenderDB* database = ::GetRenderDB(index))
        database->Remove(this);
}

void vekCalibrationPart::BuildMenu(vekDBMenuDef& menu)
{
    menu.AddItem("Expand", vekDBCMD_EXPAND, true, false, 0);
}

// The command numbers offered here are the ones HandlesCommand lists and OnCommand carries out; a
// new entry needs all three. Set as default depends on the part not being selected yet, and Locate
// on CanLocate.
void vekCalibrationPart::BuildContextMenu(vekDBMenuDef& menu)
{
    menu.AddItem("Edit...", vekCALPARTCMD_EDIT, true, false, 10046);
    menu.AddItem("Clone...", vekCALPARTCMD_CLONE, true, false, 10047);
    menu.AddSeparator();
    menu.AddItem("Set as default", vekCALPARTCMD_SET_DEFAULT, !IsSelected(), false, 10049);
    menu.AddItem("Locate...", vekCALPARTCMD_LOCATE, CanLocate(), false, 10045);
    menu.AddItem("Clear Location...", vekCALPARTCMD_CLEAR_LOCATION, true, false, 10048);
    menu.AddItem("Delete", vekCALPARTCMD_DELETE, true, false, 10044);
    menu.AddSeparator();
    menu.AddItem("Properties", vekDBCMD_PROPERTIES, true, false, 10023);
}

// Must list the same commands as the cases in OnCommand. The expand command of BuildMenu is not
// among them, since OnCommand passes it on to vekTree.
bool vekCalibrationPart::HandlesCommand(int command) const
{
    switch (command)
    {
    case vekDBCMD_PROPERTIES:
    case vekCALPARTCMD_SET_DEFAULT:
    case vekCALPARTCMD_DELETE:
    case vekCALPARTCMD_CLONE:
    case vekCALPARTCMD_EDIT:
    case vekCALPARTCMD_LOCATE:
    case vekCALPARTCMD_CLEAR_LOCATION:
        return true;
    default:
        return false;
    }
}

// True means that the command was dealt with, not that it changed something: a cancelled dialog or
// a refused question also returns true.
bool vekCalibrationPart::OnCommand(int command)
{
    switch (command)
    {
    case vekDBCMD_PROPERTIES:
    {
        vekString text("CalibrationParts_");
        text += GetLabel();
        NotifyText(130, text);
        return true;
    }
    case vekCALPARTCMD_SET_DEFAULT:
        SetSelected(true);
        return true;
    case vekCALPARTCMD_DELETE:
    {
        // The part may be deleted by the question: only the manager is used afterwards.
        vekCalPartMGR* manager = m_manager;
        // ConfirmDelete has to stand first, as the manager should choose a new selection only
        // after a confirmed deletion.
        if (ConfirmDelete() && manager != nullptr)
            manager->SelectFirstIfNoneSelected();
        return true;
    }
    case vekCALPARTCMD_CLONE:
        ClonePart();
        return true;
    case vekCALPARTCMD_EDIT:
        EditProperties();
        UpdateGeometry();
        return true;
    case vekCALPARTCMD_LOCATE:
        // Code 0 is taken as success. Setting the same render index again removes the part from
        // its database and adds it back.
        if (m_manager != nullptr && m_manager->LocatePart(m_name).GetCode() == 0)
        {
            m_located = true;
            SetRenderDB(m_renderDB);
        }
        return true;
    case vekCALPARTCMD_CLEAR_LOCATION:
        ConfirmClearLocation();
        return true;
    default:
        return vekTree::OnCommand(command);
    }
}

// The one way to put a question to the user. Callers compare the answer with the code for their
// kind of question: 1 for OK/Cancel, 6 for Yes/No. Other answers count as a refusal.
int vekCalibrationPart::Ask(int kind, const vekString& text)
{
    return NotifyText(kind, text);
}

// Sends the present values out in the dialog's list and takes them back from the same list.
// Nothing is changed unless the event returns 1 and the fields are marked valid.
void vekCalibrationPart::EditProperties()
{
    vekDlgCallbackInfo dialog(107, static_cast<vekTree*>(this));
    vekParameterList& list = dialog.GetParameterList();
    list.SetInt("DlgMode", 1);
    FillDialogParameters(list);
    if (ForwardEvent(dialog) != 1)
        return;
    // The default is false, so a dialog that never sets the mark is treated as having invalid
    // fields.
    if (!list.GetBool("FieldsAreValid", false))
    {
        Ask(vekCALPARTMSG_ERROR, Translate("No name/value given."));
        return;
    }
    ApplyDialogParameters(list);
    if (GetParent() != nullptr)
        GetParent()->OnChildEvent(vekCALPARTEVENT_CHANGED, this, nullptr);
    SetDisplayObject(nullptr);
}

// Asks for a name and has the manager create a part with this one as its pattern. Returns null
// when the dialog is not accepted, there is no manager or the part cannot be created.
vekCalibrationPart* vekCalibrationPart::ClonePart()
{
    vekDlgCallbackInfo dialog(102, static_cast<vekTree*>(this));
    dialog.SetText(Translate("Clone Calibration Part"));
    vekParameterList& list = dialog.GetParameterList();
    // "Return" carries the name both ways: the present name goes out as the starting text and the
    // chosen one is read from the same entry.
    list.SetValue("Return", m_name);
    list.SetBool("CanUseExisting", false);
    list.SetBool("Cloning", true);
    list.SetValue("ValidNamePatt", GetNameCharacters());
    if (ForwardEvent(dialog) != 1 || m_manager == nullptr)
        return nullptr;
    // The selection is noted before CreatePart because a part selects itself when it is given a
    // parent. It is put back below, so that cloning does not change the default part.
    vekCalibrationPart* previous = m_manager->FindSelectedPart();
    vekCalibrationPart* copy = m_manager->CreatePart(list.GetValue("Return"), m_type, nullptr, this);
    if (copy == nullptr)
        return nullptr;
    if (previous != nullptr)
        previous->SetSelected(true);
    m_manager->OnChildEvent(24, copy, nullptr);
    vekCallbackInfo info(static_cast<vekTree*>(this), 24, static_cast<vekTree*>(copy));
    m_manager->NotifyListeners(info);
    return copy;
}

// Returns true only after a Yes. By then the part may no longer exist, so a caller must not touch
// it after a true result.
bool vekCalibrationPart::ConfirmDelete()
{
    vekString question;
    question.Format(Translate("Delete part %s ?").GetString(), m_name.GetString());
    if (Ask(vekCALPARTMSG_YESNO, question) != 6)
        return false;
    // The part leaves the render database before the deletion events go out, because their
    // handlers may free it and the database would be left with a dead pointer.
    SetRenderDB(0);
    Notify(vekCALPARTEVENT_DELETED, this);
    if (GetParent() != nullptr)
        GetParent()->OnChildEvent(vekCALPARTEVENT_DELETED, this, nullptr);
    return true;
}

// A part outside the global user context is refused before the section is opened, so nothing of it
// reaches the output. The reason goes to the error manager.
bool vekCalibrationPart::WritePart(vekDataSaver& saver) const
{
    if (!vekUserContextCO::GetGlobal().Contains(static_cast<const vekEquipment*>(this)))
    {
        vekString message;
        message.Format(Translate("Calibration part %s is in no user context and is not written").GetString(),
                       m_name.GetString());
        vekErrorMGR::Add(message);
        return false;
    }
    saver.BeginSection("CalibrationPart_Equipment");
    vekTree::WriteXML(saver);
    saver.EndSection();
    return true;
}

// The result is dropped because this signature has none to give; a refusal has already been
// entered as an error by WritePart.
void vekCalibrationPart::WriteXML(vekDataSaver& saver) const
{
    WritePart(saver);
}

// These names are part of the saved format. TakeBaseValues looks values up by name, and a renamed
// entry in an existing document would be passed over without a message.
void vekCalibrationPart::WriteProperties(vekDataSaver& saver) const
{
    saver.WriteString("Name", m_name);
    saver.WriteString("Type", m_type);
    vekMathsXMLWriter(&saver).WriteCoordinate("Location", m_location);
    saver.WriteBool("Selected", IsSelected());
    saver.WriteBool("Located", m_located);
    saver.WriteString("LastLocated", m_lastLocated);
    saver.WriteString("LocatedWith", m_locatedWith);
    saver.WriteDouble("ApproachDistance", m_approachDistance);
    saver.WriteDouble("SearchDistance", m_searchDistance);
    saver.WriteDouble("HeightOffBed", m_heightOffBed);
    saver.BeginSection("SafeDirections");
    saver.WriteBool("PlusXPlusYClear", m_plusXPlusYClear);
    saver.WriteBool("PlusXMinusYClear", m_plusXMinusYClear);
    saver.WriteBool("MinusXMinusYClear", m_minusXMinusYClear);
    saver.WriteBool("MinusXPlusYClear", m_minusXPlusYClear);
    saver.EndSection();
}

// Listeners and manager are told even when the selection did not change; the return value alone
// says whether it did. The listeners hear of it before the manager's own OnPartSelected runs.
bool vekCalibrationPart::SetSelected(bool on)
{
    const bool changed = Select(on);
    if (m_manager != nullptr)
    {
        vekCallbackInfo info(m_manager, 30, static_cast<vekTree*>(this));
        m_manager->NotifyListeners(info);
        m_manager->OnPartSelected(*this);
    }
    return changed;
}

void vekCalibrationPart::SetParent(vekTree* node)
{
    vekTree::SetParent(node);
    vekDBObject::SetFlags(vekDBSTATE_SELECTABLE, true);
    // Hanging a part into the tree selects it. Select is used instead of SetSelected, so the
    // manager and its listeners are not told from here. Taking the part out with a null parent
    // leaves the selection alone.
    if (node != nullptr && !IsSelected())
        Select(true);
}

// Copies one number from a catalogue element into the list. A missing child or a text that is not
// a number is reported with the part's name, and the list entry is left untouched.
void vekCalibrationPart::TakeCatalogValue(const vekString& partName, const vekXMLCatalogElement& parent,
                                           const char* child, const char* entry, vekParameterList& list)
{
    double value = 0;
    if (parent.HasChild(child) && parent.GetChildText(child).GetAsDouble(value))
    {
        list.SetDouble(entry, value);
        return;
    }
    vekString message;
    message.Format(Translate("Catalogue part %s has no value for %s").GetString(), partName.GetString(), child);
    vekErrorMGR::Add(message);
}

// On failure the output element is left as it was. When several entries carry the name, the first
// one found is used.
bool vekCalibrationPart::FindCatalogPart(const vekString& partName, vekXMLCatalogElement& part)
{
    vekAssemblyMGR* assemblies = FindAssemblyManager();
    if (assemblies == nullptr || assemblies->GetPartsCatalog() == nullptr || partName.IsBlank())
        return false;
    // The catalogue compares the name as a quoted literal and answers the Name's parent.
    vekXMLCatalogElementCO found;
    if (!assemblies->GetPartsCatalog()->Query("/*/CalibrationPart/Part/Name", partName, found) || found.GetCount() == 0)
        return false;
    part = found.GetAt(0);
    return true;
}

// Adds a branch and three leaves below it. The path "/Location" with X, Y and Z gives
// "/Location/X", "/Location/Y" and "/Location/Z". The branch comes first so that it gets the
// branch mask.
void vekCalibrationPart::AddTriple(vekTree& node, const char* path, const char* const names[3], const double values[3])
{
    MarkValue(node.AddPath(path, 0, vekDBTYPE_CALIBRATIONVALUE), DISPLAY_BRANCH_MASK);
    for (int i = 0; i < 3; ++i)
    {
        vekString child(path);
        child += "/";
        child += names[i];
        MarkValue(node.AddPathDouble(child, values[i], 0, vekDBTYPE_CALIBRATIONVALUE), DISPLAY_VALUE_MASK);
    }
}

// Mark is local to this source file; this member offers it to other code, without a change of
// flags.
void vekCalibrationPart::MarkValue(vekTree* node, uint32_t mask)
{
    Mark(node, mask, 0);
}

void vekCalibrationPart::AddCoordinateNode(vekTree& node, const char* path, const vekCoordinate& value)
{
    static const char* const names[3] = {"X", "Y", "Z"};
    const double values[3] = {value[0], value[1], value[2]};
    AddTriple(node, path, names, values);
}

// A direction gets I, J and K as labels, which keeps it apart from the X, Y and Z of a position.
void vekCalibrationPart::AddVectorNode(vekTree& node, const char* path, const vekVector& value)
{
    static const char* const names[3] = {"I", "J", "K"};
    const double values[3] = {value[0], value[1], value[2]};
    AddTriple(node, path, names, values);
}

void vekCalibrationPart::AddDoubleNode(vekTree& node, const char* path, double value)
{
    MarkValue(node.AddPathDouble(path, value, 0, vekDBTYPE_CALIBRATIONVALUE), DISPLAY_VALUE_MASK);
}

namespace
{
// The labels serve as node names and as parts of paths. Adding, showing and reading the dimensions
// find the same nodes only because they share these constants.
const char* const DIMENSIONS = "Dimensions";
const char* const SURFACE_LENGTH = "Calibration Surface Length";
const char* const SURFACE_WIDTH = "Calibration Surface Width";

// Joins two names into one path: DIMENSIONS and SURFACE_LENGTH give "Dimensions/Calibration
// Surface Length".
vekString Below(const char* parent, const char* name)
{
    vekString path(parent);
    path += "/";
    path += name;
    return path;
}
} // namespace

// Makes the branch that holds the values of a kind. The returned node is the one to pass on to
// AddDimensions.
vekTree* vekCalibrationPart::AddTypeBranch()
{
    vekTree* branch = AddPath(Below("", TYPE_BRANCH), 0, vekDBTYPE_UNKNOWN);
    Mark(branch, DISPLAY_BRANCH_MASK, vekDBSTATE_NOSAVE);
    return branch;
}

// sizeLabels[i] names values.sizes[i]. ShowDimensions and ReadDimensions must be given the same
// labels in the same order, or sizes would land under the wrong name or read as 0.
void vekCalibrationPart::AddDimensions(vekTree& typeBranch, const SurfaceSizes& values, const char* const sizeLabels[3])
{
    vekTree* dimensions = typeBranch.AddPath(Below("", DIMENSIONS), 0, vekDBTYPE_UNKNOWN);
    Mark(dimensions, DISPLAY_BRANCH_MASK, vekDBSTATE_NOSAVE);
    // The path is a temporary that lives until the end of the whole statement, so its character
    // pointer stays valid during the call. Do not store it for later use.
    AddDoubleNode(*dimensions, Below("", SURFACE_LENGTH).GetString(), values.surfaceLength);
    AddDoubleNode(*dimensions, Below("", SURFACE_WIDTH).GetString(), values.surfaceWidth);
    for (int i = 0; i < 3; ++i)
        AddDoubleNode(*dimensions, Below("", sizeLabels[i]).GetString(), values.sizes[i]);
}

// Searches from the part itself, through the type branch. The result is null until AddDimensions
// has run.
vekTree* vekCalibrationPart::FindDimensions() const
{
    return FindByPath(Below(TYPE_BRANCH, DIMENSIONS));
}

// Updates existing nodes and creates none; without a Dimensions branch it does nothing.
void vekCalibrationPart::ShowDimensions(const SurfaceSizes& values, const char* const sizeLabels[3])
{
    vekTree* dimensions = FindDimensions();
    if (dimensions == nullptr)
        return;
    dimensions->SetChildDouble(SURFACE_LENGTH, values.surfaceLength);
    dimensions->SetChildDouble(SURFACE_WIDTH, values.surfaceWidth);
    for (int i = 0; i < 3; ++i)
        dimensions->SetChildDouble(sizeLabels[i], values.sizes[i]);
}

// Searches from the type branch, so the paths start at Dimensions, unlike in FindDimensions. A
// missing node reads as 0, so the result cannot tell an absent size from a size of zero.
vekCalibrationPart::SurfaceSizes vekCalibrationPart::ReadDimensions(const vekTree& typeBranch,
                                                                    const char* const sizeLabels[3])
{
    SurfaceSizes values;
    values.surfaceLength = typeBranch.GetChildDouble(Below(DIMENSIONS, SURFACE_LENGTH).GetString(), 0);
    values.surfaceWidth = typeBranch.GetChildDouble(Below(DIMENSIONS, SURFACE_WIDTH).GetString(), 0);
    for (int i = 0; i < 3; ++i)
        values.sizes[i] = typeBranch.GetChildDouble(Below(DIMENSIONS, sizeLabels[i]).GetString(), 0);
    return values;
}

// GetMemberTable covers only the fields of this class. The fields of vekEquipment are saved
// separately under its own class info, which LoadBaseParts uses to recognise them.
void vekCalibrationPart::Save(vekSessionSaver& saver) const
{
    vekEquipment::Save(saver);
    saver.SaveBase(static_cast<const vekEquipment*>(this), &vekEquipment::s_classInfo, vekEquipment::s_memberTable);
}

// Loads the vekEquipment fields when the block belongs to that class; other blocks are passed
// over. The display nodes are built after the load, on each call and whatever the class.
void vekCalibrationPart::LoadBaseParts(const vekClassInfo* classInfo, vekSessionLoader& loader)
{
    if (classInfo == &vekEquipment::s_classInfo)
        loader.LoadBase(static_cast<vekEquipment*>(this), vekEquipment::s_memberTable);
    BuildDisplayProperties();
}
