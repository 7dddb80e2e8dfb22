#pragma once
// Folders the test framework needs before the configuration and path classes take over.

#include "vekString.h"

class vekUTestPaths
{
public:
    // The executable's folder with a trailing separator.
    static vekString GetConfigFolder();
    // Separators unified to "/" and repeated separators collapsed.
    static vekString Normalise(const vekString& path);
};
