// Expressions typed as text: texts that must calculate and texts that must be refused with
// an error text, the values (left to right without precedence, degrees for trigonometry),
// the exact error texts, and the faults of a division by a computed zero, a zero remainder
// divisor, results that are not finite numbers and texts that would exhaust the stack.

#include "vekExpression.h"
#include "vekGeometryUTestTools.h"
#include "vekString.h"
#include "vekUTest.h"

#include <cmath>
#include <string>

using vekGeometryUTestTools::Near;

// Feeds texts to vekExpression and looks at the three things it gives back: whether it calculated,
// the value and the error text. Run first checks acceptance and refusal alone, through the
// Accepted and Refused helpers, and then calls four methods that check exact values, exact error
// texts, computed faults and very long input. A text can fail when it is set or only when it is
// calculated, and the tests tell the two apart by what happens to the caller's value. Check
// numbers are handed out by position, so a text inserted in the middle shifts those after it.
class vekExpressionUTest : public vekUTest
{
public:
    bool Run() override
    {
        int check = 1;
        vekExpression e1("5+7");
        Accepted(e1, check);
        for (const char* text : {"4-2.5", "1.075*0.50", "10/2.5", "2^3"})
            Accepted(e1, text, check);
        // The remainder operator parses without an error text already.
        e1.SetExpression("15m9");
        // The error text is looked at before Calculate here, unlike in Accepted, to show that
        // setting the text alone raises no error.
        Assert(check++, e1.GetErrorText().IsEmpty(), "Error string should be empty");
        double value = 0;
        Assert(check++, e1.Calculate(value), "Could not calculate expression");
        Accepted(e1, "3^3+(75/5.6)", check);

        vekExpression e2("sin(1.3)*(3^3)");
        Accepted(e2, check);
        for (const char* text : {"12.50*cos(2)", "tan(23)/1.3+(2*0.5)", "asin(-1) + acos(0.035)", "sinh(1.24)*log(2)",
                                 "log10(sqrt(144))", "cosh(-0.65)", "atan(4.5)", "(tanh(4.5)*2.3)/3.2",
                                 "-2.3+recip(34)", "10*log(4)", "sin(0.246)*exp(0.5)", "pi", "(pi*6.82)^2",
                                 "factor(3)", "factor(0)"})
            Accepted(e2, text, check);

        // These three texts are checked for acceptance only. Their results, 51, 51 and 27, are in
        // TestValues.
        vekExpression e3("12+5*3");
        Accepted(e3, check);
        for (const char* text : {"(12+5)*3", "12+(5*3)"})
            Accepted(e3, text, check);

        // The minus appears as a leading sign, as an operator and as a sign straight after another
        // operator, with and without spaces.
        vekExpression e4("-12 + 5");
        Accepted(e4, check);
        for (const char* text : {"-1 +1", "-3.5 - -5", "-1-5", "-1 +-5"})
            Accepted(e4, text, check);

        // An unknown name comes first, then well-formed texts that fail because of their numbers:
        // a zero divisor and arguments outside the range of the function.
        vekExpression e5("sih(2)");
        Refused(e5, check);
        for (const char* text : {"(100*4.5)/0", "asin(2)", "sqrt(-1)", "log(0)"})
            Refused(e5, text, check);

        // Mostly malformed texts: doubled operators, missing or surplus brackets, unknown names
        // and characters. The one with sin(2/0) checks that a fault inside an argument refuses the
        // whole text.
        vekExpression e6("128*//sin(0.2++)");
        Refused(e6, check);
        for (const char* text : {"sin(3", "sin(1)+2/^6", "bad(2*7)", "12*sin($2)!", "1<3*(4!=2)", "abcdef",
                                 "12+2+3+sin(2/0)", "12+(4", "(12**pi)/sqrt(24+8))"})
            Refused(e6, text, check);

        TestValues();
        TestErrorTexts();
        TestZeroDivisors();
        TestLimits();
        return HasPassed();
    }

private:
    // Sets the new text in the object already used, so the helper also exercises changing the text
    // of an expression. It takes two check numbers, as does Refused.
    void Accepted(vekExpression& expression, const char* text, int& check)
    {
        expression.SetExpression(text);
        Accepted(expression, check);
    }

    // The error text is read after Calculate because some errors, such as that of asin(2), arise
    // only during evaluation.
    void Accepted(vekExpression& expression, int& check)
    {
        double value = 0;
        Assert(check++, expression.Calculate(value), "Could not calculate expression");
        Assert(check++, expression.GetErrorText().IsEmpty(), "Error string should be empty");
    }

    void Refused(vekExpression& expression, const char* text, int& check)
    {
        expression.SetExpression(text);
        Refused(expression, check);
    }

