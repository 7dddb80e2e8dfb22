/*
 * Packs, unpacks and converts colours held in one 32-bit word. The float setters pass through
 * ToComponent to the integer SetRGBA, which puts the bytes in place. GetHSLA and SetHSLA convert
 * between the bytes and hue, saturation and lightness, and Blend mixes two colours by going there
 * and back.
 */
#include "vekColor.h"

#include "vekCastError.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
// A component 0.0-1.0 as its byte: * 255.0 cut toward zero. NaN gives 0; a value beyond
// the integer range is held at its end before the byte is taken.
int ToComponent(double value)
{
    // Nothing is clamped to 255 here: 1.5 gives 382, of which SetRGBA keeps the low byte, 126.
    const double scaled = value * 255.0;
    // Casting a NaN or an out-of-range double to int is undefined, so these cases are answered
    // before the cast.
    if (std::isnan(scaled))
        return 0;
    if (scaled >= 2147483647.0)
        return 2147483647;
    if (scaled <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(scaled);
}

// The integer part of a hue sextant; a value outside the int range is reported as a
// conversion error and held at the range's end (every such sextant is out of 0-5 anyway).
int SextantOf(float h)
{
    // No case of the switch in SetHSLA takes -1, so a NaN hue ends as the grey of the lightness.
    if (std::isnan(h))
        return -1;
    if (!VEK_CHECK_CAST_RANGE(h, -2147483648.0, 2147483647.0))
        return h > 0 ? 2147483647 : -2147483647 - 1;
    return static_cast<int>(h);
}
} // namespace

vekColor::vekColor(float red, float green, float blue, float alpha)
{
    SetRGBA(red, green, blue, alpha);
}

vekColor vekColor::ConstructRGB(uint32_t colorRef)
{
    vekColor color;
    color.SetRGB(colorRef);
    return color;
}

void vekColor::SetRGB(uint32_t colorRef)
{
    // Whatever the top byte of the reference holds is dropped before the opaque alpha is put
    // there.
    m_value = (colorRef & 0x00FFFFFFu) | 0xFF000000u;
}

void vekColor::SetRGBA(int red, int green, int blue, int alpha)
{
    // The work is done unsigned, so that an alpha of 128 or more can be shifted into bit 31
    // without overflowing an int.
    m_value = (static_cast<uint32_t>(red) & 0xFF) | (static_cast<uint32_t>(green) & 0xFF) << 8 |
              (static_cast<uint32_t>(blue) & 0xFF) << 16 | (static_cast<uint32_t>(alpha) & 0xFF) << 24;
}

void vekColor::SetRGBA(float red, float green, float blue, float alpha)
{
    // The casts select the double overload; without them this function would call itself without
    // end.
    SetRGBA(static_cast<double>(red), static_cast<double>(green), static_cast<double>(blue), static_cast<double>(alpha));
}

void vekColor::SetRGBA(double red, double green, double blue, double alpha)
{
    SetRGBA(ToComponent(red), ToComponent(green), ToComponent(blue), ToComponent(alpha));
}

vekRGBA vekColor::GetRGBAFloat() const
{
    vekRGBA rgba;
    rgba.red = static_cast<float>(GetRed()) / 255.0f;
    rgba.green = static_cast<float>(GetGreen()) / 255.0f;
    rgba.blue = static_cast<float>(GetBlue()) / 255.0f;
    rgba.alpha = static_cast<float>(GetAlpha()) / 255.0f;
    return rgba;
}

vekHSLA vekColor::GetHSLA() const
{
    const float r = static_cast<float>(GetRed()) / 255.0f;
    const float g = static_cast<float>(GetGreen()) / 255.0f;
    const float b = static_cast<float>(GetBlue()) / 255.0f;
    const float max = std::fmax(r, std::fmax(g, b));
    const float min = std::fmin(r, std::fmin(g, b));
    vekHSLA hsla;
    hsla.lightness = (max + min) / 2.0f;
    hsla.alpha = static_cast<float>(GetAlpha()) / 255.0f;
    const float delta = max - min;
    // Black, white and greys have no hue. Leaving here keeps hue and saturation 0 and avoids a
    // division by a zero delta.
    if (hsla.lightness <= 0.0f || delta == 0.0f)
        return hsla;
    // Saturation is the spread as a share of the widest one possible at this lightness. Bytes 204,
    // 102, 102 are 0.8, 0.4, 0.4: lightness 0.6, delta 0.4, saturation 0.4 / 0.8 = 0.5.
    hsla.saturation = hsla.lightness <= 0.5f ? delta / (max + min) : delta / (2.0f - max - min);
    // Each is the distance below the maximum as a share of delta: 0 for the largest component, 1
    // for the smallest.
    const float rr = (max - r) / delta;
    const float gg = (max - g) / delta;
    const float bb = (max - b) / delta;
    float h;
    // The largest component and the one that is not smallest choose the sextant. Exact comparison
    // works because max and min are copies of these values. Yellow (255, 255, 0) gives 1 - 0 = 1,
    // which is 60 degrees.
    if (r == max)
        h = g != min ? 1.0f - gg : 5.0f + bb;
    else if (g == max)
        h = b != min ? 3.0f - bb : 1.0f + rr;
    else
        h = r != min ? 5.0f - rr : 3.0f + gg;
    h *= 60.0f;
    // Pure red arrives as 5 + 1 = 6 sextants, or 360 degrees, and must become 0.
    if (h >= 360.0f)
        h -= 360.0f;
    hsla.hue = h;
    return hsla;
}

