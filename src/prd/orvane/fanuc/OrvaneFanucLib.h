#pragma once
// The six operations through which the FANUC machine interface talks to a control: read and
// write a macro variable, connect, check the connection, disconnect and read a PMC byte. The
// defaults here are harmless: a control that connects but is never alive and reads empty texts.
// FanucLib drives the platform's control; the offline simulator answers them from its dialog.

#include "vekString.h"

#include <cstdint>

// One PMC byte: its eight bits (1 set, 0 clear) and the byte itself (0 to 255).
struct OrvaneFanucPMCByte
{
    int bit0 = 0;
    int bit1 = 0;
    int bit2 = 0;
    int bit3 = 0;
    int bit4 = 0;
    int bit5 = 0;
    int bit6 = 0;
    int bit7 = 0;
    int16_t value = 0;

    // The record of a byte.
    static OrvaneFanucPMCByte FromByte(uint8_t byte);
};

class OrvaneFanucLib
{
public:
    // Answers of WriteMacro besides the control's own codes (0 written).
    enum : int16_t
    {
        // The value times 10^decimals is not finite or does not fit the 32-bit mantissa of a
        // macro variable; nothing was sent to the control.
        FANUC_VALUE_REFUSED = -32000,
    };

    OrvaneFanucLib() = default;
    // The macro variable's value as text ("" here).
    virtual vekString ReadMacro(int16_t number);
    // Writes value with the given number of decimals; 0 when written (here: nothing is done).
    virtual int16_t WriteMacro(int16_t number, double value, int16_t decimals);
    // 0 when connected.
    virtual int16_t Connect();
    virtual bool IsAlive();
    virtual int16_t Disconnect();
    // One byte of a PMC area named by its letter ("G", "F", "Y", "X", "A", "R", "T", "K", "C").
    virtual OrvaneFanucPMCByte ReadPMC(const vekString& area, int16_t address);
    virtual ~OrvaneFanucLib();

    // The mantissa of value written with `decimals` decimals (value times 10^decimals, rounded
    // to the nearest integer, so "0.29" with 2 decimals gives 29 and the control holds exactly
    // the digits of the text). False when that is not finite or does not fit 32 bits.
    static bool MakeMantissa(double value, int16_t decimals, int32_t& mantissa);
};
