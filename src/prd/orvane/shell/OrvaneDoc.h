#pragma once
// The program's one document. It holds no data: it only announces every file opened through
// it (named on the command line, dropped on the main window) to its listeners as code 49
// with the path, and a listener may refuse the file by emptying the text.

#include "vekListenerCO.h"

class vekString;

class OrvaneDoc : public vekListenerCO
{
public:
    static constexpr int CODE_FILE_OPENED = 49;

    // True when the path is not empty and no listener emptied it. The file is never read.
    bool OnOpenDocument(const vekString& path);
};
