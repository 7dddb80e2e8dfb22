#pragma once
// A command packet of the signal-light hardware: 8 bytes (RECIPIENT, MODEL, major
// and minor command, data low and high byte, 16-bit little-endian extension length), then 8
// extension bytes for the buzzer only. Every builder answers a packet that fits its 8 or 16
// bytes; a value that does not fit its byte is refused (the builder answers false and the
// packet is left as it was).

#include <cstdint>

class vekLEDDelcomPacket
{
public:
    static constexpr int HEADER_SIZE = 8;
    static constexpr int EXTENSION_SIZE = 8;
    static constexpr int MAX_SIZE = HEADER_SIZE + EXTENSION_SIZE;
    static constexpr int MAJOR_WRITE = 10;
    static constexpr int MAJOR_READ = 11;
    static constexpr int MINOR_SERIAL = 10;
    static constexpr int MINOR_ON_OFF = 12;
    static constexpr int MINOR_FLASH = 20;
    static constexpr int MINOR_TIMING = 21;   // + the light number
    static constexpr int MINOR_ALL_LIGHTS = 25;
    static constexpr int MINOR_POWER = 34;
    static constexpr int MINOR_BUZZER = 70;
    // Lights are bits of one byte in the on/off and flashing commands.
    static constexpr int MAX_LIGHTS = 8;

    vekLEDDelcomPacket();

    // The serial-number read.
    static vekLEDDelcomPacket ReadSerial();
    // A write without extension; false when a data byte is outside 0..255.
    bool SetWrite(int minor, int low, int high);
    // Light i's brightness; false for a light outside 0..7 or a power outside 0..100.
    bool SetPower(int light, int power);
    // Light i's flash timing; false for a light outside 0..7 or a time outside 1..255.
    bool SetTiming(int light, int onTime, int offTime);
    // The buzzer with its extension; false when repeat, on or off time is outside 0..255.
    bool SetBuzzer(bool sound, int repeat, int onTime, int offTime);

    int GetMajor() const { return m_bytes[2]; }
    int GetMinor() const { return m_bytes[3]; }
    int GetLow() const { return m_bytes[4]; }
    int GetHigh() const { return m_bytes[5]; }
    int GetExtensionLength() const { return m_bytes[6] | (m_bytes[7] << 8); }
    // The bytes that go out: 8, or 16 with the extension.
    int GetSize() const { return HEADER_SIZE + GetExtensionLength(); }
    const uint8_t* GetBytes() const { return m_bytes; }
    uint8_t* GetBytes() { return m_bytes; }
    // Bytes 0-3 of a reply as a 32-bit little-endian number.
    int32_t GetReplyNumber() const;

private:
    uint8_t m_bytes[MAX_SIZE];

    void SetHeader(int major, int minor, int low, int high, int extension);
};
