#pragma once
// The settings of one serial port, kept per port in a configuration section named after
// the port ("COM1"): "Baud Rate", "Data Bits", "Parity", "Stop bits" and "XONXOFF".

#include "vekString.h"

#include <cstdint>

struct vekSerialSettings
{
    vekString portName;
    int32_t baudRate = 9600;
    int32_t dataBits = 8;
    int32_t parity = 0;   // 0 none, 1 odd, 2 even, 3 mark, 4 space
    int32_t stopBits = 0; // 0 one, 1 one and a half, 2 two
    bool receiveXonXoff = false;
    bool sendXonXoff = false;
    char recordTerminator = '\r';
    char replyTerminator = '\r';
    int32_t replyTimeout = 3000; // milliseconds
    int32_t secondTimeout = 3000;
    // The prepared line control: DTR and RTS are enabled while XON/XOFF is off.
    bool dtrEnabled = true;
    bool rtsEnabled = true;

    bool IsXonXoff() const { return receiveXonXoff || sendXonXoff; }
    // Sets both XON/XOFF flags and prepares DTR and RTS to match.
    void SetXonXoff(bool on);
};

// When the configuration has a section named after the port, its keys replace the values
// (each missing key keeps the current one) and the line control is prepared; answers
// whether the section exists (without it nothing changes).
bool ReadPortSettings(vekSerialSettings& settings);
// Writes the five keys to the section named after the port ("XONXOFF" as "true" or "false").
void WritePortSettings(const vekSerialSettings& settings);
// The device of a port: the key "Device" of the port's section, by default the platform's
// device for the name ("COMn" is /dev/ttyS<n-1>; any other name is a device path).
vekString GetSerialDevicePath(const vekString& portName);
