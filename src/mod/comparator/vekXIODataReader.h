#pragma once
// Reads an XIO file: a plain table of surface points, one point a line, seven numbers X Y Z
// I J K O separated by blanks or commas (the nominal point, a direction and an offset). Each
// line of seven numbers becomes a surface point whose nominal vector is the direction made
// unit and reversed and whose touch point lies the offset along that vector; a line without
// any number (a header of words) becomes an invalid point, so the points keep their places.
// A line with one to six numbers adds nothing and is error 1022; reading goes on, and Read
// answers false with the line number of the first such line, so a damaged file is never
// taken for a whole one. Blank lines are skipped and not counted. A line too long for the
// line buffer, or a read error, ends the read with its error.

#include "vekMSRDataReader.h"

class vekXIODataReader : public vekMSRDataReader
{
public:
    static constexpr int16_t ERROR_MISSING_DATA = 1022; // "Missing XIO data"

    vekXIODataReader(const char* fileName, vekMeasuredDataCO& target);
    ~vekXIODataReader() override;

    // Appends the file's points to the target; true when the file was open and every
    // non-blank line held seven numbers or none.
    bool Read() override;
};
