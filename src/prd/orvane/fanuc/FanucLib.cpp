/*
 * Carries out macro, link and PMC operations on one FANUC control, passing it a link handle that
 * all objects share. Connect fills the handle, and IsAlive renews it when needed. Macro calls
 * retry at once and report when they give up, whereas a failed PMC read shows only as a zero byte.
 * ReadMacro depends on such a PMC read to choose its decimals.
 */
#include "FanucLib.h"

#include "plFanucControl.h"
#include "vekErrorMGR.h"

#include <cmath>

namespace {

// Shared by every FanucLib: one control per process.
uint16_t s_handle = 0;
// Starts true, so the first IsAlive connects only when its probe fails.
bool s_alive = true;
int16_t s_lastDisconnect = 0;

// The format must take three integers in this order: variable number, attempts, control code.
void ReportFailure(const char* format, int number, int code)
{
    vekString message;
    message.Format(format, number, FanucLib::kMacroAttempts, code);
    vekErrorMGR::Report(message, "FanucLib.cpp", -1, -1, 2);
}

} // namespace

vekString FanucLib::ReadMacro(int16_t number)
{
    platform::FanucControl& control = platform::FanucControl::Get();
    platform::FanucMacro macro;
    int16_t result = -1;
    for (int attempt = 0; attempt < kMacroAttempts && result != 0; ++attempt)
        result = control.ReadMacro(s_handle, number, 10, macro);
    if (result != 0) {
        ReportFailure("Failed to read macro variable #%d from the FANUC control after %d attempts (error %d)",
                      number, result);
        return vekString("FAULT");
    }
    const bool metric = ReadPMC(vekString("F"), 1).bit3 != 0;
    // The value is an integer with a count of decimals: mantissa 12345 and exponent 3 give 12.345,
    // written "12.3450" in metric and "12.345" otherwise.
    const double value = macro.mantissa / std::pow(10.0, macro.exponent);
    // Written whole, however long: a value cut to a fixed width would read back as another number.
    vekString text;
    text.Format(metric ? "%.4f" : "%.3f", value);
    return text;
}

int16_t FanucLib::WriteMacro(int16_t number, double value, int16_t decimals)
{
    int32_t mantissa = 0;
    // Checked before the control is called: 3000000 with 3 decimals needs 3000000000, above the
    // limit of 2147483647, and is refused.
    if (!MakeMantissa(value, decimals, mantissa)) {
        vekString message;
        message.Format("Refused to write %.*g with %d decimals to macro variable #%d: the value does not fit the "
                       "control's 32-bit mantissa",
                       17, value, decimals, number);
        vekErrorMGR::Report(message, "FanucLib.cpp", -1, -1, 2);
        return FANUC_VALUE_REFUSED;
    }
    platform::FanucControl& control = platform::FanucControl::Get();
    int16_t result = -1;
    for (int attempt = 0; attempt < kMacroAttempts && result != 0; ++attempt)
        result = control.WriteMacro(s_handle, number, 10, mantissa, decimals);
    if (result != 0)
        ReportFailure("Failed to write macro variable #%d to the FANUC control after %d attempts (error %d)", number,
                      result);
    return result;
}

int16_t FanucLib::Connect()
{
    return platform::FanucControl::Get().Connect(s_handle);
}

bool FanucLib::IsAlive()
{
    int32_t feed = 0;
    const int16_t result = platform::FanucControl::Get().ReadActualFeed(s_handle, feed);
    // The feed itself is not used, only whether reading it worked. After a failed Connect the flag
    // stays false, so the next call connects again even if its probe succeeds.
    if (result != 0 || !s_alive)
        s_alive = Connect() == 0;
    return s_alive;
}

int16_t FanucLib::Disconnect()
{
    s_lastDisconnect = platform::FanucControl::Get().Free(s_handle);
    return s_lastDisconnect;
}

OrvaneFanucPMCByte FanucLib::ReadPMC(const vekString& area, int16_t address)
{
    // Eight bytes precede the one data byte, which is taken from index 8. Zeroed first, so a read
    // that writes nothing gives a zero byte.
    uint8_t record[9] = {};
    const uint16_t at = static_cast<uint16_t>(address);
    platform::FanucControl::Get().ReadPmcRange(s_handle, GetAreaType(area), 0, at, at, sizeof(record), record);
    return OrvaneFanucPMCByte::FromByte(record[8]);
}

FanucLib::~FanucLib() = default;

int16_t FanucLib::GetAreaType(const vekString& area)
{
    return area.Length() == 1 ? platform::FanucControl::AreaType(area.GetAt(0)) : 9;
}

int16_t FanucLib::GetLastDisconnectResult()
{
    return s_lastDisconnect;
}
