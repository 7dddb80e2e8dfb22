#include "vekRxFieldParsers.h"

#include "vekCoordinate.h"
#include "vekHeadOrientation.h"
#include "vekNLSNeutralNumbers.h"
#include "vekPattern.h"
#include "vekString.h"
#include "vekVPoint.h"

namespace
{
#define NUMBER_FIELD "\\( *[-+]?[0-9]*[\\.]?[0-9]*\\([eE][-+]?[0-9][0-9]*\\)? *\\)"

// Name, one number (registers 2 and 3), separators, the rest in register 4.
const char* const SINGLE_FIELD = "^ *\\([A-Za-z0-9_\\.][A-Za-z0-9_\\.]*\\) *(" NUMBER_FIELD ")[ ,]*\\(.*\\)";
// Name without digits, three numbers (registers 2, 4, 6), separators, the rest in 8.
const char* const TRIPLE_FIELD =
    "^ *\\([A-Za-z_\\.][A-Za-z_\\.]*\\) *(" NUMBER_FIELD "," NUMBER_FIELD "," NUMBER_FIELD ")[ ,]*\\(.*\\)";
// "R(" at the start or after a separator; the number in register 2.
const char* const ROTARY_FIELD = "\\(^\\|[ ,(]\\)R(" NUMBER_FIELD ")";
// "Tool.A(a), Tool.B(b)": A in register 1, B in register 3.
const char* const TOOL_ANGLES = "Tool\\.A(" NUMBER_FIELD "), *Tool\\.B(" NUMBER_FIELD ")";
// X, Y, Z, A, B in registers 1, 3, 5, 7, 9; Tool.C is read and not used.
const char* const POSITION = "^X(" NUMBER_FIELD "), *Y(" NUMBER_FIELD "), *Z(" NUMBER_FIELD "), *Tool\\.A(" NUMBER_FIELD
                             "), *Tool\\.B(" NUMBER_FIELD "), *Tool\\.C(" NUMBER_FIELD ")$";
// Centre in registers 1, 3, 5, sphericity in 7.
const char* const SPHERE =
    "^SphereCentre(" NUMBER_FIELD ", *" NUMBER_FIELD ", *" NUMBER_FIELD " *), *Sphericity(" NUMBER_FIELD ")$";

#undef NUMBER_FIELD

bool ReadNumber(const vekString& text, double& value)
{
    return text.GetAsDouble(value);
}

// The number of a register that matched; an empty one is 0.
double ReadMatched(const vekString& text)
{
    double value = 0.0;
    ReadNumber(text, value);
    return value;
}
} // namespace

bool vekRxFieldParsers::ParsePointFields(const vekString& text, vekVPoint& point)
{
    thread_local vekPattern single(SINGLE_FIELD);
    thread_local vekPattern triple(TRIPLE_FIELD);
    vekNLSNeutralNumbers neutral;
    bool ok = true;
    vekString rest = text;
    if (rest.IsEmpty())
        return false;
    while (!rest.IsEmpty())
    {
        if (single.Match(rest))
        {
            const vekString name = single.GetRegister(1);
            double value = 0.0;
            if (!ReadNumber(single.GetRegister(2), value))
                ok = false;
            else
            {
                switch (name.GetAt(0))
                {
                case 'X':
                    point.GetPointRef().SetX(value);
                    break;
                case 'Y':
                    point.GetPointRef().SetY(value);
                    break;
                case 'Z':
                    point.GetPointRef().SetZ(value);
                    break;
                case 'E':
                case 'R':
                    break;
                case 'T':
                    if (name.GetAt(5) != 'A' && name.GetAt(5) != 'B')
                        ok = false;
                    break;
                default:
                    ok = false;
                    break;
                }
            }
            rest = single.GetRegister(4);
        }
        else if (triple.Match(rest))
        {
            double ijk[3] = {0.0, 0.0, 0.0};
            for (int i = 0; i < 3; ++i)
                ReadNumber(triple.GetRegister(2 + 2 * i), ijk[i]);
            point.GetVectorRef().Set(ijk[0], ijk[1], ijk[2]);
            rest = triple.GetRegister(8);
        }
        else
        {
            rest = "";
            ok = false;
        }
    }
    return ok;
}

bool vekRxFieldParsers::ParseRotary(const vekString& text, double& value)
{
    thread_local vekPattern rotary(ROTARY_FIELD);
    vekNLSNeutralNumbers neutral;
    if (!rotary.Match(text))
        return false;
    return ReadNumber(rotary.GetRegister(2), value);
}

bool vekRxFieldParsers::ParseToolAngles(const vekString& text, vekHeadOrientation& orientation)
{
    thread_local vekPattern angles(TOOL_ANGLES);
    vekNLSNeutralNumbers neutral;
    if (!angles.Match(text))
        return false;
    double a = 0.0;
    double b = 0.0;
    if (!ReadNumber(angles.GetRegister(1), a) || !ReadNumber(angles.GetRegister(3), b))
        return false;
    orientation.SetAB(a, b);
    return true;
}

bool vekRxFieldParsers::ParsePosition(const vekString& text, vekCoordinate& place, vekHeadOrientation& orientation)
{
    thread_local vekPattern position(POSITION);
    vekNLSNeutralNumbers neutral;
    if (!position.Match(text))
        return false;
    place = vekCoordinate(ReadMatched(position.GetRegister(1)), ReadMatched(position.GetRegister(3)),
                          ReadMatched(position.GetRegister(5)));
    orientation = vekHeadOrientation(ReadMatched(position.GetRegister(7)), ReadMatched(position.GetRegister(9)));
    return true;
}

bool vekRxFieldParsers::ParseSphere(const vekString& text, vekCoordinate& centre, double& sphericity)
{
    thread_local vekPattern sphere(SPHERE);
    vekNLSNeutralNumbers neutral;
    if (!sphere.Match(text))
        return false;
    centre = vekCoordinate(ReadMatched(sphere.GetRegister(1)), ReadMatched(sphere.GetRegister(3)),
                           ReadMatched(sphere.GetRegister(5)));
    sphericity = ReadMatched(sphere.GetRegister(7));
    return true;
}
