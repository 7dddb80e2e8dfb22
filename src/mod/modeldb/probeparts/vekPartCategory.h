#pragma once
// The categories of probe parts, process-wide: nine rows (0 "All", 1 "Body", 2 "Component",
// 3 "Connector", 4 "Extension", 5 "Head", 6 "Holder", 7 "Module", 8 "Stylus"), each with a
// name and a display name that starts equal to it and can be translated.

#include "vekString.h"

// Rows in the table.
constexpr int vekPART_CATEGORY_COUNT = 9;

// The row's name or display name; empty for a row outside the table.
vekString GetPartCategoryName(int row);
vekString GetPartCategoryDisplayName(int row);
// The id of the first row whose name (display name) equals the text, case ignored; -1 when
// none does.
int FindPartCategoryByName(const vekString& name);
int FindPartCategoryByDisplayName(const vekString& displayName);
// Every display name becomes the translation of its row's name, cut to 127 characters.
void TranslatePartCategoryNames();
