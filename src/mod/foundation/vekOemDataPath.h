#pragma once
// The edition's data folder, with a closing separator. Mode 2: the per-user folder
// <user data folder>/<company tag>/<product name>, made when missing, where the user data
// folder is $XDG_DATA_HOME, else ~/.local/share. Other modes: the program's data folder.

#include "vekDataPath.h"

class vekFileName;

class vekOemDataPath : public vekDataPath
{
public:
    explicit vekOemDataPath(int mode);
    ~vekOemDataPath() override;

    // Takes the file name's full name.
    void Assign(const vekFileName& name);

    // $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share; empty without
    // either.
    static vekString GetUserDataFolder();
};
