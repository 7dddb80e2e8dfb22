// Random texts through the I++ text readers: the number reader agrees with strtod in the
// "C" locale on every text of the number grammar and refuses every other one; error
// payloads are always errors; the lexical analyser cuts only at top-level commas and never
// loses a character other than separators.

#include "vekIPPNumber.h"
#include "vekIppRxError.h"
#include "vekLexicalAnalyser.h"
#include "vekString.h"
#include "vekToken.h"
#include "vekUTest.h"

#include <cerrno>
#include <cstdlib>
#include <random>
#include <regex>
#include <string>

// Feeds random texts to three readers and judges each answer against a model worked out here: a
// grammar with strtod for numbers, fixed conditions for error payloads, and a hand-written comma
// splitter for the analyser. Run calls the three checks in turn, and all draw from the one
// generator, so the texts a check sees depend on the draws made before it. Each check counts its
// mismatches and makes a single assertion at the end.
class vekIPPTextRandomTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckNumbers();
        CheckErrors();
        CheckAnalyser();
        return HasPassed();
    }

private:
    // The fixed seed makes a failing text come back on the next run. Reducing the raw output with
    // % keeps the texts the same under every standard library, which the standard distributions do
    // not promise.
    std::mt19937 m_random{20261213};

    // The length runs from 0 to maxLength inclusive, so empty texts occur. The alphabet must not
    // be empty, as its size is a divisor. A character listed twice is drawn twice as often: the
    // comma takes 2 of the 14 places in "X(IJK),, 1.-)(".
    std::string RandomText(const char* alphabet, int maxLength)
    {
        const int length = static_cast<int>(m_random() % static_cast<unsigned>(maxLength + 1));
        const size_t size = std::char_traits<char>::length(alphabet);
        std::string text;
        for (int i = 0; i < length; ++i)
            text += alphabet[m_random() % size];
        return text;
    }

    void CheckNumbers()
    {
        // The grammar decides acceptance because strtod is laxer: it reads "1e" as 1 and stops,
        // while here "1e" and "." are refused and "5." and ".5" accepted.
        const std::regex grammar(R"(^[ \t]*[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?[ \t]*$)");
        int wrong = 0;
        std::string first;
        for (int i = 0; i < 200000; ++i)
        {
            const std::string text = RandomText("0123456789+-.eE \tx", 10);
            // 0.5 is a marker: a refused text must leave it untouched.
            double value = 0.5;
            const bool read = vekIPPNumber::Read(text.c_str(), value);
            bool expected = std::regex_match(text, grammar);
            double reference = 0.0;
            if (expected)
            {
                // strtod sets errno on a range error but does not clear it on success, so an old
                // ERANGE would make good texts be skipped.
                errno = 0;
                reference = std::strtod(text.c_str(), nullptr);
                if (errno == ERANGE)
                    continue; // beyond a double: refused or read as 0 by design
            }
            const bool right = read == expected && (!read || value == reference) && (read || value == 0.5);
            if (!right && wrong++ == 0)
                first = text;
        }
        vekString message;
        message.Format("%d random texts were read differently from strtod; the first: \"%s\"", wrong, first.c_str());
        Assert(1, wrong == 0, message);
    }

    void CheckErrors()
    {
        int wrong = 0;
        for (int i = 0; i < 20000; ++i)
        {
            std::string text = RandomText("Error(0123456789, \"[]):xX", 40);
            // Random letters seldom spell the opening by themselves, so every third text is given
            // it.
            if (i % 3 == 0)
                text = "Error(" + text;
            const vekIppRxError error{vekString(text.c_str())};
            if (!error.HasIPPError() || (error.IsUnrecognised() && !error.HasDescription() && error.GetLevel() == 0 &&
                                         !error.HasMachineError() && !error.GetText().CompareWithCase(text.c_str())))
                ++wrong;
        }
        Assert(2, wrong == 0, "Every payload should be an error; one of no form should keep its whole text");
    }

    void CheckAnalyser()
    {
        vekLexicalAnalyser analyser;
        analyser.AddRule(R"(^X(\([^)]*\))$)", 16, true);
        analyser.AddRule(R"(^IJK(\([^,]*\),\([^,]*\),\([^)]*\))$)", 19, false);
        int wrong = 0;
        for (int i = 0; i < 20000; ++i)
        {
            const std::string text = RandomText("X(IJK),, 1.-)(", 30);
            const int result = analyser.Analyse(vekString(text.c_str()));
            if (result != 0 && result != 1 && result != 4)
            {
                ++wrong;
                continue;
            }
            // The tokens joined again give the text without its separators.
            std::string joined;
            for (int t = 0; t < analyser.GetCount(); ++t)
            {
                const vekToken* token = analyser.GetAt(t);
                int depth = 0;
                for (const char c : std::string(token->GetString()))
                {
                    // A stray ")" holds the depth at 0, so in "),X" the comma still counts as
                    // top-level.
                    depth = c == '(' ? depth + 1 : c == ')' ? (depth > 0 ? depth - 1 : 0) : depth;
                    if (c == ',' && depth == 0)
                        ++wrong; // a top-level comma inside a token
                }
                joined += token->GetString();
            }
            std::string expected;
            bool afterSeparator = false;
            int depth = 0;
            for (const char c : text)
            {
                const bool separator = c == ',' && depth == 0;
                depth = c == '(' ? depth + 1 : c == ')' ? (depth > 0 ? depth - 1 : 0) : depth;
                if (separator)
                {
                    afterSeparator = true;
                    continue;
                }
                // Blanks are dropped only straight after a separator: "X(1, 1),  J" gives "X(1,
                // 1)J", while a leading blank stays.
                if (afterSeparator && c == ' ')
                    continue;
                afterSeparator = false;
                expected += c;
            }
            if (result == 0 && joined != expected)
                ++wrong;
        }
        Assert(3, wrong == 0, "The analyser lost characters or cut inside parentheses");
    }
};

VEK_REGISTER_UTEST(vekIPPTextRandomTest);
