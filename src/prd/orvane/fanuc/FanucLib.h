#pragma once
// The FANUC operations over the platform's control (one control per process). The link handle
// and the last known state of the connection are shared by every FanucLib of the process.
// Macro reads and writes are tried up to 101 times without delay; a read that never succeeds
// answers "FAULT", a write that never succeeds answers the control's last code, and both are
// reported to the error manager, so a caller can show the reason.

#include "OrvaneFanucLib.h"

class FanucLib : public OrvaneFanucLib
{
public:
    // Attempts of a macro read or write before it is given up.
    static constexpr int kMacroAttempts = 101;

    FanucLib() = default;
    // The value formatted with four decimals when bit 3 of PMC byte F1 is set (metric), else
    // three; "FAULT" when every attempt failed.
    vekString ReadMacro(int16_t number) override;
    // 0 when written; FANUC_VALUE_REFUSED (nothing sent) when the mantissa does not fit 32 bits;
    // else the control's code of the last failed attempt.
    int16_t WriteMacro(int16_t number, double value, int16_t decimals) override;
    // Takes a new link handle; the control's code, 0 when connected.
    int16_t Connect() override;
    // Checks the link; when it fails, or failed before, connects again. The state afterwards.
    bool IsAlive() override;
    // Frees the link handle; the control's code.
    int16_t Disconnect() override;
    // The byte at the address of the area named by the whole text of `area`, compared with
    // regard to case; another text asks the control for area type 9, which it does not have. A
    // failed read gives a zero byte.
    OrvaneFanucPMCByte ReadPMC(const vekString& area, int16_t address) override;
    ~FanucLib() override;

    // The area type of a letter as the control knows it (9 for any text but the nine letters).
    static int16_t GetAreaType(const vekString& area);
    // The result of the last Disconnect of the process.
    static int16_t GetLastDisconnectResult();
};
