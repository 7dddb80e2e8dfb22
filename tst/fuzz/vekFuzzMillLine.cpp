// The Mill link's G-code lines to I++ commands, through the interpreter and a machine script
// (the first byte picks the G-code dialect's script or the script that takes the commands
// from the line as they are); up to eight lines, one after the other. Invariants: a line is
// refused whole (nothing appended) or gives at most the limit of commands; every GoTo names
// finite numbers; after a line that ends in a GoTo, the position is its point.

#include "vekFuzzCheck.h"
#include "vekIPPNumber.h"
#include "vekIntArray.h"
#include "vekMillSiemensMCInterpreter.h"
#include "vekStringArray.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
// The axes of a GoTo text "X(..), Y(..), Z(..)": pieces between commas, the first axis a
// piece names is the piece "X(number)"; a later piece of the same axis wins. False when an
// axis named holds no finite number.
bool ReadAxes(const std::string& text, double values[3], bool named[3])
{
    for (int axis = 0; axis < 3; ++axis)
        named[axis] = false;
    size_t start = 0;
    while (start <= text.size())
    {
        size_t stop = text.find(',', start);
        if (stop == std::string::npos)
            stop = text.size();
        std::string piece = text.substr(start, stop - start);
        start = stop + 1;
        piece.erase(0, piece.find_first_not_of(' ') == std::string::npos ? piece.size() : piece.find_first_not_of(' '));
        for (int axis = 0; axis < 3; ++axis)
        {
            const char key[3] = {static_cast<char>('X' + axis), '(', '\0'};
            if (piece.find(key) == std::string::npos)
                continue;
            while (!piece.empty() && std::strchr(" \t\r\n", piece.back()) != nullptr)
                piece.pop_back();
            if (piece.size() < 4 || piece.compare(0, 2, key) != 0 || piece.back() != ')' ||
                !vekIPPNumber::Read(piece.data() + 2, piece.data() + piece.size() - 1, values[axis]) ||
                !std::isfinite(values[axis]))
                return false;
            named[axis] = true;
            break;
        }
    }
    return true;
}

bool Near(double a, double b)
{
    // Written with six decimals.
    return std::fabs(a - b) <= 1e-6 + std::fabs(b) * 1e-12;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 2048)
        return 0;
    const char* script = (data[0] & 1) != 0 ? "Commands.pl" : "MillMachine.pl";
    vekMillSiemensMCInterpreter interpreter(vekFileName((std::string(ORVANE_SOURCE_DIR "/tst/data/mill/") + script).c_str()));
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    size_t start = 0;
    for (int line = 0; line < 8 && start <= input.size(); ++line)
    {
        size_t stop = input.find('\n', start);
        if (stop == std::string::npos)
            stop = input.size();
        const std::string text = input.substr(start, stop - start);
        start = stop + 1;
        if (text.find('\0') != std::string::npos)
            continue;
        vekIntArray numbers(32);
        vekStringArray arguments;
        const int result = interpreter.Interpret(vekString(text.c_str()), numbers, arguments);
        if (result <= 0)
        {
            FuzzCheck(numbers.GetCount() == 0 && arguments.GetCount() == 0, "a refused line appends nothing");
            continue;
        }
        FuzzCheck(result == numbers.GetCount() && result == arguments.GetCount(), "the answer is the commands appended");
        FuzzCheck(result <= interpreter.GetPointLimit(), "a line gives at most the limit of commands");
        for (int i = 0; i < numbers.GetCount(); ++i)
        {
            if (*numbers.GetAt(i) != vekMillSiemensMCInterpreter::GOTO_COMMAND)
                continue;
            double values[3] = {0.0, 0.0, 0.0};
            bool named[3] = {false, false, false};
            const bool finite = ReadAxes(arguments[i]->GetString(), values, named);
            if (!finite)
                std::fprintf(stderr, "GoTo \"%s\" of line \"%s\"\n", arguments[i]->GetString(), text.c_str());
            FuzzCheck(finite, "every GoTo names finite numbers");
            if (i == numbers.GetCount() - 1)
            {
                const double position[3] = {interpreter.GetPosition().GetX(), interpreter.GetPosition().GetY(),
                                             interpreter.GetPosition().GetZ()};
                for (int axis = 0; axis < 3; ++axis)
                    FuzzCheck(!named[axis] || Near(values[axis], position[axis]), "the last GoTo's point is the new position");
            }
        }
    }
    return 0;
}
