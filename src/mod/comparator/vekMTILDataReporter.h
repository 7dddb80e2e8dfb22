#pragma once
// Writes measured data back as capture statements, the format vekMSRDataReader reads: G310
// comments, G800/G801, G830/G831 and G840/G841 pairs, circles G850 ... G851 and spheres
// G860 ... G861 with their points indented inside, then a closing line of "=". Only valid
// items are written (single points with their valid flag and vector, circles with more
// than 2 of their points written, spheres with more than 3) whose statements the reader
// takes whole (a value so large that its fixed decimals overflow the reader's line, or a
// diameter beyond the range of numbers, is not); every item left out is named on a note
// line after the closing line, which the reader skips, so nothing is dropped without a
// word. A sphere whose nominal is at the origin while its points lie on another sphere is
// written with a note: the reader takes that sphere for its nominal, as the format has it
// for a sphere written without one. Comments are written as they were read, signed zeros
// included.
// Section flags play no part.

#include "vekTXTDataReporter.h"

#include <vector>

class vekMeasuredData;
class vekMeasuredPoint;
class vekMeasSinglePt;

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

    // The statements of the valid items of the collection appended to the lines, numbered
    // from 1 on this level (or by their tags); answers how many items were written. A circle
    // or sphere is written only with enough of its points written.
    // The single points written are added to `points` when given.
    int WriteItems(const char* indent, const vekMeasuredDataCO& items, const char* within, std::vector<vekString>& lines,
                   std::vector<const vekMeasSinglePt*>* points = nullptr);
    vekString MeasuredLine(const char* indent, int code, int number, const vekMeasuredPoint& point) const;
    // Names the item (index from 0) on a note line with the reason it was left out.
    void NoteOmitted(int index, const char* within, const vekMeasuredData& item, const char* reason);
};
