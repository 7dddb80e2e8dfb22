/*
 * Writes geometry values as nested sections of a data saver, pairing every BeginSection with an
 * EndSection. Compound values call the simpler writers while their own section is open, so the
 * parts become its children. Section and item names form the contract with vekMathsXMLReader and
 * must change on both sides together. Without a saver, every write does nothing.
 */
#include "vekMathsXMLWriter.h"

#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekDataSaver.h"
#include "vekEulerAngles.h"
#include "vekMatrix.h"
#include "vekString.h"
#include "vekVPoint.h"
#include "vekVector.h"

vekMathsXMLWriter::vekMathsXMLWriter(vekDataSaver* saver) : m_saver(saver)
{
}

void vekMathsXMLWriter::WriteCoordinate(const char* sectionName, const vekCoordinate& coordinate)
{
    if (m_saver == nullptr)
        return;
    m_saver->BeginSection(sectionName);
    m_saver->WriteDouble("X", coordinate.GetX());
    m_saver->WriteDouble("Y", coordinate.GetY());
    m_saver->WriteDouble("Z", coordinate.GetZ());
    m_saver->EndSection();
}

void vekMathsXMLWriter::WriteVector(const vekString& name, const vekVector& vector)
{
    if (m_saver == nullptr)
        return;
    m_saver->BeginSection("Vector");
    // The reader finds vectors by this child, so one written without it cannot be found through
    // ReadVector.
    if (!name.IsEmpty())
        m_saver->WriteString("Name", name);
    m_saver->WriteDouble("I", vector.GetI());
    m_saver->WriteDouble("J", vector.GetJ());
    m_saver->WriteDouble("K", vector.GetK());
    m_saver->EndSection();
}

void vekMathsXMLWriter::WriteVPoint(const vekString& name, const vekVPoint& point)
{
    if (m_saver == nullptr)
        return;
    m_saver->BeginSection("VectorPoint");
    m_saver->WriteString("Name", name);
    // This fixed name is what ReadVPoint searches for inside the point's section.
    WriteVector("Vector", point.GetVector());
    WriteCoordinate("Coordinate", point.GetPoint());
    m_saver->EndSection();
}

void vekMathsXMLWriter::WriteMatrix(const vekString& name, const vekMatrix& matrix, int form)
{
    if (m_saver == nullptr)
        return;
    // This form stores the rotation as three angles, so any translation in the matrix is not
    // written. It returns before a matrix section is opened.
    if (form == 1)
    {
        vekEulerAngles angles;
        matrix.GetEulerAngles(angles);
        WriteEulerAngles(name, angles, "XYZ");
        return;
    }
    if (form != 0)
        return;
    m_saver->BeginSection("Matrix");
    m_saver->WriteString("Name", name);
    vekString rowName;
    vekString itemName;
    for (int row = 0; row < 4; ++row)
    {
        // Gives MatrixRow0 to MatrixRow3, each with Item0 to Item3; the reader builds its names
        // with the same formats and the same zero-based numbers.
        rowName.Format("%s%d", "MatrixRow", row);
        m_saver->BeginSection(rowName);
        for (int column = 0; column < 4; ++column)
        {
            itemName.Format("%s%d", "Item", column);
            m_saver->WriteDouble(itemName, matrix.Get(row, column));
        }
        m_saver->EndSection();
    }
    m_saver->EndSection();
}

void vekMathsXMLWriter::WriteEulerAngles(const vekString& name, const vekEulerAngles& angles, const vekString& order)
{
    if (m_saver == nullptr)
        return;
    m_saver->BeginSection("EulerAngles");
    m_saver->WriteString("Name", name);
    // The order is written as passed and is not compared with the angles, so the caller must name
    // the order that the three values really have.
    m_saver->WriteString("EulerOrder", order);
    m_saver->WriteDouble("EulerFirst", angles.GetFirstAngle());
    m_saver->WriteDouble("EulerSecond", angles.GetSecondAngle());
    m_saver->WriteDouble("EulerThird", angles.GetThirdAngle());
    m_saver->EndSection();
}

void vekMathsXMLWriter::WriteCoordinateSystem(const char* sectionName, const vekCoordinateSystem& system)
{
    if (m_saver == nullptr)
        return;
    m_saver->BeginSection(sectionName);
    m_saver->WriteString("Name", system.GetName());
    // The origin gets its own section because the angle form of the matrix below carries only the
    // rotation.
    WriteCoordinate("CoordinateSystemOrigin", system.GetOrigin());
    WriteMatrix("CoordinateSystemEulerAngles", system.GetMatrix(), 1);
    m_saver->EndSection();
}
