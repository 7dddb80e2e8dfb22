#pragma once
// Evaluates a one-line arithmetic expression typed as text, such as "3^3+(75/5.6)" or
// "sin(0.246)*exp(0.5)", into a double. The text is parsed into a tree when it is set and
// checked for misused operators and brackets when the value is asked for. Operators have
// no precedence: they apply strictly from left to right, and brackets are the only way to
// group ("12+5*3" is 51). Trigonometric functions work in degrees. Failures leave a text
// for the user ("Syntax error", "Missing bracket", "Invalid use of operator", "Cannot
// divide by zero", "Range error: must be between -1 and 1", "Range error: must > 0",
// "Range error: result out of range"); nothing is thrown.

#include "vekString.h"

class vekExpressionNode;

class vekExpression
{
public:
    explicit vekExpression(const char* text);
    vekExpression(const vekExpression&) = delete;
    vekExpression& operator=(const vekExpression&) = delete;
    virtual ~vekExpression();

    // Takes the text without its spaces, clears the error and parses it. Answers the new
    // tree; null, with the error text set, when the text does not parse (null without an
    // error for an empty text).
    const vekExpressionNode* SetExpression(const char* text);
    // value = the expression's value when the text is not empty, parsed, passes Validate
    // and evaluates without an error; answers whether all that held. value is written only
    // when evaluation took place, and is 0 after an evaluation error.
    bool Calculate(double& value);
    // Empty while there is no error.
    const vekString& GetErrorText() const { return m_errorText; }
    // Checks the text for misused operators and brackets, division by a literal zero and
    // characters that are never allowed; false, with the error text set, at the first fault.
    bool Validate();

    // True for one of the 17 function names ("sin" ... "factor", "pi"), ignoring case.
    static bool IsFunctionName(const char* text);

private:
    vekString m_text;
    vekString m_errorText;
    vekExpressionNode* m_root = nullptr;
    int m_position = 0;
    bool m_ok = true;

    // An expression from the current position: an operand followed by operator and operand
    // pairs. depth counts the brackets around it.
    vekExpressionNode* ParseExpression(int depth);
    vekExpressionNode* ParseOperand(int depth);
    vekExpressionNode* ParseNumber();
    vekExpressionNode* ParseName(int depth);
    // Sets the error text (a later error replaces an earlier one) and answers null.
    vekExpressionNode* Fail(const char* message);

    double Evaluate(const vekExpressionNode* node);
    double EvaluateOperand(const vekExpressionNode* node);
    double ApplyFunction(int index, double x);
    double ApplyOperator(char op, double left, double right);
    // The value a node leaves: 0, with the ok flag cleared, once an error is set; a value
    // that is not a finite number sets the range error.
    double Checked(double value);
};
