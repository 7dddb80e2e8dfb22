/*
 * Turns the G statements of a text file into measured items. Read clears the state of an earlier
 * run, then passes lines through NormaliseLine to HandleStatement, which checks the fields against
 * kForms and the order in CheckSequence before building anything. A nominal statement only fills
 * Pending; the measured one after it builds the item, which AddItem puts into the open circle or
 * sphere, or else into the target. G330 changes m_system and m_mode, which later points and
 * vectors are moved by. The loop ends once an error code is set, as each failing step does.
 */
#include "vekMSRDataReader.h"

#include "vekArc.h"
#include "vekDataTag.h"
#include "vekErrorMGR.h"
#include "vekFeatureCalcs.h"
#include "vekMeasCircle850.h"
#include "vekMeasLine840.h"
#include "vekMeasPt830.h"
#include "vekMeasSphere860.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredDataCO.h"
#include "vekMeasuredDataCOPointIT.h"
#include "vekSphereNew.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
// Also the size of the arrays in ReadG330, which stops after this many fields and ignores the ones
// behind them.
constexpr int G330_MAX_PAIRS = 10;

// Capture statements hold a vector with 6 decimals: each written component lies within half
// a unit of the 6th decimal of a unit vector's, so its length within sqrt(3) times that of 1.
constexpr double VECTOR_DECIMALS_SCALE = 1e6;
// sqrt(3) times 0.5e-6 is about 0.87e-6, rounded up here.
constexpr double WRITTEN_UNIT_LENGTH = 1e-6;

// A vector as the writer writes a unit vector: no more than 6 decimals, unit length within
// what they keep. Kept as read, it is written again the same; any other is normalised, and
// its written form is then such a vector.
bool IsWrittenUnitVector(const vekVector& vector)
{
    for (int i = 0; i < 3; ++i)
    {
        // A component with 6 decimals becomes a whole number up to binary rounding, which the 1e-6
        // allows for: 0.707107 gives 707107 and passes, 0.7071068 gives 707106.8 and fails.
        // Written as a negated <=, the test also turns down a NaN.
        const double scaled = vector[i] * VECTOR_DECIMALS_SCALE;
        if (!(std::fabs(scaled - std::nearbyint(scaled)) <= 1e-6))
            return false;
    }
    return std::fabs(vector.GetLength() - 1.0) <= WRITTEN_UNIT_LENGTH;
}

// The fields a G8xx statement takes, in order: the first `required` letters must all be
// there; where the list goes on, the tolerance pair U L may follow and then the weight W.
struct StatementForm
{
    int code;
    const char* letters;
    int required;
    int16_t error;
};

// The letters list is either as long as `required` or exactly three longer, for U, L and W;
// ReadFields relies on this when it counts the optional fields. G310 and G330 are missing on
// purpose of the lookup, since HandleStatement deals with them before it asks for a form.
const StatementForm kForms[] = {
    {800, "NXYZIJKOULW", 8, 1010}, {801, "NXYZR", 5, 1011},       {830, "NXYZOULW", 5, 1012},
    {831, "NXYZR", 5, 1013},       {840, "NXYZIJKOULW", 8, 1014}, {841, "NXYZR", 5, 1015},
    {850, "NXYZIJKDULW", 8, 1016}, {851, "N", 1, 1017},           {860, "NXYZDULW", 5, 1018},
    {861, "N", 1, 1019},
};

const StatementForm* FindForm(int code)
{
    for (const StatementForm& form : kForms)
        if (form.code == code)
            return &form;
    return nullptr;
}

