/*
 * Turns the text into a tree by recursive descent and computes the value from that tree.
 * ParseExpression and ParseOperand call each other for brackets and share one cursor, m_position.
 * Calculate lets Validate scan the text once more, then Evaluate works from the innermost operands
 * outwards and passes results through Checked. Failures travel in m_errorText, and an evaluation
 * stops once it is set. It stays set until the next SetExpression, so after a failed Calculate the
 * text has to be set again.
 */
#include "vekExpression.h"

#include "vekExpressionNode.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const SYNTAX_ERROR = "Syntax error";
const char* const MISSING_BRACKET = "Missing bracket";
const char* const INVALID_OPERATOR = "Invalid use of operator";
const char* const DIVIDE_BY_ZERO = "Cannot divide by zero";
const char* const RANGE_PLUS_MINUS_ONE = "Range error: must be between -1 and 1";
const char* const RANGE_POSITIVE = "Range error: must > 0";
const char* const RANGE_RESULT = "Range error: result out of range";

const char* const FUNCTION_NAMES[] = {"sin",  "cos", "tan",   "asin", "acos", "atan",  "sinh",    "cosh",  "tanh",
                                      "log",  "log10", "exp", "sqrt", "recip", "pi",   "nthroot", "factor"};
constexpr int FUNCTION_COUNT = sizeof(FUNCTION_NAMES) / sizeof(FUNCTION_NAMES[0]);

// The values index FUNCTION_NAMES, so both lists must keep the same order. They also serve as node
// kinds: 0 to 16 lie below the codes of the operator characters and of '@', so one char tells
// functions, operators and numbers apart.
enum Function
{
    SIN, COS, TAN, ASIN, ACOS, ATAN, SINH, COSH, TANH, LOG, LOG10, EXP, SQRT, RECIP, PI, NTHROOT, FACTOR
};

constexpr double RADIANS_PER_DEGREE = 0.017453292519943295;
constexpr double PI_VALUE = 3.141592653589793;
constexpr double TWO_PI = 6.283185307179586;

// Brackets nested deeper than this are refused, so that no text can exhaust the stack.
constexpr int MAX_NESTING = 256;

const char OPERATORS[] = "+-*/^m";
// Never allowed anywhere; 0xA3 is the pound sign.
const char NEVER_ALLOWED[] = "&!\xA3$\",=@#'?~_<>{}:;[]`|%";

bool IsOperator(char c)
{
    // strchr also finds the terminating zero, so without the first test 0 would count as an
    // operator, and 0 is the node kind of SIN.
    return c != 0 && std::strchr(OPERATORS, c) != nullptr;
}

