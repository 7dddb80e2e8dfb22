/*
 * Builds the mode 2 folder from the current edition and makes it on disk; other modes keep the
 * path set by the base class. The object itself is the path string, normalised last. The edition
 * and program type must be chosen beforehand, because they supply two of the folder names.
 */
#include "vekOemDataPath.h"

#include "vekFileName.h"
#include "vekFileUtils.h"
#include "vekOemInfo.h"
#include "vekPathUtils.h"

#include <cstdlib>

vekOemDataPath::vekOemDataPath(int mode) : vekDataPath("", mode)
{
    if (mode == 2)
    {
        const vekOemInfo edition;
        vekString folder = GetUserDataFolder();
        if (folder.IsEmpty())
            folder = GetTempDirectory();
        // With HOME=/home/u, no XDG_DATA_HOME, the first edition and program type 5 this gives
        // /home/u/.local/share/VEK/Orvane.
        vekFileName path(folder.GetString());
        path.AppendPath(edition.GetCompanyTag());
        path.AppendPath(vekOemInfo::GetProductName());
        folder = path.GetFullName();
        // The user data folder itself may be missing on a fresh account.
        if (!DirectoryExists(folder))
            MakeDirPath(folder, 3);
        vekString::operator=(folder);
    }
    NormalisePath(*this, true);
}

vekOemDataPath::~vekOemDataPath() = default;

void vekOemDataPath::Assign(const vekFileName& name)
{
    vekString::operator=(name.GetFullName());
}

vekString vekOemDataPath::GetUserDataFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && IsAbsolutePath(data))
        return vekString(data);
    const char* home = std::getenv("HOME");
    if (!home || *home == 0)
        return vekString();
    vekString folder(home);
    folder += "/.local/share";
    NormalisePath(folder);
    return folder;
}
