/*
 * Keeps track of which tools are current and found, and sends the commands that change or describe
 * them. Select and SelectEx send the choice, record the name with the owner and then call
 * RefreshData, which reads the data that a real tool needs. Answers come back through the
 * callbacks: AddToolName fills the name list, while SetPropertyEntry and SetPropertyValue write
 * into the tool. Methods therefore often ignore the text a read returns and take the result from
 * the tool. Placeholder names stop the refreshing, so no tool data is asked for while no real tool
 * is set.
 */
#include "zolToolSelection.h"
#include "zolGroupGuard.h"
#include "zolServerInterface.h"

#include "vekClientTool.h"
#include "vekCoordinate.h"
#include "vekIPPRxUtils.h"
#include "vekMove.h"
#include "vekNLSNeutralNumbers.h"
#include "vekParameterList.h"
#include "vekRxBoolHDLR.h"
#include "vekVector.h"

namespace
{
// Names that stand for no real tool.
const char* const PLACEHOLDER_TOOLS[] = {"NoTool", "BaseTool", "UnDefTool", "UnKnownTool"};
} // namespace

zolToolSelection::zolToolSelection(zolServerInterface& owner) : m_owner(owner)
{
}

zolToolSelection::~zolToolSelection() = default;

bool zolToolSelection::IsRealToolName(const vekString& name)
{
    // The comparison ignores case, so "notool" is a placeholder too.
    for (const char* placeholder : PLACEHOLDER_TOOLS)
        if (name == placeholder)
            return false;
    return true;
}

bool zolToolSelection::IsRealTool(bool found)
{
    return IsRealToolName(m_owner.GetToolNameOf(found));
}

vekString zolToolSelection::GetName(bool found)
{
    vekClientTool* tool = m_owner.GetTool(found);
    const vekString stored = tool != nullptr ? tool->GetName() : vekString();
    if (tool != nullptr && IsRealToolName(stored))
    {
        zolGroupGuard group(m_owner);
        return stored;
    }
    // The read is made for its effect on the tool: the name is then taken from the tool, which is
    // fetched anew because a command may have been sent. It can still be a placeholder if the
    // server gave no name.
    vekString value;
    m_owner.GetToolProperty(found, "Name", value);
    tool = m_owner.GetTool(found);
    return tool != nullptr ? tool->GetName() : vekString();
}

bool zolToolSelection::Select(const vekString& name)
{
    zolGroupGuard group(m_owner);
    bool result = true;
    if (m_owner.GetToolNameOf(false) != name)
    {
        const int errors = m_owner.GetCommandErrorCount();
        // Needed besides the error count, since a command that never leaves need not raise that
        // count.
        const bool connected = m_owner.IsConnected();
        m_owner.ChangeToolCommand(vekString("\"") + name + "\"", true);
        // The automatic clearing has already reset the current error of a refused change:
        // the count of command errors tells that it failed.
        if (!connected || m_owner.GetCommandErrorCount() != errors || m_owner.InError())
        {
            // Recording the placeholder instead of keeping the old name matters for the next call:
            // it differs from any real name, so a repeated Select sends the change again instead
            // of taking the tool as current.
            m_owner.SetCurrentToolName("UnKnownTool");
            result = false;
        }
        else
        {
            m_owner.SetCurrentToolName(name);
            RefreshData(false);
        }
    }
    else
        RefreshData(false);
    return result;
}

bool zolToolSelection::SelectEx(bool found, const vekString& name)
{
    zolGroupGuard group(m_owner);
    bool result = false;
    const vekString quoted = vekString("\"") + name + "\"";
    bool succeeded = true;
    if (found)
    {
        const vekClientToolMGR& tools = m_owner.GetToolManager();
        if (!(tools.HasFoundTool() && tools.GetFoundToolName() == name))
            succeeded = m_owner.SendAndCheck("FindTool", quoted);
    }
    else
    {
        // The success check below also looks at the current error, so an old one would make an
        // accepted SetTool seem to have failed.
        if (m_owner.GetErrorNumber() != 0)
            m_owner.ResetErrorStatus();
        succeeded = m_owner.SendAndCheck("SetTool", quoted);
    }
    if (succeeded && m_owner.GetErrorNumber() == 0)
    {
        // The name must be set before the refresh, because RefreshData looks it up to decide
        // whether the tool is real and which tool to ask about. A placeholder can be selected with
        // success, but is not refreshed.
        m_owner.SetToolName(found, name);
        if (IsRealToolName(name))
            RefreshData(found);
        result = true;
    }
    return result;
}

void zolToolSelection::EnumTools()
{
    zolGroupGuard group(m_owner);
    // While in error the list keeps its earlier names. Otherwise it is emptied before sending,
    // since AddToolName only appends and a second listing would double the names.
    if (!m_owner.InError())
    {
        m_toolNames.RemoveAll();
        m_owner.Send("EnumTools", vekString(), true);
        m_owner.RefreshErrorStatus(true);
    }
}

vekStringArray zolToolSelection::EnumerateTools()
{
    m_owner.EnumTools();
    return m_toolNames;
}

void zolToolSelection::EnumProperties(bool found)
{
    // The target has to be set before the command goes out: the answers carry no tool, and
    // SetPropertyEntry files each name under the tool chosen here.
    zolGroupGuard group(m_owner);
    if (found)
        m_owner.GetToolManager().SetEnumTargetFound();
    else
        m_owner.GetToolManager().SetEnumTargetCurrent();
    m_owner.Send("EnumAllProp", found ? "FoundTool()" : "Tool()", true);
}

