#include "vekMasterDataParser.h"

#include "vekCMPMasterData.h"
#include "vekCMPStateDataLoader.h"
#include "vekCoordinateSystem.h"
#include "vekMeasuredPoint.h"
#include "vekMeasurement.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
using Element = vekMasterDataParser::Element;

struct Name
{
    const char* text;
    Element element;
};

constexpr Name NAMES[] = {
    {"X", Element::Value},
    {"Y", Element::Value},
    {"Z", Element::Value},
    {"I", Element::Value},
    {"J", Element::Value},
    {"K", Element::Value},
    {"Coordinate", Element::Coordinate},
    {"Vector", Element::Vector},
    {"Point", Element::Point},
    {"VectorPoint", Element::VectorPoint},
    {"Measured", Element::Measured},
    {"ER", Element::ER},
    {"Measurement", Element::Measurement},
    {"CoordinateSystem", Element::CoordinateSystem},
    {"Order", Element::Order},
    {"Rotation", Element::Rotation},
    {"Translation", Element::Translation},
    {"Alpha", Element::Value},
    {"Beta", Element::Value},
    {"Gamma", Element::Value},
};

// Called for every element of the file: a value's one-letter name is told at once, and the
// first letter sorts out most other names unread.
Element ElementOf(const char* name)
{
    if (name[0] != 0 && name[1] == 0)
        return std::strchr("XYZIJK", name[0]) != nullptr ? Element::Value : Element::Other;
    for (const Name& entry : NAMES)
        if (entry.text[0] == name[0] && std::strcmp(entry.text, name) == 0)
            return entry.element;
    return Element::Other;
}

// A plain decimal of at most 15 digits and at most 22 after the point ("-12.345"), the form a
// master is written in: its digits and the power of ten are exact doubles, so one division
// gives the nearest double, as strtod does. False for any other text.
bool ReadShortDecimal(const char* text, double& value)
{
    static constexpr double POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const bool negative = *text == '-';
    const char* at = negative ? text + 1 : text;
    std::uint64_t digits = 0;
    int count = 0;
    int decimals = -1; // -1 until the point
    for (;; ++at)
    {
        if (*at >= '0' && *at <= '9')
        {
            digits = digits * 10 + static_cast<std::uint64_t>(*at - '0');
            ++count;
            if (decimals >= 0)
                ++decimals;
        }
        else if (*at == '.' && decimals < 0)
            decimals = 0;
        else
            break;
    }
    const int places = decimals < 0 ? 0 : decimals;
    if (*at != 0 || count == 0 || count > 15 || places > 22)
        return false;
    const double magnitude = static_cast<double>(digits) / POWERS[places];
    value = negative ? -magnitude : magnitude;
    return true;
}

// The number as the element wrappers read it (strtod): 0 for a text that is no number. A
// plain decimal, the form a master is written in, is read without the locale and the slow
// path strtod takes; each way gives the nearest double, so any other text (white space, a
// plus sign, INF, NaN, a number beyond the double range) goes to strtod unchanged.
double NumberOf(const char* text)
{
    double value = 0.0;
    if (ReadShortDecimal(text, value))
        return value;
    const size_t length = std::strlen(text);
    if (length > 0 && (*text == '-' || *text == '.' || (*text >= '0' && *text <= '9')))
    {
        const std::from_chars_result read = std::from_chars(text, text + length, value);
        if (read.ec == std::errc() && read.ptr == text + length)
            return value;
    }
    return std::strtod(text, nullptr);
}

// The attribute's value from the parser's name/value list; empty when absent.
vekString AttributeOf(const vekStringArray& attributes, const char* name)
{
    for (int i = 0; i + 1 < attributes.GetCount(); i += 2)
        if (std::strcmp(attributes[i]->GetString(), name) == 0)
            return *attributes[i + 1];
    return vekString();
}

// The place of a value in its group: X, I and Alpha first, Z, K and Gamma last.
int IndexOf(const char* name)
{
    switch (name[0])
    {
    case 'X':
    case 'I':
    case 'A': return 0;
    case 'Y':
    case 'J':
    case 'B': return 1;
    default: return 2;
    }
}
} // namespace

vekMasterDataParser::vekMasterDataParser(vekCMPMasterData& master) : m_master(master) {}

vekMasterDataParser::~vekMasterDataParser() = default;

int vekMasterDataParser::Read(const char* fileName, const char* schemaFileName)
{
    return ParseValidated(fileName, schemaFileName, BRIEF_TEXT);
}

int vekMasterDataParser::Read(const platform::ReadOnlyFile& file, const char* fileName, const char* schemaFileName)
{
    return ParseValidated(file, fileName, schemaFileName, BRIEF_TEXT);
}

