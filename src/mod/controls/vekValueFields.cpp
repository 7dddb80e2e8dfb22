/*
 * Turns millimetres and radians into display text in the user's units and reads control text back
 * into them. The length and value getters pass the text through ParseRounded, so the number they
 * give has no more decimals than the field shows, and lengths are then converted by vekUnits. The
 * clamped setters and GetAngleField read a field, settle its value and write it back in one call.
 * The string resource functions stand apart: they share one map, which RegisterStringResource has
 * to fill before a lookup can find a text.
 */
#include "vekValueFields.h"

#include "vekCastError.h"
#include "vekCoordinate.h"
#include "vekNLSNeutralNumbers.h"
#include "vekUnits.h"
#include "vekVector.h"

#include "plWindow.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <map>

const char* const vekDEGREE_SIGN = "\xC2\xB0";

namespace {

// 180 divided by pi: dividing degrees by it gives radians.
const double kDegreesPerRadian = 57.29577951308232;

// A null window reads as empty text, so the getters answer false for it just as for an empty
// field.
vekString TextOf(const platform::Window* window)
{
    return window != nullptr ? vekString(window->GetText().c_str()) : vekString();
}

// A null window is skipped, so the clamped setters still deliver their value without a control.
void SetTextOf(platform::Window* window, const vekString& text)
{
    if (window != nullptr)
        window->SetText(std::string(text.GetString(), text.Length()));
}

// Characters of a UTF-8 text (continuation bytes do not count).
int CharacterCount(const vekString& text)
{
    int count = 0;
    for (int i = 0; i < text.Length(); ++i) {
        if ((static_cast<unsigned char>(text.GetAt(i)) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

// Pads by characters because the degree sign takes two bytes: 12°30'5" has 8 characters in 9
// bytes, so width 9 adds one blank where a byte count would add none. Longer text is not cut.
vekString PadLeft(const vekString& text, int width)
{
    vekString padded;
    for (int n = CharacterCount(text); n < width; ++n)
        padded += " ";
    padded += text;
    return padded;
}

vekString FormatFixed(double value, int decimals)
{
    vekString text;
    text.Format("%.*f", decimals, value);
    return text;
}

// The sign comes as a flag of its own because -0.5 degrees has 0 whole degrees, and an integer 0
// cannot carry the minus.
vekString FormatDMS(double radians)
{
    int degrees = 0, minutes = 0, seconds = 0, negative = 0;
    vekUnits::ToDisplayAngleDMS(radians, degrees, minutes, seconds, negative);
    vekString text;
    text.Format("%s%d%s%d'%d\"", negative ? "-" : "", degrees, vekDEGREE_SIGN, minutes, seconds);
    return text;
}

// strtol with the range check of the conversions: a value beyond int is reported and cut.
int ToIntChecked(const char* digits)
{
    errno = 0;
    long long value = std::strtoll(digits, nullptr, 10);
    // Expects bare digits without a sign, so just the upper limit is tested; ERANGE catches
    // numbers too long even for long long.
    if (errno == ERANGE || value > INT_MAX) {
        ReportCastError(__FILE__, __LINE__, vekCAST_ABOVE_MAX);
        return INT_MAX;
    }
    return static_cast<int>(value);
}

std::map<int, vekString>& StringResources()
{
    // Built on first use, so texts can be registered even while other files' static objects are
    // being constructed.
    static std::map<int, vekString> strings;
    return strings;
}

} // namespace

vekString FormatAngle(double radians, int width)
{
    // A printf width counts bytes, so the text with the degree sign needs PadLeft; the plain
    // number below can use the format's own width.
    if (vekUnits::GetAngleUnit() == 4)
        return PadLeft(FormatDMS(radians), width);
    vekString text;
    text.Format("%*.*f", width, vekUnits::GetAngleDecimals(), vekUnits::ToDisplayAngle(radians));
    return text;
}

vekString FormatCoordinate(const vekCoordinate& coordinate)
{
    const int decimals = vekUnits::GetLengthDecimals();
    vekString text;
    switch (vekUnits::GetDisplayMode()) {
    case 1: {
        double radius = 0, angle = 0, height = 0;
        coordinate.GetCylindrical(radius, angle, height, false);
        // Angles are padded to 9 to line up with the %9 numbers. The FormatAngle temporaries live
        // until the whole call ends, so their GetString pointers stay valid while Format runs.
        text.Format(" < R  > %9.*f\n < A  > %s\n < Z  > %9.*f\n", decimals, vekUnits::FromMM(radius),
                    FormatAngle(angle, 9).GetString(), decimals, vekUnits::FromMM(height));
        break;
    }
    case 2: {
        double radius = 0, azimuth = 0, elevation = 0;
        coordinate.GetSpherical(radius, azimuth, elevation);
        text.Format(" < R  > %9.*f\n < Az > %s\n < El > %s\n", decimals, vekUnits::FromMM(radius),
                    FormatAngle(azimuth, 9).GetString(), FormatAngle(elevation, 9).GetString());
        break;
    }
    default:
        text.Format(" < X  > %9.*f\n < Y  > %9.*f\n < Z  > %9.*f\n", decimals, vekUnits::FromMM(coordinate.GetX()),
                    decimals, vekUnits::FromMM(coordinate.GetY()), decimals, vekUnits::FromMM(coordinate.GetZ()));
        break;
    }
    return text;
}

vekString FormatDirection(const vekVector& direction)
{
    vekString text;
    if (vekUnits::GetDisplayMode() == 2) {
        double azimuth = 0, elevation = 0;
        direction.GetAzimuthElevation(azimuth, elevation);
        text.Format("< Az > %s\n < El > %s\n", FormatAngle(azimuth, 0).GetString(), FormatAngle(elevation, 0).GetString());
        return text;
    }
    // Rounding can leave a component slightly beyond 1, where acos would give NaN, hence the
    // clamp. A component of 0 gives 90 degrees.
    auto axisAngle = [](double component) { return std::acos(std::max(-1.0, std::min(1.0, component))); };
    text.Format(" < Ax  > %s\n < Ay  > %s\n < Az  > %s\n", FormatAngle(axisAngle(direction.GetI()), 0).GetString(),
                FormatAngle(axisAngle(direction.GetJ()), 0).GetString(),
                FormatAngle(axisAngle(direction.GetK()), 0).GetString());
    return text;
}

void ParseRounded(double& out, const vekString& text, int decimals)
{
    double value = 0.0;
    if (!text.GetAsDouble(value))
        value = 0.0;
    // Rounds by printing and reading back, so the result matches the displayed digits: 1.23456
    // with 3 decimals becomes 1.235.
    vekString rounded = FormatFixed(value, decimals);
    if (!rounded.GetAsDouble(out))
        out = value;
}

bool GetLengthField(const platform::Window* window, double& mm)
{
    const vekString text = TextOf(window);
    // An empty field leaves mm as it was; callers must check the answer before using it.
    if (text.IsEmpty())
        return false;
    double value = 0.0;
    // Rounding happens in the display unit, before the conversion to millimetres.
    ParseRounded(value, text, vekUnits::GetLengthDecimals());
    mm = vekUnits::ToMM(value);
    return true;
}

void SetLengthField(platform::Window* window, double value, bool convert)
{
    vekNLSNeutralNumbers neutral;
    // With convert false the value is taken as already being in the display unit.
    SetTextOf(window, FormatFixed(convert ? vekUnits::FromMM(value) : value, vekUnits::GetLengthDecimals()));
}

void SetClampedLengthField(platform::Window* window, double& mm, double min, double max)
{
    double value = 0.0;
    if (!GetLengthField(window, value))
        value = 0.0;
    // The limits are compared in millimetres. An empty field with limits 5 and 10 counts as 0 and
    // becomes 5.
    if (value > max)
        value = max;
    else if (value < min)
        value = min;
    // The caller gets the clamped value itself, while the field shows it rounded to the length
    // decimals.
    mm = value;
    SetTextOf(window, FormatFixed(vekUnits::FromMM(mm), vekUnits::GetLengthDecimals()));
}

// Empty text gives 0 here, so a caller that must tell empty from zero needs GetLengthField.
double ParseLengthText(const vekString& text)
{
    double value = 0.0;
    ParseRounded(value, text, vekUnits::GetLengthDecimals());
    return vekUnits::ToMM(value);
}

bool GetEditLengthField(const platform::Window* window, double& mm)
{
    const vekString text = TextOf(window);
    if (text.IsEmpty())
        return false;
    double value = 0.0;
    ParseRounded(value, text, vekUnits::GetEditDecimals());
    mm = vekUnits::ToMM(value);
    return true;
}

void SetEditLengthField(platform::Window* window, double value, bool convert)
{
    vekNLSNeutralNumbers neutral;
    SetTextOf(window, FormatFixed(convert ? vekUnits::FromMM(value) : value, vekUnits::GetEditDecimals()));
}

bool GetValueField(const platform::Window* window, double& value)
{
    const vekString text = TextOf(window);
    if (text.IsEmpty())
        return false;
    ParseRounded(value, text, vekUnits::GetEditDecimals());
    return true;
}

void SetValueField(platform::Window* window, double value)
{
    SetTextOf(window, FormatFixed(value, vekUnits::GetEditDecimals()));
}

bool GetIntField(const platform::Window* window, int& value)
{
    const vekString text = TextOf(window);
    if (text.IsEmpty())
        return false;
    // atoi stops at the first character that does not fit: "12abc" gives 12, and "abc" gives 0
    // with the answer still true.
    value = std::atoi(text.GetString());
    return true;
}

void SetIntField(platform::Window* window, int value)
{
    vekString text;
    text.Format("%d", value);
    SetTextOf(window, text);
}

void SetClampedIntField(platform::Window* window, int& value, int min, int max)
{
    int read = 0;
    if (!GetIntField(window, read))
        read = 0;
    // With limits 1 and 10, a field of 25 gives 10 and an empty one gives 1.
    value = read > max ? max : read < min ? min : read;
    SetIntField(window, value);
}

void SetMinIntField(platform::Window* window, int& value, int min)
{
    int read = 0;
    if (!GetIntField(window, read))
        read = 0;
    value = read < min ? min : read;
    SetIntField(window, value);
}

void GetAngleField(platform::Window* window, double& radians)
{
    vekString text = TextOf(window);
    vekString trimmed = text;
    // Blanks are removed only in the copy, to detect a blank field; in the text itself they still
    // matter as separators between the parts.
    trimmed.Replace(" ", "");
    if (trimmed.IsEmpty())
        text = vekString("0.0");
    // One mark or blank is enough to choose the degrees, minutes and seconds reading. The lone
    // byte B0 is the Latin-1 degree sign.
    const bool plain = text.Find(vekDEGREE_SIGN) < 0 && text.Find("\xB0") < 0 && text.Find("'") < 0
        && text.Find("\"") < 0 && text.Find(" ") < 0;
    if (plain) {
        double value = 0.0;
        ParseRounded(value, text, vekUnits::GetAngleDecimals());
        radians = vekUnits::FromDisplayAngle(value);
    } else {
        // The minus is looked for before the loop below blanks it out, and applied to the sum at
        // the end, so -0°30'0" correctly gives -0.5 degrees.
        const bool negative = text.Find("-") >= 0;
        vekString digits;
        for (int i = 0; i < text.Length(); ++i) {
            const char c = text.GetAt(i);
            // Each byte that is not a digit becomes a blank, so 12°30'45" leaves the numbers 12,
            // 30 and 45 whatever marks stood between them.
            const char piece[2] = {c >= '0' && c <= '9' ? c : ' ', 0};
            digits += piece;
        }
        int parts[3] = {0, 0, 0};
        const char* cursor = digits.GetString();
        // Takes at most three numbers; parts that are not there stay 0, so 12°30 reads as 12, 30,
        // 0.
        for (int& part : parts) {
            while (*cursor == ' ')
                ++cursor;
            if (*cursor == 0)
                break;
            const char* start = cursor;
            while (*cursor >= '0' && *cursor <= '9')
                ++cursor;
            part = ToIntChecked(std::string(start, cursor).c_str());
        }
        // For 12, 30, 45 this is 12 + 0.5 + 0.0125 = 12.5125 degrees, about 0.2184 radians.
        double degrees = std::abs(static_cast<double>(parts[0])) + parts[1] / 60.0 + parts[2] / 3600.0;
        radians = (negative ? -degrees : degrees) / kDegreesPerRadian;
    }
    // Shows the accepted value in the current unit; radians keeps its full precision and is not
    // read again from the field.
    SetAngleField(window, radians);
}

void SetAngleField(platform::Window* window, double radians)
{
    vekNLSNeutralNumbers neutral;
    // Width 0 avoids leading blanks, which GetAngleField would take as a sign of degrees, minutes
    // and seconds.
    SetTextOf(window, FormatAngle(radians, 0));
}

void RegisterStringResource(int id, const vekString& text)
{
    // Registering an id again replaces its text.
    StringResources()[id] = text;
}

vekString LoadStringResource(int id)
{
    const auto& strings = StringResources();
    auto found = strings.find(id);
    // Uses find rather than the index operator, which would add an empty entry for an unknown id.
    return found == strings.end() ? vekString() : found->second;
}

int FindStringResourceId(int first, int last, const vekString& text)
{
    if (text.IsEmpty())
        return 0;
    const auto& strings = StringResources();
    // The map is sorted by id, so the lowest matching id wins; last is included, and first above
    // last finds nothing.
    for (auto it = strings.lower_bound(first); it != strings.end() && it->first <= last; ++it) {
        if (it->second == text)   // ignoring case
            return it->first;
    }
    return 0;
}