// A code, sequence number or mode: an optional sign and decimal digits only, within the
// range of a 32-bit integer. "800.7", "8E2" or "1E12" are not such a number.
bool ReadWholeNumber(const char* text, int32_t& value)
{
    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    // Turns down an empty text and a sign without digits.
    if (*p == 0)
        return false;
    int64_t read = 0;
    for (; *p != 0; ++p)
    {
        if (std::isdigit(static_cast<unsigned char>(*p)) == 0)
            return false;
        read = read * 10 + (*p - '0');
        // Tested after each digit, so the 64-bit sum cannot overflow however long the text is. The
        // limit is one above INT32_MAX to let the digits of -2147483648 through; the range test
        // after the loop then refuses +2147483648. On failure `value` keeps what it had.
        if (read > static_cast<int64_t>(INT32_MAX) + 1)
            return false;
    }
    read = negative ? -read : read;
    if (read > INT32_MAX || read < INT32_MIN)
        return false;
    value = static_cast<int32_t>(read);
    return true;
}

bool IsNumberCharacter(char c)
{
    // Only the capital E counts, so the character must be upper-cased before it is passed in.
    return std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.' || c == 'E';
}

// Whether the raw line is a comment statement: G310 ended by a blank, the end of the line
// or a character that cannot continue the code. Told from the raw line, since the
// normalised one joins a text that starts like a number ("e-mail", "5 mm") to the code.
bool IsCommentStatement(const char* raw)
{
    const char* p = raw;
    while (std::isspace(static_cast<unsigned char>(*p)) != 0)
        ++p;
    if (std::toupper(static_cast<unsigned char>(*p)) != 'G')
        return false;
    ++p;
    while (std::isspace(static_cast<unsigned char>(*p)) != 0)
        ++p;
    if (std::strncmp(p, "310", 3) != 0)
        return false;
    // Reading p[3] is within the string, as the three characters before it have just matched.
    // "G310text" is a comment, while "G3101" is not and goes on to be read as the code 3101.
    const char next = static_cast<char>(std::toupper(static_cast<unsigned char>(p[3])));
    return next == 0 || std::isspace(static_cast<unsigned char>(next)) != 0 || !IsNumberCharacter(next);
}

// The text of a comment statement: what follows the code's "0", without the blanks and CRs
// at its end. A CR there is what is left of a line end (the line reads as ended by it, and
// written back it would be one), not text of the comment.
vekString CommentText(const char* raw)
{
    const char* zero = std::strchr(raw, '0');
    if (zero == nullptr)
        return vekString();
    const char* begin = zero + 1;
    const char* end = begin + std::strlen(begin);
    // Only CRs and blanks are cut, and only at the end: the blank between the code and the text
    // stays, so "G310 abc" gives the text with its leading blank.
    while (end > begin && (end[-1] == '\r' || end[-1] == ' '))
        --end;
    return vekString(begin, static_cast<int>(end - begin));
}

} // namespace

// The values that one nominal statement leaves for its measured statement.
struct vekMSRDataReader::Pending
{
    vekCoordinate point;
    vekVector vector{0.0, 0.0, 1.0};
    double offset = -1.0;
    double upper = -1.0;
    double lower = 1.0;
    double weight = 1.0;
    // Both flags are set anew by each nominal statement, so a tolerance or weight left here by an
    // earlier one is not applied to an item that was written without it.
    bool hasTolerance = false;
    bool hasWeight = false;
    // True from a nominal statement until its measured one has used the values; still true at the
    // end of the file, it makes Read report an unfinished item.
    bool hasNominal = false;
};

// The fields of one G8xx statement by letter.
struct vekMSRDataReader::Fields
{
    // One slot for each capital letter, so 'R' is index 17. A letter the statement did not hold
    // reads as 0.0, and the index is valid for 'A' to 'Z' only.
    double values[26] = {};
    int number = 0;
    bool hasTolerance = false;
    bool hasWeight = false;

    double operator[](char letter) const { return values[letter - 'A']; }
    vekCoordinate Point() const { return vekCoordinate((*this)['X'], (*this)['Y'], (*this)['Z']); }
};

vekMSRDataReader::vekMSRDataReader(const char* fileName, vekMeasuredDataCO& target)
    : vekDataReader(fileName), m_target(target)
{
}

