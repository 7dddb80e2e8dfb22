// Proves that self-registering classes survive linking: the test classes of the built-in
// suite live in a module library that nothing references by name, and their factories are
// still found by class name.

#include "vekUTest.h"

class vekRegistrationSurvivesLinkTest : public vekUTest
{
public:
    bool Run() override
    {
        Assert(1, vekUTestFactoryRegistration::Find("vekStringUTest") != nullptr,
               "the text type's test was dropped from its module library by the linker");
        Assert(2, vekUTestFactoryRegistration::Find("vekregistrationsurviveslinktest") == nullptr,
               "class names must be found with their exact case");
        Assert(3, vekUTestFactoryRegistration::Find("NoSuchClass") == nullptr, "an unknown name found a factory");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekRegistrationSurvivesLinkTest);
