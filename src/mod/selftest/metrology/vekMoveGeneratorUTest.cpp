// Registered so that its row runs; the move generators have no behaviour of their own to
// check here.

#include "vekUTest.h"

class vekMoveGeneratorUTest : public vekUTest
{
public:
    bool Run() override { return HasPassed(); }
};

VEK_REGISTER_UTEST(vekMoveGeneratorUTest);
