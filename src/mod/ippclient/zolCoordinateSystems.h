#pragma once
// The coordinate systems of a server interface: the current system's name as the server
// last gave it, the names of the stored systems it listed, whether the part system is the
// active one, and the buffer of the last transformation it answered (the part system's or
// a stored one's). The operations send through the interface that owns this, each in a
// command group of its own.

#include "vekStringArray.h"

#include <memory>

class vekCoordinateSystem;
class zolServerInterface;

class zolCoordinateSystems
{
public:
    // The owner sends the commands and must outlive this.
    explicit zolCoordinateSystems(zolServerInterface& owner);
    zolCoordinateSystems(const zolCoordinateSystems&) = delete;
    zolCoordinateSystems& operator=(const zolCoordinateSystems&) = delete;
    ~zolCoordinateSystems();

    // EnumCoordSystems() without waiting; the names arrive through AddName.
    void Enumerate();
    // GetCoordSystem() and wait; the current name ("Unknown" before any answer).
    vekString ReadCurrent();
    // SetCoordSystem(PartCsy) or SetCoordSystem(MachineCsy), without waiting.
    void SetActive(bool part);
    void Load(const vekString& name);
    void Delete(const vekString& name);
    // SaveNamedCsyTransformation of the system's name, origin and I++ Euler angles, without
    // waiting.
    void SaveNamed(const vekCoordinateSystem& system);
    // The transformation of a standard system (GetCsyTransformation) or of a stored one
    // (GetNamedCsyTransformation), named as asked.
    void ReadTransformation(const vekString& name, vekCoordinateSystem& system);
    // The part coordinate system as the server has it; a copy, named "PartCsy".
    vekCoordinateSystem ReadPartCsy();
    // Makes the system the part coordinate system on the server, without waiting.
    void SetPartCsy(const vekCoordinateSystem& system);
    // The handler's answer: the buffer becomes a copy of the system.
    void SetTransformationBuffer(const vekCoordinateSystem& system);
    const vekCoordinateSystem& GetTransformationBuffer() const { return *m_transformation; }
    // The origin and the three I++ Euler angles, each with the length decimals, joined by
    // the separator.
    static vekString TransformationArguments(const vekCoordinateSystem& system, const char* separator);

    void AddName(const vekString& name) { m_names.Add(name); }
    const vekStringArray& GetNames() const { return m_names; }
    void SetCurrentName(const vekString& name) { m_currentName = name; }
    const vekString& GetCurrentName() const { return m_currentName; }
    bool IsPartActive() const { return m_partActive; }

private:
    zolServerInterface& m_owner;
    vekStringArray m_names;
    std::unique_ptr<vekCoordinateSystem> m_transformation;
    bool m_partActive = false;
    vekString m_currentName;
};
