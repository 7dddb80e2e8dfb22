#include "vekMillSiemensMCInterpreter.h"

#include "vekConfig.h"
#include "vekDataPath.h"
#include "vekGeometryConstants.h"
#include "vekIPCommandBuilder.h"
#include "vekIPPNumber.h"
#include "vekIPPRxUtils.h"
#include "vekIntArray.h"
#include "vekNLSNeutralNumbers.h"
#include "vekOemInfo.h"
#include "vekPerl.h"
#include "vekPerlTemplate.h"

#include "plMessageLoop.h"
#include "vekStringArray.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Command numbers are bits of the command masks, which hold their first 128 bits inline.
constexpr int HIGHEST_COMMAND_NUMBER = 128;
// A chord this much longer than the diameter still counts as a half circle (rounding of
// the numbers in the G-code).
constexpr double CHORD_TOLERANCE = 1e-9;
// How far (relative to the radius, at least 1) the end of an arc with a given centre may
// lie off its circle: the rounding of the G-code's numbers.
constexpr double END_ON_CIRCLE_TOLERANCE = 1e-3;
// Coordinates nearer to 0 than the six printed decimals show are written as 0, never -0.
constexpr double PRINT_ZERO = 5e-7;

// A decimal integer and nothing else but blanks around it.
bool ReadCommandNumber(const vekString& text, int& number)
{
    const char* start = text.GetString();
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(start, &end, 10);
    if (end == start || errno != 0 || value < -2147483647L - 1 || value > 2147483647L)
        return false;
    while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n')
        ++end;
    if (*end != '\0')
        return false;
    number = static_cast<int>(value);
    return true;
}

// The number after the code (every leading occurrence of the code removed); 0 when the
// rest is no number. False for a number beyond the range of a double (400 digits).
bool ReadWordNumber(const char* word, const char* code, double& value)
{
    const size_t length = std::strlen(code);
    while (std::strncmp(word, code, length) == 0)
        word += length;
    char* end = nullptr;
    const double read = std::strtod(word, &end);
    value = end == word ? 0.0 : read;
    return std::isfinite(value);
}

// The axes a GoTo argument text names ("X(1.5), Y(2), Z(-3)"): named[axis] and its value.
// False when an axis it names holds no number or one beyond the range of a double.
bool ReadGoToAxes(const vekString& text, double values[3], bool named[3])
{
    for (int axis = 0; axis < 3; ++axis)
        named[axis] = false;
    const char* part = text.GetString();
    while (*part != '\0')
    {
        const char* comma = std::strchr(part, ',');
        const size_t length = comma != nullptr ? static_cast<size_t>(comma - part) : std::strlen(part);
        vekString piece(part, static_cast<int>(length));
        piece.RemoveLeadingChars(' ');
        const char* axes[] = {"X(", "Y(", "Z("};
        for (int axis = 0; axis < 3; ++axis)
        {
            if (!piece.ContainsSubString(axes[axis]))
                continue;
            vekString number(piece);
            number.Strip(axes[axis], 0);
            number.RemoveTrailingCharSet(" \t\r\n");
            // The closing parenthesis too: "Y(0" would reach the server as a broken command.
            if (!number.Strip(")", 1) || !vekIPPNumber::Read(number.GetString(), values[axis]))
                return false;
            named[axis] = true;
            break;
        }
        if (comma == nullptr)
            break;
        part = comma + 1;
    }
    return true;
}

double Printable(double value)
{
    return std::fabs(value) < PRINT_ZERO ? 0.0 : value;
}

} // namespace

vekMillSiemensMCInterpreter::vekMillSiemensMCInterpreter() : m_compiledScript(std::make_unique<vekPerlTemplate>())
{
    const vekConfig config(vekOemInfo::GetProductName(), "Mill");
    const vekString machine = config.ReadString("MACHINE", "");
    if (!machine.IsEmpty())
        m_script = vekFileName(vekDataPath(machine.GetString(), vekDATAPATH_INSTALL));
    const int limit = config.ReadInt("MAXPOINTS", POINT_LIMIT);
    if (limit >= 2)
        m_pointLimit = limit;
    WatchForStop();
}

