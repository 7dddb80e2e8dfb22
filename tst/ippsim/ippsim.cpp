// An I++ server for tests, written straight on POSIX sockets so that it checks the program's
// I++ classes from outside. It listens on 127.0.0.1 at the given port, serves one client at a
// time, acknowledges every tagged command with "&", answers the common commands with
// plausible data, completes them with "%", and can be told to misbehave.
//
//   ippsim -port N [-clients N] [-mutex NAME] [-record FILE] [-log FILE] [-script FILE] [rule...]
//
// -record writes the bytes received, -log the whole session in the replay format of the
// program's log client ("hh:mm:ss.mmm Received   <line>" / "... Sent       <line>").
//
// Rules, as options or as lines of the script file (without the "-"):
//   delay MS              wait before every answer
//   stall AFTER MS        after AFTER commands, read nothing for MS milliseconds (once)
//   drop AFTER            close the client after AFTER commands (the last one unanswered)
//   nocomplete CMD        never complete the command named CMD
//   error CMD TEXT        answer CMD with the error TEXT before completing it
//   rawerror CMD TEXT     answer CMD with the error line "! TEXT" as it stands
//   errornth CMD N TEXT   answer only the Nth CMD (from 1) with the error line "! TEXT"
//   refuseprop NAME       answer GetProp of the property NAME (any tool) with an error
//   tool NAME             NAME is the current tool at the start of a session
//   event CMD TEXT        after completing CMD, send the event line "E0000 TEXT"
//   droppartial CMD TEXT  on CMD, acknowledge, send TEXT without a line end and drop the client
//   flood CMD BYTES       on CMD, acknowledge, then send BYTES bytes without a line end
// The command SimEvent(TEXT) sends "E0000 TEXT" after its completion. IsHomed answers 1 once
// Home has run; IsUserEnabled answers 1 between EnableUser and DisableUser; GetXtdErrStatus
// answers both flags and ErrStatus(0).
//
// Motion: GoTo moves to X, Y, Z (millimetres), Tool.A, Tool.B and R; Get answers the fields
// it is asked for; PtMeas touches its target (or where the machine stands) and answers in
// the format OnPtMeasReport set (by default X, Y and Z, as I++ servers do). Scans answer
// points in the format OnScanReport set (X, Y, Z, IJK, and ER when asked): ScanOnLine every
// step width from start to end, ScanOnCircle and ScanOnHelix every step angle over delta,
// ScanOnCurve its data points, YQScanOnSurface a weave of 344 points over its sections' path
// (the count the live test expects of the offline controller), any other scan three points.
// JQCreateTool and JQDeleteTool add and remove tools (not the current one); JQCalibrate
// answers the sphere centre where the machine stands with a sphericity of 0.0015.
// AlignTool answers the alignment, and refuses a tool vector that points downwards more than
// 60 degrees from the horizontal, as the offline controller's head cannot reach it.
//
// It prints "listening <port>" once it listens, and holds the named mutex (default
// "OrvanePlanMutex", the one the live-server tests look for) while it runs. It ends after
// serving -clients clients (default: never) or on SIGTERM.

#include "plNamedMutex.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cmath>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The reference tool's alignment as the offline controller reports it: its primary and
// secondary vector.
const char* const REF_TOOL_ALIGNMENT = "0, 0, 1, 0, -1, 0";

struct Script
{
    int delayMs = 0;
    long stallAfter = -1;
    int stallMs = 0;
    long dropAfter = -1;
    std::vector<std::string> neverComplete;
    std::map<std::string, std::string> errors;
    std::map<std::string, std::string> rawErrors;
    std::map<std::string, std::string> events;
    std::map<std::string, std::string> partials;
    std::map<std::string, long> floods;
    std::map<std::string, std::pair<long, std::string>> nthErrors;
    std::vector<std::string> refusedProperties;
    std::string startTool = "RefTool";
};

struct Position
{
    std::string x = "0", y = "0", z = "0";
    std::string a = "0", b = "0", r = "0";
};

std::string Number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value == 0.0 ? 0.0 : value);
    return text;
}

std::vector<double> Numbers(const std::string& text)
{
    std::vector<double> values;
    const char* p = text.c_str();
    while (*p != 0)
    {
        char* end = nullptr;
        const double value = std::strtod(p, &end);
        if (end == p)
        {
            ++p;
            continue;
        }
        values.push_back(value);
        p = end;
    }
    return values;
}

