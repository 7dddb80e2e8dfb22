#pragma once
// The current and the found tool of a server interface as the session uses them: which tool
// each one is (its name read from the server while it is a placeholder), choosing a tool at
// the server, the data a real tool is refreshed with (radius, probe type, qualification),
// its alignment, the names of its properties, and the names of the tools the server listed.
// found chooses the found tool (the one FindTool named last) over the current tool. The
// commands go through the interface that owns this (and through its overridable
// operations), each in a command group.

#include "vekStringArray.h"

class vekCoordinate;
class vekParameterList;
class vekString;
class vekVector;
class zolServerInterface;

class zolToolSelection
{
public:
    // The owner sends the commands and keeps the tools; it must outlive this.
    explicit zolToolSelection(zolServerInterface& owner);
    zolToolSelection(const zolToolSelection&) = delete;
    zolToolSelection& operator=(const zolToolSelection&) = delete;
    ~zolToolSelection();

    // False for the placeholders "NoTool", "BaseTool", "UnDefTool" and "UnKnownTool".
    static bool IsRealToolName(const vekString& name);
    bool IsRealTool(bool found);
    // The tool's name, read from the server while it is a placeholder.
    vekString GetName(bool found);
    // ChangeTool to the tool unless it is current already (case ignored); the tool's data is
    // refreshed. False, and the current tool "UnKnownTool", when the change failed or could
    // not be sent.
    bool Select(const vekString& name);
    // FindTool (found; skipped when it is the found tool already) or SetTool. True when the
    // command was sent and not refused and no error is current afterwards.
    bool SelectEx(bool found, const vekString& name);
    // EnumTools() (not while in error), then the error status.
    void EnumTools();
    // EnumTools, then the names.
    vekStringArray EnumerateTools();
    void AddToolName(const vekString& name) { m_toolNames.Add(name); }
    const vekStringArray& GetToolNames() const { return m_toolNames; }
    // EnumAllProp of the tool; the names and their types go to that tool.
    void EnumProperties(bool found);
    // The names of the tool's properties with their type texts; none while no tool is set.
    vekParameterList GetPropertyList(bool found);
    // The current tool's properties enumerated and its data refreshed, for a real tool.
    void RefreshCurrentProperties();
    // AvrRadius of a real tool; 0 for a placeholder or when it is not available.
    double GetAvrRadius(bool found);
    // AvrRadius, probe type and qualification of a real tool.
    void RefreshData(bool found);
    void SetQualified(bool found, bool qualified);
    // The current tool's "IsQualified" is "true".
    bool IsQualifiedCached();
    void RefreshQualification(bool found);
    // 254 with probe checks off; else the ProbeType property (0 when it is no integer).
    int GetProbeType(bool found);
    // True with probe checks off; for mode 0 or 1 when the current tool's probe type is
    // 102, 113 or 203; false for any other mode.
    bool IsSupportedProbeType(int mode);
    // The current tool's two alignment vectors; answers the current error's number.
    int GetAlignment(vekVector& primary, vekVector& secondary);
    // The alignment handler's answer into the current tool.
    void StoreAlignment(const vekVector& primary, const vekVector& secondary);
    // The current tool's CalibrationPart.Location.
    void GetCalibrationPartLocation(vekCoordinate& location);
    // Handler callbacks: a property name with its type (EnumAllProp) for the tool being
    // enumerated, a property value.
    void SetPropertyEntry(const vekString& name, const vekString& type);
    void SetPropertyValue(bool found, const vekString& name, const vekString& text);

private:
    zolServerInterface& m_owner;
    vekStringArray m_toolNames;
};
