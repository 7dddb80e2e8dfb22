#pragma once
// The error table of the metrology module (codes 7000 to 7999) and its mapping to the I++
// error numbers reported to clients.

#include "vekErrorEntryHandler.h"

// The module's error codes.
enum vekMetrologyError : int32_t
{
    vekMETROLOGY_NO_ERROR = 7000,
    vekMETROLOGY_HEAD_ORIENTATION = 7001,
    vekMETROLOGY_HEAD_CHANGE_IN_SCAN = 7002,
    vekMETROLOGY_ZERO_WIDTH_SCAN_ONLY = 7003,
    vekMETROLOGY_TOO_FEW_SCAN_SECTIONS = 7004,
    vekMETROLOGY_ZERO_LENGTH_SCAN = 7005,
    vekMETROLOGY_BAD_SECONDARY_VECTOR = 7006,
    // Reported by the measured-data corrector; not a row of the table.
    vekMETROLOGY_INVALID_DATA = 7007
};

class vekMetrologyErrHandler : public vekErrorEntryHandler
{
public:
    // The range 7000 to 7999 with the rows vekMETROLOGY_NO_ERROR to
    // vekMETROLOGY_BAD_SECONDARY_VECTOR.
    vekMetrologyErrHandler();
    ~vekMetrologyErrHandler() override;

    // vekMETROLOGY_HEAD_ORIENTATION: 11507 "Tool not alignable to given orientation";
    // vekMETROLOGY_HEAD_CHANGE_IN_SCAN to vekMETROLOGY_BAD_SECONDARY_VECTOR: 10509 "Bad
    // Argument"; any other: 11000 "Machine in error state".
    int32_t GetIPPCode(const vekError& error) override;
    int32_t MapToIPPError(const vekError& error) { return GetIPPCode(error); }
};
