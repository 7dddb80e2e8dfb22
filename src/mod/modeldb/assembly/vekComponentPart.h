#pragma once
// One component of an assembly: a catalogue part with its category, its rotation about its
// connector (the azimuth) and the numbers of the components connected below it, one entry
// per connector (-1 for a free connector). The components of one assembly form a tree
// rooted at component 0; the number also names the component's section "Part%d" of the
// assembly's component file (vekComponentPartCO).

#include "vekClassBase.h"
#include "vekIntArray.h"
#include "vekString.h"

#include <cstdint>

class vekComponentPart : public vekClassBase
{
public:
    // Empty texts, no connections, number 0, azimuth 999 (no azimuth chosen yet).
    vekComponentPart();
    vekComponentPart(const vekComponentPart& other);
    // The connections are copied; the part number (PartId) stays empty.
    vekComponentPart(int number, const vekString& type, const vekString& part, const vekIntArray& connections,
                     double azimuth);
    vekComponentPart& operator=(const vekComponentPart& other);
    ~vekComponentPart() override;

    // Copies every field.
    void Assign(const vekComponentPart& other);

    int GetNumber() const { return m_number; }
    void SetNumber(int number) { m_number = number; }
    // The part category as the catalogue names it ("Holder", "Connector", "Stylus", ...).
    const vekString& GetType() const { return m_type; }
    void SetType(const vekString& type) { m_type = type; }
    // The part name, the part's key in the parts catalogue.
    const vekString& GetPart() const { return m_part; }
    void SetPart(const vekString& part) { m_part = part; }
    // The catalogue's part number of that part.
    const vekString& GetPartId() const { return m_partId; }
    void SetPartId(const vekString& partId) { m_partId = partId; }
    const vekIntArray& GetConnections() const { return m_connections; }
    vekIntArray& GetConnections() { return m_connections; }
    // Copies the given array.
    void SetConnections(const vekIntArray& connections) { m_connections.Assign(connections); }
    double GetAzimuth() const { return m_azimuth; }
    void SetAzimuth(double azimuth) { m_azimuth = azimuth; }

    // Writes Type, Part and Azimuth, then one element "Connection" per connection entry
    // (free ones included) with the attributes "number" (its index) and "part_connected".
    // Loading restores Type, Part and Azimuth only.
    void Save(vekSessionSaver& saver) const override;
    const vekMemberTableEntry* GetMemberTable() const override;
    void* GetMemberBase() override { return this; }
    const vekClassInfo* GetClassInfo() const override;
    vekClassBase* Clone() const override { return new vekComponentPart(*this); }

    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

private:
    int32_t m_number = 0;
    vekString m_type;
    vekString m_part;
    vekString m_partId;
    vekIntArray m_connections;
    double m_azimuth = 999.0;

    static const vekMemberTableEntry s_memberTable[];
};
