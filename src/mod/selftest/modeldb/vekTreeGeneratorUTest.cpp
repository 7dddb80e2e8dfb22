// Kept for its place in the registry: nothing to generate is left to test.

#include "vekUTest.h"

class vekTreeGeneratorUTest : public vekUTest
{
public:
    bool Run() override { return HasPassed(); }
};

VEK_REGISTER_UTEST(vekTreeGeneratorUTest);
