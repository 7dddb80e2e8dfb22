#pragma once
// Reads the maths values that vekMathsXMLWriter writes, through a data loader. Coordinate
// and coordinate-system sections are found by their section name; vector, point, matrix
// and Euler-angle sections share their section name and are found by their "Name" child.
// Sections "vekCoordinate" and "vekVector" that carry their name in the attribute "name"
// are read too. Every read answers false when its section is missing and leaves the parts
// of its output that were not present unchanged; every read except FindNamedSection leaves
// the loader where it found it. The loader is not owned; a null loader reads nothing.

class vekCoordinate;
class vekCoordinateSystem;
class vekDataLoader;
class vekEulerAngles;
class vekMatrix;
class vekString;
class vekVector;
class vekVPoint;

class vekMathsXMLReader
{
public:
    explicit vekMathsXMLReader(vekDataLoader* loader);

    // Enters the first child section of that section name whose "Name" equals the wanted
    // name (ignoring case) and stays inside it; false, nothing entered, when none does.
    bool FindNamedSection(const char* sectionName, const vekString& wanted);
    // Sets each of X, Y, Z present; answers whether the section was found.
    bool ReadCoordinate(const char* sectionName, vekCoordinate& coordinate);
    // Sets each of I, J, K present; answers whether K was read.
    bool ReadVector(const vekString& name, vekVector& vector);
    // The output becomes the point and vector read; answers the last step taken.
    bool ReadVPoint(const vekString& name, vekVPoint& point);
    // The output is replaced only when all four rows, each ending with its item 3, are read.
    bool ReadMatrix(const vekString& name, vekMatrix& matrix);
    // Sets the order and the angles present (radians); answers whether EulerThird was read.
    bool ReadEulerAngles(const vekString& name, vekEulerAngles& angles);
    // Sets the origin when present and applies the rotation of the Euler angles (on a new
    // system exactly that rotation); answers the Euler-angle read. The name is not read.
    bool ReadCoordinateSystem(const char* sectionName, vekCoordinateSystem& system);
    // Reads the counter-th "vekCoordinate" section (from 1) when its "name" attribute
    // equals the wanted name; the counter then moves on by one. So a caller reads several
    // named coordinates in document order with one counter that starts at 1.
    bool ReadNamedCoordinate(vekCoordinate& coordinate, const vekString& wanted, int& counter);
    // The same over "vekVector" sections with I, J, K.
    bool ReadNamedVector(vekVector& vector, const vekString& wanted, int& counter);

private:
    vekDataLoader* m_loader;

    // Sets each of X, Y, Z present in the current section.
    void ReadXYZ(vekCoordinate& coordinate);
    // Sets each of I, J, K present in the current section; answers whether K was read.
    bool ReadIJK(vekVector& vector);
    // Enters the counter-th section of that name when its "name" attribute equals wanted.
    bool EnterNamedOccurrence(const char* sectionName, const vekString& wanted, int counter);
};
