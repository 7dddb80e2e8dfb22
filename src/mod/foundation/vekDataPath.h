#pragma once
// The path of a data file or folder shipped with the program, resolved below a base folder
// (by default the program's folder). A development or installation build keeps its data in
// a sibling folder "development" or "install" of the base, which is used when it exists and
// is as safe as the base: a real folder (no link) owned by root or the base's owner, that no
// other user can change, in a folder no other user can change (or a sticky one). Any other
// folder of that name is ignored, so another user cannot replace the program's data.
// The result is normalised; ".." components are left for the file system to resolve.

#include "vekString.h"

// Where data is looked for beside the base folder.
enum vekDataPathMode
{
    vekDATAPATH_DEVELOPMENT = 0, // base/../development when it is a folder
    vekDATAPATH_INSTALL = 1,     // base/../install when it is a folder
    vekDATAPATH_NONE = 2         // (and any other value) the base itself
};

class vekDataPath : public vekString
{
public:
    vekDataPath();
    // Resolved against the program's folder.
    vekDataPath(const char* relativePath, int mode);
    // Resolved against the given folder (with or without a closing separator). An absolute
    // relative path is taken unchanged.
    vekDataPath(const char* relativePath, const char* baseFolder, int mode);

private:
    void Resolve(const char* relativePath, vekString base, int mode);
};
