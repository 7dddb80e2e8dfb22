#pragma once
// One row of the command log: a string array whose strings are the row's columns.

#include "vekStringArray.h"

class vekCommandWindowEntry : public vekStringArray
{
public:
    // Unless bare: four columns "---", "---", "---" and the local time "hh:mm:ss.mmm".
    // A bare row has no columns.
    explicit vekCommandWindowEntry(bool bare = false);
    // A copy of the other array's items.
    explicit vekCommandWindowEntry(const vekStringArray& other);
    vekCommandWindowEntry(const vekCommandWindowEntry& other) = default;
    vekCommandWindowEntry& operator=(const vekCommandWindowEntry& other) = default;
    ~vekCommandWindowEntry() override;

    // A copy of column k (0 to 3); empty for any other k or a column the row lacks.
    vekString GetColumn(int k) const;
    // Column k's text and its length in bytes, without a copy: valid while the row and that
    // column stay as they are. "" and 0 for any other k or a column the row lacks.
    const char* ColumnText(int k, int& length) const;
    // Replaces column k (0 to 3); nothing for any other k or a column the row lacks.
    void SetColumn(int k, const vekString& text);
    // Column k as the log shows it: a line end that closes the text goes, and every control
    // character in it (a CR or LF inside too) is shown escaped, so that the row stays one whole
    // row and a terminal or file shows it as it was sent.
    void ShowEscaped(int k);
    // Appends the current local time "hh:mm:ss.mmm" as a further column.
    void StampTime();
};
