#pragma once
// What the point-data and the scan-data parser tests share: both read the same fields into
// measured points and differ only in how a field is written (named "X(1)" or bare "1") and
// how many values IJK and rotational corrections count. The checks are made on texts built
// through Field, so each row test states only its own form.

#include "vekString.h"
#include "vekUTest.h"

#include <memory>

class vekIPPDataToMPParser;
class vekMeasuredPointCO;
class vekTokenCO;

class vekIPPMPParserUTestBase : public vekUTest
{
protected:
    vekIPPMPParserUTestBase();

    virtual std::unique_ptr<vekIPPDataToMPParser> MakeParser(const vekTokenCO* format, vekMeasuredPointCO* points) = 0;
    // One field in the parser's form: name is the token text without "()".
    virtual vekString Field(const char* name, const char* value) const = 0;

    // The twelve tokens of a full report format.
    static void AddAllFields(vekTokenCO& format);
    // Fields joined by ",".
    vekString Record(const char* const* names, const char* const* values, int count) const;

    // Three points with their directions; without the last field, 3001 with the hint.
    void CheckThreePoints(const char* shortHint);
    // Values per record of each field alone: 1, or 3 for IJK and rotational corrections
    // when tripleCount is 3. Checks 11 to 22.
    void CheckComponentCounts(int tripleCount);
    // 200 and 10,000 points of X, Y, Z, IJK, ER within their processor-time budgets, all read
    // right; 10,000 records of each field alone, the budget of a one-value field given and
    // that of IJK and rotational corrections 0.27 s (also for a tool field when toolBudget
    // says so).
    void CheckTiming(double singleBudget, double toolBudget, double tripleBudget);
    // Every field of four points of the full format. Checks 1 and 200 to 255.
    void CheckAllFields();
    // A record starts from a fresh point: what the format does not set is not carried from
    // before; a bad number or a truncated triple is 3001 and the records before it stay.
    void CheckFaults(int check);
};
