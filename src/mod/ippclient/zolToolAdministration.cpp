/*
 * Turns tool operations into text commands that the owning server interface sends, with each
 * command-sending method opening a zolGroupGuard around its traffic. Numbers are formatted while a
 * vekNLSNeutralNumbers object is in scope, because commas separate the arguments. The owner's tool
 * accessors take a flag: true addresses the tool found by a lookup, false the current one. Results
 * come back through the owner's tools and error state, except the sphere result, which
 * OnSphereResult stores here for GetSphereResult to hand out.
 */
#include "zolToolAdministration.h"
#include "zolGroupGuard.h"
#include "zolServerInterface.h"

#include "vekClientTool.h"
#include "vekCoordinate.h"
#include "vekNLSNeutralNumbers.h"
#include "vekUnits.h"
#include "vekVector.h"

zolToolAdministration::zolToolAdministration(zolServerInterface& owner)
    : m_owner(owner), m_sphereCentre(std::make_unique<vekCoordinate>())
{
}

zolToolAdministration::~zolToolAdministration() = default;

bool zolToolAdministration::Create(const vekString& name)
{
    bool succeeded = false;
    {
        zolGroupGuard group(m_owner);
        // The name travels inside double quotes and is not escaped, so a name T1 is sent as "T1".
        succeeded = m_owner.SendAndCheck("JQCreateTool", vekString("\"") + name + "\"");
    }
    // The inner block has ended the group by now, so the error number is read after the guard's
    // destructor has run.
    return succeeded && m_owner.GetErrorNumber() == 0;
}

bool zolToolAdministration::Delete(const vekString& name)
{
    bool succeeded = false;
    {
        zolGroupGuard group(m_owner);
        succeeded = m_owner.SendAndCheck("JQDeleteTool", vekString("\"") + name + "\"");
    }
    return succeeded && m_owner.GetErrorNumber() == 0;
}

bool zolToolAdministration::Rename(const vekString& name, const vekString& newName)
{
    zolGroupGuard group(m_owner);
    bool result = false;
    // Overwrites the name left by an earlier lookup, so that the comparison below can match only
    // if this lookup really brought in the requested tool.
    m_owner.SetToolName(true, "UnKnownTool");
    const bool selected = m_owner.SelectToolEx(true, name);
    vekString value;
    m_owner.GetToolProperty(true, "Name", value);
    if (selected && m_owner.GetTool(true) != nullptr && m_owner.GetTool(true)->GetName() == name)
    {
        m_owner.SetProperty(true, "Name", 0.0, newName);
        result = true;
    }
    return result;
}

bool zolToolAdministration::Calibrate(double d1, double d2, double d3, double d4, const vekVector& u, double d5, double d6,
                                      double d7, double d8, const vekVector& w, double value)
{
    // Note the inverted result: a failed send gives true even when the owner reports no error.
    bool succeeded = false;
    {
        zolGroupGuard group(m_owner);
        vekString arguments;
        {
            vekNLSNeutralNumbers neutral;
            const int l = zolServerInterface::LENGTH_DECIMALS;
            const int e = vekUnits::GetEditDecimals();
            // Each %.*lf consumes two arguments, an int precision and then the double, so the
            // pairs must stay in step with the format. With l = 3, a d1 of 1.5 is written as
            // 1.500. Lengths and the final value use l, vector components use e.
            arguments.Format("%.*lf,%.*lf,%.*lf,%.*lf, %.*lf,%.*lf,%.*lf, %.*lf,%.*lf,%.*lf,%.*lf, %.*lf,%.*lf, %.*lf, %.*lf", l, d1,
                             l, d2, l, d3, l, d4, e, u.GetI(), e, u.GetJ(), e, u.GetK(), l, d5, l, d6, l, d7, l, d8, e, w.GetI(), e,
                             w.GetJ(), e, w.GetK(), l, value);
        }
        succeeded = m_owner.SendAndCheck("JQCalibrate", arguments);
        // Runs whether or not the send succeeded, and still inside the group.
        m_owner.RefreshToolData(false);
    }
    return !succeeded || m_owner.InError();
}

