#pragma once
// Keeping a number between two limits, for values of the I++ properties (the caller passes
// Min as the low limit and Max as the high one). Each answers true when the value was
// inside the limits (both included) and is left as it was; false when it was moved to a
// limit or could not be judged. The limits are never changed.
//
// The value is first raised to the low limit, then lowered to the high one, for doubles and
// integers alike: when the low limit lies above the high one, every value ends at the high
// limit. A value or a limit that is not a number is refused: false, the value unchanged.

class vekProperty;

bool ClampDouble(double low, double high, double& value);
bool ClampInt(int low, int high, int& value);
// By the value's type: a double or integer value is clamped as such and stored back. The
// limits are read as that type: an integer limit of a double is widened; a double limit of
// an integer is truncated toward zero and kept within the integer range; a text is read as
// a number, an empty or unreadable one as 0. Any other type: nothing read or written, true.
bool ClampProperty(const vekProperty& low, const vekProperty& high, vekProperty& value);