bool IsNeverAllowed(char c)
{
    return c != 0 && std::strchr(NEVER_ALLOWED, c) != nullptr;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char LowerCase(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Index of the function named by the n bytes, ignoring case; -1 when none.
int FindFunction(const char* name, int n)
{
    for (int index = 0; index < FUNCTION_COUNT; ++index)
    {
        const char* candidate = FUNCTION_NAMES[index];
        int i = 0;
        while (i < n && candidate[i] != 0 && LowerCase(name[i]) == candidate[i])
            ++i;
        if (i == n && candidate[i] == 0)
            return index;
    }
    return -1;
}

double ToDegrees(double radians)
{
    return radians * 360.0 / TWO_PI;
}

bool IsOperatorKind(char kind)
{
    return IsOperator(kind);
}

} // namespace

vekExpression::vekExpression(const char* text)
{
    SetExpression(text);
}

vekExpression::~vekExpression()
{
    delete m_root;
}

bool vekExpression::IsFunctionName(const char* text)
{
    return text != nullptr && FindFunction(text, static_cast<int>(std::strlen(text))) >= 0;
}

const vekExpressionNode* vekExpression::SetExpression(const char* text)
{
    delete m_root;
    m_root = nullptr;
    m_position = 0;
    m_ok = true;
    m_errorText.Clear();

    // Without spaces, and with "0" before every "." that does not follow a digit.
    std::string cleaned;
    for (const char* c = text ? text : ""; *c; ++c)
    {
        if (*c == ' ')
            continue;
        // "3*.5" becomes "3*0.5". ParseOperand recognises a number by its first digit, so a bare
        // point would be a syntax error.
        if (*c == '.' && (cleaned.empty() || !IsDigit(cleaned.back())))
            cleaned += '0';
        cleaned += *c;
    }
    m_text = cleaned.c_str();
    if (cleaned.empty())
        return nullptr;

    const char first = cleaned.front();
    if (first == ')' || (IsOperator(first) && first != '-') || IsOperator(cleaned.back()))
        return Fail(SYNTAX_ERROR);

    m_root = ParseExpression(0);
    // Text left over after a complete expression ("2)", "sin(30)cos(30)") is not ignored.
    if (m_root && m_errorText.IsEmpty() && m_position < m_text.Length())
        Fail(SYNTAX_ERROR);
    if (!m_root && m_errorText.IsEmpty())
        Fail(SYNTAX_ERROR);
    if (!m_errorText.IsEmpty())
    {
        delete m_root;
        m_root = nullptr;
    }
    return m_root;
}

vekExpressionNode* vekExpression::Fail(const char* message)
{
    m_errorText = message;
    return nullptr;
}

vekExpressionNode* vekExpression::ParseExpression(int depth)
{
    vekExpressionNode* tree = ParseOperand(depth);
    if (!tree)
        return nullptr;
    const int length = m_text.Length();
    // Each operator takes the whole tree so far as its left child, which gives the left-to-right
    // order: "2+3*4" makes 2+3 the left child of '*' and yields 20.
    while (m_position < length && IsOperator(m_text.GetAt(m_position)))
    {
        const char op = m_text.GetAt(m_position++);
        vekExpressionNode* right = ParseOperand(depth);
        // Built before right is tested, so that on failure one delete frees everything read so
        // far; deleting a null right child does nothing.
        tree = new vekExpressionNode(op, 0.0, tree, right);
        if (!right)
        {
            delete tree;
            return m_errorText.IsEmpty() ? Fail(SYNTAX_ERROR) : nullptr;
        }
    }
    return tree;
}

// Reads one operand with its sign: a number, a bracket or a name. The minus binds tighter than any
// operator, so "-2^2" is (-2)^2 = 4 and "2--3" is 2-(-3) = 5. A second minus before the same
// operand is a syntax error. Where the text ends too early the answer is null without a message,
// and ParseExpression or SetExpression adds one.
vekExpressionNode* vekExpression::ParseOperand(int depth)
{
    const int length = m_text.Length();
    if (m_position >= length)
        return nullptr;

    bool negative = false;
    if (m_text.GetAt(m_position) == '-')
    {
        negative = true;
        if (++m_position >= length)
            return nullptr;
    }

    const char c = m_text.GetAt(m_position);
    vekExpressionNode* operand = nullptr;
    if (c == '(')
    {
        ++m_position;
        // depth is 0 at the outermost bracket, so 256 nested brackets pass and one more is
        // refused; brackets around function arguments count too.
        if (m_position >= length || m_text.GetAt(m_position) == ')' || depth >= MAX_NESTING)
            return Fail(SYNTAX_ERROR);
        operand = ParseExpression(depth + 1);
        if (!operand)
            return nullptr;
        // An unclosed bracket at the end of the text stands; Validate refuses it.
        if (m_position < length)
        {
            if (m_text.GetAt(m_position) != ')')
            {
                delete operand;
                return Fail(MISSING_BRACKET);
            }
            ++m_position;
        }
    }
    else if (IsDigit(c))
    {
        operand = ParseNumber();
        if (negative)
            operand->m_value = -operand->m_value;
        return operand;
    }
    else if (IsLetter(c))
    {
        operand = ParseName(depth);
        if (!operand)
            return nullptr;
    }
    else
    {
        return Fail(SYNTAX_ERROR);
    }

    if (negative)
        operand = new vekExpressionNode('*', 0.0, new vekExpressionNode(vekExpressionNode::NUMBER, -1.0), operand);
    return operand;
}

// The cursor moves past the whole run of digits and points. Exponents are not read: in "2e3" the
// run ends after the 2, and SetExpression reports the rest as a syntax error.
vekExpressionNode* vekExpression::ParseNumber()
{
    const char* text = m_text.GetString();
    const int start = m_position;
    const int length = m_text.Length();
    while (m_position < length && (IsDigit(text[m_position]) || text[m_position] == '.'))
        ++m_position;

    // Read whatever the conversion takes (a second "." ends it), independent of the locale.
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(text + start, text + m_position, value);
    // from_chars leaves value untouched in this case, so the digits decide. For 400 nines the
    // first character other than '0' is a digit, and Checked later refuses the infinite value. For
    // "0." with 400 zeros and a 1 it is the point, and the number counts as 0.
    if (read.ec == std::errc::result_out_of_range)
    {
        // Too many digits before the point overflow; a long fraction of zeros underflows.
        int digit = start;
        while (digit < m_position && text[digit] == '0')
            ++digit;
        value = (digit < m_position && IsDigit(text[digit])) ? HUGE_VAL : 0.0;
    }
    return new vekExpressionNode(vekExpressionNode::NUMBER, value);
}

vekExpressionNode* vekExpression::ParseName(int depth)
{
    const char* text = m_text.GetString();
    const int length = m_text.Length();
    const int start = m_position;
    while (m_position < length && (IsLetter(text[m_position]) || IsDigit(text[m_position])))
        ++m_position;

    const int index = FindFunction(text + start, m_position - start);
    if (index == PI)
        return new vekExpressionNode(static_cast<char>(PI), PI_VALUE);
    // Any other name needs a bracketed, non-empty argument.
    if (index < 0 || m_position + 1 >= length || text[m_position] != '(' || text[m_position + 1] == ')')
        return Fail(SYNTAX_ERROR);
    // Calls ParseOperand, not ParseExpression, so that the argument ends at its own closing
    // bracket: in "sin(30)+1" the 1 is added to the sine.
    vekExpressionNode* argument = ParseOperand(depth);
    if (!argument)
        return nullptr;
    return new vekExpressionNode(static_cast<char>(index), 0.0, argument);
}

bool vekExpression::Validate()
{
    const char* text = m_text.GetString();
    const int length = m_text.Length();
    const bool hasClosingBracket = m_text.FindChar(')') >= 0;
    const char* error = nullptr;
    for (int i = 0; i < length && !error; ++i)
    {
        const char c = text[i];
        const char next = i + 1 < length ? text[i + 1] : 0;
        if (c == '(')
        {
            if (!hasClosingBracket)
                error = MISSING_BRACKET;
        }
        else if (IsOperator(c))
        {
            // A minus here is the sign of the next operand, so "2*-3" passes and "2*+3" does not.
            // For division this scan sees just a written zero: "6/0" fails, "6/0.5" passes, and
            // "6/(2-2)" is left to ApplyOperator.
            if (IsOperator(next) && next != '-')
                error = INVALID_OPERATOR;
            else if (next == 0)
                error = SYNTAX_ERROR;
            else if (c == '/' && next == '0' && (i + 2 >= length || text[i + 2] != '.'))
                error = DIVIDE_BY_ZERO;
        }
        else if (IsDigit(c))
        {
            // 'm' is both a letter and an operator, so "7m4" has to pass while "2sin(30)" is
            // refused.
            if (IsLetter(next) && next != 'm')
                error = SYNTAX_ERROR;
        }
        else if (IsNeverAllowed(c))
        {
            error = SYNTAX_ERROR;
        }
    }
    if (!error)
        return true;
    m_ok = false;
    m_errorText = error;
    return false;
}

// The order of the tests counts: without a tree Validate is not run, so the message from parsing
// stays. An error left by an earlier call stops this one before anything is evaluated.
bool vekExpression::Calculate(double& value)
{
    if (m_text.IsEmpty() || !m_root || !Validate() || !m_errorText.IsEmpty())
        return false;
    value = Evaluate(m_root);
    if (!m_errorText.IsEmpty())
        value = 0.0;
    return m_errorText.IsEmpty() && m_ok;
}

// An earlier, more specific error is kept. Overflow and undefined results both end here:
// "exp(1000)" gives infinity, "(-8)^0.5" gives NaN, and both become the range error.
double vekExpression::Checked(double value)
{
    if (m_errorText.IsEmpty() && !std::isfinite(value))
        m_errorText = RANGE_RESULT;
    if (m_errorText.IsEmpty())
        return value;
    m_ok = false;
    return 0.0;
}

double vekExpression::Evaluate(const vekExpressionNode* node)
{
    if (!node)
        return Checked(0.0);
    if (!IsOperatorKind(node->m_kind))
        return EvaluateOperand(node);

    // Operators chain through their left operands, one link per operator of the text:
    // walk the chain in a loop, innermost first.
    std::vector<const vekExpressionNode*> chain;
    const vekExpressionNode* leftmost = node;
    while (leftmost && IsOperatorKind(leftmost->m_kind))
    {
        chain.push_back(leftmost);
        leftmost = leftmost->m_left;
    }
    double value = leftmost ? EvaluateOperand(leftmost) : Checked(0.0);
    // chain holds the last operator first, so it is walked backwards: for "8-3*2" the value starts
    // as 8, then 8-3 = 5, then 5*2 = 10. Right children do recurse, but the nesting that
    // MAX_NESTING limits bounds the depth.
    for (auto link = chain.rbegin(); link != chain.rend() && m_errorText.IsEmpty(); ++link)
    {
        const double right = Evaluate((*link)->m_right);
        if (!m_errorText.IsEmpty())
            break;
        value = Checked(ApplyOperator((*link)->m_kind, value, right));
    }
    return Checked(value);
}

double vekExpression::EvaluateOperand(const vekExpressionNode* node)
{
    if (node->m_kind == vekExpressionNode::NUMBER || node->m_kind == PI)
        return Checked(node->m_value);
    const double argument = Evaluate(node->m_left);
    // Leaving before the function runs keeps the first error. In "log(1/(2-2))" the argument comes
    // back as 0 with "Cannot divide by zero"; taking the log of that 0 would replace the message
    // with "must > 0".
    if (!m_errorText.IsEmpty())
        return Checked(0.0);
    return Checked(ApplyFunction(node->m_kind, argument));
}

double vekExpression::ApplyFunction(int index, double x)
{
    switch (index)
    {
    case SIN:
        return std::sin(x * RADIANS_PER_DEGREE);
    case COS:
        return std::cos(x * RADIANS_PER_DEGREE);
    case TAN:
        return std::tan(x * RADIANS_PER_DEGREE);
    case ASIN:
    case ACOS:
        if (x < -1.0 || x > 1.0)
        {
            m_errorText = RANGE_PLUS_MINUS_ONE;
            return 0.0;
        }
        return ToDegrees(index == ASIN ? std::asin(x) : std::acos(x));
    case ATAN:
        return x == 0.0 ? 0.0 : ToDegrees(std::atan(x));
    case SINH:
        return std::sinh(x);
    case COSH:
        return std::cosh(x);
    case TANH:
        return std::tanh(x);
    case LOG:
    case LOG10:
    case SQRT:
        if (!(x > 0.0))
        {
            m_errorText = RANGE_POSITIVE;
            return 0.0;
        }
        return index == LOG ? std::log(x) : index == LOG10 ? std::log10(x) : std::sqrt(x);
    case EXP:
        return std::exp(x);
    case RECIP:
    case NTHROOT:
        if (x == 0.0)
        {
            m_errorText = DIVIDE_BY_ZERO;
            return 0.0;
        }
        // nthroot(x) is x to the power 1/x: 4 gives 4^0.25, about 1.414. For -8 the power is NaN,
        // which Checked refuses.
        return index == RECIP ? 1.0 / x : std::pow(x, 1.0 / x);
    case PI:
        return PI_VALUE;
    case FACTOR:
    {
        if (x == 0.0)
            return 1.0;
        // x * (x - 1) * ... while the last factor was above 1; a product that overflows
        // ends the loop (the result is then refused as out of range).
        double product = x;
        // 5 runs through 4, 3, 2 and 1 to give 120; 2.5 gives 2.5 * 1.5 * 0.5 = 1.875. From about
        // 1e17 taking 1 away no longer changes the factor, so for such an x the finite test is
        // what ends the loop.
        for (double factor = x; factor > 1.0 && std::isfinite(product);)
        {
            factor -= 1.0;
            product *= factor;
        }
        return product;
    }
    default:
        m_errorText = SYNTAX_ERROR;
        return 0.0;
    }
}

double vekExpression::ApplyOperator(char op, double left, double right)
{
    switch (op)
    {
    case '+':
        return left + right;
    case '-':
        return left - right;
    case '*':
        return left * right;
    case '/':
        if (right == 0.0)
        {
            m_errorText = DIVIDE_BY_ZERO;
            return 0.0;
        }
        return left / right;
    case '^':
        if (left == 0.0 && right < 0.0)
        {
            m_errorText = DIVIDE_BY_ZERO;
            return 0.0;
        }
        return std::pow(left, right);
    case 'm':
    {
        // Both sides lose their fraction first: "7.9m3.2" is the remainder of 7 by 3, which is 1,
        // and "7m0.5" divides by zero. The result takes the sign of the left side: "-7m3" is -1.
        const double divisor = std::trunc(right);
        if (divisor == 0.0)
        {
            m_errorText = DIVIDE_BY_ZERO;
            return 0.0;
        }
        return std::fmod(std::trunc(left), divisor);
    }
    default:
        m_errorText = SYNTAX_ERROR;
        return 0.0;
    }
}
