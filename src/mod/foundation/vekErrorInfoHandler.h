#pragma once
// The library's own error table: codes 0 to 100.

#include "vekErrorEntryHandler.h"

class vekErrorInfoHandler : public vekErrorEntryHandler
{
public:
    vekErrorInfoHandler();
    ~vekErrorInfoHandler() override;
};
