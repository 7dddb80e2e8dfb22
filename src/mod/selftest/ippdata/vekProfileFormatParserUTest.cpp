// The Format() list of a surface-profile request split into category tokens: texts and
// categories, blanks after commas dropped, the "Format(...)" wrapper, and 3002 for an empty
// item, a repeated coordinate field or an item that is no field (the target then unchanged).

#include "vekError.h"
#include "vekProfileFormatParser.h"
#include "vekToken.h"
#include "vekTokenCO.h"
#include "vekUTest.h"

// Runs one parser over a table of Format() lists and compares what it leaves in a token list with
// an expected text. The list holds a marker token before each parse, so the result also shows
// whether the parser replaced the content or left it alone. An accepted row must give exactly the
// new tokens, without the marker; a refused row must give code 3002 and the marker by itself.
class vekProfileFormatParserUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekProfileFormatParser parser;
        struct Case
        {
            const char* format;
            const char* tokens; // "text:category" joined by "|"; null when refused
        };
        // Rows one to seven are accepted and the last five are refused, so their check numbers are
        // 8 to 12. "Format(X(),Z(),tag)" must lose its wrapper and give X():10|Z():12|tag:40. The
        // name Speed is accepted while Speed2 is not, so a matching prefix is not enough.
        const Case cases[] = {
            {"X(),Y(),Z(),IJK(),tag", "X():10|Y():11|Z():12|IJK():14|tag:40"},
            {"X(),Y(),Z(),IJK(),tag,pi,pj,pk", "X():10|Y():11|Z():12|IJK():14|tag:40|pi:40|pj:40|pk:40"},
            {"X(),Y(),Z(),IJK(),tag,pi,pj,pk,si,sj,sk",
             "X():10|Y():11|Z():12|IJK():14|tag:40|pi:40|pj:40|pk:40|si:40|sj:40|sk:40"},
            {"X(),Y(),Z(),IJK(),tag, Speed,pi,pj,pk,si,sj,sk",
             "X():10|Y():11|Z():12|IJK():14|tag:40|Speed:40|pi:40|pj:40|pk:40|si:40|sj:40|sk:40"},
            {"X(),Y(),Z(),IJK(),tag, StepW, pi,pj,pk,si,sj,sk",
             "X():10|Y():11|Z():12|IJK():14|tag:40|StepW:40|pi:40|pj:40|pk:40|si:40|sj:40|sk:40"},
            {"X(),Y(),Z(),IJK(),tag, Speed, StepW,pi,pj,pk,si,sj,sk",
             "X():10|Y():11|Z():12|IJK():14|tag:40|Speed:40|StepW:40|pi:40|pj:40|pk:40|si:40|sj:40|sk:40"},
            {"Format(X(),Z(),tag)", "X():10|Z():12|tag:40"},
            {"X(),Y(),Z(),IJK(),, Speed, StepW,pi,pj,pk,si,sj,sk", nullptr},
            {"X(),Y(),X()", nullptr},
            {"X(),Foo()", nullptr},
            {"X(),Speed2", nullptr},
            {"", nullptr},
        };
        int check = 1;
        for (const Case& row : cases)
        {
            vekTokenCO tokens(true);
            // The marker's category 99 occurs in no expected text, so a marker left over after a
            // successful parse makes the comparison fail.
            tokens.Add(new vekToken("Before", 99));
            parser.SetTokenList(&tokens);
            const vekError error = parser.Parse(row.format);
            vekString got;
            for (int i = 0; i < tokens.GetCount(); ++i)
            {
                vekString item;
                item.Format("%s%s:%d", i > 0 ? "|" : "", tokens.GetAt(i)->GetText().GetString(), tokens.GetAt(i)->GetCategory());
                got += item;
            }
            // The conditional operator binds more loosely than &&, so each branch is a complete
            // condition. A null expectation picks the second one and never reaches
            // CompareWithCase.
            const bool passed = row.tokens != nullptr ? error.IsOk() && got.CompareWithCase(row.tokens)
                                                      : error.GetCode() == 3002 && got.CompareWithCase("Before:99");
            vekString message;
            // The message is built for passing rows too, so the null of a refused row must be
            // replaced here before it meets %s.
            message.Format("\"%s\" should give %s; gave error %d and [%s]", row.format,
                           row.tokens != nullptr ? row.tokens : "3002 and leave the list", error.GetCode(), got.GetString());
            Assert(check++, passed, message);
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekProfileFormatParserUTest);
