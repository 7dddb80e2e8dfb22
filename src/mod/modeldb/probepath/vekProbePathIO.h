#pragma once
// Reads a probe path from its XML file (validated against a schema when one is named) and
// writes one back into a new XML document. The root element ProbePath holds the items;
// SetMeas and ScanOnCurve hold items of their own. Element names are matched ignoring case,
// attribute names exactly. A flag attribute is set by a true value ("true"), and written as
// "true" only when set. Numbers are written in the shortest form that reads back as the
// same double. Every item keeps its "name" and "guid". Value elements are read by
// name (Origin, StartPos, Normal, XAxis, YAxis, X, Y, Z, I, J, K ...); a coordinate or
// vector missing a part stays (0,0,0). Elements that lie outside any ProbePath element are
// still read into the path and reported in the result (status 1), as is a ScanOnCurve
// "startpos" that names none of the four start positions (the scan keeps "left").

#include "vekString.h"

class vekPPXMLCursor;
class vekProbePath;
class vekProbePathIT;
class vekProbePathResult;
class vekVector;
class vekXMLDoc;
class vekXMLElement;

class vekProbePathIO
{
public:
    vekProbePathIO() = default;
    virtual ~vekProbePathIO() = default;

    // A new result (the caller owns it, and the path, null when reading failed).
    vekProbePathResult* Read(const char* fileName, const char* schemaFileName, vekProbePath*& path);
    // A new document holding the path; the caller owns and saves it.
    vekXMLDoc* Write(const vekProbePath& path);

    // The path built from the elements under the cursor; problems gets a line for every
    // element that lies outside a ProbePath element and every unknown start position.
    vekProbePath* ReadItems(const vekPPXMLCursor& cursor, vekString& problems);
    // One element per item of the iterator, appended to the parent.
    void WriteItems(vekXMLElement& parent, vekProbePathIT& iterator);

    // prefix + I, J, K; (0,0,0) when incomplete; normalised when not of unit length.
    static void ReadUnitVector(const vekPPXMLCursor& cursor, const char* prefix, vekVector& vector);
};