vekMillSiemensMCInterpreter::vekMillSiemensMCInterpreter(const vekFileName& script)
    : m_script(script), m_compiledScript(std::make_unique<vekPerlTemplate>())
{
    WatchForStop();
}

void vekMillSiemensMCInterpreter::WatchForStop()
{
    // Once the program is asked to stop no further line is converted: also once the loop has
    // taken the stop signal and the main window's close is still to come.
    m_compiledScript->SetStopCheck([] { return IsProgramStopping(); });
}

bool vekMillSiemensMCInterpreter::IsProgramStopping()
{
    return platform::MessageLoop::IsStopRequested() ||
           platform::MessageLoop::StopSignalled().load(std::memory_order_relaxed);
}

bool vekMillSiemensMCInterpreter::IsReady() const
{
    return m_compiledScript->IsReady();
}

void vekMillSiemensMCInterpreter::ClientsLeft()
{
    m_compiledScript->SessionEnded();
}

vekMillSiemensMCInterpreter::~vekMillSiemensMCInterpreter() = default;

void vekMillSiemensMCInterpreter::Fail(const char* format, ...)
{
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    if (!m_lastFailure.IsEmpty())
        m_lastFailure += "; ";
    m_lastFailure += text;
}

void vekMillSiemensMCInterpreter::FailEndBlocks()
{
    for (const vekPerlTemplate::EndFailure& failure : m_compiledScript->TakeEndFailures())
    {
        const vekString shown = vekIPCommandBuilder::WithoutLineEnd(vekString(failure.line.c_str()));
        // A row of no line: a copy made ahead, or the compiled script itself.
        if (failure.line.empty())
            Fail("The machine script: %s", failure.reason.c_str());
        else
            Fail("The END blocks of the machine script failed after the line \"%s\" (%s)", shown.GetString(),
                 failure.reason.c_str());
    }
}

vekString vekMillSiemensMCInterpreter::GetLineFailure() const
{
    const int from = std::min(m_lineFailureFrom, m_lastFailure.Length());
    const char* own = m_lastFailure.GetString() + from;
    if (from > 0 && std::strncmp(own, "; ", 2) == 0)
        own += 2;
    return vekString(own);
}

vekString vekMillSiemensMCInterpreter::EndScript()
{
    m_lastFailure.Clear();
    m_lineFailureFrom = 0;
    m_compiledScript->Release();
    FailEndBlocks();
    return m_lastFailure;
}

