// I++ data lines parsed and written again: the lexical analyser cuts a point line into its
// fields and the neutral number reader and writer turn their values into doubles and back,
// beside the same work done by splitting at "(" and "," with strtod and writing with
// snprintf. Point lines "00012 # X(1.5), Y(-2.0E-001), Z(3), IJK(0,0,1), ER(0.1)" and scan
// lines of 200 points (seven values each); both sides must write the same text. Also the
// client's point-field reader on one line of many fields (10,000 and 120,000: the time per
// field stays the same, the reader is linear in the line's length).

#include "vekIPPNumber.h"
#include "vekLexicalAnalyser.h"
#include "vekRxFieldParsers.h"
#include "vekString.h"
#include "vekToken.h"
#include "vekVPoint.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr int DECIMALS = 5;
constexpr int POINT_LINES = 10000;
constexpr int SCAN_LINES = 50;
constexpr int SCAN_POINTS = 200;

// A number field: the pattern cuts the text, the reader checks the number's grammar.
#define NUMBER R"(\( *[-+]?[0-9]*[\.]?[0-9]*[eE]?[-+]?[0-9]* *\))"
struct Field
{
    const char* name;
    const char* pattern;
    int category;
};
const Field FIELDS[] = {
    {"X", "^X(" NUMBER ")$", 10},
    {"Y", "^Y(" NUMBER ")$", 11},
    {"Z", "^Z(" NUMBER ")$", 12},
    {"IJK", "^IJK(" NUMBER "," NUMBER "," NUMBER ")$", 14},
    {"ER", "^ER(" NUMBER ")$", 23},
};
#undef NUMBER

std::vector<std::string> MakePointLines()
{
    std::vector<std::string> lines;
    char buffer[256];
    const char* const forms[] = {"%05d # X(%.3f), Y(%.4E), Z(%g), IJK(0,0,1), ER(0.1)",
                                 "%05d # X(%.5f), Y(%.3f), Z(%.1f), IJK(0.70710678,-0.70710678,0), ER(1.5)"};
    for (int i = 0; i < POINT_LINES; ++i)
    {
        std::snprintf(buffer, sizeof buffer, forms[i % 2], i % 100000, 1.5 + i * 0.125, -0.2 - i * 0.001, 3.0 + i);
        lines.emplace_back(buffer);
    }
    return lines;
}

std::vector<std::string> MakeScanLines()
{
    std::vector<std::string> lines;
    char buffer[64];
    for (int i = 0; i < SCAN_LINES; ++i)
    {
        std::snprintf(buffer, sizeof buffer, "%05d # ", i + 1);
        std::string line = buffer;
        for (int p = 0; p < SCAN_POINTS; ++p)
        {
            std::snprintf(buffer, sizeof buffer, "%s%.4f,%.4E,%.3f,0,0,1,0.1", p ? "," : "", 10.0 + p * 0.05, -2.0 + p * 0.01,
                          3.0 - p * 0.002);
            line += buffer;
        }
        lines.push_back(line);
    }
    return lines;
}

// The analyser's way: fields by pattern, numbers by the neutral reader, the line written
// again with the neutral writer. Answers false when a field or number is not understood.
class OurLine
{
public:
    OurLine()
    {
        for (const Field& field : FIELDS)
            m_points.AddTokenType(field.pattern, field.category, true);
    }

    bool RewritePoint(const vekString& line, vekString& out)
    {
        out.Clear();
        out.Append(line.GetString(), 8); // the tag and " # "
        if (m_points.Analyse(vekString(line.GetString() + 8)) != vekLexicalAnalyser::RESULT_OK)
            return false;
        for (int t = 0; t < m_points.GetCount(); ++t)
        {
            const vekToken* token = m_points.GetAt(t);
            const int category = token->GetCategory();
            const Field* field = nullptr;
            for (const Field& f : FIELDS)
                field = f.category == category ? &f : field;
            if (!field)
                return false;
            if (t)
                out += ", ";
            out += field->name;
            out.AppendChar('(');
            const vekStringArray& values = token->GetKeys();
            for (int v = 0; v < values.GetCount(); ++v)
            {
                double value = 0.0;
                const vekString text = values.GetString(v);
                if (!vekIPPNumber::Read(text.GetString(), text.GetString() + text.Length(), value))
                    return false;
                if (v)
                    out.AppendChar(',');
                vekIPPNumber::Append(out, value, DECIMALS);
            }
            out.AppendChar(')');
        }
        return true;
    }

