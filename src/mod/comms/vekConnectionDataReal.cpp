/*
 * Converts a packet to and from its "|"-separated form: total length, name, text, code, value
 * count, values. GetSerial builds everything after the length first and then works out a length
 * that includes its own digits. SetSerial splits the text into fields and fills in as many members
 * as there are fields, treating one or two fields as a bare command. Nothing is escaped, so a name
 * or text must not contain "|" if it is to survive the round trip.
 */
#include "vekConnectionDataReal.h"

#include "vekPattern.h"

#include <charconv>
#include <cstring>
#include <vector>

namespace {

const char kDefaultName[] = "ClientUndefined";
const int kValueDecimals = 10;

// One field of a serial form: where it starts and how long it is. An empty field
// between two separators (or before the first) reads as one blank.
struct Field
{
    const char* text;
    int length;
};

const char kBlank[] = " ";

// Splits at "|"; the empty rest after a closing separator is no field.
void SplitFields(const vekString& serial, std::vector<Field>& fields)
{
    const char* data = serial.GetString();
    const int length = serial.Length();
    int start = 0;
    for (;;)
    {
        const void* found = start < length ? std::memchr(data + start, '|', static_cast<size_t>(length - start)) : nullptr;
        if (found == nullptr)
        {
            if (start < length)
                fields.push_back(Field{data + start, length - start});
            return;
        }
        const int end = static_cast<int>(static_cast<const char*>(found) - data);
        if (end > start)
            fields.push_back(Field{data + start, end - start});
        else
            fields.push_back(Field{kBlank, 1});
        start = end + 1;
    }
}

vekString ToText(const Field& field)
{
    vekString text;
    text.Append(field.text, field.length);
    return text;
}

// The field read as an integer (its first run of digits with the sign before it).
bool ReadInt(const Field& field, int& value)
{
    return ToText(field).GetAsInteger(value);
}

// The field read as a double, independent of the number format; 0 when unreadable.
double ReadDouble(const Field& field)
{
    const char* first = field.text;
    const char* last = field.text + field.length;
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are skipped by hand.
    while (first < last && (*first == ' ' || *first == '\t'))
        ++first;
    if (first < last && *first == '+')
        ++first;
    double value = 0.0;
    if (std::from_chars(first, last, value).ec != std::errc())
        return 0.0;
    return value;
}

int DigitCount(int n)
{
    int digits = 1;
    while (n >= 10)
    {
        n /= 10;
        ++digits;
    }
    return digits;
}

} // namespace

vekConnectionDataReal::vekConnectionDataReal(int count)
{
    Reset(count);
}

vekConnectionDataReal::~vekConnectionDataReal() = default;

void vekConnectionDataReal::AssignReal(const vekConnectionDataReal& other)
{
    // SetCount below frees the values before they are copied, so assigning a packet to itself
    // would lose them. The taken mark is not copied.
    if (&other == this)
        return;
    vekConnectionData::Assign(other);
    m_name = other.m_name;
    m_code = other.m_code;
    SetCount(other.m_count);
    if (m_count > 0)
        std::memcpy(m_values.get(), other.m_values.get(), sizeof(double) * static_cast<size_t>(m_count));
}

void vekConnectionDataReal::Assign(const vekConnectionData& other)
{
    // Any other kind of packet supplies only text and block size; name, code and values here stay
    // as they were.
    if (const auto* real = dynamic_cast<const vekConnectionDataReal*>(&other))
        AssignReal(*real);
    else
        vekConnectionData::Assign(other);
}