int vekMillSiemensMCInterpreter::Interpret(const vekString& line, vekIntArray& numbers, vekStringArray& arguments)
{
    m_lastFailure.Clear();
    m_lineFailureFrom = 0;
    if (m_script.IsEmpty())
    {
        Fail("No machine script is configured (MACHINE of section Mill); nothing was sent");
        return -1;
    }
    const vekPerlTemplate::RunPtr run = m_compiledScript->NewRun(m_script.GetString(), line);
    FailEndBlocks();
    m_lineFailureFrom = m_lastFailure.Length();
    if (!run && m_compiledScript->WasStopped())
    {
        Fail("The program is stopping; the line was not converted and nothing was sent");
        return -1;
    }
    if (!run)
    {
        Fail("The machine script \"%s\" could not be read or parsed; nothing was sent", m_script.GetString());
        return -1;
    }
    vekPerl& perl = *run;
    if (m_positionKnown || IsPositionWhole())
    {
        // The script's moves start where the link knows the machine to be, or where the moves
        // it sent took it (every axis named): never from a file another writer may have changed.
        vekString position;
        vekNLSNeutralNumbers neutral;
        position.Format("%.6f %.6f %.6f", m_position.GetX(), m_position.GetY(), m_position.GetZ());
        perl.SetScalar(vekPERL_IPP_POSITION, position);
    }
    else if (m_positionUntold)
    {
        vekString position;
        vekNLSNeutralNumbers neutral;
        const double values[3] = {m_position.GetX(), m_position.GetY(), m_position.GetZ()};
        for (unsigned axis = 0; axis < 3; ++axis)
        {
            vekString value("?");
            if ((m_axesNamed & (1u << axis)) != 0)
                value.Format("%.6f", values[axis]);
            if (axis > 0)
                position += " ";
            position += value;
        }
        perl.SetScalar(vekPERL_IPP_POSITION, position);
    }
    if (perl.Run() != 0)
    {
        Fail("The machine script \"%s\" failed on this line (%s); nothing was sent", m_script.GetString(),
             perl.GetFailure().c_str());
        return -1;
    }
    // The script has run: what it names as its state file it may have written.
    vekString stateFile;
    if (perl.GetScalar(vekPERL_IPP_STATE, stateFile) == 0)
        m_stateFile = stateFile;
    // A stop signal that came while the script ran (the window's thread took nothing meanwhile):
    // no line is sent after it, this one neither.
    if (IsProgramStopping())
    {
        Fail("The program was asked to stop while the machine script ran this line; nothing was sent");
        return -1;
    }
    vekString refusal;
    if (perl.GetScalar(vekPERL_IPP_ERROR, refusal) == 0 && !refusal.IsBlank())
    {
        refusal.RemoveTrailingCharSet(" \t\r\n");
        Fail("The line was not converted: %s; nothing was sent", refusal.GetString());
        return 0;
    }
    const int count = perl.GetArrayCount(vekPERL_IPP_TAGS);
    if (count < 0)
        return -1;
    if (count > m_pointLimit)
    {
        Fail("The line asks for %d commands, more than the limit of %d (MAXPOINTS of section Mill); nothing was sent",
             count, m_pointLimit);
        return 0;
    }

    // Everything the script asked for is gathered first, so that a line is sent whole or
    // not at all.
    vekIntArray lineNumbers(32);
    vekStringArray lineArguments;
    const vekCoordinate start = m_position;
    vekString lastMove;
    for (int i = 0; i < count; ++i)
    {
        vekString tagText;
        int number = 0;
        if (perl.GetArrayElement(vekPERL_IPP_TAGS, i, tagText) != 0 || !ReadCommandNumber(tagText, number) || number < 1 ||
            number > HIGHEST_COMMAND_NUMBER || !vekIPPRxUtils::HasNamedCommand(vekMask(number)))
        {
            Fail("Element %d of %s (\"%s\") names no I++ command; it was skipped", i, vekPERL_IPP_TAGS,
                 tagText.GetString());
            continue;
        }
        vekString argument;
        if (perl.GetArrayElement(vekPERL_IPP_ARGS, i, argument) != 0)
            argument.Clear();
        if (number == SCAN_ON_CIRCLE_COMMAND)
        {
            if (ExpandArc(argument, lineNumbers, lineArguments) == 0)
                return 0;
            lastMove.Clear();
            break;
        }
        if (number == GOTO_COMMAND)
        {
            double values[3] = {0.0, 0.0, 0.0};
            bool named[3] = {false, false, false};
            if (!ReadGoToAxes(argument, values, named))
            {
                Fail("The move \"%s\" has an axis that is no number or beyond range; nothing of the line was sent",
                     argument.GetString());
                return 0;
            }
        }
        lastMove = number == GOTO_COMMAND ? argument : vekString();
        lineNumbers.Add(number);
        lineArguments.Add(argument);
    }
    if (lineNumbers.GetCount() > m_pointLimit)
    {
        Fail("The line gives %d commands, more than the limit of %d (MAXPOINTS of section Mill); nothing was sent",
             lineNumbers.GetCount(), m_pointLimit);
        m_position = start;
        return 0;
    }
    // The move sent last (elements skipped after it send nothing) is where the machine goes.
    if (!lastMove.IsEmpty())
        TrackPosition(lastMove);
    for (int i = 0; i < lineNumbers.GetCount(); ++i)
    {
        numbers.Add(*lineNumbers.GetAt(i));
        arguments.Add(*lineArguments[i]);
    }
    return lineNumbers.GetCount();
}

bool vekMillSiemensMCInterpreter::LearnStateFile()
{
    const vekCoordinate position = m_position;
    const bool known = m_positionKnown;
    const unsigned named = m_axesNamed;
    vekIntArray numbers(32);
    vekStringArray arguments;
    const bool ran = Interpret(vekString(), numbers, arguments) >= 0;
    m_position = position;
    m_positionKnown = known;
    m_axesNamed = named;
    return ran;
}

