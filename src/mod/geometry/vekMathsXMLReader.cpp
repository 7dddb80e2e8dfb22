/*
 * Fills geometry values from the sections of a data loader, which keeps a current position that
 * these methods move. Each read enters its section, takes the children it finds and leaves again,
 * so enters and leaves must stay paired on every path. Compound values reuse the simple reads from
 * inside their own section: a point reads a coordinate and a vector, a coordinate system reads an
 * origin and Euler angles. Two kinds of lookup exist, a search through all sections by name and a
 * check of one numbered section.
 */
#include "vekMathsXMLReader.h"

#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekDataLoader.h"
#include "vekEulerAngles.h"
#include "vekMatrix.h"
#include "vekString.h"
#include "vekVPoint.h"
#include "vekVector.h"

vekMathsXMLReader::vekMathsXMLReader(vekDataLoader* loader) : m_loader(loader)
{
}

bool vekMathsXMLReader::FindNamedSection(const char* sectionName, const vekString& wanted)
{
    if (m_loader == nullptr)
        return false;
    vekString name;
    for (int occurrence = 1; m_loader->EnterChild(sectionName, occurrence); ++occurrence)
    {
        // On a match the section stays open, and the caller has to leave it. A section that does
        // not match is left before the next try, so that occurrences are counted under the same
        // parent.
        if (m_loader->ReadString("Name", name) && name == wanted)
            return true;
        m_loader->LeaveSection();
    }
    return false;
}

bool vekMathsXMLReader::ReadCoordinate(const char* sectionName, vekCoordinate& coordinate)
{
    if (m_loader == nullptr || !m_loader->EnterSection(sectionName))
        return false;
    ReadXYZ(coordinate);
    m_loader->LeaveSection();
    return true;
}

bool vekMathsXMLReader::ReadVector(const vekString& name, vekVector& vector)
{
    if (!FindNamedSection("Vector", name))
        return false;
    const bool read = ReadIJK(vector);
    m_loader->LeaveSection();
    return read;
}

bool vekMathsXMLReader::ReadVPoint(const vekString& name, vekVPoint& point)
{
    if (!FindNamedSection("VectorPoint", name))
        return false;
    // Working copies keep the output whole: if the vector fails after the position was read, the
    // point does not change. Starting from the present values lets absent components keep them.
    vekCoordinate position(point.GetPoint());
    vekVector vector(point.GetVector());
    bool read = ReadCoordinate("Coordinate", position);
    // The stored vector carries the name "Vector" inside a section also called "Vector", so the
    // argument here is its name.
    if (read)
        read = ReadVector("Vector", vector);
    if (read)
    {
        point.GetPointRef() = position;
        point.GetVectorRef() = vector;
    }
    m_loader->LeaveSection();
    return read;
}

bool vekMathsXMLReader::ReadMatrix(const vekString& name, vekMatrix& matrix)
{
    if (!FindNamedSection("Matrix", name))
        return false;
    vekMatrix read;
    bool complete = true;
    vekString rowName;
    vekString itemName;
    for (int row = 0; row < 4 && complete; ++row)
    {
        rowName.Format("%s%d", "MatrixRow", row);
        if (!m_loader->EnterSection(rowName))
        {
            complete = false;
            // No row was entered, so the loop is left before the row's LeaveSection; the one after
            // the loop closes the matrix section.
            break;
        }
        bool item = false;
        for (int column = 0; column < 4; ++column)
        {
            itemName.Format("%s%d", "Item", column);
            double value = 0.0;
            // Each column overwrites item, so after the loop it tells about item 3 alone. An
            // earlier item that is absent keeps the value a new vekMatrix has there.
            item = m_loader->ReadDouble(itemName, value);
            if (item)
                read.Set(row, column, value);
        }
        complete = item;
        m_loader->LeaveSection();
    }
    if (complete)
        matrix = read;
    m_loader->LeaveSection();
    return complete;
}

bool vekMathsXMLReader::ReadEulerAngles(const vekString& name, vekEulerAngles& angles)
{
    if (!FindNamedSection("EulerAngles", name))
        return false;
    vekString order;
    if (m_loader->ReadString("EulerOrder", order))
        angles.SetOrder(order);
    double value = 0.0;
    if (m_loader->ReadDouble("EulerFirst", value))
        angles.SetFirstAngle(value);
    if (m_loader->ReadDouble("EulerSecond", value))
        angles.SetSecondAngle(value);
    // The order and angles set before this point remain in the output even when the third angle is
    // absent and the answer is false.
    const bool third = m_loader->ReadDouble("EulerThird", value);
    if (third)
        angles.SetThirdAngle(value);
    m_loader->LeaveSection();
    return third;
}

bool vekMathsXMLReader::ReadCoordinateSystem(const char* sectionName, vekCoordinateSystem& system)
{
    if (m_loader == nullptr || !m_loader->EnterSection(sectionName))
        return false;
    vekCoordinate origin(system.GetOrigin());
    if (ReadCoordinate("CoordinateSystemOrigin", origin))
        system.SetOrigin(origin);
    vekEulerAngles angles;
    const bool read = ReadEulerAngles("CoordinateSystemEulerAngles", angles);
    // Without usable angles no rotation is applied, but an origin set above stays.
    if (read)
    {
        vekMatrix rotation;
        rotation.SetFromEulerAngles(angles);
        system.ApplyMatrix(rotation);
    }
    m_loader->LeaveSection();
    return read;
}

bool vekMathsXMLReader::ReadNamedCoordinate(vekCoordinate& coordinate, const vekString& wanted, int& counter)
{
    // Only the section at the counter is looked at. With sections named Start and End and the
    // counter at 1, asking for End fails and leaves 1; asking for Start succeeds and moves to 2,
    // where End is then found.
    if (!EnterNamedOccurrence("vekCoordinate", wanted, counter))
        return false;
    ReadXYZ(coordinate);
    ++counter;
    m_loader->LeaveSection();
    return true;
}

bool vekMathsXMLReader::ReadNamedVector(vekVector& vector, const vekString& wanted, int& counter)
{
    if (!EnterNamedOccurrence("vekVector", wanted, counter))
        return false;
    ReadIJK(vector);
    // The counter moves on once the section is found, whether or not K was present.
    ++counter;
    m_loader->LeaveSection();
    return true;
}

void vekMathsXMLReader::ReadXYZ(vekCoordinate& coordinate)
{
    // Callers have checked the loader and entered the section. A value is stored only after a
    // successful read, so absent ones keep what they had.
    double value = 0.0;
    if (m_loader->ReadDouble("X", value))
        coordinate.SetX(value);
    if (m_loader->ReadDouble("Y", value))
        coordinate.SetY(value);
    if (m_loader->ReadDouble("Z", value))
        coordinate.SetZ(value);
}

bool vekMathsXMLReader::ReadIJK(vekVector& vector)
{
    double value = 0.0;
    if (m_loader->ReadDouble("I", value))
        vector.SetVectorI(value, false);
    if (m_loader->ReadDouble("J", value))
        vector.SetVectorJ(value, false);
    const bool k = m_loader->ReadDouble("K", value);
    if (k)
        vector.SetVectorK(value, false);
    return k;
}

bool vekMathsXMLReader::EnterNamedOccurrence(const char* sectionName, const vekString& wanted, int counter)
{
    if (m_loader == nullptr || !m_loader->EnterChild(sectionName, counter))
        return false;
    vekString name;
    if (m_loader->GetAttribute("name", name) && name == wanted)
        return true;
    // Restores the loader's position, so a failed match needs no LeaveSection from the caller.
    m_loader->LeaveSection();
    return false;
}
