/*
 * Hands format, points and separator to the base and answers every field step with a default
 * vekError, leaving the pieces and consumed untouched.
 */
#include "vekIPPDataToMPParserTester.h"

#include "vekError.h"

vekIPPDataToMPParserTester::vekIPPDataToMPParserTester(const vekTokenCO* format, vekMeasuredPointCO* points,
                                                       const char* separator)
    : vekIPPDataToMPParser(format, points, separator)
{
}

vekError vekIPPDataToMPParserTester::ParseField(int, vekStringTokenIT&, int&)
{
    return vekError();
}
