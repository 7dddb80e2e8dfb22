#pragma once
// An I++ tool name. A real tool's name has seven parts separated by ".": the probe name,
// three stylus numbers (index, length, twice the radius) and the head orientation
// "A<a>-B<b>", whose two decimal points make parts as well:
//     P.1.10.5.A90.0-B0.0   probe "P", stylus "1.10.5", A 90, B 0
// Special names: "NoTool", "BaseTool", "RefTool", "UnDefTool" (shared constants) and
// "UnKnownTool".

#include "vekString.h"

class vekHeadAngle;
class vekHeadOrientation;

class vekIPPToolName : public vekString
{
public:
    vekIPPToolName();
    vekIPPToolName(const char* text);
    vekIPPToolName& operator=(const vekString& text);
    using vekString::Assign;
    void Assign(const char* text) { vekString::operator=(text); }

    // "RefTool" for the probe name "RefTool" (any case); else
    // "probe.index.length.diameter.A<a>-B<b>": the length and twice the radius truncated
    // to whole numbers, the angles with one decimal and ".". False, the name unchanged,
    // when a number is not finite or the length or diameter does not fit an int.
    bool Compose(const char* probeName, int stylusIndex, double stylusLength, double stylusRadius,
                 const vekHeadAngle& headAngle);
    // "probe.stylus.A<a>-B<b>"; answers IsValid.
    bool ComposeFromTexts(const char* probeName, const char* stylusText, const vekHeadAngle& headAngle);

    // Splits a seven-part name (empty parts skipped) into the probe name, the stylus text
    // "n.n.n" and the head angles. The orientation must be "A<number>-B<number>", the
    // numbers in the neutral form (vekIPPNumber; no "inf", "nan" or other letters). True
    // when the name is of this form; only then are the outputs that are given (each may be
    // null) written. Special names and names of other forms answer false.
    bool Split(vekString* probeName, vekString* stylusText, vekHeadOrientation* orientation) const;
    bool IsValid() const { return Split(nullptr, nullptr, nullptr); }
    // The name the tests use for Split.
    bool Parse(vekString& probeName, vekString& stylusText, vekHeadOrientation& orientation) const
    {
        return Split(&probeName, &stylusText, &orientation);
    }

    // The text before the first "." (all of it without one); true when not blank.
    bool GetProbeName(vekString& probeName) const;
    // 1 for "RefTool"; the second part of a seven-part name. False when neither.
    bool GetStylusIndex(int& index) const;
    // None of "NoTool", "BaseTool", "UnDefTool", "UnKnownTool" (any case).
    bool IsRealTool() const;
    bool IsRefTool() const;

    static const vekIPPToolName& GetNoToolName();
    static const vekIPPToolName& GetBaseToolName();
    static const vekIPPToolName& GetRefToolName();
    static const vekIPPToolName& GetUnDefToolName();
};