vekMSRDataReader::~vekMSRDataReader() = default;

bool vekMSRDataReader::ReadNumber(const char* text, double& value)
{
    if (text == nullptr || *text == 0)
        return false;
    char* end = nullptr;
    const double read = std::strtod(text, &end);
    // Trailing characters, as in "1.5-", leave `end` short of the terminator. A number too large
    // for a double, such as 1E999, comes back infinite and is refused too. On failure `value` is
    // left as it was.
    if (end == text || *end != 0 || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

void vekMSRDataReader::SplitTokens(const vekString& line, vekStringArray& tokens)
{
    tokens.RemoveAll();
    const char* text = line.GetString();
    while (*text != 0)
    {
        while (*text == ' ' || *text == '\t')
            ++text;
        const char* start = text;
        while (*text != 0 && *text != ' ' && *text != '\t')
            ++text;
        // No empty token is ever added, even for blanks at the end, so users of the list can look
        // at a token's first character and at the text behind it.
        if (text > start)
            tokens.Add(vekString(start, static_cast<int>(text - start)));
    }
}

vekString vekMSRDataReader::NormaliseLine(const char* raw)
{
    vekString out;
    if (raw == nullptr)
        return out;
    char last = 0;
    for (const char* p = raw; *p != 0; ++p)
    {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
        // White space goes even inside a number, so "X1 0" becomes X10.
        if (std::isspace(static_cast<unsigned char>(c)) != 0)
            continue;
        // `last` stays 'E' after the drop, so "1.5EX3" becomes 1.5E3.
        if (c == 'X' && last == 'E')
            continue;
        // E counts as a number character and so gets no blank before it; the first character of
        // the line gets none either.
        if (!IsNumberCharacter(c) && !out.IsEmpty())
            out += " ";
        out.AppendChar(c);
        last = c;
    }
    return out;
}

int32_t vekMSRDataReader::ReadAll(vekString& text)
{
    if (!IsOpen())
        return 0;
    const int32_t count = vekFile::ReadAll(text);
    if (count > 0 && !text.IsEmpty())
    {
        vekString kept;
        for (const char* p = text.GetString(); *p != 0; ++p)
        {
            if (std::strchr(" \t\n\r:;", *p) != nullptr)
                continue;
            kept.AppendChar(static_cast<char>(std::toupper(static_cast<unsigned char>(*p))));
        }
        text = kept;
    }
    // This is the count of the base class's read, taken before the characters were removed, so it
    // can be larger than the length of `text`.
    return count;
}

bool vekMSRDataReader::Read()
{
    if (!IsOpen())
    {
        SetError(ERROR_NO_FILE, 0);
        vekErrorMGR::Add("Failed to start reader");
        return false;
    }
    m_comments.RemoveAll();
    m_system.Reset();
    m_mode = DEFAULT_MODE;
    m_lineNumber = 0;
    SetError(0, 0);
    // An odd code, as if a measured statement had just ended: CheckSequence then lets a nominal or
    // an opening statement come first and refuses a measured one.
    m_lastCode = 801;
    m_lastNumber = -1;
    m_openFeature = nullptr;
    m_feature = vekMeasuredDataPTR();

    Pending pending;
    char buffer[LINE_BUFFER];
    int32_t status = vekFILE_LINE_READ;
    // The error code is tested first, so no further line is read after a fault. That is also why
    // the result of HandleStatement can be ignored below: each path that returns false has set a
    // code.
    while (GetErrorCode() == 0 && ReadNextLine(buffer, status))
    {
        const vekString line = NormaliseLine(buffer);
        // Skipped lines are counted as well, so the number in a message is the line's place in the
        // file.
        ++m_lineNumber;
        if (line.GetAt(0) == 'G')
            HandleStatement(buffer, line, pending);
    }
    // The first fault is kept, not replaced by one about the end of the file. A failed read is
    // looked at before the other two, since it may itself be the reason that a feature or a
    // nominal statement was left open.
    if (GetErrorCode() == 0)
    {
        if (status == vekFILE_READ_FAILED)
            ReportError(ERROR_READ_FAILED, "Failed to read the file");
        else if (m_openFeature != nullptr)
            ReportError(ERROR_UNFINISHED, "File ends inside an open circle or sphere");
        else if (pending.hasNominal)
            ReportError(ERROR_UNFINISHED, "File ends after a nominal statement without its measured statement");
    }
    // m_openFeature points into the object held by m_feature, so the two are cleared together and
    // neither outlasts the read.
    m_openFeature = nullptr;
    m_feature = vekMeasuredDataPTR();
    return GetErrorCode() == 0;
}

bool vekMSRDataReader::ReadNextLine(char* buffer, int32_t& status)
{
    status = ReadLineToBuffer(buffer, LINE_BUFFER);
    if (status != vekFILE_LINE_READ)
        return false;
    // A full buffer cannot be told from a line that was cut off: 2054 characters are accepted,
    // 2055 are refused.
    if (std::strlen(buffer) >= static_cast<size_t>(LINE_BUFFER - 1))
    {
        // Read counts a line only after this method has returned true, so the refused line is
        // counted here, before the report uses the number.
        ++m_lineNumber;
        ReportError(ERROR_LINE_TOO_LONG, "Line too long");
        return false;
    }
    return true;
}

void vekMSRDataReader::ReportError(int16_t code, const char* message)
{
    // Setting the code is what ends the loop in Read; the message alone would not.
    SetError(code, m_lineNumber);
    vekErrorMGR::Report(message, GetFileName().GetString(), m_lineNumber, -1, 4);
}

bool vekMSRDataReader::HandleStatement(const char* raw, const vekString& line, Pending& pending)
{
    // Has to come before the normalised line is used: "G310 5 mm" is normalised to "G3105 M M" and
    // would be taken for the code 3105.
    if (IsCommentStatement(raw))
    {
        m_comments.Add(CommentText(raw));
        return true;
    }
    const int blank = line.Find(" ");
    // A normalised line holds single blanks only, between its fields.
    const vekString rest(blank > 0 ? line.GetString() + blank + 1 : "");
    // A comment statement may hold no text: an empty comment, as the writer writes one.
    if (rest.IsEmpty() && !(line == "G310"))
    {
        SetError(ERROR_MISSING_STATEMENT, m_lineNumber);
        vekErrorMGR::Add("Missing GXXX statement");
        return false;
    }
    // For "G800 N1" the blank is at index 4, which leaves the 3 characters "800".
    const vekString codeText(line.GetString() + 1, blank > 0 ? blank - 1 : line.Length() - 1);
    int32_t code = 0;
    if (!ReadWholeNumber(codeText.GetString(), code))
    {
        ReportError(ERROR_UNKNOWN_CODE, "Unknown GCode: the code is not a whole number");
        return false;
    }

    // Reached by spellings the raw test does not recognise, such as "G3 10 text", whose code is
    // whole only after normalising. The text is again taken from the raw line, as the normalised
    // one has lost its blanks and lower case.
    if (code == 310)
    {
        m_comments.Add(CommentText(raw));
        return true;
    }
    if (code == 330)
        return ReadG330(rest);
    if (FindForm(code) == nullptr)
    {
        ReportError(ERROR_UNKNOWN_CODE, "Unknown GCode");
        return false;
    }

    Fields fields;
    // The fields go first because CheckSequence needs the number they hold. It also stores that
    // number in m_lastNumber, which AddItem later uses as the tag.
    if (!ReadFields(code, rest, fields) || !CheckSequence(code, fields.number))
        return false;
    // CheckSequence does not catch this: after a G801 inside a circle it accepts an even code, and
    // 850 and 860 are even.
    if ((code == 850 || code == 860) && m_openFeature != nullptr)
    {
        // A circle or sphere cannot open inside another one.
        ReportError(ERROR_SEQUENCE, "Invalid sequence of statements");
        return false;
    }
    switch (code)
    {
    case 800:
    case 830:
    case 840:
        ApplyNominal(code, fields, pending);
        break;
    case 801:
    case 831:
    case 841:
        ApplyMeasured(code, fields, pending);
        break;
    case 850:
        OpenCircle(fields);
        break;
    case 860:
        OpenSphere(fields);
        break;
    // Of the codes in kForms only 851 and 861 are left here.
    default:
        CloseFeature(code == 861);
        break;
    }
    return true;
}

bool vekMSRDataReader::ReadFields(int code, const vekString& rest, Fields& fields)
{
    // The code must be one that FindForm knows, which HandleStatement has made sure of; otherwise
    // this would dereference null.
    const StatementForm& form = *FindForm(code);
    vekStringArray tokens;
    SplitTokens(rest, tokens);
    const int length = static_cast<int>(std::strlen(form.letters));
    int accepted = 0;
    bool wellFormed = true;
    for (; accepted < length && accepted < tokens.GetCount(); ++accepted)
    {
        const vekString token = tokens.GetString(accepted);
        double value = 0.0;
        if (token.GetAt(0) != form.letters[accepted] || !ReadNumber(token.GetString() + 1, value))
        {
            wellFormed = false;
            break;
        }
        // The sequence number has to be a plain integer, so N1.0 passes ReadNumber but is refused
        // here.
        if (form.letters[accepted] == 'N' && !ReadWholeNumber(token.GetString() + 1, fields.number))
        {
            vekString message;
            message.Format("Missing G%d data: the sequence number is not a whole number", code);
            ReportError(form.error, message.GetString());
            return false;
        }
        fields.values[form.letters[accepted] - 'A'] = value;
    }
    const bool hasOptional = length > form.required;
    // For G800 this allows 8 fields, 10 with U and L, or 11 with W as well. Nine would be a U
    // without its L. A weight without the tolerance fails earlier, because its W stands where U is
    // expected.
    wellFormed = wellFormed && (accepted == form.required ||
                                (hasOptional && (accepted == form.required + 2 || accepted == form.required + 3)));
    if (!wellFormed)
    {
        vekString message;
        message.Format("Missing G%d data", code);
        ReportError(form.error, message.GetString());
        return false;
    }
    fields.hasTolerance = accepted >= form.required + 2;
    fields.hasWeight = accepted == form.required + 3;
    return true;
}

// Checks a statement against the one before it and then remembers it. G310 and G330 do not come
// through here, so they may stand between a nominal statement and its measured one.
bool vekMSRDataReader::CheckSequence(int code, int number)
{
    int16_t error = 0;
    if (m_lastCode == 850 || m_lastCode == 860)
    {
        // m_lastNumber still holds the number of the opening statement here. It is kept for the
        // closing one, which has to repeat it, before the points overwrite it. Only a G800
        // numbered 1 may follow an opening statement, so a feature cannot be closed straight away.
        m_featureNumber = m_lastNumber;
        if (code != 800)
            error = ERROR_SEQUENCE;
        else if (number != 1)
            error = ERROR_SEQUENCE_NUMBER;
    }
    else if (code == 851 || code == 861)
    {
        if (m_lastCode != 801)
            error = ERROR_SEQUENCE;
        else if (number != m_featureNumber)
            error = ERROR_SEQUENCE_NUMBER;
    }
    else if (m_lastCode % 2 != 0)
    {
        // After an odd code, a measured or closing statement, an even one must follow. Its number
        // is not compared with the previous one. After an even code the next must be one higher
        // with the same number: G800 N3 followed by G831 is a wrong sequence, and by G801 N4 a
        // wrong number.
        if (code % 2 != 0)
            error = ERROR_SEQUENCE;
    }
    else if (code != m_lastCode + 1)
        error = ERROR_SEQUENCE;
    else if (number != m_lastNumber)
        error = ERROR_SEQUENCE_NUMBER;

    m_lastCode = code;
    m_lastNumber = number;
    if (error != 0)
        ReportError(error, error == ERROR_SEQUENCE ? "Invalid sequence of statements" : "Unexpected sequence number");
    return error == 0;
}

void vekMSRDataReader::ApplyNominal(int code, const Fields& fields, Pending& pending)
{
    // Kept as written and moved only in ApplyMeasured, so a G330 between the two statements acts
    // on the nominal as well as on the measured point.
    pending.point = fields.Point();
    // G830 has no I, J and K, which would read as a zero vector, so it gets the Z direction
    // instead.
    pending.vector = code == 830 ? vekVector(0.0, 0.0, 1.0) : vekVector(fields['I'], fields['J'], fields['K']);
    pending.offset = fields['O'];
    if (fields.hasTolerance)
    {
        pending.upper = fields['U'];
        pending.lower = fields['L'];
    }
    if (fields.hasWeight)
        pending.weight = fields['W'];
    pending.hasTolerance = fields.hasTolerance;
    pending.hasWeight = fields.hasWeight;
    pending.hasNominal = true;
}

void vekMSRDataReader::ApplyMeasured(int code, const Fields& fields, Pending& pending)
{
    // A typed pointer to the same object that `item` holds, so the setters of a single point can
    // be used before the item is handed on.
    vekMeasSinglePt* point = nullptr;
    vekMeasuredDataPTR item;
    if (code == 801)
        item = vekMeasuredDataPTR(point = new vekMeasSurfPt800());
    else if (code == 831)
        item = vekMeasuredDataPTR(point = new vekMeasPt830());
    else
        item = vekMeasuredDataPTR(point = new vekMeasLine840());

    vekCoordinate measured = fields.Point();
    // Mode 1 picks the bits for measured points and mode 0 those for nominals, so the two can be
    // moved differently.
    TransformPoint(1, measured);
    vekCoordinate nominal = pending.point;
    TransformPoint(0, nominal);
    vekVector vector = pending.vector;
    TransformVector(vector);
    point->Set(nominal, vector, pending.offset, measured, fields['R']);
    // A vector written as unit length is kept as written: normalised again it could move
    // in its last decimal, and the file written back would differ from the one read.
    if (IsWrittenUnitVector(vector))
        point->KeepNominalVector();
    if (pending.hasTolerance)
        point->SetTolerance(vekMeasuredTolerance(pending.upper, pending.lower));
    if (pending.hasWeight)
        point->SetWeight(pending.weight);
    // The pair is complete, so the end of the file is no longer an error on its account.
    pending.hasNominal = false;
    AddItem(item);
}

void vekMSRDataReader::OpenCircle(const Fields& fields)
{
    vekMeasCircle850* circle = nullptr;
    const vekMeasuredDataPTR item(circle = new vekMeasCircle850());
    // Must come before m_openFeature is set at the end: AddItem would otherwise put the circle
    // into its own list of points instead of the target. The comments collected so far go to the
    // circle, not to its first point.
    AddItem(item);
    if (fields.hasTolerance)
        circle->SetTolerance(vekMeasuredTolerance(fields['U'], fields['L']));
    if (fields.hasWeight)
        circle->SetWeight(fields['W']);
    vekCoordinate centre = fields.Point();
    TransformPoint(0, centre);
    vekVector axis(fields['I'], fields['J'], fields['K']);
    TransformVector(axis);
    vekArc nominal;
    nominal.SetCenter(centre);
    // D is halved to give the radius: D25 becomes 12.5.
    nominal.SetRadius(fields['D'] / 2.0);
    nominal.SetAxis(axis);
    circle->SetNominalCircle(nominal);
    m_feature = item;
    // From here on AddItem puts the points into the circle, until CloseFeature clears the pointer.
    m_openFeature = &circle->GetPoints();
}

void vekMSRDataReader::OpenSphere(const Fields& fields)
{
    vekMeasSphere860* sphere = nullptr;
    const vekMeasuredDataPTR item(sphere = new vekMeasSphere860());
    // As for a circle, the sphere has to be added before m_openFeature points to its own list.
    AddItem(item);
    if (fields.hasTolerance)
        sphere->SetTolerance(vekMeasuredTolerance(fields['U'], fields['L']));
    if (fields.hasWeight)
        sphere->SetWeight(fields['W']);
    vekCoordinate centre = fields.Point();
    TransformPoint(0, centre);
    vekSphereNew nominal;
    nominal.SetCenter(centre);
    nominal.SetRadius(fields['D'] / 2.0);
    sphere->SetNominalSphere(nominal);
    m_feature = item;
    m_openFeature = &sphere->GetPoints();
}

void vekMSRDataReader::CloseFeature(bool sphereStatement)
{
    // The cast gives null when the open feature is a circle, which is then closed without a new
    // fit.
    auto* sphere = dynamic_cast<vekMeasSphere860*>(m_feature.GetData());
    vekSphereNew fitted;
    // The fit needs the points, so it is done before the two members are cleared below.
    if (sphereStatement && sphere != nullptr && m_openFeature != nullptr
        && RefitsSphere(sphere->GetNominalSphere(), *m_openFeature, fitted))
        sphere->SetNominalSphere(fitted);
    m_feature = vekMeasuredDataPTR();
    m_openFeature = nullptr;
}

bool vekMSRDataReader::RefitsSphere(const vekSphereNew& nominal, const vekMeasuredDataCO& points, vekSphereNew& fitted)
{
    // A sphere written without its nominal takes the one its nominal points lie on.
    const vekCoordinate& c = nominal.GetCenter();
    const double r = nominal.GetRadius();
    const bool atOrigin = std::sqrt(c.GetX() * c.GetX() + c.GetY() * c.GetY() + c.GetZ() * c.GetZ()) < 1e-9;
    // A sphere really placed at the origin goes on to the fit as well; the comparison at the end
    // leaves its nominal alone when the fit agrees with it.
    if (!atOrigin && r > 0.0)
        return false;
    vekMeasuredDataCOPointIT nominals(points, 0);
    vekFeatureCalcs calcs(nominals);
    // Four points are the least that determine a sphere.
    if (!(calcs.GetCount() > 3 && calcs.CalculateSphere(fitted)))
        return false;
    const vekCoordinate& f = fitted.GetCenter();
    const double dx = f.GetX() - c.GetX();
    const double dy = f.GetY() - c.GetY();
    const double dz = f.GetZ() - c.GetZ();
    // A nominal at the origin with radius 10 and a fit at (100, 50, 20) lie about 113.6 apart, so
    // the fit is taken. With the fit at (0.05, 0, 0) and radius 10.05 both differences stay below
    // 0.1 and the result is false, although `fitted` has been passed to the calculation by then.
    return std::sqrt(dx * dx + dy * dy + dz * dz) > 0.1 || std::fabs(fitted.GetRadius() - r) > 0.1;
}

void vekMSRDataReader::AddItem(const vekMeasuredDataPTR& item)
{
    item.GetData()->SetTag(vekDataTag(m_lastNumber));
    item.GetData()->SetComments(m_comments);
    // Cleared once attached, so a comment belongs to one item only. A comment between a nominal
    // and its measured statement still goes to that item, since it is added at the measured one.
    m_comments.RemoveAll();
    (m_openFeature != nullptr ? *m_openFeature : m_target).AddPTR(item);
}

bool vekMSRDataReader::ReadG330(const vekString& rest)
{
    vekStringArray tokens;
    SplitTokens(rest, tokens);
    // A leading N field is skipped without a look at its number.
    int first = tokens.GetCount() > 0 && tokens.GetString(0).GetAt(0) == 'N' ? 1 : 0;
    const int end = tokens.GetCount() < first + G330_MAX_PAIRS ? tokens.GetCount() : first + G330_MAX_PAIRS;
    double values[G330_MAX_PAIRS] = {};
    char letters[G330_MAX_PAIRS] = {};
    int pairs = 0;
    for (int i = first; i < end; ++i, ++pairs)
    {
        const vekString token = tokens.GetString(i);
        letters[pairs] = token.GetAt(0);
        int32_t mode = 0;
        // M is used as a set of bits and so must be a whole number; the other letters take any
        // finite number.
        if (std::strchr("ABCXYZIRM", letters[pairs]) == nullptr || !ReadNumber(token.GetString() + 1, values[pairs]) ||
            (letters[pairs] == 'M' && !ReadWholeNumber(token.GetString() + 1, mode)))
        {
            ReportError(ERROR_G330_DATA, "Missing or incorrect G330 data");
            return false;
        }
    }

    bool incremental = false;
    bool relative = false;
    for (int i = 0; i < pairs; ++i)
    {
        if (letters[i] == 'I')
            incremental = values[i] > 0.5;
        else if (letters[i] == 'R')
            relative = values[i] > 0.5;
        else if (letters[i] == 'M')
            m_mode = static_cast<int32_t>(values[i]);
    }
    if (!incremental)
        m_system.Reset();
    // Applied in the order written, since a turn before a shift can give another result than a
    // shift before a turn.
    for (int i = 0; i < pairs; ++i)
    {
        const char letter = letters[i];
        if (letter == 'A' || letter == 'B' || letter == 'C')
        {
            vekVector axis(letter == 'A' ? 1.0 : 0.0, letter == 'B' ? 1.0 : 0.0, letter == 'C' ? 1.0 : 0.0);
            // With R the axis is used as it is, as one of the system's own; without it, it is
            // first converted into the system. The sign of the angle is turned round: A30 is
            // passed on as -30.
            if (!relative)
                m_system.VectorToCsy(axis);
            m_system.RotateAbout(axis, -values[i]);
        }
        else if (letter == 'X' || letter == 'Y' || letter == 'Z')
        {
            const vekCoordinate offset(letter == 'X' ? values[i] : 0.0, letter == 'Y' ? values[i] : 0.0,
                                       letter == 'Z' ? values[i] : 0.0);
            if (relative)
                m_system.Translate(offset);
            else
            {
                const vekCoordinate& origin = m_system.GetOrigin();
                // Without R the shift is added to the origin's coordinates directly, whatever way
                // the system is turned: X5 moves an origin at (10, 0, 0) to (15, 0, 0).
                m_system.SetOrigin(vekCoordinate(origin.GetX() + offset.GetX(), origin.GetY() + offset.GetY(),
                                                 origin.GetZ() + offset.GetZ()));
            }
        }
    }
    return true;
}

void vekMSRDataReader::TransformPoint(int mode, vekCoordinate& point) const
{
    // M is written in decimal, so M17 is 0x11, the default, which takes both kinds of points out
    // of the system, and M34 is 0x22, which takes both into it. With M0 the points stay as
    // written.
    const int32_t outOf = mode == 0 ? 0x01 : 0x10;
    const int32_t into = mode == 0 ? 0x02 : 0x20;
    if ((m_mode & outOf) != 0)
        m_system.PointFromCsy(point);
    if ((m_mode & into) != 0)
        m_system.PointToCsy(point);
}

void vekMSRDataReader::TransformVector(vekVector& vector) const
{
    // Vectors come from nominal statements only, so they follow the two nominal bits and ignore
    // 0x10 and 0x20.
    if ((m_mode & 0x01) != 0)
        m_system.VectorFromCsy(vector);
    if ((m_mode & 0x02) != 0)
        m_system.VectorToCsy(vector);
}
