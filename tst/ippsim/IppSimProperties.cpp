/*
 * Builds the property tables the simulator answers from and holds the name and limit rules that go
 * with them. The Add helpers fill a PropertySet, MakeTool and AddScanParameters combine them into
 * a tool, and Tools gathers the tools by name. ScriptedTools starts from that table and changes
 * probe types, while Calibrations takes a finished tool table and derives the matching errors.
 * Tables are built anew on each call and returned by value, so changing one result leaves the next
 * unaffected.
 */
#include "IppSimProperties.h"

#include "IppSimText.h"

#include <cstdio>

namespace ippsim {

void AddNumber(PropertySet& set, const char* name, double value)
{
    // The key is the lower-case name, while p.name keeps the given spelling. An entry that already
    // exists is reused: its limits, default and decimals stay, because only kind, name and value
    // are set here.
    Property& p = set[Lower(name)];
    p.kind = Property::NUMBER;
    p.name = name;
    p.value = value;
}

void AddLimited(PropertySet& set, const char* name, double value, double min, double max, double def, Property::Kind kind)
{
    // The value is stored as given, without being compared with min and max, so the caller must
    // pass one that fits.
    Property& p = set[Lower(name)];
    p.kind = kind;
    p.name = name;
    p.value = value;
    p.min = min;
    p.max = max;
    p.def = def;
    p.limited = true;
}

void AddText(PropertySet& set, const char* name, const std::string& text)
{
    Property& p = set[Lower(name)];
    p.kind = Property::TEXT;
    p.name = name;
    p.text = text;
}

PropertySet MakeTool(const std::string& name, double radius, int probeType, double speed, double minSpeed, const char* alignment)
{
    PropertySet set;
    // The quotes belong to the stored text, because a text property is answered as it stands.
    AddText(set, "Name", "\"" + name + "\"");
    AddNumber(set, "AvrRadius", radius);
    AddLimited(set, "ProbeType", probeType, 0, 1000, probeType, Property::INTEGER);
    AddLimited(set, "GoToPar.Speed", speed, minSpeed, 10000, speed);
    AddLimited(set, "GoToPar.Accel", 100, 0.01, 10000, 100);
    AddLimited(set, "GoToPar.RSpeed", 10, 0.1, 360, 10);
    AddLimited(set, "PtMeasPar.Speed", 10, 0.1, 500, 10);
    AddLimited(set, "PtMeasPar.Accel", 100, 0.01, 1000, 100);
    AddLimited(set, "PtMeasPar.Approach", 4, 0, 100, 4);
    AddLimited(set, "PtMeasPar.Search", 10, 0, 100, 10);
    AddNumber(set, "PtMeasPar.Retract", 2);
    AddNumber(set, "GoToPar.BlendDistance", 0);
    AddNumber(set, "ER", radius);
    // This indexes the map directly, without Lower, so the key must be in lower case already; "ER"
    // would add a second, empty property and leave the real one at six decimals.
    set["er"].decimals = 5; // the effective radius, with five decimals as in the reports
    AddLimited(set, "IsAlignable", 0, 0, 1, 0, Property::INTEGER);
    AddNumber(set, "EOffsetX", 0);
    AddNumber(set, "EOffsetY", 0);
    AddNumber(set, "EOffsetZ", 0);
    // A null alignment leaves the property out altogether, which differs from having an empty one.
    if (alignment != nullptr)
        AddText(set, "Alignment", alignment);
    return set;
}

void AddScanParameters(PropertySet& set, double pointPitch, double wavelength)
{
    AddNumber(set, "ScanPar.PointPitch", pointPitch);
    AddNumber(set, "ScanPar.Wavelength", wavelength);
    AddNumber(set, "ScanPar.Speed", 10);
    AddNumber(set, "ScanPar.KSpeed", 500);
    AddNumber(set, "ScanPar.Accel", 25);
    AddNumber(set, "ScanPar.KAccel", 25);
    AddNumber(set, "ScanPar.Filter", 0);
    AddLimited(set, "ScanPar.DeadZone", 0.15, 0, 1, 0.15);
    AddNumber(set, "ScanPar.BlendDistance", 4);
}

std::map<std::string, PropertySet> Tools()
{
    std::map<std::string, PropertySet> tools;
    // The reference tool's alignment as the offline controller reports it: its primary
    // and secondary vector.
    tools["RefTool"] = MakeTool("RefTool", 1.0, 102, 200, 0.1, REF_TOOL_ALIGNMENT);
    // This fills the entry inside the map, so it must follow the assignment above, which replaces
    // the whole set.
    AddScanParameters(tools["RefTool"], 2.5, 50);
    tools["TouchProbe"] = MakeTool("TouchProbe", 1.5, 102, 50, 0, "0, 0, 1, 0, -1, 0");
    tools["QL5_1.1.20.2.A0.0-B0.0"] = MakeTool("QL5_1.1.20.2.A0.0-B0.0", 1, 113, 50, 0.01, "0, 0, 1, 0, -1, 0");
    AddScanParameters(tools["QL5_1.1.20.2.A0.0-B0.0"], 1, 20);
    // A tool without head orientation, alignment or effective offsets.
    PropertySet base;
    // MakeTool would add the offsets, so this set is filled directly. Without the key "eoffsetx"
    // Calibrations passes the tool over.
    AddText(base, "Name", "\"BaseTool\"");
    AddNumber(base, "AvrRadius", 1.0);
    AddLimited(base, "ProbeType", 102, 0, 1000, 102, Property::INTEGER);
    AddLimited(base, "GoToPar.Speed", 25, 0.1, 10000, 25);
    AddLimited(base, "PtMeasPar.Approach", 4, 0, 100, 4);
    tools["BaseTool"] = base;
    tools["RackTool1"] = MakeTool("RackTool1", 1, 113, 50, 0.1, "0, 0, 1, 0, -1, 0");
    tools["PropTest.1.20.2.A0.0-B0.0"] = MakeTool("PropTest.1.20.2.A0.0-B0.0", 1, 102, 50, 0.1, "0, 0, 1, 0, -1, 0");
    return tools;
}

PropertySet CalibrationErrors(double x, double y, double z, double radius, double form)
{
    PropertySet set;
    AddLimited(set, "CalError.X", x, -0.01, 0.01, 0);
    AddLimited(set, "CalError.Y", y, -0.01, 0.01, 0);
    AddLimited(set, "CalError.Z", z, -0.01, 0.01, 0);
    AddLimited(set, "CalError.Radius", radius, -0.01, 0.01, 0);
    AddLimited(set, "CalError.Form", form, 0, 0.01, 0);
    return set;
}

std::map<std::string, PropertySet> Calibrations(const std::map<std::string, PropertySet>& tools)
{
    std::map<std::string, PropertySet> calibrations;
    // EOffsetX serves as the mark of a qualified tool. MakeTool sets it on each tool it builds, so
    // of the tools from Tools only BaseTool gets no entry here.
    for (const auto& tool : tools)
        if (tool.second.count("eoffsetx") != 0)
            calibrations[tool.first] = CalibrationErrors(0.0002, -0.0001, 0.0003, -0.0004, 0.0015);
    return calibrations;
}

bool IsCalibrationError(const std::string& name)
{
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The dot is part of the prefix, so "CalError" alone does not count.
    return Lower(name).rfind("calerror.", 0) == 0;
}

std::map<std::string, PropertySet> ScriptedTools(const Script& script)
{
    std::map<std::string, PropertySet> tools = Tools();
    for (const auto& type : script.probeTypes)
    {
        // Tool names are matched in their exact letter case. A scripted name that is not in the
        // table is passed over and creates no tool.
        auto tool = tools.find(type.first);
        if (tool == tools.end())
            continue;
        auto probeType = tool->second.find("probetype");
        // Value and default change together, as MakeTool sets them: "probetype TouchProbe 113"
        // turns both from 102 into 113.
        if (probeType != tool->second.end())
            probeType->second.value = probeType->second.def = static_cast<double>(type.second);
    }
    return tools;
}

std::map<std::string, PropertySet> Objects()
{
    std::map<std::string, PropertySet> objects;
    PropertySet& part = objects["part"];
    AddLimited(part, "Approach", 0, 0, 100, 0);
    AddNumber(part, "XpanCoefficient", 0.0000115);
    // No temperature sensors offline: every temperature reads -273.0.
    AddText(part, "Temperature", "-273.0");
    PropertySet& temperature = objects["temperature"];
    AddNumber(temperature, "ThermalDatumX", 0);
    AddNumber(temperature, "ThermalDatumY", 0);
    AddNumber(temperature, "ThermalDatumZ", 0);
    AddLimited(temperature, "MachineThermalComp", 0, 0, 1, 0, Property::INTEGER);
    AddText(objects["machine"], "Temperature", "-273.0");
    return objects;
}

bool IsLimitMember(const std::string& member)
{
    return SameText(member, "Act") || SameText(member, "Min") || SameText(member, "Max") || SameText(member, "Def");
}

bool IsReservedTool(const std::string& name)
{
    // Unlike the property names, these are compared in their exact letter case.
    return name == "NoTool" || name == "UnDefTool";
}

bool IsEffectiveOffset(const std::string& name)
{
    return SameText(name, "EOffsetX") || SameText(name, "EOffsetY") || SameText(name, "EOffsetZ");
}

std::string LowerLimitText(const std::string& name, double value)
{
    // A value passes at 0 only where the table allows zero. GoToPar.Speed at 0 gives "[5140]
    // GoToPar.Speed must be greater than 0.0", whereas ScanPar.Filter at 0 passes and gives an
    // empty text. The message takes its spelling from the table, not from the caller.
    for (const LowerLimit& limit : LOWER_LIMITS)
    {
        if (!SameText(name, limit.name) || (limit.zeroAllowed ? value >= 0.0 : value > 0.0))
            continue;
        char text[128];
        std::snprintf(text, sizeof text, "[%d] %s must be greater than %s0.0", limit.number, limit.name,
                      limit.zeroAllowed ? "or equal to " : "");
        return text;
    }
    return std::string();
}

std::string ChangeToolAction(const std::string& from, const std::string& to)
{
    // Cuts at the first dot and at the last ".A": "QL5_1.1.20.2.A0.0-B0.0" becomes assembly
    // "QL5_1", tip "1.20.2" and orientation "A0.0-B0.0". A name without a tip between the two
    // cuts, or without either cut, is refused and leaves the outputs untouched.
    auto split = [](const std::string& name, std::string& assembly, std::string& tip, std::string& orientation) {
        const size_t first = name.find('.');
        const size_t head = name.rfind(".A");
        if (first == std::string::npos || head == std::string::npos || head <= first)
            return false;
        assembly = name.substr(0, first);
        tip = name.substr(first + 1, head - first - 1);
        orientation = name.substr(head + 1);
        return true;
    };
    std::string assemblyA, tipA, orientationA, assemblyB, tipB, orientationB;
    if (split(from, assemblyA, tipA, orientationA) && split(to, assemblyB, tipB, orientationB) && assemblyA == assemblyB)
    {
        if (tipA != tipB && orientationA != orientationB)
            return "MoveMan";
        // At most one of tip and orientation differs here; two equal names also end in "Switch".
        return orientationA != orientationB ? "Rotate" : "Switch";
    }
    // Reached when a name does not split or the assemblies differ. "RackTool1" has no dots, so
    // rack tools named like it are decided here.
    return from.rfind("Rack", 0) == 0 && to.rfind("Rack", 0) == 0 ? "MoveAuto" : "Switch";
}

} // namespace ippsim
