#pragma once
// What the two surface-profile validator tests share: a well-formed section and a check of
// a validation's result by its code.

#include "vekUTest.h"

class vekError;
class vekSurfaceProfileParams;

class vekSurfaceProfileValidatorUTestBase : public vekUTest
{
protected:
    // Point (0, 0, 0), surface vector and primary alignment (0, 0, 1), secondary alignment
    // (0, -1, 0), speed 20, point pitch 10, the tag; every other value 0.
    static vekSurfaceProfileParams GoodSection(int tag);
    // Code 0 means no error; the message is followed by the code and hint found.
    void ExpectCode(int check, const vekError& error, int code, const char* message);
};
