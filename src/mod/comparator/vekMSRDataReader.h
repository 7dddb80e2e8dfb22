#pragma once
// Reads a capture file (".msr") into measured data. Each line is one statement: "G", a
// code, a sequence number N and letter-and-number fields. A nominal statement (G800 surface
// point, G830 point, G840 line point) and the measured statement after it (G801, G831,
// G841) make one item; G850 ... G851 bracket the points of a circle, G860 ... G861 those
// of a sphere; G330 places the data in a capture coordinate system; G310 attaches free text
// to the next item (blanks and CRs at its end, a line end's remnants, are not part of it).
// Lines that do not start with G are skipped.
//
// Every field is checked against the letter its statement expects at that place, and a
// number that cannot be read is an error of its statement: a field written in another
// order, or unreadable, never lends or keeps a value. Fields after the last one a statement
// takes are ignored. Reading stops at the first fault with its code, the line number and a
// message that names the file and the line; the items completed before it stay in the
// target, an unfinished nominal statement is dropped. A file that ends inside a circle or
// sphere, or after a nominal statement without its measured one, is an error too, so an
// unfinished feature is never taken for a whole one. A line too long for the line buffer
// stops the read as well, so its tail is never read as a statement of its own.

#include "vekCoordinateSystem.h"
#include "vekDataReader.h"
#include "vekMeasuredDataPTR.h"
#include "vekStringArray.h"

#include <cstdint>

class vekMeasuredDataCO;
class vekSphereNew;

class vekMSRDataReader : public vekDataReader
{
public:
    static constexpr int16_t ERROR_UNKNOWN_CODE = 1005;     // "Unknown GCode"
    static constexpr int16_t ERROR_SEQUENCE = 1006;         // "Invalid sequence of statements"
    static constexpr int16_t ERROR_SEQUENCE_NUMBER = 1007;  // "Unexpected sequence number"
    static constexpr int16_t ERROR_MISSING_STATEMENT = 1008; // "Missing GXXX statement"
    static constexpr int16_t ERROR_G330_DATA = 1009;        // "Missing or incorrect G330 data"
    // 1010 ... 1019: "Missing G800 data" ... "Missing G861 data".
    static constexpr int16_t ERROR_READ_FAILED = 1020;
    static constexpr int16_t ERROR_UNFINISHED = 1021;
    static constexpr int16_t ERROR_LINE_TOO_LONG = 1023;
    // Lines are read into a buffer of this size: a line of LINE_BUFFER - 1 characters or
    // more is refused whole, never split into lines the file does not hold.
    static constexpr int LINE_BUFFER = 2056;
    // Which transformations apply, by bit: 0x01 nominals out of the capture system, 0x02
    // nominals into it, 0x10 measured points out of it, 0x20 measured points into it.
    static constexpr int32_t DEFAULT_MODE = 0x11;

    // Opens the file (along the reader search list) and keeps the target, not owned, which
    // must outlive the reader.
    vekMSRDataReader(const char* fileName, vekMeasuredDataCO& target);
    ~vekMSRDataReader() override;

    // Reads the whole file, appending to the target; true when it ended without error.
    bool Read() override;
    // The file's text with every blank, tab, line end, colon and semicolon removed and the
    // rest upper-cased, so two files compare regardless of layout; 0 when not open.
    int32_t ReadAll(vekString& text) override;
    vekMeasuredDataCO& GetData() { return m_target; }

    // The line with letters upper-cased, white space dropped and a blank before every
    // character that cannot belong to a number ("g800n1x10 y-2.5e-1" gives
    // "G800 N1 X10 Y-2.5E-1"); an X right after an E is dropped.
    static vekString NormaliseLine(const char* raw);
    // The nominal a sphere read with this nominal and these points takes at its G861: when the
    // nominal's centre is the origin or its radius is not above 0 (it was written without
    // one), the sphere fitted to the nominal points of the valid points, if that fit lies more
    // than 0.1 away (true, the fit in `fitted`); otherwise false and the nominal stays.
    static bool RefitsSphere(const vekSphereNew& nominal, const vekMeasuredDataCO& points, vekSphereNew& fitted);

protected:
    vekMeasuredDataCO& m_target;

    // The next line into the buffer of LINE_BUFFER bytes, its status in status: true for a
    // line; false at the end, on a read error, or for a line too long (1023, reported with
    // the number the line would have).
    bool ReadNextLine(char* buffer, int32_t& status);
    // The whole text is one decimal number (optional sign, point and exponent).
    static bool ReadNumber(const char* text, double& value);
    // The blank- or tab-separated words of the line.
    static void SplitTokens(const vekString& line, vekStringArray& tokens);

    // Sets the code and the current line, and reports the message with the file and line.
    void ReportError(int16_t code, const char* message);
    int32_t GetLineNumber() const { return m_lineNumber; }
    void SetLineNumber(int32_t line) { m_lineNumber = line; }

private:
    struct Pending;
    struct Fields;

    vekMeasuredDataCO* m_openFeature = nullptr;
    vekMeasuredDataPTR m_feature;
    vekStringArray m_comments;
    vekCoordinateSystem m_system;
    int32_t m_mode = DEFAULT_MODE;
    int m_lastCode = 801;
    int m_lastNumber = -1;
    int m_featureNumber = -1;
    int32_t m_lineNumber = 0;

    // One statement of a normalised line; false when it stopped the read.
    bool HandleStatement(const char* raw, const vekString& line, Pending& pending);
    bool ReadFields(int code, const vekString& rest, Fields& fields);
    bool ReadG330(const vekString& rest);
    bool CheckSequence(int code, int number);
    void AddItem(const vekMeasuredDataPTR& item);
    void ApplyNominal(int code, const Fields& fields, Pending& pending);
    void ApplyMeasured(int code, const Fields& fields, Pending& pending);
    void OpenCircle(const Fields& fields);
    void OpenSphere(const Fields& fields);
    void CloseFeature(bool sphere);
    void TransformPoint(int mode, vekCoordinate& point) const;
    void TransformVector(vekVector& vector) const;
};
