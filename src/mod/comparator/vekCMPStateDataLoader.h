#pragma once
// Reads a comparator state-data file (".cdf", validated against Data/xsd/CMPData.xsd below
// the program's data folder) back into comparator data: the states "Master", "Calibrate"
// and "Component" fill the master, calibration and component data; the others are skipped.
// Each measurement gets its compared points as comparator items (a point whose element
// after the nominal is "NoMatch" is an unmatched item) and its raw measured points.
//
// Also the base of the master-data reader, which shares the reading of one measured-data
// element: each child is a point whose first child is the nominal (coordinate, vector) and
// whose next child, when it is a measured point (coordinate, surface normal, tip radius),
// makes the item matched.

#include "vekError.h"
#include "vekString.h"
#include "vekXMLDoc.h"

class vekComparatorData;
class vekCoordinate;
class vekVector;
class vekVPoint;
class vekMeasuredDataCO;
class vekMeasuredPoint;
class vekXMLElement;

class vekCMPStateDataLoader
{
public:
    static constexpr int ERROR_STATE_FILE = 2016;
    static constexpr const char* SCHEMA_PATH = "Data/xsd/CMPData.xsd";

    vekCMPStateDataLoader();
    vekCMPStateDataLoader(const vekCMPStateDataLoader&) = delete;
    vekCMPStateDataLoader& operator=(const vekCMPStateDataLoader&) = delete;
    virtual ~vekCMPStateDataLoader();

    // Appends the file's measurements to the data. 2016 when the file is missing,
    // unreadable or not valid, the XML layer's messages as the hint.
    vekError Load(const char* fileName, vekComparatorData& data);

    // Appends the comparator item of one point element to the data: matched when the point
    // holds a measured point (null: none). A nominal vector of unit length as written is kept
    // as it is.
    static void AddItem(const vekVPoint& nominal, const vekMeasuredPoint* measured, vekMeasuredDataCO& target);
    // A measured point as a measured-point group holds it: touch point, surface normal and
    // tip radius, set in this order (the approach point is placed along the normal before the
    // radius is known), so that a point written and read back equals the point in memory.
    static vekMeasuredPoint MakeMeasuredPoint(const vekCoordinate& touch, const vekVector& normal, double tipRadius);
    // Whether the point holds the surface normal it was made with as the file writes it: a
    // point held as its touch and approach points cannot keep an oblique normal far out
    // (around a million millimetres and beyond), where the two points' difference loses the
    // normal's written decimals. Otherwise false with the reason in `why`; such a point is
    // refused, since written again it would be another point.
    static bool KeepsNormal(const vekMeasuredPoint& point, const vekVector& normal, vekString& why);

protected:
    // Reads the file into the document and validates it against the schema below the data
    // folder; false with the XML layer's messages recorded.
    bool ReadDocument(const char* fileName, const char* schemaPath);
    // Appends one comparator item per point element of the measured-data element; false,
    // the reason recorded with the XML layer, at a measured point that does not keep its
    // normal.
    static bool ReadMeasuredData(const vekXMLElement& element, vekMeasuredDataCO& target);
    // A measured-point group (MakeMeasuredPoint of its three children) into point; false,
    // the reason recorded, when the point does not keep its normal.
    static bool ReadMeasuredPoint(vekXMLElement& element, vekMeasuredPoint& point);
    // The hint of a failure: the XML layer's messages (then cleared), or the fallback.
    static vekString TakeHint(const char* fallback);

    vekXMLDoc& GetDocument() { return m_document; }

private:
    vekXMLDoc m_document;
};
