#pragma once
// The compare functions of sortable texts (list columns): -1, 0 or 1 for a before, equal to,
// or after b. The third argument is the caller's data; these functions do not use it.

class vekString;

using vekCompareFunction = int (*)(const vekString& a, const vekString& b, int data);

// Text order ignoring the case of ASCII letters.
int StringCmp(const vekString& a, const vekString& b, int data);
// Both texts read as integers (0 when a text is none).
int IntCmp(const vekString& a, const vekString& b, int data);
// Both texts read as doubles (0 when a text is none): -1 when a < b, 0 when equal, else 1.
int DoubleCmp(const vekString& a, const vekString& b, int data);
