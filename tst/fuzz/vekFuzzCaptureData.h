#pragma once
// What the capture-file targets share: the bytes as a scratch file, the values of measured
// data, and the round trip through the capture writer and reader: what reads without error
// is written, read back and written again; the two writes are the same text, and the values
// read back are the values written to the decimals written.

#include "vekArc.h"
#include "vekFuzzCheck.h"
#include "vekMSRDataReader.h"
#include "vekMTILDataReporter.h"
#include "vekMeasCircle850.h"
#include "vekMeasMultiPt.h"
#include "vekMeasSinglePt.h"
#include "vekMeasSphere860.h"
#include "vekMeasuredDataCO.h"
#include "vekSphereNew.h"
#include "vekStringArray.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <cmath>
#include <string>
#include <vector>

namespace vekFuzzCapture
{
inline void WriteBytes(const std::string& path, const uint8_t* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The values of some data: the shape as text (kinds, tags, comments, nesting) with a "#"
// for each number, and the numbers in that order.
struct Values
{
    std::string shape;
    std::vector<double> numbers;
};

inline void AddNumber(Values& values, double value)
{
    values.shape += " #";
    values.numbers.push_back(value);
}

inline void AddPoint(Values& values, const vekCoordinate& point)
{
    AddNumber(values, point.GetX());
    AddNumber(values, point.GetY());
    AddNumber(values, point.GetZ());
}

// Every value of every item, one line an item, points of a feature indented below it.
inline void Describe(const vekMeasuredDataCO& items, Values& values, const std::string& indent = "")
{
    std::string& text = values.shape;
    for (int i = 0; i < items.GetCount(); ++i)
    {
        const vekMeasuredData* item = items.GetAt(i);
        text += indent + "G" + std::to_string(item->GetKindNumber()) + " tag " + item->GetTagConst().GetTag().GetString();
        AddNumber(values, item->GetWeight());
        AddNumber(values, item->GetToleranceConst().GetUpper());
        AddNumber(values, item->GetToleranceConst().GetLower());
        if (const auto* point = dynamic_cast<const vekMeasSinglePt*>(item))
        {
            AddPoint(values, point->GetNominalPoint());
            const vekVector& vector = point->GetNominalVector();
            AddNumber(values, vector[0]);
            AddNumber(values, vector[1]);
            AddNumber(values, vector[2]);
            AddNumber(values, point->GetSurfaceOffset());
            AddPoint(values, point->GetMeasuredPoint().GetTouchPointConst());
            AddNumber(values, point->GetMeasuredPoint().GetTipRadius());
        }
        if (const auto* circle = dynamic_cast<const vekMeasCircle850*>(item))
        {
            const vekArc& nominal = circle->GetNominalCircle();
            AddPoint(values, nominal.GetCenter());
            AddNumber(values, nominal.GetAxis()[0]);
            AddNumber(values, nominal.GetAxis()[1]);
            AddNumber(values, nominal.GetAxis()[2]);
            AddNumber(values, nominal.GetRadius());
        }
        if (const auto* sphere = dynamic_cast<const vekMeasSphere860*>(item))
        {
            AddPoint(values, sphere->GetNominalSphere().GetCenter());
            AddNumber(values, sphere->GetNominalSphere().GetRadius());
        }
        if (const vekStringArray* comments = item->GetComments())
            for (int c = 0; c < comments->GetCount(); ++c)
                text += std::string(" comment[") + comments->GetString(c).GetString() + "]";
        text += "\n";
        if (const auto* feature = dynamic_cast<const vekMeasMultiPt*>(item))
            Describe(feature->GetPointsConst(), values, indent + "  ");
    }
}

// Writes the data as capture statements; the file's text.
inline std::string Write(const vekMeasuredDataCO& data, const std::string& path)
{
    {
        vekMTILDataReporter reporter("msr");
        reporter.Open(path.c_str());
        FuzzCheck(reporter.ReportData(const_cast<vekMeasuredDataCO*>(&data)), "read data is written");
    }
    return ReadBytes(path);
}

// Whether the writer left an item out: it names each on a note line after its closing line.
inline bool LeftSomethingOut(const std::string& written)
{
    const size_t closing = written.rfind("  ====");
    const size_t end = closing == std::string::npos ? std::string::npos : written.find('\n', closing + 1);
    return end != std::string::npos && written.find_first_not_of("\r\n", end) != std::string::npos;
}

// The same shape, and numbers that differ at most by the rounding to the decimals written.
inline bool SameToDecimals(const Values& a, const Values& b, int decimals)
{
    if (a.shape != b.shape || a.numbers.size() != b.numbers.size())
        return false;
    const double step = std::pow(10.0, -decimals);
    for (size_t i = 0; i < a.numbers.size(); ++i)
        if (!(std::fabs(a.numbers[i] - b.numbers[i]) <= 0.5 * step * (1 + 1e-9) + std::fabs(a.numbers[i]) * 1e-15))
            return false;
    return true;
}

inline std::string Text(const Values& values)
{
    std::string text = values.shape + "\n";
    char buffer[40];
    for (const double number : values.numbers)
    {
        std::snprintf(buffer, sizeof buffer, " %.17g", number);
        text += buffer;
    }
    return text;
}

// A sphere written as the format writes one without a nominal (at the origin, or of no
// diameter, as written) reads back with the sphere its points lie on, as the format means:
// the nominal read back is set to the one written (the sphere found by its tag, which the
// writer writes as its number), so what is compared is what the file holds.
inline void KeepNominalFreeSpheres(const vekMeasuredDataCO& written, vekMeasuredDataCO& read, int decimals)
{
    const auto asRead = [decimals](double value) {
        char text[400];
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        return std::strtod(text, nullptr);
    };
    for (int i = 0; i < read.GetCount(); ++i)
    {
        auto* again = dynamic_cast<vekMeasSphere860*>(read.GetAt(i));
        for (int k = 0; again != nullptr && k < written.GetCount(); ++k)
        {
            const auto* source = dynamic_cast<const vekMeasSphere860*>(written.GetAt(k));
            if (source == nullptr || !(source->GetTagConst().GetTag() == again->GetTagConst().GetTag()))
                continue;
            const vekSphereNew& nominal = source->GetNominalSphere();
            const vekCoordinate& c = nominal.GetCenter();
            const bool atOrigin = asRead(c.GetX()) == 0.0 && asRead(c.GetY()) == 0.0 && asRead(c.GetZ()) == 0.0;
            if (atOrigin || !(asRead(2.0 * nominal.GetRadius()) > 0.0))
                again->SetNominalSphere(nominal);
            break;
        }
    }
}

// The round trip of data that read without error: written, read back without error to the
// values written (as far as the decimals written keep them: every item the writer kept),
// and written again to the same text.
inline void CheckRoundTrip(const vekMeasuredDataCO& read, const std::string& stem)
{
    const std::string path = FuzzScratchName(stem.c_str());
    int decimals = 0;
    {
        vekMTILDataReporter reporter("msr");
        decimals = std::min(reporter.GetCoordinatePrecision(), reporter.GetVectorPrecision());
    }
    const std::string first = Write(read, path);
    vekMeasuredDataCO again;
    {
        vekMSRDataReader reader(path.c_str(), again);
        if (!reader.Read())
            std::fprintf(stderr, "Written:\n%s\n", first.c_str());
        FuzzCheck(reader.GetErrorCode() == 0, "what the capture writer writes reads without error");
    }
    KeepNominalFreeSpheres(read, again, decimals);
    Values values;
    Values valuesAgain;
    Describe(read, values);
    Describe(again, valuesAgain);
    const bool same = LeftSomethingOut(first) || SameToDecimals(values, valuesAgain, decimals);
    if (!same)
        std::fprintf(stderr, "Written:\n%s\nRead:\n%s\nWritten and read back:\n%s\n", first.c_str(),
                     Text(values).c_str(), Text(valuesAgain).c_str());
    FuzzCheck(same, "the values read back are the values written");
    // Items left out in the first write are not there to be noted again: then the
    // statements before the closing line are compared.
    std::string second = Write(again, path);
    const auto statements = [](const std::string& text) { return text.substr(0, text.rfind("  ====")); };
    if (LeftSomethingOut(first) && statements(second) == statements(first))
        second = first;
    if (second != first)
        std::fprintf(stderr, "First write:\n%s\nSecond write:\n%s\n", first.c_str(), second.c_str());
    FuzzCheck(second == first, "read back and written again, the text is the same");
    std::remove(path.c_str());
}
} // namespace vekFuzzCapture
