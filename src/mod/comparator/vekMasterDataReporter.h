#pragma once
// Writes master data as a master-data file (".mst", root "Master"): the master's location
// first when it has one, then one "Measurement" per master measurement (attribute "tag"
// from the name of its measured data) with its measured-data element. The document is
// validated against Data/xsd/MasterData.xsd before it is saved to the output file.

#include "vekXMLDataReporter.h"

class vekCMPMasterData;

class vekMasterDataReporter : public vekXMLDataReporter
{
public:
    static constexpr const char* SCHEMA_PATH = "Data/xsd/MasterData.xsd";

    vekMasterDataReporter();
    ~vekMasterDataReporter() override;

    // Builds the tree of the master into the document, then Save. False when the document
    // is not valid or cannot be written (GetLastXMLError says why).
    bool ReportMaster(const vekCMPMasterData& master);
    // Validates the document and, when valid, saves it to the output file (UTF-8).
    bool Save();
};
