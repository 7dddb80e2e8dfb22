/*
 * Both Load overloads empty the master, let a temporary vekMasterDataParser fill it in place, and
 * pass the parse result to Loaded, which maps 0 to success and anything else to ERROR_MASTER_FILE.
 */
#include "vekMasterDataLoader.h"

#include "vekCMPMasterData.h"
#include "vekDataPath.h"
#include "vekMasterDataParser.h"

vekMasterDataLoader::vekMasterDataLoader() = default;

vekMasterDataLoader::~vekMasterDataLoader() = default;

vekError vekMasterDataLoader::Load(const char* fileName, vekCMPMasterData& master)
{
    master.Clear();
    // Read as it is parsed and validated: a large master builds no document tree.
    return Loaded(vekMasterDataParser(master).Read(fileName, vekDataPath(SCHEMA_PATH, vekDATAPATH_INSTALL)), master);
}

vekError vekMasterDataLoader::Load(const platform::ReadOnlyFile& file, const char* fileName, vekCMPMasterData& master)
{
    master.Clear();
    return Loaded(vekMasterDataParser(master).Read(file, fileName, vekDataPath(SCHEMA_PATH, vekDATAPATH_INSTALL)), master);
}

vekError vekMasterDataLoader::Loaded(int parsed, vekCMPMasterData& master)
{
    if (parsed == 0)
        return vekError(0);
    // The parser fills the master as it reads, so a fault midway leaves earlier measurements
    // behind.
    master.Clear();
    return vekError(ERROR_MASTER_FILE, TakeHint("The master file could not be read"));
}
