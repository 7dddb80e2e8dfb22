#pragma once
// The error table of the I++ data module (range 3000 to 3999): the errors of the data
// parsers and of the surface-profile validators, all of severity 2. Its codes map onto the
// I++ errors "Bad property" (speed and point pitch) and "Bad Argument" (the other input
// errors); any other code maps onto "Machine in error state".
//
// The module also gives the code vekIPPUTILS_UNRECOGNISED_ERROR ("An Error was encountered
// but it did not match the Error Format") to an I++ error payload that cannot be read; the
// table holds vekIPPUTILS_NO_ERROR to vekIPPUTILS_FIT_FAILED.

#include "vekErrorEntryHandler.h"
#include "vekIPPUtilsError.h"

class vekIPPUtilsErrHandler : public vekErrorEntryHandler
{
public:
    // Fills the table.
    vekIPPUtilsErrHandler();
    ~vekIPPUtilsErrHandler() override;

    // vekIPPUTILS_SPEED_OUT_OF_RANGE and vekIPPUTILS_PITCH_TOO_LOW: 10510 ("Bad property");
    // vekIPPUTILS_INVALID_DATA to vekIPPUTILS_TOO_MANY_TRANSLATIONAL otherwise: 10509 ("Bad
    // Argument"); any other code: 11000 ("Machine in error state").
    int32_t GetIPPCode(const vekError& error) override;
    // GetIPPCode under the name the tests use.
    int32_t MapToIPPError(const vekError& error) { return GetIPPCode(error); }

    // The text of the unrecognised-payload code, which the table does not hold.
    static const char* const UNRECOGNISED_TEXT;
};
