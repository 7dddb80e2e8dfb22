// Libraries loaded at run time: symbols by plain and by decorated names, a missing symbol,
// a missing library and the empty path, unloading.

#include "vekUTest.h"

#include "plDynamicLibrary.h"

#include <string>

using namespace platform;

// Checks the undecorating of names on strings alone, then loads PL_TEST_LIBRARY, calls two of its
// functions through looked-up addresses and unloads it, and last tries loads that must fail.
// CheckLibrary and CheckFailures use a DynamicLibrary of their own, so no loaded library or error
// text passes from one to the other. Within CheckLibrary the order matters, as each step builds on
// the state the one before left.
class plDynamicLibraryTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckNames();
        CheckLibrary();
        CheckFailures();
        return HasPassed();
    }

private:
    void CheckNames()
    {
        struct Case
        {
            const char* name;
            const char* expected;
        };
        // A name changes only if it has an underscore, at least one character, an @ and then
        // digits up to its end: "_Command@8" loses "_" and "@8". "_Init@" has no digits, "_@4"
        // would leave nothing and "_Init@4x" ends in a letter, so they come back whole.
        const Case cases[] = {
            {"_Init@0", "Init"}, {"_Command@8", "Command"}, {"_GetResponse@4", "GetResponse"},
            {"Init", "Init"}, {"_Init", "_Init"}, {"_Init@", "_Init@"}, {"_@4", "_@4"},
            {"_Init@4x", "_Init@4x"}, {"Init@4", "Init@4"}, {"", ""},
        };
        for (const Case& c : cases) {
            std::string message = std::string("the name ") + c.name + " was not undecorated to " + c.expected;
            Assert(1, DynamicLibrary::UndecorateName(c.name) == c.expected, message.c_str());
        }
    }

    void CheckLibrary()
    {
        DynamicLibrary library;
        Assert(10, library.Load(PL_TEST_LIBRARY) && library.IsLoaded(), "the test library did not load");
        using InitFn = int (*)();
        using CommandFn = int (*)(int, const char*);
        auto init = reinterpret_cast<InitFn>(library.GetSymbol("_Init@0"));
        auto command = reinterpret_cast<CommandFn>(library.GetSymbol("_Command@8"));
        // The null test comes first, so a failed look-up is reported as a failed check instead of
        // crashing in the call.
        Assert(11, init && init() == 42, "the decorated name _Init@0 did not find Init");
        Assert(12, command && command(12, "abc") == 15, "the decorated name _Command@8 did not find Command");
        Assert(13, library.GetSymbol("Command") == reinterpret_cast<void*>(command), "plain and decorated names differ");
        // This has to come before the look-up of _Missing@4, which leaves an error text on
        // purpose.
        Assert(14, library.GetError().empty(), "a successful look-up left an error");

        Assert(15, library.GetSymbol("_Missing@4") == nullptr, "a missing symbol was found");
        Assert(16, library.GetError().find("Missing") != std::string::npos, "the loader's message does not name the missing symbol");
        Assert(17, library.Unload() && !library.IsLoaded(), "unloading failed");
        Assert(18, !library.Unload(), "unloading twice succeeded");
        // From the unloading on, init and command point into code that may be gone, so they must
        // not be called here.
        Assert(19, library.GetSymbol("Init") == nullptr, "a symbol was found after unloading");
    }

    void CheckFailures()
    {
        DynamicLibrary library;
        Assert(20, !library.Load("/no/such/folder/libnothing.so"), "a missing library loaded");
        Assert(21, library.GetError().find("libnothing.so") != std::string::npos, "the loader's message does not name the library");
        Assert(22, !library.Load("") && !library.IsLoaded() && !library.GetError().empty(),
               "the empty path loaded something (it would be the program itself)");
        Assert(23, library.GetSymbol("main") == nullptr, "a symbol was found without a library");
    }
};

VEK_REGISTER_UTEST(plDynamicLibraryTest);
