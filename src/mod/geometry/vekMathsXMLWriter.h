#pragma once
// Writes maths values as sections of a structured data file through a data saver (in
// practice the XML data saver: every value becomes an element with child elements):
//   coordinate         <name> X Y Z
//   vector             "Vector": Name (only when not empty) I J K
//   point w. direction "VectorPoint": Name, a vector named "Vector", a coordinate "Coordinate"
//   matrix             "Matrix": Name, MatrixRow0..3 each holding Item0..3
//   Euler angles       "EulerAngles": Name EulerOrder EulerFirst EulerSecond EulerThird
//   coordinate system  <name>: Name, coordinate "CoordinateSystemOrigin", Euler angles
//                      "CoordinateSystemEulerAngles" (static "XYZ", radians)
// The saver is not owned; a null saver writes nothing.

class vekCoordinate;
class vekCoordinateSystem;
class vekDataSaver;
class vekEulerAngles;
class vekMatrix;
class vekString;
class vekVector;
class vekVPoint;

class vekMathsXMLWriter
{
public:
    explicit vekMathsXMLWriter(vekDataSaver* saver);

    void WriteCoordinate(const char* sectionName, const vekCoordinate& coordinate);
    void WriteVector(const vekString& name, const vekVector& vector);
    void WriteVPoint(const vekString& name, const vekVPoint& point);
    // Form 0: the matrix section; form 1: the rotation as static "XYZ" Euler angles; any
    // other form writes nothing.
    void WriteMatrix(const vekString& name, const vekMatrix& matrix, int form);
    // The angles as held (radians) with the order text given.
    void WriteEulerAngles(const vekString& name, const vekEulerAngles& angles, const vekString& order);
    // The name, the origin and the rotation; the default order is not written.
    void WriteCoordinateSystem(const char* sectionName, const vekCoordinateSystem& system);

private:
    vekDataSaver* m_saver;
};
