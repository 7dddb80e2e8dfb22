/*
 * Builds the byte layout of the commands and decodes the serial-number reply. The builders check
 * their values first and only then call SetHeader, which rewrites the whole buffer, so a refused
 * call leaves the earlier packet intact. The extension length in the header decides how many bytes
 * GetSize reports.
 */
#include "vekLEDDelcomPacket.h"

#include "vekCastError.h"

#include <cstring>

namespace
{
constexpr uint8_t RECIPIENT = 8;
constexpr uint8_t MODEL = 0x12;

bool IsByte(int value)
{
    return VEK_CHECK_CAST_RANGE(value, 0, 255);
}
} // namespace

vekLEDDelcomPacket::vekLEDDelcomPacket()
{
    std::memset(m_bytes, 0, sizeof m_bytes);
    m_bytes[0] = RECIPIENT;
    m_bytes[1] = MODEL;
}

vekLEDDelcomPacket vekLEDDelcomPacket::ReadSerial()
{
    vekLEDDelcomPacket packet;
    packet.SetHeader(MAJOR_READ, MINOR_SERIAL, 0, 0, 0);
    return packet;
}

bool vekLEDDelcomPacket::SetWrite(int minor, int low, int high)
{
    if (!IsByte(minor) || !IsByte(low) || !IsByte(high))
        return false;
    SetHeader(MAJOR_WRITE, minor, low, high, 0);
    return true;
}

bool vekLEDDelcomPacket::SetPower(int light, int power)
{
    if (light < 0 || light >= MAX_LIGHTS || power < 0 || power > 100)
        return false;
    return SetWrite(MINOR_POWER, light, power);
}

bool vekLEDDelcomPacket::SetTiming(int light, int onTime, int offTime)
{
    if (light < 0 || light >= MAX_LIGHTS || onTime < 1 || onTime > 255 || offTime < 1 || offTime > 255)
        return false;
    // The light number is part of the command and the off time goes in the low byte: light 2 with
    // on 100 and off 50 gives minor 23, low 50, high 100.
    return SetWrite(MINOR_TIMING + light, offTime, onTime);
}

bool vekLEDDelcomPacket::SetBuzzer(bool sound, int repeat, int onTime, int offTime)
{
    if (!IsByte(repeat) || !IsByte(onTime) || !IsByte(offTime))
        return false;
    // The header goes first because it clears the buffer, including the extension. Its length of 8
    // makes the packet 16 bytes, also when the buzzer is switched off and the extension stays
    // zero.
    SetHeader(MAJOR_WRITE, MINOR_BUZZER, sound ? 1 : 0, 0, EXTENSION_SIZE);
    if (sound) {
        m_bytes[8] = static_cast<uint8_t>(repeat);
        m_bytes[9] = static_cast<uint8_t>(onTime);
        m_bytes[10] = static_cast<uint8_t>(offTime);
    }
    return true;
}

int32_t vekLEDDelcomPacket::GetReplyNumber() const
{
    // The casts come before the shifts so that a high top byte is not shifted into the sign bit of
    // an int. Bytes 39 30 00 00 (hex) give 0x3039, or 12345.
    return static_cast<int32_t>(static_cast<uint32_t>(m_bytes[0]) | (static_cast<uint32_t>(m_bytes[1]) << 8) |
                                (static_cast<uint32_t>(m_bytes[2]) << 16) | (static_cast<uint32_t>(m_bytes[3]) << 24));
}

void vekLEDDelcomPacket::SetHeader(int major, int minor, int low, int high, int extension)
{
    std::memset(m_bytes, 0, sizeof m_bytes);
    m_bytes[0] = RECIPIENT;
    m_bytes[1] = MODEL;
    m_bytes[2] = static_cast<uint8_t>(major);
    m_bytes[3] = static_cast<uint8_t>(minor);
    m_bytes[4] = static_cast<uint8_t>(low);
    m_bytes[5] = static_cast<uint8_t>(high);
    m_bytes[6] = static_cast<uint8_t>(extension & 0xFF);
    m_bytes[7] = static_cast<uint8_t>(extension >> 8);
}