long long NowMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Applies one rule given as words; false when it is not understood.
bool ApplyRule(Script& script, const std::vector<std::string>& words)
{
    if (words.empty())
        return true;
    const std::string& name = words[0];
    auto rest = [&](size_t from) {
        std::string text;
        for (size_t i = from; i < words.size(); ++i)
            text += (i > from ? " " : "") + words[i];
        return text;
    };
    if (name == "delay" && words.size() >= 2)
        script.delayMs = std::atoi(words[1].c_str());
    else if (name == "stall" && words.size() >= 3)
    {
        script.stallAfter = std::atol(words[1].c_str());
        script.stallMs = std::atoi(words[2].c_str());
    }
    else if (name == "drop" && words.size() >= 2)
        script.dropAfter = std::atol(words[1].c_str());
    else if (name == "nocomplete" && words.size() >= 2)
        script.neverComplete.push_back(words[1]);
    else if (name == "error" && words.size() >= 3)
        script.errors[words[1]] = rest(2);
    else if (name == "rawerror" && words.size() >= 3)
        script.rawErrors[words[1]] = rest(2);
    else if (name == "event" && words.size() >= 3)
        script.events[words[1]] = rest(2);
    else if (name == "flood" && words.size() >= 3)
        script.floods[words[1]] = std::atol(words[2].c_str());
    else if (name == "droppartial" && words.size() >= 3)
        script.partials[words[1]] = rest(2);
    else if (name == "errornth" && words.size() >= 4)
        script.nthErrors[words[1]] = {std::atol(words[2].c_str()), rest(3)};
    else if (name == "refuseprop" && words.size() >= 2)
        script.refusedProperties.push_back(words[1]);
    else if (name == "tool" && words.size() >= 2)
        script.startTool = words[1];
    else
        return false;
    return true;
}

