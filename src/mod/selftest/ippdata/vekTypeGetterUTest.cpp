// The type getter: the category of the first registered pattern that matches, the
// patterns staying the caller's, every number form that the I++ grammar allows, and no
// category for texts that match nothing.

#include "vekPattern.h"
#include "vekString.h"
#include "vekTypeGetter.h"
#include "vekUTest.h"

namespace
{
// A number as one register: blanks, optional sign, digits, optional point, digits, optional
// exponent. In this syntax \( and \) group while plain parentheses are literal. "-10.E-001" splits
// into "-", "10", ".", no further digits, and "E-001". Digits on either side of the point may be
// absent, which admits ".5" and "7.".
#define NUMBER R"(\( *[-+]?[0-9]*[\.]?[0-9]*\([eE][-+]?[0-9][0-9]*\)? *\))"
struct Rule
{
    const char* pattern;
    int type;
};
// Neighbouring string literals join into one pattern. The ^ and $ anchors make the whole text
// count, and the Data rule needs at least one character between its parentheses.
const Rule RULES[] = {
    {"^X(" NUMBER ")$", 16},
    {"^Y(" NUMBER ")$", 17},
    {"^Z(" NUMBER ")$", 18},
    {"^IJK(" NUMBER "," NUMBER "," NUMBER ")$", 19},
    {"^Closed(" NUMBER ")$", 44},
    {R"(^Data *(\([^)]+\))$)", 62},
};
#undef NUMBER
// RULES, the initialiser in GetPatterns and the registering loop in Run all depend on this count,
// so a new rule means changing each of them.
constexpr int RULE_COUNT = 6;

// The patterns live as long as the program; the getter does not own them.
vekPattern* GetPatterns()
{
    // Built on the first call and then kept, so every call returns the same addresses; Run
    // compares pointers against them.
    static vekPattern patterns[RULE_COUNT] = {vekPattern(RULES[0].pattern), vekPattern(RULES[1].pattern),
                                              vekPattern(RULES[2].pattern), vekPattern(RULES[3].pattern),
                                              vekPattern(RULES[4].pattern), vekPattern(RULES[5].pattern)};
    return patterns;
}
} // namespace

class vekTypeGetterUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekTypeGetter getter;
        vekPattern* patterns = GetPatterns();
        // Pattern i is paired with the type at the same index, and the order of registration is
        // the order of precedence.
        for (int i = 0; i < RULE_COUNT; ++i)
            getter.AddPattern(patterns[i], RULES[i].type);

        struct Row
        {
            const char* text;
            int type;
            const char* message;
        };
        const Row rows[] = {
            {"X(10)", 16, "Should match against Xnumber Token"},
            {"Y(20)", 17, "Should match against Ynumber Token"},
            {"Z(30)", 18, "Should match against Znumber Token"},
            {"IJK(0,0,1)", 19, "Should match against IJK Token"},
            {"Closed(1)", 44, "Should match against Closed Token"},
            {"Data(1,2,3,4,5,6,7,8)", 62, "Should match against Data Token"},
        };
        int check = 1;
        for (const Row& row : rows)
            Assert(check++, getter.GetType(vekString(row.text)) == row.type, row.message);

        // Every number form a server may write.
        const char* const numbers[] = {"1.45044E+001", "-10.E-001", "00.00", "-0", "+5", ".5", "7.", "2e3", " 1.5 ", "-2.0E-001"};
        // The ten forms take checks 20 to 29.
        check = 20;
        for (const char* number : numbers)
        {
            const vekString text = vekString("X(") + number + ")";
            const int type = getter.GetType(text);
            vekString message;
            message.Format("\"%s\" should be an X with a number (16); got %d", text.GetString(), type);
            // The pattern reported must be the very object registered, not an equal copy. Register
            // 1 must hold the text between the parentheses with its blanks, since the blanks lie
            // inside the group: " 1.5 " comes back with both.
            Assert(check++, type == 16 && getter.HasLastPattern() && getter.GetLastPattern() == &patterns[0] &&
                                getter.GetLastPattern()->GetRegister(1).CompareWithCase(number),
                   message);
        }

        // Near misses: a wrong number of values, letters for digits, a lower-case x, an unknown
        // name, empty parentheses, an empty text, and characters after the closing parenthesis,
        // which $ rejects.
        const char* const others[] = {"X(1,2)", "X(abc)", "x(1)", "W(1)", "IJK(0,0)", "Data()", "", "X(1.5)) "};
        check = 40;
        for (const char* other : others)
        {
            const int type = getter.GetType(vekString(other));
            vekString message;
            message.Format("\"%s\" should match no pattern; got %d", other, type);
            // The getter has just matched ten numbers, so a last pattern left over from an earlier
            // call would show here.
            Assert(check++, type == 0 && !getter.HasLastPattern() && getter.GetLastPattern() == nullptr, message);
        }

        // The first registered pattern wins, and the patterns given stay the caller's.
        vekTypeGetter overlapping;
        // ".*" also fits "X(10)", so both patterns apply and only the order of adding decides
        // between types 1 and 16.
        overlapping.AddType(".*", 1);
        overlapping.AddPattern(patterns[0], 16);
        Assert(60, overlapping.GetType(vekString("X(10)")) == 1, "The first registered pattern should win");
        // The same patterns[0] is now registered with two getters, and the first one must still
        // answer as before.
        Assert(61, getter.GetType(vekString("X(10)")) == 16, "The patterns should outlive every getter that used them");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekTypeGetterUTest);
