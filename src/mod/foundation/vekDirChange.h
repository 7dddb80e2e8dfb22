#pragma once
// Changes the working folder of the whole process for the life of the object and changes
// back to the saved folder when it goes.

#include "vekString.h"

class vekDirChange
{
public:
    // Saves the working folder, then ChangeTo(folder).
    explicit vekDirChange(const char* folder);
    vekDirChange(const vekDirChange&) = delete;
    vekDirChange& operator=(const vekDirChange&) = delete;
    // Changes back to the saved folder, when one is saved.
    virtual ~vekDirChange();

    // An empty name changes back to the saved folder and forgets it (no change when none is
    // saved); any other name changes to that folder, saving the working folder first when
    // none is saved. IsChanged tells whether the change succeeded.
    void ChangeTo(const char* folder);
    bool IsChanged() const { return m_changed; }
    const vekString& GetSavedDirectory() const { return m_savedDirectory; }

private:
    vekString m_savedDirectory;
    bool m_changed = false;
};
