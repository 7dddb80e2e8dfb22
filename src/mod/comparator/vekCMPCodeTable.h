#pragma once
// The code tables of the comparator's states and actions (vekCMPCode): each value with its
// display text, and the order in which texts are recognised. One lookup serves both kinds.

class vekString;

struct vekCMPCodeRow
{
    int value;
    const char* text;
};

class vekCMPCodeTable
{
public:
    // rows: every value with its text; recognised: the rows a text may name, in the order
    // they are tried. Both tables are static data that outlive the table object.
    vekCMPCodeTable(const vekCMPCodeRow* rows, int rowCount, const vekCMPCodeRow* recognised, int recognisedCount);

    // The text of the value; the text of value 0 ("Invalid") for a value outside the table.
    const char* TextOf(int value) const;
    // The value whose recognised text equals the given one ignoring case; 0 when none does.
    int ValueOf(const vekString& text) const;

private:
    const vekCMPCodeRow* m_rows;
    int m_rowCount;
    const vekCMPCodeRow* m_recognised;
    int m_recognisedCount;
};
