/*
 * Turns a resource name or number into the path of an existing image file by trying each suffix
 * below the folder that GetFolder answers.
 */
#include "vekBitmapResources.h"

#include "plFileSystem.h"
#include "vekFileName.h"
#include "vekPathUtils.h"

namespace {

// The function-local static is built on first use, so it is ready even for a call made during
// static initialisation.
vekString& Folder()
{
    static vekString s_folder;
    return s_folder;
}

} // namespace

void vekBitmapResources::SetFolder(const char* folder)
{
    Folder() = folder != nullptr ? folder : "";
}

vekString vekBitmapResources::GetFolder()
{
    // The default is worked out at each call and not stored.
    if (!Folder().IsEmpty())
        return Folder();
    return vekString(platform::FileSystem::GetProgramFolder().c_str()) + "resources";
}

vekString vekBitmapResources::FindFile(const char* name)
{
    if (name == nullptr || *name == '\0')
        return vekString();
    const vekString folder = GetFolder();
    // The order decides: with both files present, the .bmp is returned.
    for (const char* suffix : {".bmp", ".png"}) {
        const vekFileName file(folder.GetString(), (vekString(name) + suffix).GetString());
        vekString path(file.GetFullName());
        NormalisePath(path);
        const std::string found = platform::FileSystem::ResolveIgnoringCase(path.GetString());
        if (platform::FileSystem::Exists(found) && !platform::FileSystem::IsFolder(found))
            return vekString(found.c_str());
    }
    return vekString();
}

vekString vekBitmapResources::FindFile(int number)
{
    vekString name;
    name.Format("%d", number);
    return FindFile(name.GetString());
}
