/*
 * Treats a string array as a log row of up to four columns. The accessors check k against both
 * that limit and the row's real count, since a bare row starts empty. ShowEscaped reads through
 * ColumnText and writes back through SetColumn.
 */
#include "vekCommandWindowEntry.h"

#include "vekTimeStamp.h"
#include "vekUtils.h"

namespace
{
const int kColumns = 4;
} // namespace

vekCommandWindowEntry::vekCommandWindowEntry(bool bare)
{
    if (bare)
        return;
    for (int i = 0; i < kColumns - 1; ++i)
        Add(vekString::Literal("---"));
    StampTime();
}

vekCommandWindowEntry::vekCommandWindowEntry(const vekStringArray& other)
    : vekStringArray(other)
{
}

vekCommandWindowEntry::~vekCommandWindowEntry() = default;

vekString vekCommandWindowEntry::GetColumn(int k) const
{
    if (k < 0 || k >= kColumns || k >= GetCount())
        return vekString();
    return GetString(k);
}

const char* vekCommandWindowEntry::ColumnText(int k, int& length) const
{
    const vekString* column = k >= 0 && k < kColumns && k < GetCount() ? (*this)[k] : nullptr;
    if (column == nullptr)
    {
        length = 0;
        return "";
    }
    length = column->Length();
    return column->GetString();
}

void vekCommandWindowEntry::SetColumn(int k, const vekString& text)
{
    if (k < 0 || k >= kColumns || k >= GetCount())
        return;
    SetItem(k, text);
}

void vekCommandWindowEntry::ShowEscaped(int k)
{
    int length = 0;
    const char* text = ColumnText(k, length);
    int keep = length;
    // Cuts one closing LF, together with a CR before it: "ok\r\n" has length 4 and keeps 2. A
    // closing CR alone is not cut.
    if (keep >= 1 && text[keep - 1] == '\n')
        keep -= keep >= 2 && text[keep - 2] == '\r' ? 2 : 1;
    if (keep == length && !HasControlChars(text, length))
        return;
    // Built in a separate string because text points into the column that SetColumn replaces.
    vekString shown;
    AppendEscapingControls(shown, text, keep);
    SetColumn(k, shown);
}

void vekCommandWindowEntry::StampTime()
{
    Add(GetTimeStamp(true));
}
