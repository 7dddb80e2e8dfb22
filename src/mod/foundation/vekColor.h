#pragma once
// The colour value of the whole system: one 32-bit word, red in bits 0-7, green 8-15,
// blue 16-23 and alpha 24-31 (255 opaque). The low 24 bits are a colour reference
// 0x00BBGGRR. Components are 0-255 as integers and 0.0-1.0 as floats.

#include "vekString.h"

#include <cstdint>

// The four components as floats 0.0-1.0.
struct vekRGBA
{
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 0.0f;
};

// Hue in degrees [0, 360), saturation, lightness and alpha 0.0-1.0.
struct vekHSLA
{
    float hue = 0.0f;
    float saturation = 0.0f;
    float lightness = 0.0f;
    float alpha = 0.0f;
};

class vekColor
{
public:
    // Black with alpha 0.
    vekColor() = default;
    vekColor(const vekColor& other) = default;
    vekColor& operator=(const vekColor& other) = default;
    // From four floats through the float SetRGBA.
    vekColor(float red, float green, float blue, float alpha);
    // An opaque colour of the reference 0x00BBGGRR.
    static vekColor ConstructRGB(uint32_t colorRef);

    // The reference with the alpha byte set to 255.
    void SetRGB(uint32_t colorRef);
    // The low 24 bits (alpha byte 0).
    uint32_t GetColorRef() const { return m_value & 0x00FFFFFFu; }
    uint32_t GetValue() const { return m_value; }
    // red + green << 8 + blue << 16 + alpha << 24; a component outside 0-255 keeps only
    // its low byte, so it never spills into another component.
    void SetRGBA(int red, int green, int blue, int alpha);
    // Each component * 255.0, cut toward zero (0.5 gives 127), then as the integer form.
    // Components are expected within 0.0-1.0; nothing is clamped (a NaN gives 0).
    void SetRGBA(float red, float green, float blue, float alpha);
    void SetRGBA(double red, double green, double blue, double alpha);

    int GetRed() const { return static_cast<int>(m_value & 0xFF); }
    int GetGreen() const { return static_cast<int>(m_value >> 8 & 0xFF); }
    int GetBlue() const { return static_cast<int>(m_value >> 16 & 0xFF); }
    int GetAlpha() const { return static_cast<int>(m_value >> 24 & 0xFF); }
    // Each replaces one byte (the value's low byte) and keeps the others.
    void SetRed(int value) { SetByte(0, value); }
    void SetGreen(int value) { SetByte(8, value); }
    void SetBlue(int value) { SetByte(16, value); }
    void SetAlpha(int value) { SetByte(24, value); }

    // Each byte / 255.
    vekRGBA GetRGBAFloat() const;
    // The hexcone HSL model.
    vekHSLA GetHSLA() const;
    // A hue of 360 or more has 360 taken off once; alpha as given.
    void SetHSLA(float hue, float saturation, float lightness, float alpha);

    // Red, green and blue as "%06x", red first, preceded by the prefix unless it is 0.
    vekString ToHexRGB(char prefix) const;
    // The same with alpha as a fourth pair ("%08x").
    vekString ToHexRGBA(char prefix) const;
    // Reads "RRGGBB" (opaque) or "RRGGBBAA", after one leading "0x" and then one leading
    // "#" are dropped; a text of any other length leaves the colour unchanged.
    void FromHex(const char* text);

    // Red, green and blue * factor (alpha kept); the factor must keep them within 255.
    void Scale(float factor);
    // Red, green and blue / factor, each at most 255 (alpha kept).
    void Divide(float factor);
    // The colour t of the way from `from` to `to` in HSL space, t clamped to 0-1; the hue
    // goes the shorter way round the circle.
    static vekColor Blend(const vekColor& from, const vekColor& to, float t);

    void Assign(const vekColor& other) { m_value = other.m_value; }
    bool IsEqual(const vekColor& other) const { return m_value == other.m_value; }

private:
    uint32_t m_value = 0;

    void SetByte(int shift, int value)
    {
        m_value = (m_value & ~(0xFFu << shift)) | (static_cast<uint32_t>(value) & 0xFFu) << shift;
    }
};