void vekColor::SetHSLA(float hue, float saturation, float lightness, float alpha)
{
    float h = hue;
    if (h >= 360.0f)
        h -= 360.0f;
    const float s = saturation;
    const float l = lightness;
    // v is the largest component and m, below, the smallest. Lightness 0.6 with saturation 0.5
    // gives v = 0.8 and m = 0.4, the reverse of the example in GetHSLA.
    const float v = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
    float red = l;
    float green = l;
    float blue = l;
    if (v > 0.0f)
    {
        const float m = l + l - v;
        h /= 60.0f;
        const int sextant = SextantOf(h);
        // f is the way through the sextant: mid1 rises from m to v with it while mid2 falls from v
        // to m. Hue 90 is sextant 1 with f 0.5, so red stands halfway down.
        const float f = h - static_cast<float>(sextant);
        const float vsf = (v - m) * f;
        const float mid1 = m + vsf;
        const float mid2 = v - vsf;
        switch (sextant)
        {
        case 0: red = v; green = mid1; blue = m; break;
        case 1: red = mid2; green = v; blue = m; break;
        case 2: red = m; green = v; blue = mid1; break;
        case 3: red = m; green = mid2; blue = v; break;
        case 4: red = mid1; green = m; blue = v; break;
        case 5: red = v; green = m; blue = mid2; break;
        default: break;
        }
    }
    SetRGBA(red, green, blue, alpha);
}

vekString vekColor::ToHexRGB(char prefix) const
{
    // The stored word has red in its low byte, but the text starts with red, so the order is
    // rebuilt.
    const unsigned rgb = static_cast<unsigned>(GetRed() << 16 | GetGreen() << 8 | GetBlue());
    vekString text;
    if (prefix != 0)
        text.Format("%c%06x", prefix, rgb);
    else
        text.Format("%06x", rgb);
    return text;
}

vekString vekColor::ToHexRGBA(char prefix) const
{
    // Cast before the shift, as a red of 128 or more shifted by 24 would not fit an int.
    const unsigned rgba = static_cast<unsigned>(GetRed()) << 24 | static_cast<unsigned>(GetGreen()) << 16 |
                          static_cast<unsigned>(GetBlue()) << 8 | static_cast<unsigned>(GetAlpha());
    vekString text;
    if (prefix != 0)
        text.Format("%c%08x", prefix, rgba);
    else
        text.Format("%08x", rgba);
    return text;
}

void vekColor::FromHex(const char* text)
{
    if (!text)
        return;
    if (std::strncmp(text, "0x", 2) == 0)
        text += 2;
    if (*text == '#')
        ++text;
    const uint32_t value = static_cast<uint32_t>(std::strtoul(text, nullptr, 16));
    const size_t length = std::strlen(text);
    // The shifted values still carry higher bytes, which SetRGBA masks off: for "336699" value >>
    // 8 is 0x3366 and green becomes 0x66.
    if (length == 6)
        SetRGBA(static_cast<int>(value >> 16), static_cast<int>(value >> 8), static_cast<int>(value), 255);
    else if (length == 8)
        SetRGBA(static_cast<int>(value >> 24), static_cast<int>(value >> 16), static_cast<int>(value >> 8),
                static_cast<int>(value));
}

void vekColor::Scale(float factor)
{
    // The float SetRGBA overwrites all four bytes, so alpha is kept aside and put back afterwards;
    // the 0.0f passed for it does not last.
    const int alpha = GetAlpha();
    SetRGBA(static_cast<float>(GetRed()) * factor / 255.0f, static_cast<float>(GetGreen()) * factor / 255.0f,
            static_cast<float>(GetBlue()) * factor / 255.0f, 0.0f);
    SetAlpha(alpha);
}

void vekColor::Divide(float factor)
{
    const int alpha = GetAlpha();
    // A factor of 0 makes this infinite: a nonzero byte is then held at 255, while a zero byte
    // becomes NaN and ends as 0.
    const float inverse = 1.0f / factor;
    auto part = [inverse](int byte) {
        const float value = static_cast<float>(byte) * inverse / 255.0f;
        return value > 1.0f ? 1.0f : value;
    };
    SetRGBA(part(GetRed()), part(GetGreen()), part(GetBlue()), 0.0f);
    SetAlpha(alpha);
}

vekColor vekColor::Blend(const vekColor& from, const vekColor& to, float t)
{
    // Written as a negation so that a NaN t also becomes 0.
    if (!(t > 0.0f))
        t = 0.0f;
    else if (t > 1.0f)
        t = 1.0f;
    const vekHSLA a = from.GetHSLA();
    const vekHSLA b = to.GetHSLA();
    const float u = 1.0f - t;
    float hueFrom = a.hue;
    float hueTo = b.hue;
    float hue;
    if (std::fabs(hueTo - hueFrom) > 180.0f)
    {
        // The larger hue is moved below zero so that the mix crosses 0 degrees. From 350 to 30 the
        // ends are -10 and 30; t = 0.1 gives -6, brought back to 354.
        if (hueFrom > 180.0f)
            hueFrom -= 360.0f;
        else
            hueTo -= 360.0f;
        hue = u * hueFrom + t * hueTo;
        if (hue < 0.0f)
            hue += 360.0f;
    }
    else
    {
        hue = u * hueFrom + t * hueTo;
    }
    vekColor result;
    result.SetHSLA(hue, u * a.saturation + t * b.saturation, u * a.lightness + t * b.lightness,
                   u * a.alpha + t * b.alpha);
    return result;
}
