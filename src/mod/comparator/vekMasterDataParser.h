#pragma once
// Reads a master-data file into master data as the file is parsed, validated against its
// schema on the way: no tree of the document is built, so a master of any size costs the
// master itself. It reads what the master-data loader reads, from the same elements: the
// location (name, order, angles and origin), then each measurement with its tag and its
// points (the nominal, and the measured point when there is one).

#include "vekString.h"
#include "vekXMLSAXParser.h"

#include <string>
#include <vector>

class vekCMPMasterData;
class vekMeasurement;

class vekMasterDataParser : public vekXMLSAXParser
{
public:
    // The master is filled, not owned; it must outlive the parser.
    explicit vekMasterDataParser(vekCMPMasterData& master);
    ~vekMasterDataParser() override;

    // 0 when the file was read and is valid against the schema; otherwise the master holds
    // what was read before the fault (for the caller to drop) and the XML layer's messages
    // say why.
    int Read(const char* fileName, const char* schemaFileName);
    // As Read, from a file opened already; fileName names it in messages.
    int Read(const platform::ReadOnlyFile& file, const char* fileName, const char* schemaFileName);

    void StartElement(const char* name, const vekStringArray& attributes) override;
    void EndElement(const char* name) override;
    void Text(const char* text) override;

    // The elements the reader tells apart; Other for every other one.
    enum class Element
    {
        Other,
        CoordinateSystem,
        Order,
        Rotation,
        Translation,
        Measurement,
        Point,
        VectorPoint,
        Measured,
        Coordinate,
        Vector,
        ER,
        Value, // X, Y, Z, I, J, K, Alpha, Beta, Gamma
    };

private:
    vekCMPMasterData& m_master;
    std::vector<Element> m_open;
    // The text of the open element where it is kept (Order), and the number of the open
    // value element (0 until its text came).
    std::string m_text;
    double m_number = 0.0;
    vekMeasurement* m_measurement = nullptr;
    vekString m_locationName;
    vekString m_order;
    // The groups of three values read so far, as their elements name them.
    enum Triple
    {
        ANGLES,
        ORIGIN,
        NOMINAL,
        NOMINAL_VECTOR,
        TOUCH,
        NORMAL,
        TRIPLES
    };
    double m_values[TRIPLES][3] = {};
    double m_tipRadius = 0.0;
    bool m_matched = false;

    // The element two levels up the open elements (Other when there is none).
    Element Above(int levels) const;
    // A value element ended: stored by its name where its parents say.
    void StoreValue(const char* name);
    void EndLocation();
};
