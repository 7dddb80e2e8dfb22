#pragma once
// Writes measured data back as capture statements, the format vekMSRDataReader reads: G310
// comments, G800/G801, G830/G831 and G840/G841 pairs, circles G850 ... G851 and spheres
// G860 ... G861 with their points indented inside, then a closing line of "=". Only valid
// items are written (single points with their valid flag and vector, circles with more
// than 2 points, spheres with more than 3) whose statements the reader takes whole (a value
// so large that its fixed decimals overflow the reader's line is not); every item left out
// is named on a note line after the closing line, which the reader skips, so nothing is
// dropped without a word.
// Section flags play no part.

#include "vekTXTDataReporter.h"

class vekMeasuredData;
class vekMeasuredPoint;

class vekMTILDataReporter : public vekTXTDataReporter
{
public:
    explicit vekMTILDataReporter(const char* suffix);
    ~vekMTILDataReporter() override;

    // The statements of the data, the closing line and the notes; false, with a message,
    // when the file is not open or a line could not be written.
    bool Report() override;
    virtual void WriteStatements();

private:
    vekStringArray m_notes;

    // The valid items of the collection, numbered from 1 on this level (or by their tags).
    void WriteItems(const char* indent, const vekMeasuredDataCO& items, const char* within);
    vekString MeasuredLine(const char* indent, int code, int number, const vekMeasuredPoint& point) const;
    // Names the item (index from 0) on a note line with the reason it was left out.
    void NoteOmitted(int index, const char* within, const vekMeasuredData& item, const char* reason);
};
