/*
 * Composes tool names from their parts and takes them apart again, the name itself being the
 * string this class derives from. Composing builds the text aside and assigns it at the end;
 * splitting cuts at the dots, joins the last three pieces back into the orientation and reads the
 * two angles from it. Validity is not stored: each check splits the current text anew.
 */
#include "vekIPPToolName.h"

#include "vekHeadOrientation.h"
#include "vekIPPNumber.h"
#include "vekStringTokenIT.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace
{
constexpr int TOOL_NAME_PARTS = 7;

// Up to eight parts of the name (eight means: more than seven).
int SplitParts(const vekString& name, vekString (&parts)[TOOL_NAME_PARTS + 1])
{
    vekStringTokenIT it(name, ".");
    int count = 0;
    // The count is tested before Next, so an eighth part is still stored but a ninth never is;
    // eight is enough to tell that the name is too long.
    while (count <= TOOL_NAME_PARTS && it.Next())
        parts[count++] = it.GetToken();
    return count;
}

// "A<number>-B<number>" read with neutral numbers only.
bool ReadOrientation(const vekString& text, double& a, double& b)
{
    const char* s = text.GetString();
    if (s[0] != 'A')
        return false;
    // The A number holds no "B", so the first "-B" after it ends it.
    const char* separator = std::strstr(s + 1, "-B");
    // In "A90.0-B0.0" the separator stands at index 5, so A is read from "90.0" and B from the
    // "0.0" that starts two characters behind it.
    return separator != nullptr && vekIPPNumber::Read(s + 1, separator, a) &&
           vekIPPNumber::Read(separator + 2, s + text.Length(), b);
}

bool FitsInt(double value)
{
    // Casting a double outside the int range is undefined, so this must hold before Compose casts.
    // Truncating first lets 2147483647.9 pass, since it becomes INT_MAX.
    return std::isfinite(value) && std::trunc(value) >= INT_MIN && std::trunc(value) <= INT_MAX;
}

void AppendOrientation(vekString& text, const vekHeadAngle& headAngle)
{
    text += "A";
    vekIPPNumber::Append(text, headAngle.GetA(), 1);
    text += "-B";
    vekIPPNumber::Append(text, headAngle.GetB(), 1);
}
} // namespace

vekIPPToolName::vekIPPToolName() = default;

vekIPPToolName::vekIPPToolName(const char* text) : vekString(text)
{
}

vekIPPToolName& vekIPPToolName::operator=(const vekString& text)
{
    vekString::operator=(text);
    return *this;
}

bool vekIPPToolName::Compose(const char* probeName, int stylusIndex, double stylusLength, double stylusRadius,
                             const vekHeadAngle& headAngle)
{
    if (vekString(probeName) == "RefTool")
    {
        // The reference tool returns ahead of the number checks, so its lengths and angles play no
        // part.
        vekString::operator=("RefTool");
        return true;
    }
    if (!FitsInt(stylusLength) || !FitsInt(2.0 * stylusRadius) || !std::isfinite(headAngle.GetA()) ||
        !std::isfinite(headAngle.GetB()))
        return false;
    vekString name;
    // Twice the radius is truncated after doubling: a radius of 0.75 gives 1.5 and is written as
    // 1.
    name.Format("%s.%d.%d.%d.", probeName != nullptr ? probeName : "", stylusIndex, static_cast<int>(stylusLength),
                static_cast<int>(2.0 * stylusRadius));
    AppendOrientation(name, headAngle);
    vekString::operator=(name);
    return true;
}

bool vekIPPToolName::ComposeFromTexts(const char* probeName, const char* stylusText, const vekHeadAngle& headAngle)
{
    vekString name;
    name.Format("%s.%s.", probeName != nullptr ? probeName : "", stylusText != nullptr ? stylusText : "");
    AppendOrientation(name, headAngle);
    vekString::operator=(name);
    // The name is assigned before it is checked, so false leaves the composed text in place. A
    // stylus text "1.10" gives only six parts and ends that way.
    return IsValid();
}

bool vekIPPToolName::Split(vekString* probeName, vekString* stylusText, vekHeadOrientation* orientation) const
{
    vekString parts[TOOL_NAME_PARTS + 1];
    if (SplitParts(*this, parts) != TOOL_NAME_PARTS)
        return false;
    vekString orientationText;
    // The dots inside the angles were cut too: "A90", "0-B0" and "0" are joined back to
    // "A90.0-B0.0".
    orientationText.Format("%s.%s.%s", parts[4].GetString(), parts[5].GetString(), parts[6].GetString());
    double a = 0.0;
    double b = 0.0;
    if (!ReadOrientation(orientationText, a, b))
        return false;
    // Both tests that can fail lie above, so a false answer leaves the outputs untouched.
    if (probeName != nullptr)
        *probeName = parts[0];
    if (stylusText != nullptr)
        stylusText->Format("%s.%s.%s", parts[1].GetString(), parts[2].GetString(), parts[3].GetString());
    if (orientation != nullptr)
        orientation->SetAB(a, b);
    return true;
}

bool vekIPPToolName::GetProbeName(vekString& probeName) const
{
    const int dot = FindChar('.');
    probeName = dot < 0 ? vekString(*this) : vekString(GetString(), dot);
    return !probeName.IsBlank();
}

bool vekIPPToolName::GetStylusIndex(int& index) const
{
    // "RefTool" has a single part and would fail the seven-part test, hence the answer of its own.
    if (IsRefTool())
    {
        index = 1;
        return true;
    }
    vekString parts[TOOL_NAME_PARTS + 1];
    // Unlike IsValid, this does not check the orientation, only the number of parts and that the
    // second is an integer.
    return SplitParts(*this, parts) == TOOL_NAME_PARTS && parts[1].GetAsInteger(index);
}

bool vekIPPToolName::IsRealTool() const
{
    return !(*this == "NoTool" || *this == "BaseTool" || *this == "UnDefTool" || *this == "UnKnownTool");
}

bool vekIPPToolName::IsRefTool() const
{
    return *this == "RefTool";
}

const vekIPPToolName& vekIPPToolName::GetNoToolName()
{
    // The constant is created on the first call and shared by reference from then on; the three
    // getters below work alike.
    static const vekIPPToolName name("NoTool");
    return name;
}

const vekIPPToolName& vekIPPToolName::GetBaseToolName()
{
    static const vekIPPToolName name("BaseTool");
    return name;
}

const vekIPPToolName& vekIPPToolName::GetRefToolName()
{
    static const vekIPPToolName name("RefTool");
    return name;
}

const vekIPPToolName& vekIPPToolName::GetUnDefToolName()
{
    static const vekIPPToolName name("UnDefTool");
    return name;
}