void zolToolAdministration::OnSphereResult(const vekCoordinate& centre, double sphericity)
{
    *m_sphereCentre = centre;
    m_sphericity = sphericity;
    vekString value;
    m_owner.GetToolProperty(false, "AvrRadius", value, true);
    // The qualified flag is cleared before the refresh asks for it again, so the old state does
    // not stand in the meantime.
    m_owner.SetQualified(false, false);
    m_owner.RefreshQualification(false);
}

void zolToolAdministration::GetSphereResult(vekCoordinate& centre, double& sphericity) const
{
    centre = *m_sphereCentre;
    sphericity = m_sphericity;
}

void zolToolAdministration::GetEOffset(vekCoordinate& offset)
{
    {
        zolGroupGuard group(m_owner);
        m_owner.Send("GetProp", "Tool.EOffsetX(), Tool.EOffsetY(), Tool.EOffsetZ()", true);
    }
    // Components start at zero and are replaced only by properties the tool has. With no current
    // tool the offset is (0, 0, 0); with only EOffsetZ at 2.5 it is (0, 0, 2.5).
    double xyz[3] = {0.0, 0.0, 0.0};
    if (const vekClientTool* tool = m_owner.GetTool(false))
    {
        vekNLSNeutralNumbers neutral;
        const char* names[3] = {"EOffsetX", "EOffsetY", "EOffsetZ"};
        for (int i = 0; i < 3; ++i)
            if (tool->HasProperty(names[i]))
                tool->GetProperty(names[i]).GetAsDouble(xyz[i]);
    }
    offset = vekCoordinate(xyz[0], xyz[1], xyz[2]);
}

void zolToolAdministration::SetEOffset(const vekCoordinate& offset)
{
    zolGroupGuard group(m_owner);
    vekString arguments;
    {
        vekNLSNeutralNumbers neutral;
        // Plain %lf writes six decimals whatever the unit settings, so 1.23456789 goes out as
        // 1.234568.
        arguments.Format("Tool.EOffsetX(%lf), Tool.EOffsetY(%lf), Tool.EOffsetZ(%lf)", offset.GetX(), offset.GetY(),
                         offset.GetZ());
    }
    m_owner.Send("SetProp", arguments, false);
}

void zolToolAdministration::Align(const vekVector& primary, const vekVector& secondary, double a, double b)
{
    zolGroupGuard group(m_owner);
    vekString arguments;
    {
        vekNLSNeutralNumbers neutral;
        const int e = vekUnits::GetEditDecimals();
        const int n = vekUnits::GetAngleDecimals();
        // Vector components use the edit decimals e, while the two angles a and b use the angle
        // decimals n.
        arguments.Format(" %.*lf,%.*lf,%.*lf, %.*lf,%.*lf,%.*lf, %.*lf, %.*lf", e, primary.GetI(), e, primary.GetJ(), e,
                         primary.GetK(), e, secondary.GetI(), e, secondary.GetJ(), e, secondary.GetK(), n, a, n, b);
    }
    m_owner.Send("AlignTool", arguments, false);
}

int zolToolAdministration::GetNamedAlignment(const vekString& name, vekVector& primary, vekVector& secondary)
{
    {
        zolGroupGuard group(m_owner);
        if (m_owner.SelectToolEx(true, name) && !m_owner.InError())
        {
            vekString value;
            m_owner.GetToolProperty(true, "Alignment", value);
            // Both vectors keep the caller's values unless the lookup and the property read
            // succeed, so check the returned error number before using them.
            if (m_owner.GetErrorNumber() == 0 && m_owner.GetTool(true) != nullptr)
                m_owner.GetTool(true)->GetAlignment(primary, secondary);
        }
    }
    return m_owner.GetErrorNumber();
}

bool zolToolAdministration::GetRefToolAlignment(vekVector& out1, vekVector& out2)
{
    zolGroupGuard group(m_owner);
    vekVector primary;
    vekVector secondary;
    m_owner.GetNamedToolAlignment("RefTool", primary, secondary);
    bool result = !m_owner.InError();
    if (m_owner.GetErrorNumber() == 0)
    {
        vekVector cross;
        // The cross product also fails the call when it cannot be formed. For secondary (1, 0, 0)
        // and primary (0, 0, 1), out1 becomes (0, -1, 0) and out2 (0, 0, 1). On failure neither
        // output is written.
        if (!secondary.IsValid() || !secondary.CrossProduct(primary, cross))
            result = false;
        else
        {
            out1 = cross;
            out2 = primary;
        }
    }
    return result;
}
