#pragma once
// What a text ends with. vekString::ContainsSubString(text, true) answers whether the first
// occurrence of the text ends the string, so "a\r\nb\r\n" does not end with "\r\n" by it;
// these look at the end alone.

class vekString;

// The string ends with `end` ("" ends every string; null none). Case-insensitive comparison
// is ASCII, as vekString's.
bool vekEndsWith(const vekString& text, const char* end, bool caseSensitive = true);
// Removes one `end` from the end of the string when it ends with it; false, nothing changed,
// when it does not or `end` is null or "".
bool vekTrimTrailing(vekString& text, const char* end, bool caseSensitive = true);