vekMasterDataParser::Element vekMasterDataParser::Above(int levels) const
{
    const int at = static_cast<int>(m_open.size()) - 1 - levels;
    return at >= 0 ? m_open[static_cast<size_t>(at)] : Element::Other;
}

void vekMasterDataParser::StartElement(const char* name, const vekStringArray& attributes)
{
    m_text.clear();
    m_number = 0.0;
    const Element element = ElementOf(name);
    m_open.push_back(element);
    switch (element)
    {
    case Element::CoordinateSystem:
        m_locationName = AttributeOf(attributes, "name");
        break;
    case Element::Measurement:
    {
        m_measurement = m_master.GetMeasurements().AddNew();
        const vekString tag = AttributeOf(attributes, "tag");
        m_measurement->GetTag().SetTag(tag);
        m_measurement->GetAtNominal().GetName().SetTag(tag);
        break;
    }
    case Element::Point:
        for (Triple triple : {NOMINAL, NOMINAL_VECTOR, TOUCH, NORMAL})
            for (double& value : m_values[triple])
                value = 0.0;
        m_tipRadius = 0.0;
        m_matched = false;
        break;
    case Element::Measured:
        m_matched = true;
        break;
    default: break;
    }
}

void vekMasterDataParser::Text(const char* text)
{
    // Only the elements read keep their text; a number is read at once.
    switch (m_open.empty() ? Element::Other : m_open.back())
    {
    case Element::Value:
    case Element::ER: m_number = NumberOf(text); break;
    case Element::Order: m_text = text; break;
    default: break;
    }
}

void vekMasterDataParser::EndElement(const char* name)
{
    switch (m_open.empty() ? Element::Other : m_open.back())
    {
    case Element::Value:
        StoreValue(name);
        break;
    case Element::ER: m_tipRadius = m_number; break;
    case Element::Order:
        m_order = m_text.c_str();
        break;
    case Element::CoordinateSystem:
        EndLocation();
        break;
    case Element::Point:
        if (m_measurement == nullptr)
            break;
    {
        const double* nominal = m_values[NOMINAL];
        const double* vector = m_values[NOMINAL_VECTOR];
        const vekVPoint point(vekCoordinate(nominal[0], nominal[1], nominal[2]), vekVector(vector[0], vector[1], vector[2]));
        if (m_matched)
        {
            const double* touch = m_values[TOUCH];
            const double* normal = m_values[NORMAL];
            const vekVector read(normal[0], normal[1], normal[2]);
            const vekMeasuredPoint measured =
                vekCMPStateDataLoader::MakeMeasuredPoint(vekCoordinate(touch[0], touch[1], touch[2]), read, m_tipRadius);
            vekString why;
            if (vekCMPStateDataLoader::KeepsNormal(measured, read, why))
                vekCMPStateDataLoader::AddItem(point, &measured, m_measurement->GetAtNominal());
            else
                Refuse(why.GetString());
        }
        else
            vekCMPStateDataLoader::AddItem(point, nullptr, m_measurement->GetAtNominal());
        break;
    }
    case Element::Measurement:
        if (m_measurement != nullptr)
            m_measurement->GetAtNominal().GetVPoints(m_measurement->GetNominals(), true, 0);
        m_measurement = nullptr;
        break;
    default: break;
    }
    if (!m_open.empty())
        m_open.pop_back();
    m_text.clear();
}

void vekMasterDataParser::StoreValue(const char* name)
{
    const bool measured = Above(2) == Element::Measured;
    Triple triple = TRIPLES;
    switch (Above(1))
    {
    case Element::Coordinate: triple = measured ? TOUCH : NOMINAL; break;
    case Element::Vector: triple = measured ? NORMAL : NOMINAL_VECTOR; break;
    case Element::Translation: triple = ORIGIN; break;
    case Element::Rotation: triple = ANGLES; break;
    default: return;
    }
    m_values[triple][IndexOf(name)] = m_number;
}

void vekMasterDataParser::EndLocation()
{
    // Only the master's own location, the root's child.
    if (Above(1) == Element::Other && m_open.size() == 2)
    {
        vekCoordinateSystem location;
        location.SetName(m_locationName);
        location.SetDefaultOrder(m_order);
        const double* angles = m_values[ANGLES];
        const double* origin = m_values[ORIGIN];
        location.SetEulerAngles(angles[0], angles[1], angles[2], m_order);
        location.SetOrigin(vekCoordinate(origin[0], origin[1], origin[2]));
        m_master.SetLocation(location);
    }
}