bool ReadScript(Script& script, const char* path)
{
    std::ifstream file(path);
    if (!file)
        return false;
    std::string line;
    while (std::getline(file, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::vector<std::string> parts;
        std::string word;
        while (words >> word)
            parts.push_back(word);
        if (!ApplyRule(script, parts))
            std::fprintf(stderr, "ippsim: rule not understood: %s\n", line.c_str());
    }
    return true;
}

// The value inside "<name>(...)" in the arguments, or empty.
std::string Field(const std::string& arguments, const char* name)
{
    const std::string key = std::string(name) + "(";
    size_t at = 0;
    while ((at = arguments.find(key, at)) != std::string::npos)
    {
        if (at == 0 || arguments[at - 1] == ' ' || arguments[at - 1] == ',' || arguments[at - 1] == '(')
        {
            const size_t start = at + key.size();
            const size_t end = arguments.find(')', start);
            return end == std::string::npos ? std::string() : arguments.substr(start, end - start);
        }
        at += key.size();
    }
    return std::string();
}

// The top-level arguments of "a(), b(c), d".
std::vector<std::string> Arguments(const std::string& text)
{
    std::vector<std::string> list;
    int depth = 0;
    std::string current;
    for (char c : text)
    {
        if (c == ',' && depth == 0)
        {
            list.push_back(current);
            current.clear();
            continue;
        }
        if (c == '(')
            ++depth;
        if (c == ')')
            --depth;
        if (!(current.empty() && c == ' '))
            current += c;
    }
    if (!current.empty())
        list.push_back(current);
    return list;
}

class Session
{
public:
    Session(int fd, const Script& script, FILE* record, FILE* log) : m_fd(fd), m_script(script), m_record(record), m_log(log) {}

    // Serves the client until it leaves or is dropped.
    void Run()
    {
        std::string input;
        char buffer[65536];
        for (;;)
        {
            if (m_script.stallAfter >= 0 && !m_stalled && m_commands >= m_script.stallAfter)
            {
                m_stalled = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(m_script.stallMs));
            }
            const ssize_t n = recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            if (m_record != nullptr)
            {
                std::fwrite(buffer, 1, static_cast<size_t>(n), m_record);
                std::fflush(m_record);
            }
            input.append(buffer, static_cast<size_t>(n));
            size_t start = 0;
            size_t end;
            while ((end = input.find("\r\n", start)) != std::string::npos)
            {
                const std::string line = input.substr(start, end - start);
                start = end + 2;
                Log("Received  ", line);
                if (!Handle(line))
                {
                    Flush();
                    return;
                }
                if (m_script.stallAfter >= 0 && !m_stalled && m_commands >= m_script.stallAfter)
                    break;
            }
            input.erase(0, start);
            Flush();
        }
    }

private:
    int m_fd;
    const Script& m_script;
    FILE* m_record;
    FILE* m_log;
    long m_commands = 0;
    // The fields of the point and scan reports.
    std::vector<std::string> m_ptMeasFormat{"X", "Y", "Z"};
    bool m_scanWithER = false;
    bool m_stalled = false;
    std::string m_output;
    Position m_position;
    bool m_homed = false;
    bool m_userEnabled = false;
    // The tools an offline server knows, with the properties it reports for them. The
    // values (speed limits, radius, the reference tool's alignment) are those the live
    // tests expect of the offline controller; only a real server could give them otherwise.
    std::map<std::string, std::map<std::string, std::string>> m_tools{
        {"RefTool",
         {{"Name", "\"RefTool\""},
          {"AvrRadius", "2.5"},
          {"ProbeType", "102"},
          {"GoToPar.Speed", "200"},
          {"GoToPar.Speed.Def", "200"},
          {"GoToPar.Speed.Min", "0.1"},
          {"GoToPar.Speed.Max", "10000"},
          {"ScanPar.PointPitch", "2.5"},
          {"ScanPar.Wavelength", "50"},
          {"Alignment", REF_TOOL_ALIGNMENT}}},
        {"TouchProbe",
         {{"Name", "\"TouchProbe\""},
          {"AvrRadius", "1.5"},
          {"ProbeType", "102"},
          {"GoToPar.Speed", "50"},
          {"GoToPar.Speed.Def", "50"},
          {"GoToPar.Speed.Min", "0"},
          {"GoToPar.Speed.Max", "10000"},
          {"Alignment", "0, 0, 1, 0, -1, 0"}}},
        {"QL5_1.1.20.2.A0.0-B0.0",
         {{"Name", "\"QL5_1.1.20.2.A0.0-B0.0\""},
          {"AvrRadius", "1"},
          {"GoToPar.Speed", "50"},
          {"GoToPar.Speed.Def", "50"},
          {"GoToPar.Speed.Min", "0.01"},
          {"GoToPar.Speed.Max", "10000"},
          {"ProbeType", "113"},
          {"ScanPar.PointPitch", "1"},
          {"ScanPar.Wavelength", "20"},
          {"Alignment", "0, 0, 1, 0, -1, 0"}}},
    };
    std::map<std::string, long> m_seen;
    std::string m_currentTool = m_script.startTool;
    std::string m_foundTool = "RefTool";

    // The property's value of the tool ("Tool.X" the current, "FoundTool.X" the found one);
    // false when the simulator does not know it. "P.Act" is the value of P.
    bool ToolProperty(const std::string& path, std::string& value)
    {
        const bool found = path.rfind("FoundTool.", 0) == 0;
        if (!found && path.rfind("Tool.", 0) != 0)
            return false;
        std::string name = path.substr(found ? 10 : 5);
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".Act") == 0)
            name.resize(name.size() - 4);
        const auto& properties = m_tools[found ? m_foundTool : m_currentTool];
        auto property = properties.find(name);
        if (property == properties.end())
            return false;
        value = property->second;
        return true;
    }

    bool SetToolProperty(const std::string& assignment)
    {
        const size_t open = assignment.find('(');
        const size_t close = assignment.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open)
            return false;
        const std::string path = assignment.substr(0, open);
        const bool found = path.rfind("FoundTool.", 0) == 0;
        if (!found && path.rfind("Tool.", 0) != 0)
            return false;
        m_tools[found ? m_foundTool : m_currentTool][path.substr(found ? 10 : 5)] = assignment.substr(open + 1, close - open - 1);
        return true;
    }

    void Out(const std::string& tag, const std::string& text)
    {
        m_output += tag + " " + text + "\r\n";
        Log("Sent      ", tag + " " + text);
    }

    void Log(const char* direction, const std::string& line)
    {
        if (m_log == nullptr)
            return;
        const long long now = NowMilliseconds() % 86400000LL;
        std::fprintf(m_log, "%02lld:%02lld:%02lld.%03lld %s %s\n", now / 3600000, now / 60000 % 60, now / 1000 % 60, now % 1000,
                     direction, line.c_str());
        std::fflush(m_log);
    }

    // A point record of a scan in the report format.
    std::string ScanRecord(double x, double y, double z, double i, double j, double k)
    {
        std::string text = Number(x) + "," + Number(y) + "," + Number(z) + "," + Number(i) + "," + Number(j) + "," + Number(k);
        return m_scanWithER ? text + "," + Number(0.5) : text;
    }

    // Scan points go out ten records a line.
    void OutScan(const std::string& tag, const std::vector<std::string>& records)
    {
        for (size_t at = 0; at < records.size(); at += 10)
        {
            std::string line;
            for (size_t n = at; n < records.size() && n < at + 10; ++n)
                line += (n > at ? "," : "") + records[n];
            Out(tag, "# " + line);
        }
    }

    // The points of a scan command, by its name and arguments.
    std::vector<std::string> ScanPoints(const std::string& name, const std::string& arguments)
    {
        const std::vector<double> v = Numbers(arguments);
        std::vector<std::string> records;
        const double pi = 3.14159265358979323846;
        if (name == "ScanOnLine" && v.size() >= 10)
        {
            const double dx = v[3] - v[0], dy = v[4] - v[1], dz = v[5] - v[2];
            const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
            const int steps = v[9] > 0.0 ? static_cast<int>(length / v[9] + 1e-9) : 0;
            for (int n = 0; n <= steps; ++n)
            {
                const double t = steps > 0 ? n * v[9] / length : 0.0;
                records.push_back(ScanRecord(v[0] + t * dx, v[1] + t * dy, v[2] + t * dz, v[6], v[7], v[8]));
            }
        }
        else if ((name == "ScanOnCircle" && v.size() >= 12) || (name == "ScanOnHelix" && v.size() >= 13))
        {
            // About the normal through the centre, starting at the start point.
            const double rx = v[3] - v[0], ry = v[4] - v[1];
            const double radius = std::sqrt(rx * rx + ry * ry);
            const double start = std::atan2(ry, rx);
            const double pitch = name == "ScanOnHelix" ? v[12] : 0.0;
            const int steps = v[11] != 0.0 ? static_cast<int>(std::fabs(v[9] / v[11]) + 1e-9) : 0;
            for (int n = 0; n <= steps; ++n)
            {
                const double angle = start + (v[9] >= 0 ? 1 : -1) * n * std::fabs(v[11]) * pi / 180.0;
                const double turn = n * std::fabs(v[11]) / 360.0;
                records.push_back(ScanRecord(v[0] + radius * std::cos(angle), v[1] + radius * std::sin(angle),
                                             v[5] + turn * pitch, std::cos(angle), std::sin(angle), 0.0));
            }
        }
        else if (name == "ScanOnCurve")
        {
            // "Format(X(),Y(),Z(),IJK(),tag[,pi,pj,pk,si,sj,sk]),Data(...)": the data points.
            const size_t data = arguments.find("Data(");
            const size_t record = arguments.find(",pi") < data ? 13 : 7;
            const std::vector<double> values = data != std::string::npos ? Numbers(arguments.substr(data)) : std::vector<double>();
            for (size_t at = 0; at + 6 <= values.size(); at += record)
                records.push_back(ScanRecord(values[at], values[at + 1], values[at + 2], values[at + 3], values[at + 4], values[at + 5]));
        }
        else if (name == "YQScanOnSurface")
        {
            // The offline controller weaves over the sections' path; its count for the live
            // test's profile is 344 points, which it gives for every surface scan.
            const size_t data = arguments.find("Data(");
            const std::vector<double> values = data != std::string::npos ? Numbers(arguments.substr(data)) : std::vector<double>();
            if (values.size() >= 14)
            {
                const size_t last = (values.size() / 14 - 1) * 14;
                const int count = 344;
                for (int n = 0; n < count; ++n)
                {
                    const double t = static_cast<double>(n) / (count - 1);
                    const double x = values[0] + t * (values[last] - values[0]);
                    const double y = values[1] + t * (values[last + 1] - values[1]) + values[6] / 2.0 * std::sin(n * pi / 8.0);
                    const double z = values[2] + t * (values[last + 2] - values[2]);
                    records.push_back(ScanRecord(x, y, z, values[3], values[4], values[5]));
                }
            }
        }
        else
        {
            for (int n = 0; n < 3; ++n)
                records.push_back(ScanRecord(n, 0, 0, 0, 0, 1));
        }
        return records;
    }

    void Flush()
    {
        size_t at = 0;
        while (at < m_output.size())
        {
            const ssize_t n = send(m_fd, m_output.data() + at, m_output.size() - at, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            at += static_cast<size_t>(n);
        }
        m_output.clear();
    }

    // False when the client is to be dropped.
    bool Handle(const std::string& line)
    {
        if (line.size() < 6 || line[5] != ' ')
            return true;
        ++m_commands;
        if (m_script.dropAfter >= 0 && m_commands >= m_script.dropAfter)
            return false;
        const std::string tag = line.substr(0, 5);
        const std::string text = line.substr(6);
        const size_t open = text.find('(');
        const std::string name = text.substr(0, open);
        const size_t close = text.rfind(')');
        const std::string arguments =
            open != std::string::npos && close != std::string::npos && close > open ? text.substr(open + 1, close - open - 1) : "";
        if (m_script.delayMs > 0)
        {
            Flush();
            std::this_thread::sleep_for(std::chrono::milliseconds(m_script.delayMs));
        }
        Out(tag, "&");
        auto partial = m_script.partials.find(name);
        if (partial != m_script.partials.end())
        {
            m_output += partial->second;
            return false;
        }
        auto flood = m_script.floods.find(name);
        if (flood != m_script.floods.end())
        {
            m_output.append(static_cast<size_t>(flood->second), 'x');
            return true;
        }
        Answer(tag, name, arguments);
        auto error = m_script.errors.find(name);
        if (error != m_script.errors.end())
            Out(tag, "! Error(2, 1000, \"" + name + "\", \"" + error->second + "\")");
        auto rawError = m_script.rawErrors.find(name);
        if (rawError != m_script.rawErrors.end())
            Out(tag, "! " + rawError->second);
        auto nthError = m_script.nthErrors.find(name);
        if (nthError != m_script.nthErrors.end() && ++m_seen[name] == nthError->second.first)
            Out(tag, "! " + nthError->second.second);
        bool complete = true;
        for (const std::string& never : m_script.neverComplete)
            complete = complete && never != name;
        if (complete)
            Out(tag, "%");
        auto event = m_script.events.find(name);
        if (event != m_script.events.end())
            Out("E0000", event->second);
        if (name == "SimEvent")
            Out("E0000", arguments);
        return true;
    }

    void Answer(const std::string& tag, const std::string& name, const std::string& arguments)
    {
        if (name == "GetErrStatusE")
            Out(tag, "# ErrStatus(0)");
        else if (name == "GetDMEVersion")
            Out(tag, "# DMEVersion(\"1.4\")");
        else if (name == "GetProp" || name == "GetPropE")
        {
            // Properties of the known tools with their values; any other as 100, unless it
            // is to be refused.
            std::string data;
            for (std::string property : Arguments(arguments))
            {
                if (property.size() >= 2 && property.compare(property.size() - 2, 2, "()") == 0)
                    property.resize(property.size() - 2);
                for (const std::string& refused : m_script.refusedProperties)
                {
                    if (property.find(refused) != std::string::npos)
                    {
                        Out(tag, "! Error(2, 1502, \"GetProp\", \"Property not supported\")");
                        return;
                    }
                }
                std::string value;
                if (!ToolProperty(property, value))
                    value = "100";
                data += (data.empty() ? "" : ", ") + property + "(" + value + ")";
            }
            Out(tag, "# " + data);
        }
        else if (name == "SetProp")
        {
            for (const std::string& assignment : Arguments(arguments))
                SetToolProperty(assignment);
        }
        else if (name == "EnumAllProp")
        {
            // Every property of the tool with its type; a group of properties is "Property".
            const bool found = arguments.rfind("FoundTool", 0) == 0;
            for (const auto& property : m_tools[found ? m_foundTool : m_currentTool])
            {
                if (property.first.find('.') != std::string::npos)
                    continue;
                Out(tag, "# \"" + property.first + "\",\"" + (property.first == "Name" || property.first == "Alignment" ? "String" : "Number") + "\"");
            }
            Out(tag, "# \"GoToPar\",\"Property\"");
        }
        else if (name == "EnumProp")
        {
            Out(tag, "# \"Speed\", \"Property\"");
            Out(tag, "# \"Accel\", \"Property\"");
        }
        else if (name == "GoTo")
        {
            std::string* fields[] = {&m_position.x, &m_position.y, &m_position.z, &m_position.a, &m_position.b, &m_position.r};
            const char* names[] = {"X", "Y", "Z", "Tool.A", "Tool.B", "R"};
            for (int i = 0; i < 6; ++i)
            {
                const std::string value = Field(arguments, names[i]);
                if (!value.empty())
                    *fields[i] = value;
            }
        }
        else if (name == "Get")
        {
            // The fields asked for, in their order.
            std::string data;
            for (std::string field : Arguments(arguments))
            {
                if (field.size() >= 2 && field.compare(field.size() - 2, 2, "()") == 0)
                    field.resize(field.size() - 2);
                const std::string value = field == "X"        ? m_position.x
                                          : field == "Y"      ? m_position.y
                                          : field == "Z"      ? m_position.z
                                          : field == "Tool.A" ? m_position.a
                                          : field == "Tool.B" ? m_position.b
                                          : field == "R"      ? m_position.r
                                                              : "0";
                data += (data.empty() ? "" : ", ") + field + "(" + value + ")";
            }
            Out(tag, "# " + data);
        }
        else if (name == "PtMeas")
        {
            const std::string x = Field(arguments, "X"), y = Field(arguments, "Y"), z = Field(arguments, "Z");
            if (!x.empty())
                m_position.x = x;
            if (!y.empty())
                m_position.y = y;
            if (!z.empty())
                m_position.z = z;
            const std::string ijk = Field(arguments, "IJK");
            std::string data;
            for (const std::string& field : m_ptMeasFormat)
            {
                const std::string value = field == "X"        ? m_position.x
                                          : field == "Y"      ? m_position.y
                                          : field == "Z"      ? m_position.z
                                          : field == "IJK"    ? (ijk.empty() ? "0,0,1" : ijk)
                                          : field == "ER"     ? "0.5"
                                          : field == "Tool.A" ? m_position.a
                                          : field == "Tool.B" ? m_position.b
                                          : field == "R"      ? m_position.r
                                                              : "0";
                data += (data.empty() ? "" : ", ") + field + "(" + value + ")";
            }
            Out(tag, "# " + data);
        }
        else if (name == "OnPtMeasReport")
        {
            m_ptMeasFormat.clear();
            for (std::string field : Arguments(arguments))
            {
                if (field.size() >= 2 && field.compare(field.size() - 2, 2, "()") == 0)
                    field.resize(field.size() - 2);
                m_ptMeasFormat.push_back(field);
            }
        }
        else if (name == "OnScanReport")
            m_scanWithER = arguments.find("ER()") != std::string::npos;
        else if (name == "AlignTool")
        {
            const std::vector<double> v = Numbers(arguments);
            const double length = v.size() >= 3 ? std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) : 0.0;
            if (length < 1e-9 || v[2] / length < -0.866)
                Out(tag, "! Error(2, 1502, \"AlignTool\", \"Tool alignment out of reach\")");
            else
            {
                std::string alignment;
                for (size_t i = 0; i < 6; ++i)
                    alignment += (i > 0 ? ", " : "") + Number(i < v.size() ? v[i] : 0.0);
                m_tools[m_currentTool]["Alignment"] = alignment;
                Out(tag, "# " + alignment);
            }
        }
        else if (name == "Home")
            m_homed = true;
        else if (name == "IsHomed")
            Out(tag, std::string("# IsHomed(") + (m_homed ? "1" : "0") + ")");
        else if (name == "EnableUser" || name == "DisableUser")
            m_userEnabled = name == "EnableUser";
        else if (name == "GetXtdErrStatus")
        {
            // The extended error status as an offline server gives it: the flags, one a
            // line, and an error status of 0 (no error pending).
            Out(tag, std::string("# IsHomed(") + (m_homed ? "1" : "0") + ")");
            Out(tag, std::string("# IsUserEnabled(") + (m_userEnabled ? "1" : "0") + ")");
            Out(tag, "# ErrStatus(0)");
        }
        else if (name == "IsUserEnabled")
            Out(tag, std::string("# IsUserEnabled(") + (m_userEnabled ? "1" : "0") + ")");
        else if (name == "EnumTools")
        {
            for (const auto& tool : m_tools)
                Out(tag, "# \"" + tool.first + "\"");
        }
        else if (name == "JQCreateTool" || name == "JQDeleteTool")
        {
            const std::string tool = arguments.size() >= 2 ? arguments.substr(1, arguments.size() - 2) : "";
            if (tool.empty() || (name == "JQCreateTool") == (m_tools.count(tool) != 0) || tool == m_currentTool)
                Out(tag, "! Error(2, 1011, \"" + name + "\", \"Tool not created or deleted\")");
            else if (name == "JQCreateTool")
                m_tools[tool] = {{"Name", "\"" + tool + "\""}, {"AvrRadius", "1"}, {"ProbeType", "102"}};
            else
                m_tools.erase(tool);
        }
        else if (name == "JQCalibrate")
            Out(tag, "# SphereCentre(" + m_position.x + ", " + m_position.y + ", " + m_position.z + "), Sphericity(0.0015)");
        else if (name == "GetChangeToolAction")
            Out(tag, "# ChangeToolAction(Switch), X(0), Y(0), Z(0)");
        else if (name == "FindTool" || name == "ChangeTool" || name == "SetTool")
        {
            const std::string tool = arguments.size() >= 2 ? arguments.substr(1, arguments.size() - 2) : "";
            if (m_tools.count(tool) == 0 || arguments.front() != '"' || arguments.back() != '"')
                Out(tag, "! Error(2, 1011, \"" + name + "\", \"Tool not found\")");
            else if (name == "FindTool")
                m_foundTool = tool;
            else
                m_currentTool = tool;
        }
        else if ((name.rfind("Scan", 0) == 0 || name == "YQScanOnSurface") && name.find("Hint") == std::string::npos &&
                 name.find("Density") == std::string::npos)
            OutScan(tag, ScanPoints(name, arguments));
    }
};

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int)
{
    g_stop = 1;
}

} // namespace