vekString vekConnectionDataReal::GetSerial() const
{
    // Body first, then its length is known and the leading length can be put before it.
    vekString body = vekString::WithRoom(64 + m_name.Length() + m_text.Length() + 24 * m_count);
    body.AppendChar('|');
    body += m_name.IsEmpty() ? vekString(kBlank) : m_name;
    body.AppendChar('|');
    body += m_text.IsEmpty() ? vekString(kBlank) : m_text;
    body.AppendChar('|');
    body.AppendInt(m_code);
    body.AppendChar('|');
    body.AppendInt(m_count);
    // Room enough for the largest double in fixed form: separator, sign, 309 digits, point and ten
    // decimals make 322 characters.
    char number[400];
    for (int i = 0; i < m_count; ++i)
    {
        number[0] = '|';
        const auto result = std::to_chars(number + 1, number + sizeof number, m_values[i], std::chars_format::fixed,
                                          kValueDecimals);
        // If the conversion fails, only the separator is written, which keeps the number of fields
        // right; such a field reads back as 0.
        body.Append(number, result.ec == std::errc() ? static_cast<int>(result.ptr - number) : 1);
    }

    // The whole length counts its own digits and the closing separator.
    const int rest = body.Length() + 1;
    int digits = DigitCount(rest);
    // Adding the digits can itself lengthen the number. A rest of 25 gives 27 at once; a rest of
    // 98 with two digits would make 100, so three digits are taken and the length is 101.
    while (DigitCount(rest + digits) != digits)
        ++digits;
    vekString serial = vekString::WithRoom(rest + digits);
    serial.AppendInt(rest + digits);
    serial += body;
    serial.AppendChar('|');
    return serial;
}

int vekConnectionDataReal::SetSerial(const vekString& text)
{
    // Cleared first, so an unreadable leading length leaves 0 rather than the previous packet's
    // size.
    m_blockSize = 0;
    std::vector<Field> fields;
    SplitFields(text, fields);
    const int fieldCount = static_cast<int>(fields.size());

    int blockSize = 0;
    if (fieldCount > 0 && ReadInt(fields[0], blockSize))
        m_blockSize = blockSize;

    int result = 0;
    if (fieldCount > 1)
    {
        SetName(ToText(fields[1]));
        // Counts the field as received, before SetName cuts it: "StartSession (x)" gives 17.
        result = fields[1].length + 1;
    }

    if (fieldCount <= 2)
    {
        ClassifyBareText();
        // Reset puts the default name and code 0 in place, so the classified ones are saved across
        // it.
        const vekString name = m_name;
        const int code = m_code;
        Reset(0);
        m_name = name;
        m_code = code;
        return result;
    }

    m_text = ToText(fields[2]);
    // A text that ends before the code or the count leaves the packet's former code or values in
    // place.
    if (fieldCount > 3)
    {
        int code = m_code;
        if (ReadInt(fields[3], code))
            m_code = code;
    }
    if (fieldCount > 4)
    {
        int count = 0;
        ReadInt(fields[4], count);
        // Never more values than the text holds.
        if (count > fieldCount - 5)
            count = fieldCount - 5;
        SetCount(count);
        for (int i = 0; i < m_count; ++i)
            m_values[i] = ReadDouble(fields[5 + i]);
    }
    return result;
}

void vekConnectionDataReal::Reset(int count)
{
    m_code = 0;
    m_text.Reset();
    m_blockSize = 0;
    SetCount(count);
    m_name = kDefaultName;
}

void vekConnectionDataReal::SetCount(int count)
{
    m_values.reset();
    m_count = count > 0 ? count : 0;
    if (m_count == 0)
        return;
    m_values = std::make_unique<double[]>(static_cast<size_t>(m_count));
    for (int i = 0; i < m_count; ++i)
        m_values[i] = -1.0;
}

void vekConnectionDataReal::SetName(const vekString& name)
{
    if (name.Length() <= MAX_NAME_LENGTH)
    {
        m_name = name;
        return;
    }
    m_name.Reset();
    m_name.Append(name.GetString(), MAX_NAME_LENGTH);
}

void vekConnectionDataReal::ClassifyBareText()
{
    // Patterns belong to one thread each.
    thread_local vekPattern startSession("^StartSession( *\\(.*\\) *)$");
    thread_local vekPattern endSession("^EndSession( *\\(.*\\) *)$");
    // A session command leaves its captured argument as the name, with code 1 for a start and 9
    // for an end; an unmatched name is kept.
    if (startSession.Match(m_name))
    {
        m_name = startSession.GetRegister(1);
        m_code = 1;
    }
    else if (endSession.Match(m_name))
    {
        m_name = endSession.GetRegister(1);
        m_code = 9;
    }
    else
        m_code = 8;
}
