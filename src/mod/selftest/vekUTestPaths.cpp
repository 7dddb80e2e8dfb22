/*
 * Finds the folder of the running program through the /proc link and tidies the separators in
 * paths.
 */
#include "vekUTestPaths.h"

#include <filesystem>
#include <system_error>

vekString vekUTestPaths::GetConfigFolder()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, the working directory stands in.
    if (ec)
        return vekString("./");
    vekString folder(exe.parent_path().c_str());
    folder += "/";
    return folder;
}

vekString vekUTestPaths::Normalise(const vekString& path)
{
    vekString result = vekString::WithRoom(path.Length());
    char previous = 0;
    for (int i = 0; i < path.Length(); ++i)
    {
        char c = path.GetAt(i);
        if (c == '\\')
            c = '/';
        // The comparison comes after the backslash is converted, so a mixed pair such as "\/" also
        // becomes one "/".
        if (c == '/' && previous == '/')
            continue;
        result.AppendChar(c);
        previous = c;
    }
    return result;
}