    bool RewriteScan(const vekString& line, vekString& out)
    {
        out.Clear();
        out.Append(line.GetString(), 8);
        if (m_scan.Analyse(vekString(line.GetString() + 8)) != vekLexicalAnalyser::RESULT_OK)
            return false;
        for (int t = 0; t < m_scan.GetCount(); ++t)
        {
            const vekToken* token = m_scan.GetAt(t);
            double value = 0.0;
            if (!vekIPPNumber::Read(token->GetString(), token->GetString() + token->Length(), value))
                return false;
            if (t)
                out.AppendChar(',');
            vekIPPNumber::Append(out, value, DECIMALS);
        }
        return true;
    }

private:
    vekLexicalAnalyser m_points;
    vekLexicalAnalyser m_scan; // no rules: every value is a token
};

// The baseline: names up to "(", values by strtod up to ")", written with snprintf.
bool StrtodRewritePoint(const std::string& line, std::string& out)
{
    out.assign(line, 0, 8);
    const char* p = line.c_str() + 8;
    char buffer[64];
    bool first = true;
    while (*p)
    {
        const char* open = std::strchr(p, '(');
        if (!open)
            return false;
        if (!first)
            out += ", ";
        first = false;
        out.append(p, static_cast<size_t>(open - p));
        out += '(';
        p = open + 1;
        for (bool firstValue = true;; firstValue = false)
        {
            char* end = nullptr;
            const double value = std::strtod(p, &end);
            if (end == p)
                return false;
            if (!firstValue)
                out += ',';
            out.append(buffer, static_cast<size_t>(std::snprintf(buffer, sizeof buffer, "%.*f", DECIMALS, value)));
            p = end;
            if (*p == ',')
                ++p;
            else if (*p == ')')
                break;
            else
                return false;
        }
        ++p;
        out += ')';
        while (*p == ',' || *p == ' ')
            ++p;
    }
    return true;
}

bool StrtodRewriteScan(const std::string& line, std::string& out)
{
    out.assign(line, 0, 8);
    const char* p = line.c_str() + 8;
    char buffer[64];
    for (bool first = true; *p; first = false)
    {
        char* end = nullptr;
        const double value = std::strtod(p, &end);
        if (end == p)
            return false;
        if (!first)
            out += ',';
        out.append(buffer, static_cast<size_t>(std::snprintf(buffer, sizeof buffer, "%.*f", DECIMALS, value)));
        p = end;
        if (*p == ',')
            ++p;
    }
    return true;
}

template <bool Scan>
void VekRewrite(benchmark::State& state)
{
    const std::vector<std::string> source = Scan ? MakeScanLines() : MakePointLines();
    std::vector<vekString> lines;
    for (const std::string& line : source)
        lines.emplace_back(line.c_str());
    OurLine parser;
    vekString out;
    std::string baseline;
    bool same = true;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const bool ours = Scan ? parser.RewriteScan(lines[i], out) : parser.RewritePoint(lines[i], out);
        const bool theirs = Scan ? StrtodRewriteScan(source[i], baseline) : StrtodRewritePoint(source[i], baseline);
        same = same && ours && theirs && baseline == out.GetString();
    }
    if (!same)
        state.SkipWithError("The two ways wrote different texts");
    for (auto _ : state)
    {
        for (const vekString& line : lines)
        {
            if (Scan)
                parser.RewriteScan(line, out);
            else
                parser.RewritePoint(line, out);
            benchmark::DoNotOptimize(out.GetString());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}

template <bool Scan>
void StrtodRewrite(benchmark::State& state)
{
    const std::vector<std::string> lines = Scan ? MakeScanLines() : MakePointLines();
    std::string out;
    for (auto _ : state)
    {
        for (const std::string& line : lines)
        {
            if (Scan)
                StrtodRewriteScan(line, out);
            else
                StrtodRewritePoint(line, out);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}

// One answer line of many "X(...)" fields read by the client's point-field reader.
void PointFieldsLine(benchmark::State& state)
{
    std::string text;
    char buffer[32];
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        std::snprintf(buffer, sizeof buffer, "%sX(%.3f)", i ? ", " : "", 1.5 + static_cast<double>(i));
        text += buffer;
    }
    const vekString line(text.c_str());
    vekVPoint point;
    for (auto _ : state)
        benchmark::DoNotOptimize(vekRxFieldParsers::ParsePointFields(line, point));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
} // namespace

BENCHMARK(PointFieldsLine)->Arg(10000)->Arg(120000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(VekRewrite, false)->Name("PointLines/Analyser")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(StrtodRewrite, false)->Name("PointLines/Strtod")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(VekRewrite, true)->Name("ScanLines/Analyser")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(StrtodRewrite, true)->Name("ScanLines/Strtod")->Unit(benchmark::kMillisecond);