    // Accepts a refusal at either stage and with whatever error text, as long as there is one.
    // Which text belongs to which fault is settled in TestErrorTexts.
    void Refused(vekExpression& expression, int& check)
    {
        double value = 0;
        Assert(check++, !expression.Calculate(value), "Should not have calculated expression");
        Assert(check++, !expression.GetErrorText().IsEmpty(), "Error string should not be empty");
    }

    void TestValues()
    {
        struct Case
        {
            const char* text;
            double expected;
        };
        // Operators apply strictly from left to right: 12+5*3 is 17*3 = 51 and 2^3^2 is 8^2 = 64.
        // The remainder takes the sign of the left side, so -15m4 is -3. factor multiplies down in
        // steps of one, 2.5*1.5*0.5 = 1.875, and nthroot(4) is 4^(1/4), the square root of 2. In
        // "1.5.7+1" the second point and its digits add nothing, giving 2.5.
        const Case cases[] = {
            {"15m9", 6},           {"-15m4", -3},        {"12+5*3", 51},         {"(12+5)*3", 51},
            {"12+(5*3)", 27},      {"2^3^2", 64},        {"-12 + 5", -7},        {"-1 +1", 0},
            {"-3.5 - -5", 1.5},    {"-1-5", -6},         {"-1 +-5", -6},         {"sin(90)", 1},
            {"cos(60)", 0.5},      {"asin(1)", 90},      {"acos(0)", 90},        {"atan(1)", 45},
            {"atan(0)", 0},        {"-(2+3)", -5},       {"-pi", -3.141592653589793},
            {"pi", 3.141592653589793},                   {".5+1", 1.5},          {"2/0.5", 4},
            {"factor(3)", 6},      {"factor(0)", 1},     {"factor(2.5)", 1.875}, {"factor(1)", 1},
            {"factor(0.5)", 0.5},  {"recip(4)", 0.25},   {"sqrt(144)", 12},      {"nthroot(4)", std::sqrt(2.0)},
            {"SIN(30)*2", 1},      {"-sin(30)", -0.5},   {"10/4", 2.5},          {"1.5.7+1", 2.5},
            {"log10(sqrt(144))", 1.0791812460476249},    {"exp(0)", 1},          {"2*(3+(4-1))", 12},
        };
        int check = 1000;
        for (const Case& c : cases)
        {
            vekExpression expression(c.text);
            // 12345 is not among the expected results, so a value that was not set cannot pass.
            double value = 12345;
            const bool calculated = expression.Calculate(value);
            Assert(check++, calculated && Near(value, c.expected),
                   vekString(c.text) + " should give " + vekString(c.expected, 9) + ", not " + vekString(value, 9) +
                       " " + expression.GetErrorText());
        }
    }

    void TestErrorTexts()
    {
        struct Case
        {
            const char* text;
            const char* error;
        };
        // The range for roots and logarithms excludes 0, so sqrt(0) is refused. "2/05" counts as a
        // division by zero although "2/0.5" gives 4 in TestValues. There is no implied
        // multiplication, hence the refusal of "2pi" and "(2(3))".
        const Case cases[] = {
            {"sqrt(0)", "Range error: must > 0"},
            {"log10(-2)", "Range error: must > 0"},
            {"acos(1.5)", "Range error: must be between -1 and 1"},
            {"sih(2)", "Syntax error"},
            {"*2", "Syntax error"},
            {")2", "Syntax error"},
            {"2+", "Syntax error"},
            {"()", "Syntax error"},
            {"sin()", "Syntax error"},
            {"sin", "Syntax error"},
            {"2pi", "Syntax error"},
            {"12+(4", "Missing bracket"},
            {"(2(3))", "Missing bracket"},
            {"2*/3", "Syntax error"},
            {"(100*4.5)/0", "Cannot divide by zero"},
            {"2/05", "Cannot divide by zero"},
            {"recip(0)", "Cannot divide by zero"},
            {"4#2", "Syntax error"},
            // Text after a complete expression is refused, not ignored.
            {"sin(30)cos(30)", "Syntax error"},
            {"2)", "Syntax error"},
            {"pi(2)", "Syntax error"},
        };
        int check = 1100;
        for (const Case& c : cases)
        {
            vekExpression expression(c.text);
            double value = 0;
            Assert(check++, !expression.Calculate(value) && SameText(expression.GetErrorText(), c.error),
                   vekString(c.text) + " should fail with \"" + c.error + "\", not \"" + expression.GetErrorText() + "\"");
        }

        vekExpression empty("");
        // Shared by the checks down to 1153, so their order matters: it must still be 7 after 1150
        // and 1151, becomes 0 in 1152 and 12 in 1153.
        double value = 7;
        Assert(1150, !empty.Calculate(value) && value == 7 && empty.GetErrorText().IsEmpty(),
               "An empty text should not calculate and should leave the value alone");
        vekExpression refused("(100*4.5)/0");
        Assert(1151, !refused.Calculate(value) && value == 7, "A refused text should leave the value alone");
        // The text is well formed and fails only when asin is evaluated. The value then becomes 0,
        // whereas the literal "/0" above is refused without touching it.
        vekExpression failed("asin(2)+1");
        Assert(1152, !failed.Calculate(value) && value == 0, "An evaluation error should leave the value 0");
        failed.SetExpression("5+7");
        Assert(1153, failed.GetErrorText().IsEmpty() && failed.Calculate(value) && value == 12,
               "A new text should clear the earlier error");

        // A misused operator is already a parse error; Validate names it.
        vekExpression misused("2*/3");
        // Calculate reports the same text as "Syntax error" in the table above; Validate replaces
        // that with the more precise wording.
        Assert(1155, !misused.Validate() && SameText(misused.GetErrorText(), "Invalid use of operator"),
               "Validate should refuse an operator followed by another one");
        misused.SetExpression("2/0+1");
        Assert(1156, !misused.Validate() && SameText(misused.GetErrorText(), "Cannot divide by zero"),
               "Validate should refuse a division by a literal 0");
        // The divisor begins with a 0 but is not zero, so this guards the check for a literal 0
        // against going too far.
        misused.SetExpression("(2/0.5)-3");
        Assert(1157, misused.Validate() && misused.GetErrorText().IsEmpty(), "Validate should accept a sound text");

        // "si" is the beginning of a known name and must not match. pi counts as a function name
        // even though it takes no argument and "pi(2)" is refused.
        Assert(1154, vekExpression::IsFunctionName("LOG10") && vekExpression::IsFunctionName("pi") &&
                         vekExpression::IsFunctionName("factor") && !vekExpression::IsFunctionName("bad") &&
                         !vekExpression::IsFunctionName("si") && !vekExpression::IsFunctionName(""),
               "IsFunctionName should know exactly the 17 names, ignoring case");
    }

