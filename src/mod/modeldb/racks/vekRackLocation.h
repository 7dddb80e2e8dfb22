#pragma once
// One port of a probe-change rack: a numbered slot with a port type, an insert type, whether
// a part is kept in it, the dwell times for attaching and detaching, and where the port lies
// in the rack coordinate system. The total offset of the port is its measured delta plus its
// nominal position plus its offset; the rack places what it holds there. The components kept
// in the port are an assembly list ("Component List") of the assembly manager given.

#include "vekCoordinate.h"
#include "vekFileName.h"
#include "vekString.h"

#include <cstdint>
#include <memory>

class vekAssemblyList;
class vekAssemblyMGR;
class vekConfig;
class vekStringArray;

class vekRackLocation
{
public:
    // Port type "Unknown", insert type "None", no part, dwells 0, all offsets (0, 0, 0).
    // An empty component list of the manager (not owned; none: the list finds no assembly).
    vekRackLocation(const vekString& name, int32_t slot, vekAssemblyMGR* manager = nullptr);
    // Its own component list with the other's entries.
    vekRackLocation(const vekRackLocation& other);
    vekRackLocation& operator=(const vekRackLocation& other);
    ~vekRackLocation();

    // Copies every value of the other location; the component list takes the other's entries.
    void Assign(const vekRackLocation& other);

    // "<name>, Slot: <slot>".
    vekString GetDescription() const;
    int32_t GetSlot() const { return m_slot; }
    const vekString& GetName() const { return m_name; }

    // Delta + position + offset, written into out, which is also answered.
    vekCoordinate& GetTotalOffset(vekCoordinate& out) const;
    // Sets the delta so that the total offset becomes the coordinate; position and offset stay.
    void SetTotalOffset(const vekCoordinate& total);

    const vekString& GetPortType() const { return m_portType; }
    void SetPortType(const vekString& type) { m_portType = type; }
    bool IsPartInRack() const { return m_partInRack; }
    void SetPartInRack(bool inRack) { m_partInRack = inRack; }
    const vekString& GetInsertType() const { return m_insertType; }
    void SetInsertType(const vekString& type) { m_insertType = type; }
    const vekString& GetAuxText() const { return m_auxText; }
    void SetAuxText(const vekString& text) { m_auxText = text; }
    const vekCoordinate& GetPortOffset() const { return m_portOffset; }
    void SetPortOffset(const vekCoordinate& offset) { m_portOffset = offset; }
    const vekCoordinate& GetPortDelta() const { return m_portDelta; }
    void SetPortDelta(const vekCoordinate& delta) { m_portDelta = delta; }
    const vekCoordinate& GetPortPosition() const { return m_portPosition; }
    void SetPortPosition(const vekCoordinate& position) { m_portPosition = position; }
    double GetAttachDwell() const { return m_attachDwell; }
    void SetAttachDwell(double dwell) { m_attachDwell = dwell; }
    double GetDetachDwell() const { return m_detachDwell; }
    void SetDetachDwell(double dwell) { m_detachDwell = dwell; }
    const vekFileName& GetAuxFile() const { return m_auxFile; }
    void SetAuxFile(const vekFileName& file) { m_auxFile = file; }
    const vekCoordinate& GetAuxPoint() const { return m_auxPoint; }
    void SetAuxPoint(const vekCoordinate& point) { m_auxPoint = point; }

    vekAssemblyList& GetComponents() const { return *m_components; }
    // Empties the component list, then stacks the named components in order (quietly: a
    // name that the manager lacks or whose connectors do not fit makes no entry).
    void SetComponents(const vekStringArray& names);
    // Empties the component list and makes it again from the names kept in the section.
    void LoadComponents(vekConfig* config, const vekString& section);
    // Writes the component list's names into its section.
    void SaveComponents();
    // True when the component list has no entry.
    bool IsEmpty() const;

    // The dwells a new port would be given: 5 each. True.
    static bool GetDefaultDwells(double& attach, double& detach);

private:
    vekString m_name;
    int32_t m_slot;
    vekString m_portType;
    bool m_partInRack = false;
    vekString m_insertType;
    vekString m_auxText;
    vekCoordinate m_portOffset;
    vekCoordinate m_portDelta;
    vekCoordinate m_portPosition;
    double m_attachDwell = 0.0;
    double m_detachDwell = 0.0;
    vekFileName m_auxFile;
    vekCoordinate m_auxPoint;
    std::unique_ptr<vekAssemblyList> m_components;
};