vekParameterList zolToolSelection::GetPropertyList(bool found)
{
    const vekClientTool* tool = m_owner.GetTool(found);
    return tool != nullptr ? tool->GetPropertyNames() : vekParameterList();
}

void zolToolSelection::RefreshCurrentProperties()
{
    if (!IsRealTool(false))
        return;
    m_owner.EnumToolPropertiesOf(false);
    RefreshData(false);
}

double zolToolSelection::GetAvrRadius(bool found)
{
    if (!IsRealTool(found))
        return 0.0;
    return m_owner.GetToolNumber(found, "AvrRadius");
}

void zolToolSelection::RefreshData(bool found)
{
    zolGroupGuard group(m_owner);
    if (IsRealToolName(m_owner.GetToolNameOf(found)))
    {
        // The results of these calls are not used here; the reads leave their values with the
        // tool, where later calls find them.
        m_owner.GetAvrRadiusOf(found);
        GetProbeType(found);
        RefreshQualification(found);
        m_owner.GetPosition(true);
    }
}

void zolToolSelection::SetQualified(bool found, bool qualified)
{
    if (vekClientTool* tool = m_owner.GetTool(found))
        tool->SetProperty("IsQualified", qualified ? "true" : "false");
}

bool zolToolSelection::IsQualifiedCached()
{
    const vekClientTool* tool = m_owner.GetTool(false);
    // A tool that has no such entry yet counts as not qualified.
    return tool != nullptr && tool->HasProperty("IsQualified") && tool->GetProperty("IsQualified") == "true";
}

void zolToolSelection::RefreshQualification(bool found)
{
    // Only a cached "true" saves the request. A cached "false" is asked about again, so a tool
    // qualified in the meantime is noticed at the next refresh.
    if (m_owner.AreProbeChecksOff() || IsQualifiedCached())
        return;
    zolGroupGuard group(m_owner);
    const vekString name = m_owner.GetToolNameOf(found);
    m_owner.Send("YQIsToolQualified", vekString("\"") + name + "\"", true);
    // The yes or no stays in the handler registered for this command. Without a handler of this
    // type the tool is stored as not qualified.
    const auto* handler = dynamic_cast<const vekRxBoolHDLR*>(
        m_owner.GetHandlerRegistry().FindHandler(vekIPPRxUtils::GetCommandMask("YQIsToolQualified")));
    SetQualified(found, handler != nullptr && handler->GetValue());
}

int zolToolSelection::GetProbeType(bool found)
{
    if (m_owner.AreProbeChecksOff())
        return 254;
    vekString value;
    m_owner.GetToolProperty(found, "ProbeType", value);
    int type = 0;
    // A text of "113" gives 113; a missing or non-numeric one gives 0, which IsSupportedProbeType
    // rejects.
    return value.GetAsInteger(type) ? type : 0;
}

bool zolToolSelection::IsSupportedProbeType(int mode)
{
    // Comes before the test of the mode, so with checks off even mode 5 is accepted. With checks
    // on, the probe type is read first and may cost a request even for a mode that is then
    // rejected.
    if (m_owner.AreProbeChecksOff())
        return true;
    const int type = GetProbeType(false);
    if (mode != 0 && mode != 1)
        return false;
    return type == 102 || type == 113 || type == 203;
}

// The inner block ends the command group before the error number is read for the result. On an
// error the two vectors are left as the caller passed them.
int zolToolSelection::GetAlignment(vekVector& primary, vekVector& secondary)
{
    {
        zolGroupGuard group(m_owner);
        vekString value;
        m_owner.GetToolProperty(false, "Alignment", value);
        if (m_owner.GetErrorNumber() == 0 && m_owner.GetTool(false) != nullptr)
            m_owner.GetTool(false)->GetAlignment(primary, secondary);
    }
    return m_owner.GetErrorNumber();
}

void zolToolSelection::StoreAlignment(const vekVector& primary, const vekVector& secondary)
{
    vekClientTool* tool = m_owner.GetTool(false);
    if (tool == nullptr)
        return;
    vekString text;
    {
        // The commas separate the six components, so the decimals must use a point. Primary (0, 0,
        // 1) and secondary (1, 0, 0) become "0.000000, 0.000000, 1.000000, 1.000000, 0.000000,
        // 0.000000".
        vekNLSNeutralNumbers neutral;
        text.Format("%f, %f, %f, %f, %f, %f", primary.GetI(), primary.GetJ(), primary.GetK(), secondary.GetI(),
                    secondary.GetJ(), secondary.GetK());
    }
    tool->SetProperty("Alignment", text);
}

void zolToolSelection::GetCalibrationPartLocation(vekCoordinate& location)
{
    vekString value;
    m_owner.GetToolProperty(false, "CalibrationPart.Location", value);
    // The coordinate comes from the tool, not from the text just read; without a tool the caller's
    // location is replaced by a default one.
    location = m_owner.GetTool(false) != nullptr ? m_owner.GetTool(false)->GetCalibrationPartLocation() : vekCoordinate();
}

void zolToolSelection::SetPropertyEntry(const vekString& name, const vekString& type)
{
    // Target 1 is the found tool, as chosen by EnumProperties before it sent the command.
    const bool found = m_owner.GetToolManager().GetEnumTarget() == 1;
    if (vekClientTool* tool = m_owner.GetTool(found))
        tool->SetPropertyName(name, type);
}

void zolToolSelection::SetPropertyValue(bool found, const vekString& name, const vekString& text)
{
    if (vekClientTool* tool = m_owner.GetTool(found))
        tool->SetProperty(name, text);
}
