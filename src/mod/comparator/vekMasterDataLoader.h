#pragma once
// Reads a master-data file (".mst", validated against Data/xsd/MasterData.xsd below the
// program's data folder) into master data: the optional location first ("CoordinateSystem":
// name, Euler order, angles and origin; its axes and matrix are not read), then one
// measurement per "Measurement" element with its tag, its comparator items (a point
// without a measured point is an unmatched item) and nominal points rebuilt from them.
// The file is read as it is parsed and validated (vekMasterDataParser), never as a tree.

#include "vekCMPStateDataLoader.h"

class vekCMPMasterData;
namespace platform {
class ReadOnlyFile;
}

class vekMasterDataLoader : public vekCMPStateDataLoader
{
public:
    static constexpr int ERROR_MASTER_FILE = 2015;
    static constexpr const char* SCHEMA_PATH = "Data/xsd/MasterData.xsd";

    vekMasterDataLoader();
    ~vekMasterDataLoader() override;

    // The master data is cleared, then filled from the file. 2015 when the file is
    // missing, unreadable or not valid (the XML layer's messages as the hint, for a
    // missing file "Failed to locate file: " and its name); the master is then left empty.
    vekError Load(const char* fileName, vekCMPMasterData& master);
    // As Load, from a file opened already; fileName names it in messages.
    vekError Load(const platform::ReadOnlyFile& file, const char* fileName, vekCMPMasterData& master);

private:
    // The answer to a parse's result: the master cleared and 2015 when it failed.
    vekError Loaded(int parsed, vekCMPMasterData& master);
};
