// The expression evaluator. Invariants: evaluating never crashes; a successful result is
// a finite number; evaluating the same text twice gives the same answer.

#include "vekExpression.h"
#include "vekFuzzCheck.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    vekExpression first(text.c_str());
    double a = 0.0;
    const bool okA = first.Calculate(a);
    vekExpression second("0");
    second.SetExpression(text.c_str());
    double b = 0.0;
    const bool okB = second.Calculate(b);
    FuzzCheck(okA == okB, "the same text evaluates the same way twice");
    if (okA)
    {
        FuzzCheck(std::isfinite(a), "a successful result is finite");
        FuzzCheck(a == b, "the same text gives the same value twice");
    }
    return 0;
}
