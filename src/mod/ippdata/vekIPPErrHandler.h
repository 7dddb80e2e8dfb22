#pragma once
// The error table of the I++ protocol errors: code LOWEST_CODE + the I++ error number, with
// the severity class and the standard text of each of the 72 numbers (LOWEST_CODE to
// HIGHEST_CODE).
// Its codes map onto themselves as I++ error codes.

#include "vekErrorEntryHandler.h"

class vekIPPErrHandler : public vekErrorEntryHandler
{
public:
    static constexpr int32_t LOWEST_CODE = 10000;
    static constexpr int32_t HIGHEST_CODE = 12521;

    // Fills the table.
    vekIPPErrHandler();
    ~vekIPPErrHandler() override;

    // The error's own code.
    int32_t GetIPPCode(const vekError& error) override;
    // GetIPPCode under the name the tests use.
    int32_t MapToIPPError(const vekError& error) { return GetIPPCode(error); }
};