    // Division by zero that is not written as a literal "/0" is refused with an error text,
    // never answered with an infinity; so are other results that are not finite numbers.
    void TestZeroDivisors()
    {
        struct Case
        {
            const char* text;
            const char* error;
        };
        // "5m0.5" is refused like a zero divisor. "0^-1" and "nthroot(0)" both need 1/0. 10^400
        // and exp(1000) exceed the largest double, about 1.8e308. factor(100000000000000000000)
        // must be refused without counting down, since at that size subtracting 1 no longer
        // changes a double. (0-8)^0.5 has no real result.
        const Case cases[] = {
            {"2/(1-1)", "Cannot divide by zero"},
            {"5m0", "Cannot divide by zero"},
            {"5m0.5", "Cannot divide by zero"},
            {"5m(2-2)", "Cannot divide by zero"},
            {"0^-1", "Cannot divide by zero"},
            {"nthroot(0)", "Cannot divide by zero"},
            {"1+2/(3-3)+4", "Cannot divide by zero"},
            {"10^400", "Range error: result out of range"},
            {"exp(1000)", "Range error: result out of range"},
            {"factor(1000)", "Range error: result out of range"},
            {"factor(100000000000000000000)", "Range error: result out of range"},
            {"(0-8)^0.5", "Range error: result out of range"},
        };
        int check = 1200;
        for (const Case& c : cases)
        {
            vekExpression expression(c.text);
            // Starts at 99 because a fault during evaluation has to set the value to 0; starting
            // at 0 would hide a value left alone.
            double value = 99;
            const bool calculated = expression.Calculate(value);
            Assert(check++, !calculated && value == 0 && SameText(expression.GetErrorText(), c.error),
                   vekString(c.text) + " should fail with \"" + c.error + "\" and value 0, not \"" +
                       expression.GetErrorText() + "\" and " + vekString(value, 6));
        }
    }

    // Texts far longer or deeper than anyone types neither crash nor hang.
    void TestLimits()
    {
        // One plus 200000 further ones gives 200001, which a double holds exactly, so == is fine.
        // Code that called itself once for each operator would go 200000 levels deep here.
        std::string chain = "1";
        for (int i = 0; i < 200000; ++i)
            chain += "+1";
        vekExpression sum(chain.c_str());
        double value = 0;
        Assert(1300, sum.Calculate(value) && value == 200001, "A long chain of operators should add up");

        // The brackets balance and the text is well formed, so its depth is the reason for the
        // refusal.
        const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
        vekExpression nested(deep.c_str());
        Assert(1301, !nested.Calculate(value) && SameText(nested.GetErrorText(), "Syntax error"),
               "Brackets nested beyond any typed text should be refused");
        // With the text above this brackets the permitted depth: 50 levels have to work, 100000
        // must not. Using the same object also shows that it recovers from the refusal.
        const std::string fine = std::string(50, '(') + "2" + std::string(50, ')');
        nested.SetExpression(fine.c_str());
        Assert(1302, nested.Calculate(value) && value == 2, "Fifty nested brackets should calculate");
    }
};

VEK_REGISTER_UTEST(vekExpressionUTest);