void vekMillSiemensMCInterpreter::TrackPosition(const vekString& gotoArguments)
{
    double values[3] = {0.0, 0.0, 0.0};
    bool named[3] = {false, false, false};
    if (!ReadGoToAxes(gotoArguments, values, named))
        return;
    if (named[0])
        m_position.SetX(values[0]);
    if (named[1])
        m_position.SetY(values[1]);
    if (named[2])
        m_position.SetZ(values[2]);
    for (unsigned axis = 0; axis < 3; ++axis)
        if (named[axis])
            m_axesNamed |= 1u << axis;
}

int vekMillSiemensMCInterpreter::ExpandArc(const vekString& words, vekIntArray& numbers, vekStringArray& arguments)
{
    vekNLSNeutralNumbers neutral;
    // An axis the arc leaves out keeps the value it has at the arc's start.
    double end[3] = {m_position.GetX(), m_position.GetY(), m_position.GetZ()};
    bool endNamed[3] = {false, false, false};
    double centre[3] = {0.0, 0.0, 0.0};
    bool centreGiven = false;
    double radius = 0.0;
    bool clockwise = true;

    vekString text(words);
    text.ReplaceChar('\t', ' ');
    const char* cursor = text.GetString();
    while (*cursor != '\0')
    {
        while (*cursor == ' ' || *cursor == '\r' || *cursor == '\n')
            ++cursor;
        const char* stop = cursor;
        while (*stop != '\0' && *stop != ' ' && *stop != '\r' && *stop != '\n')
            ++stop;
        if (stop == cursor)
            break;
        const std::string word(cursor, static_cast<size_t>(stop - cursor));
        cursor = stop;
        const char code = word[0];
        bool readable = true;
        switch (code)
        {
        case 'X':
        case 'Y':
        case 'Z':
        {
            const char letter[2] = {code, '\0'};
            readable = ReadWordNumber(word.c_str(), letter, end[code - 'X']);
            endNamed[code - 'X'] = true;
            break;
        }
        case 'I':
        case 'J':
        case 'K':
        {
            const char letter[2] = {code, '\0'};
            readable = ReadWordNumber(word.c_str(), letter, centre[code - 'I']);
            centreGiven = true;
            break;
        }
        case 'C':
            if (word.size() > 1 && word[1] == 'R')
                readable = ReadWordNumber(word.c_str(), "CR", radius);
            break;
        case 'G':
        {
            double direction = 0.0;
            readable = ReadWordNumber(word.c_str(), "G", direction);
            if (direction == 2.0)
                clockwise = true;
            else if (direction == 3.0)
                clockwise = false;
            break;
        }
        default:
            break;
        }
        if (!readable)
        {
            Fail("The arc \"%s\" has a number beyond range (%s); it was not sent", words.GetString(), word.c_str());
            return 0;
        }
    }

    // The arc runs in the XY plane from where the machine was sent: an axis no move named yet has
    // no start to run from, and is never sent as an assumed 0.
    const bool known[3] = {(m_axesNamed & 1u) != 0, (m_axesNamed & 2u) != 0, (m_axesNamed & 4u) != 0};
    const char* const axisNames[3] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; ++axis)
    {
        // Z only matters when the arc rises or falls to a Z of its own.
        if (known[axis] || (axis == 2 && !endNamed[axis]))
            continue;
        Fail("The arc \"%s\" starts where no move named %s yet, so its start is not known; it was not sent",
             words.GetString(), axisNames[axis]);
        return 0;
    }
    const vekCoordinate start = m_position;
    const double chordX = end[0] - start.GetX();
    const double chordY = end[1] - start.GetY();
    const double chord = std::sqrt(chordX * chordX + chordY * chordY);
    if (chord == 0.0)
    {
        Fail("The arc \"%s\" ends where it starts; it was not sent", words.GetString());
        return 0;
    }
    double centreX = centre[0];
    double centreY = centre[1];
    double turns = 0.0;
    if (centreGiven)
    {
        // A given centre fixes the circle: the arc runs from the start about it, the way
        // the direction says, to the end, which must lie on that circle.
        radius = std::hypot(start.GetX() - centreX, start.GetY() - centreY);
        const double endRadius = std::hypot(end[0] - centreX, end[1] - centreY);
        if (!(radius > 0.0) || !std::isfinite(radius))
        {
            Fail("The arc \"%s\" has its centre at its start; it was not sent", words.GetString());
            return 0;
        }
        if (std::fabs(endRadius - radius) > END_ON_CIRCLE_TOLERANCE * std::fmax(1.0, radius))
        {
            Fail("The arc \"%s\" ends %.6f from its centre but starts %.6f from it; it was not sent", words.GetString(),
                 endRadius, radius);
            return 0;
        }
        double sweep = std::atan2(end[1] - centreY, end[0] - centreX) - std::atan2(start.GetY() - centreY, start.GetX() - centreX);
        if (clockwise && sweep > 0.0)
            sweep -= 2.0 * vekPI;
        else if (!clockwise && sweep < 0.0)
            sweep += 2.0 * vekPI;
        turns = sweep / (2.0 * vekPI);
    }
    else
    {
        if (!(radius > 0.0) || !std::isfinite(radius))
        {
            Fail("The arc \"%s\" has no radius; it was not sent", words.GetString());
            return 0;
        }
        double ratio = chord / (2.0 * radius);
        if (ratio > 1.0 + CHORD_TOLERANCE)
        {
            Fail("The arc \"%s\" is longer than its diameter %.6f; it was not sent", words.GetString(), 2.0 * radius);
            return 0;
        }
        ratio = std::fmin(ratio, 1.0);
        // The chord's bearing clockwise from +Y, turned by the half-angle at the start to
        // the right of the chord (clockwise) or to its left; the shorter arc is taken.
        const double bearing = std::atan2(chordX, chordY);
        const double half = std::acos(ratio);
        const double towardsCentre = clockwise ? bearing + half : bearing - half;
        centreX = start.GetX() + radius * std::sin(towardsCentre);
        centreY = start.GetY() + radius * std::cos(towardsCentre);
        const double included = 2.0 * std::asin(ratio);
        turns = (clockwise ? -included : included) / (2.0 * vekPI);
    }
    // Counted in a double, which holds any radius: an int would overflow on a huge arc.
    const double points = std::floor(2.0 * vekPI * radius * std::fabs(turns) / ARC_STEP) + 1.0;
    if (!(points <= static_cast<double>(m_pointLimit)))
    {
        Fail("The arc \"%s\" would need %.0f points, more than the limit of %d (MAXPOINTS of section Mill); it was "
             "not sent",
             words.GetString(), points, m_pointLimit);
        return 0;
    }
    // A short arc still gets its end point.
    const int count = points < 2.0 ? 2 : static_cast<int>(points);
    const double startAngle = std::atan2(start.GetY() - centreY, start.GetX() - centreX);
    const double startRadius = std::hypot(start.GetX() - centreX, start.GetY() - centreY);
    const double step = turns * 2.0 * vekPI / (count - 1);
    for (int i = 0; i < count; ++i)
    {
        const double angle = startAngle + step * i;
        const double fraction = static_cast<double>(i) / (count - 1);
        // The last point is the end itself, so the arc ends where the position goes.
        const bool last = i == count - 1;
        const double x = last ? end[0] : centreX + startRadius * std::cos(angle);
        const double y = last ? end[1] : centreY + startRadius * std::sin(angle);
        const double z = last ? end[2] : start.GetZ() + (end[2] - start.GetZ()) * fraction;
        vekString argument;
        if (known[2])
            argument.Format("X(%f), Y(%f), Z(%f)", Printable(x), Printable(y), Printable(z));
        else
            argument.Format("X(%f), Y(%f)", Printable(x), Printable(y));
        numbers.Add(GOTO_COMMAND);
        arguments.Add(argument);
    }
    // A Z not known stays so: the points leave it out.
    m_position = vekCoordinate(end[0], end[1], known[2] ? end[2] : m_position.GetZ());
    return count;
}
