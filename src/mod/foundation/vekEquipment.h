#pragma once
// Persistent base of every item that carries a serial number and a globally unique
// identifier. Saved as "vekEquipment" with the string members SerialNumber and GUID;
// derived classes take its member table and class record as their base part.

#include "vekClassBase.h"
#include "vekString.h"

class vekEquipment : public vekClassBase
{
public:
    // No serial number and a new identifier.
    vekEquipment();
    vekEquipment(const vekEquipment& other) = default;
    // Copies the serial number and the identifier: the copy carries the same identifier.
    vekEquipment& operator=(const vekEquipment& other);
    ~vekEquipment() override;

    const vekMemberTableEntry* GetMemberTable() const override;
    void* GetMemberBase() override { return this; }
    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static const vekMemberTableEntry s_memberTable[];
    static vekClassBase* CreateDefault();

    vekString& GetSerialNumber() { return m_serialNumber; }
    const vekString& GetSerialNumber() const { return m_serialNumber; }
    void SetSerialNumber(const char* serialNumber) { m_serialNumber = serialNumber; }
    vekString& GetGUID() { return m_guid; }
    const vekString& GetGUID() const { return m_guid; }
    void SetGUID(const char* guid) { m_guid = guid; }

private:
    vekString m_serialNumber;
    vekString m_guid;
};
