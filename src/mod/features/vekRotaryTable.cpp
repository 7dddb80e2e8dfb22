/*
 * Gives a table the axis operations of the calibration it holds, but applies their results through
 * its own virtual setters. The calibration's static functions work out the axis into a local
 * variable, and the table then sets flag and axis itself, so that overrides in a derived table
 * run. Saving puts the table's own members first and the equipment part after them as a base
 * section, which loading recognises by its class info.
 */
#include "vekRotaryTable.h"

#include "vekClassInfo.h"
#include "vekMemberTableEntry.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"

const vekClassInfo vekRotaryTable::s_classInfo("vekRotaryTable", &vekRotaryTable::CreateDefault,
                                               &vekEquipment::s_classInfo);

const vekMemberTableEntry vekRotaryTable::s_memberTable[] = {
    vekMemberObject<&vekRotaryTable::m_nominalSize>("NominalSize"),
    vekMemberObject<&vekRotaryTable::m_calibration>("Calibration"),
    vekMemberBool<&vekRotaryTable::m_reversed>("Reversed"),
    vekMemberEnd(),
};

vekClassBase* vekRotaryTable::CreateDefault()
{
    return new vekRotaryTable();
}

const vekMemberTableEntry* vekRotaryTable::GetMemberTable() const
{
    return s_memberTable;
}

const vekClassInfo* vekRotaryTable::GetClassInfo() const
{
    return &s_classInfo;
}

vekRotaryTable::vekRotaryTable()
{
    m_nominalSize.SetRadius(50.0);
    m_nominalSize.SetDistanceToBottom(10.0);
}

vekRotaryTable::~vekRotaryTable() = default;

void vekRotaryTable::Save(vekSessionSaver& saver) const
{
    saver.SaveMembers(this);
    saver.SaveBase(this, &vekEquipment::s_classInfo, vekEquipment::s_memberTable);
}

void vekRotaryTable::LoadBaseParts(const vekClassInfo* classInfo, vekSessionLoader& loader)
{
    // Class info is compared by address; a section of another class is left unread here.
    if (classInfo == &vekEquipment::s_classInfo)
        loader.LoadBase(this, vekEquipment::s_memberTable);
}

const vekString& vekRotaryTable::SetLastCalibrated(const vekString& when)
{
    // The answer refers to the calibration's own string, so a later call changes what the caller
    // sees through it.
    m_calibration.SetLastCalibrated(when);
    return m_calibration.GetLastCalibrated();
}

bool vekRotaryTable::GenerateFromCentres(const vekCoordinate& bottom, const vekCoordinate& top)
{
    vekVPoint axis;
    if (!vekRotaryCalibration::AxisFromCentres(bottom, top, axis))
        return false;
    SetDoubleHeightCalibration(true);
    SetAxis(axis);
    return true;
}

bool vekRotaryTable::ReadCentres(const char* fileName)
{
    vekVPoint axis;
    if (!vekRotaryCalibration::AxisFromFile(fileName, axis))
        return false;
    SetDoubleHeightCalibration(true);
    SetAxis(axis);
    return true;
}

bool vekRotaryTable::WriteCentres(const char* fileName, const vekCoordinate& bottom, const vekCoordinate& top,
                                  bool flag, bool force)
{
    // Only the centres passed in are written; the axis held by the table is neither used nor
    // changed.
    return m_calibration.SaveToFile(fileName, bottom, top, flag, force);
}
