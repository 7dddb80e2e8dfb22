/*
 * Moves a port's settings between the structure and the configuration section named after the
 * port, and finds the device behind the port name. Reading and writing use the same five keys, so
 * a written section reads back into the same fields.
 */
#include "vekSerialSettings.h"

#include "plSerialDevice.h"
#include "vekCommsConfig.h"

#include <string>

namespace {
const char kBaudRate[] = "Baud Rate";
const char kDataBits[] = "Data Bits";
const char kParity[] = "Parity";
const char kStopBits[] = "Stop bits";
const char kXonXoff[] = "XONXOFF";
const char kDevice[] = "Device";
}

void vekSerialSettings::SetXonXoff(bool on)
{
    receiveXonXoff = on;
    sendXonXoff = on;
    // DTR and RTS are the opposite of the software flow control, so all four flags change
    // together.
    dtrEnabled = !on;
    rtsEnabled = !on;
}

bool ReadPortSettings(vekSerialSettings& settings)
{
    const char* section = settings.portName.GetString();
    if (!vekCommsConfig::HasSection(section))
        return false;
    // The current value serves as the default, so a missing key changes nothing.
    settings.baudRate = vekCommsConfig::ReadInt(section, kBaudRate, settings.baudRate);
    settings.dataBits = vekCommsConfig::ReadInt(section, kDataBits, settings.dataBits);
    settings.parity = vekCommsConfig::ReadInt(section, kParity, settings.parity);
    settings.stopBits = vekCommsConfig::ReadInt(section, kStopBits, settings.stopBits);
    // Goes through SetXonXoff so that DTR and RTS follow. If just one direction was on and the key
    // is missing, both are on afterwards.
    settings.SetXonXoff(vekCommsConfig::ReadBool(section, kXonXoff, settings.IsXonXoff()));
    return true;
}

void WritePortSettings(const vekSerialSettings& settings)
{
    const char* section = settings.portName.GetString();
    vekCommsConfig::WriteInt(section, kBaudRate, settings.baudRate);
    vekCommsConfig::WriteInt(section, kDataBits, settings.dataBits);
    vekCommsConfig::WriteInt(section, kParity, settings.parity);
    vekCommsConfig::WriteInt(section, kStopBits, settings.stopBits);
    vekCommsConfig::WriteBool(section, kXonXoff, settings.IsXonXoff());
}

vekString GetSerialDevicePath(const vekString& portName)
{
    const std::string name = portName.GetString();
    // The "Device" key wins over the default; without it "COM3" becomes /dev/ttyS2.
    return vekCommsConfig::ReadString(name.c_str(), kDevice, platform::SerialDevice::DefaultDevicePath(name).c_str());
}
