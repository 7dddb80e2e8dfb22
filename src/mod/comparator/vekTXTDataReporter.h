#pragma once
// A human-readable text report of measured data in fixed-width columns, with the sections
// that the section flags choose: fitting alignment, fitting result, nominal values, error
// values and statistical data. Every section starts with an empty line, a title and its
// underline. A point's number is its tag when the tag is a whole number, else its running
// count. Lines end with CR LF. Numbers take the reporter's decimal counts: linear (default
// 4), angular (3) and vector (6).
//
// A report on an output file that did not open is reported to the error manager and
// answers false, as does a report any of whose lines could not be written, so a missing
// or cut-off report is never taken for a written one.

#include "vekDataReporter.h"

class vekMeasuredData;
class vekMeasuredDataCO;

class vekTXTDataReporter : public vekDataReporter
{
public:
    // The suffix of the output file without one leading "." (for example "txt").
    explicit vekTXTDataReporter(const char* suffix);
    ~vekTXTDataReporter() override;

    // The sections of the flags; false, with a message, when the file is not open or a line
    // could not be written.
    bool Report() override;
    void ReportAlignment() override;
    void ReportFitResult() override;
    void ReportNominalPoints() override;
    void ReportErrorPoints() override;
    void ReportStatistics() override;
    // A coordinate-system section: the title and the system's name, its rotation angles and
    // its origin.
    virtual void AddCoordinateSystemTitled(const char* title, const vekCoordinateSystem& system);

    // The item's tag when it is a whole number, else the count.
    static int GetPointNumber(const vekMeasuredData& item, int count);

protected:
    // The data given to ReportData, or null.
    const vekMeasuredDataCO* GetMeasuredData() const;
    // Checks that the file is open (reporting it when not) and starts counting failed lines.
    bool BeginReport();
    // True while every line since BeginReport was written.
    bool AllLinesWritten() const { return !m_writeFailed; }
    // The text and CR LF, every zero in it written without sign (in the same column).
    void WriteLine(const char* text);
    // The text and CR LF, as it is: for text that is data of its own, such as a comment.
    void WriteLineAsIs(const char* text);

private:
    bool m_writeFailed = false;

    // Empty line, six blanks and the title, six blanks and the underline.
    void WriteTitle(const char* title, const char* underline);
    // "  " and count - 2 "=".
    void WriteRuler(int count, const char* indent = "");
};
