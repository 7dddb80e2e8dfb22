/*
 * Opens a data file during construction, trying the shared search list before the plain name. A
 * failed open leaves the object alive with an error code, so callers check that before reading.
 */
#include "vekDataReader.h"

#include "vekErrorInfo.h"
#include "vekErrorMGR.h"
#include "vekPathList.h"
#include "vekUtils.h"

vekDataReader::vekDataReader(const char* fileName)
{
    vekString name(fileName);
    vekPathList& paths = GetReaderSearchPaths();
    if (!paths.IsEmpty())
    {
        const vekString& found = paths.FindFile(fileName);
        if (!found.IsEmpty())
            name = found;
    }
    SetFileName(name);
    if (Open('r'))
        return;
    m_errorCode = ERROR_NO_FILE;
    vekErrorMGR::Report(Translate("Failed to start reader"), GetFileName(), -1, -1, vekSEVERITY_MESSAGE);
}

vekDataReader::~vekDataReader() = default;

void vekDataReader::SetReaderSearchPath(const char* listText)
{
    vekPathList& paths = GetReaderSearchPaths();
    // Append adds to what is there, so the old folders must go first.
    paths.RemoveAll();
    paths.Append(listText);
    paths.MakeAllAbsolute(vekString());
}

vekPathList& vekDataReader::GetReaderSearchPaths()
{
    static vekPathList paths;
    return paths;
}
