// Language names: construction, the dash of the variant and the base language.

#include "vekNLSLanguage.h"
#include "vekUTest.h"

#include <cstring>

// Builds names in several ways and compares them as text, then takes the base language from a
// table of names. The last check needs the call just before it, because GetBaseLanguage keeps its
// answer from one call to the next.
class vekNLSLanguageUTest : public vekUTest
{
public:
    bool Run() override
    {
        const vekNLSLanguage empty;
        const vekNLSLanguage full("English-UK");
        // The length 9 covers "German-DE" (6 + 1 + 2 characters) and cuts off "-extra".
        const vekNLSLanguage part("German-DE-extra", 9);
        const vekNLSLanguage copy(full);
        Assert(1, empty.IsEmpty() && SameText(full, "English-UK") && SameText(part, "German-DE") && SameText(copy, full),
               "A language name was not constructed from its text");
        vekNLSLanguage assigned;
        assigned.Assign("French");
        Assert(2, SameText(assigned, "French") && assigned.FindDash() == nullptr, "Assign did not take the name, or a dash was found");

        const vekNLSLanguage spaced("abc   -def");
        Assert(3, spaced.FindDash() && std::strcmp(spaced.FindDash(), "-def") == 0, "FindDash does not point at the dash");
        struct Case
        {
            const char* name;
            const char* base;
        };
        // Blanks and tabs before the dash are dropped, the first of two dashes ends the base, and
        // a leading dash leaves it empty. The four rows take checks 4 to 7.
        const Case cases[] = {{"abc   -def", "abc"}, {"English-UK", "English"}, {"Chinese\t-Simplified-PRC", "Chinese"},
                              {"-odd", ""}};
        int check = 4;
        for (const Case& c : cases)
            AssertText(check++, vekNLSLanguage::GetBaseLanguage(c.name), c.base, c.name);

        // A name without a dash leaves the previous base language as it was.
        vekNLSLanguage::GetBaseLanguage("Italian-IT");
        Assert(10, SameText(vekNLSLanguage::GetBaseLanguage("Dutch"), "Italian") && SameText(vekNLSLanguage::GetBaseLanguage(nullptr), "Italian"),
               "A name without a dash changed the base language");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekNLSLanguageUTest);
