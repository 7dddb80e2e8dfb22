#pragma once
// Readers of the fields of I++ answer and event lines ("X(1.5), Y(2), Z(3), IJK(0,0,1)"),
// shared by the response handlers. Numbers are read as the I++ grammar writes them, with "."
// as the decimal separator in every language; a number beyond the range of a double
// ("1e999") is refused, never read as infinite. Each reader compiles its patterns once per
// thread; the point fields are read in one pass, so a long line costs its length.

class vekCoordinate;
class vekHeadOrientation;
class vekString;
class vekVPoint;

namespace vekRxFieldParsers
{
// Sets the point from a list of fields: "X", "Y", "Z" of one number set that coordinate, a
// field of three numbers whose name has no digits sets the vector (I, J, K) unchanged (not
// normalised); "ER", "R", "Tool.A" and "Tool.B" are accepted and ignored. Values the text
// does not set are left as they are. False for an empty text, a value that is no number
// or out of range, or any other field; the fields before it are still set.
bool ParsePointFields(const vekString& text, vekVPoint& point);

// True when a number anywhere in the text lies beyond the range of a double ("1e999",
// "-1e400", 400 digits): the readers refuse such a text, and its answer is an error.
bool HoldsNumberBeyondRange(const vekString& text);

// The head angles of "Tool.A(a), Tool.B(b)" anywhere in the text. False, the orientation
// unchanged, when the pair is missing or a value is no number.
bool ParseToolAngles(const vekString& text, vekHeadOrientation& orientation);

// The value of the field "R(...)"; only a field named R counts, so the "R(" that ends
// "ER(" is not read. False when there is none or its value is no number.
bool ParseRotary(const vekString& text, double& value);

// The whole text "X(x), Y(y), Z(z), Tool.A(a), Tool.B(b), Tool.C(c)": the place and the head
// angles A and B (C is read and not used). An empty value reads as 0. False, nothing set,
// for a value out of range or any other text.
bool ParsePosition(const vekString& text, vekCoordinate& place, vekHeadOrientation& orientation);

// The whole text "SphereCentre(x, y, z), Sphericity(s)". An empty value reads as 0. False,
// nothing set, for a value out of range or any other text.
bool ParseSphere(const vekString& text, vekCoordinate& centre, double& sphericity);
} // namespace vekRxFieldParsers
