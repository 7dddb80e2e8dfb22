#include "vekDataPath.h"

#include "vekPathUtils.h"

#include "plFileSystem.h"

vekDataPath::vekDataPath() = default;

vekDataPath::vekDataPath(const char* relativePath, int mode)
{
    Resolve(relativePath, GetProgramPath(1), mode);
}

vekDataPath::vekDataPath(const char* relativePath, const char* baseFolder, int mode)
{
    Resolve(relativePath, vekString(baseFolder), mode);
}

void vekDataPath::Resolve(const char* relativePath, vekString base, int mode)
{
    vekString result;
    if (IsAbsolutePath(relativePath))
    {
        result = relativePath;
    }
    else
    {
        const char* sibling = mode == vekDATAPATH_DEVELOPMENT ? "../development"
                              : mode == vekDATAPATH_INSTALL   ? "../install"
                                                              : nullptr;
        if (sibling != nullptr && !base.IsEmpty())
        {
            vekString folder(base);
            NormalisePath(folder, true);
            folder += sibling;
            // Only a folder as safe as the program's own: one that another user made or
            // can change would replace every data file of the program.
            if (GetPathType(folder) == vekPATH_FOLDER && platform::FileSystem::IsGuardedFolder(folder.GetString(), base.GetString()))
                base = folder;
        }
        // Without a base (the program's folder unknown) the path stays relative.
        result = base;
        if (!base.IsEmpty())
            result.AppendChar('/');
        result += relativePath;
    }
    NormalisePath(result);
    vekString::operator=(result);
}
