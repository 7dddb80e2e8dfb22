/*
 * Builds and sends the coordinate system commands and keeps what the answers bring. The reading
 * operations wait for the answer, which is stored through SetCurrentName or
 * SetTransformationBuffer, and then return the stored state; the others return without waiting.
 * One transformation buffer serves both transformation reads and SetPartCsy, so each of these can
 * replace what the previous one left.
 */
#include "zolCoordinateSystems.h"
#include "zolGroupGuard.h"

#include "vekCoordinateSystem.h"
#include "vekIPPCoordinateSystem.h"
#include "vekNLSNeutralNumbers.h"
#include "zolServerInterface.h"

zolCoordinateSystems::zolCoordinateSystems(zolServerInterface& owner)
    : m_owner(owner), m_transformation(std::make_unique<vekCoordinateSystem>(vekString("PartCsy"))), m_currentName("Unknown")
{
}

zolCoordinateSystems::~zolCoordinateSystems() = default;

void zolCoordinateSystems::Enumerate()
{
    zolGroupGuard group(m_owner);
    // AddName appends, so the list is emptied before the command goes out; otherwise names from an
    // earlier listing would remain beside the new ones.
    m_names.RemoveAll();
    m_owner.Send("EnumCoordSystems", vekString(), false);
}

vekString zolCoordinateSystems::ReadCurrent()
{
    {
        // The inner block ends the group before the name is read.
        zolGroupGuard group(m_owner);
        m_owner.Send("GetCoordSystem", vekString(), true);
    }
    return m_currentName;
}

void zolCoordinateSystems::SetActive(bool part)
{
    zolGroupGuard group(m_owner);
    m_owner.Send("SetCoordSystem", part ? "PartCsy" : "MachineCsy", false);
    // Set without waiting, so it tells what was asked for, not what the server confirmed.
    m_partActive = part;
}

void zolCoordinateSystems::Load(const vekString& name)
{
    zolGroupGuard group(m_owner);
    m_owner.Send("LoadCoordSystem", vekString("\"") + name + "\"", false);
}

void zolCoordinateSystems::Delete(const vekString& name)
{
    zolGroupGuard group(m_owner);
    m_owner.Send("DeleteCoordSystem", vekString("\"") + name + "\"", false);
}

vekString zolCoordinateSystems::TransformationArguments(const vekCoordinateSystem& system, const char* separator)
{
    double angles[3] = {0.0, 0.0, 0.0};
    vekIPPCoordinateSystem::GetEulerAngles(system, &angles[0], &angles[1], &angles[2], true);
    const vekCoordinate& origin = system.GetOrigin();
    vekNLSNeutralNumbers neutral;
    vekString text;
    const double values[6] = {origin.GetX(), origin.GetY(), origin.GetZ(), angles[0], angles[1], angles[2]};
    for (int i = 0; i < 6; ++i)
    {
        vekString number;
        number.Format("%.*lf", zolServerInterface::LENGTH_DECIMALS, values[i]);
        // Six values take five separators: none precedes the first.
        if (i > 0)
            text += separator;
        text += number;
    }
    return text;
}

void zolCoordinateSystems::SaveNamed(const vekCoordinateSystem& system)
{
    zolGroupGuard group(m_owner);
    m_owner.Send("SaveNamedCsyTransformation", vekString("\"") + system.GetName() + "\", " + TransformationArguments(system, ", "),
                 false);
}

void zolCoordinateSystems::ReadTransformation(const vekString& name, vekCoordinateSystem& system)
{
    {
        zolGroupGuard group(m_owner);
        // Standard systems are named bare; stored ones go by another command, with the name in
        // quotes.
        if (vekIPPCoordinateSystem::IsCsyName(name))
            m_owner.Send("GetCsyTransformation", name, true);
        else
            m_owner.Send("GetNamedCsyTransformation", vekString("\"") + name + "\"", true);
    }
    // Only the caller's copy gets the asked name; the buffer keeps its own.
    system = *m_transformation;
    system.SetName(name);
}

vekCoordinateSystem zolCoordinateSystems::ReadPartCsy()
{
    {
        zolGroupGuard group(m_owner);
        m_owner.Send("GetCsyTransformation", "PartCsy", true);
    }
    // Renames the buffer itself, not just the copy that is returned.
    m_transformation->SetName("PartCsy");
    return *m_transformation;
}

void zolCoordinateSystems::SetPartCsy(const vekCoordinateSystem& system)
{
    zolGroupGuard group(m_owner);
    *m_transformation = system;
    // The buffer already holds the new system here, before the server has answered, and the
    // arguments are formatted from it.
    m_owner.Send("SetCsyTransformation", vekString("PartCsy,") + TransformationArguments(*m_transformation, ","), false);
}

void zolCoordinateSystems::SetTransformationBuffer(const vekCoordinateSystem& system)
{
    *m_transformation = system;
}
