#pragma once
// The program's bitmap resources: image files of one folder, the resource folder, found by
// resource name or number. A resource named "Logo" is the file "Logo.bmp" or, when there is
// none, "Logo.png"; resource number 130 is "130.bmp" or "130.png"; names are matched
// ignoring case. A name never reaches outside the folder. The folder is process-wide (each
// plug-in has its own), "resources" below the program's folder until it is set.

#include "vekString.h"

class vekBitmapResources
{
public:
    // The folder that resources are looked up in from now on; an empty text restores the
    // default.
    static void SetFolder(const char* folder);
    static vekString GetFolder();

    // The path of the resource's file; empty when the folder has no such file.
    static vekString FindFile(const char* name);
    static vekString FindFile(int number);
};