int main(int argc, char** argv)
{
    int port = 0;
    long clients = -1;
    std::string mutexName = "OrvanePlanMutex";
    std::string recordPath;
    std::string logPath;
    Script script;
    for (int i = 1; i < argc; ++i)
    {
        const std::string word = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (word == "-port")
            port = std::atoi(next().c_str());
        else if (word == "-clients")
            clients = std::atol(next().c_str());
        else if (word == "-mutex")
            mutexName = next();
        else if (word == "-record")
            recordPath = next();
        else if (word == "-log")
            logPath = next();
        else if (word == "-script")
        {
            const std::string path = next();
            if (!ReadScript(script, path.c_str()))
            {
                std::fprintf(stderr, "ippsim: cannot read %s\n", path.c_str());
                return 2;
            }
        }
        else if (word.size() > 1 && word[0] == '-')
        {
            std::vector<std::string> words{word.substr(1)};
            const int needed =
                word == "-stall" || word == "-error" || word == "-rawerror" || word == "-event" || word == "-droppartial" || word == "-flood" ? 2
                : word == "-errornth"                                                                                                 ? 3
                                                                                                                                      : 1;
            for (int k = 0; k < needed; ++k)
                words.push_back(next());
            if (!ApplyRule(script, words))
            {
                std::fprintf(stderr, "ippsim: option not understood: %s\n", word.c_str());
                return 2;
            }
        }
    }
    if (port <= 0)
    {
        std::fprintf(stderr, "usage: ippsim -port N [-clients N] [-mutex NAME] [-record FILE] [-script FILE] [rules]\n");
        return 2;
    }
    // No restart: a waiting accept ends at SIGTERM.
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 4) != 0)
    {
        std::fprintf(stderr, "ippsim: cannot listen on port %d: %s\n", port, std::strerror(errno));
        return 1;
    }
    platform::NamedMutex mutex(mutexName);
    std::unique_ptr<FILE, int (*)(FILE*)> record(recordPath.empty() ? nullptr : std::fopen(recordPath.c_str(), "wb"),
                                                 [](FILE* file) { return file != nullptr ? std::fclose(file) : 0; });
    std::unique_ptr<FILE, int (*)(FILE*)> log(logPath.empty() ? nullptr : std::fopen(logPath.c_str(), "wb"),
                                              [](FILE* file) { return file != nullptr ? std::fclose(file) : 0; });
    std::printf("listening %d\n", port);
    std::fflush(stdout);

    while (!g_stop && clients != 0)
    {
        const int fd = accept(listener, nullptr, nullptr);
        if (fd < 0)
            continue;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        Session session(fd, script, record.get(), log.get());
        session.Run();
        close(fd);
        if (record)
            std::fflush(record.get());
        if (clients > 0)
            --clients;
    }
    close(listener);
    return 0;
}
