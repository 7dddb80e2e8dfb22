// The comparator's output handler: replies are queued per tag and handed out oldest first,
// data lines with "# " in front; error replies carry code and hint, and a hint with line
// ends stays on one line with the line ends removed; the point and scan report formats
// choose the filter that drops invalid points until they ask for Q().

#include "vekComparatorOutputHDLR.h"
#include "vekError.h"
#include "vekToken.h"
#include "vekUTest.h"

namespace
{
struct TokenRow
{
    const char* text;
    int category;
};

// The last token, "Q()", is the one that makes the client see every point's quality.
const TokenRow kTokens[] = {{"X()", 10},     {"Y()", 11},      {"Z()", 12},      {"IJK()", 14},
                            {"ER()", 23},    {"R()", 48},      {"IJKAct()", 52}, {"Tool.A()", 25},
                            {"Tool.B()", 25}, {"Tool.C()", 25}, {"RotCorr()", 56}, {"Q()", 13}};
constexpr int TOKEN_COUNT = sizeof(kTokens) / sizeof(kTokens[0]);

struct ErrorRow
{
    int code;
    const char* hint;
    const char* line;
};

const ErrorRow kErrors[] = {
    {4059, "Analysis of raw data failed", "! Error(3, 4059, \"Analysis of raw data failed\", \"Machine in Error State\")"},
    {4059, "And Again", "! Error(3, 4059, \"And Again\", \"Machine in Error State\")"},
    {2015, "Failed to locate file: a.mst\r\n", "! Error(3, 2015, \"Failed to locate file: a.mst\", \"Machine in Error State\")"},
    {2015, "first\r\nsecond\r\n", "! Error(3, 2015, \"first second\", \"Machine in Error State\")"},
    {7, "say \"no\"\tnow", "! Error(3, 0007, \"say 'no' now\", \"Machine in Error State\")"},
};
} // namespace

class vekComparatorOutputHDLRUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestOnePerTag();
        TestSeveralForOneTag();
        TestErrors();
        TestFilterChoice(false);
        TestFilterChoice(true);
        return HasPassed();
    }

private:
    vekComparatorOutputHDLR m_handler;

    static vekString Data(const char* first, const char* last)
    {
        return vekString(first) + ",2,4,4,5,6,7,8," + last;
    }

    vekString Take(const char* tag)
    {
        vekString line;
        m_handler.TakeResponse(tag, line);
        return line;
    }

    void TestOnePerTag()
    {
        const char* const tags[] = {"1", "2", "3", "4"};
        for (const char* tag : tags)
            m_handler.WriteData(tag, Data(tag, "9"));
        const char* const asked[] = {"2", "1", "4", "3"};
        for (const char* tag : asked)
            AssertText(1, Take(tag), vekString("# ") + Data(tag, "9"), "Wrong reply for the tag");
    }

    void TestSeveralForOneTag()
    {
        m_handler.WriteData("1", Data("1", "1"));
        m_handler.WriteData("2", Data("2", "9"));
        m_handler.WriteData("3", Data("3", "9"));
        m_handler.WriteData("4", Data("4", "9"));
        const char* const lasts[] = {"2", "3", "4", "5"};
        for (const char* last : lasts)
            m_handler.WriteData("1", Data("1", last));
        const char* const expected[] = {"1", "2", "3", "4", "5"};
        for (const char* last : expected)
            AssertText(5, Take("1"), vekString("# ") + Data("1", last), "Replies should come oldest first");
        AssertText(10, Take("1"), "", "A tag with nothing queued should give the empty text");
        Assert(11, m_handler.GetReplyCount() == 3, "The other tags' replies should stay queued");
    }

    void TestErrors()
    {
        for (const ErrorRow& row : kErrors)
        {
            vekError error(row.code, row.hint);
            m_handler.WriteError("1", error);
        }
        for (const ErrorRow& row : kErrors)
            AssertText(12, Take("1"), row.line, "Wrong error reply");
        vekError none(0, "nothing");
        m_handler.WriteError("1", none);
        AssertText(13, Take("1"), "", "Code 0 should queue no reply");
    }

    // The invalid-point filter stays until the format under test asks for Q(); the other
    // format's tokens never change it.
    void TestFilterChoice(bool scan)
    {
        vekComparatorOutputHDLR handler;
        handler.GetFormat1().Reset();
        handler.GetFormat2().Reset();
        vekTokenCO& tested = scan ? handler.GetFormat1() : handler.GetFormat2();
        vekTokenCO& other = scan ? handler.GetFormat2() : handler.GetFormat1();
        auto filter = [&]() { return scan ? handler.GetFilter1() : handler.GetFilter2(); };
        vekDataFilter* const invalidFilter = filter();
        Assert(20, dynamic_cast<vekIPPInvalidDataFilter*>(invalidFilter) != nullptr, "Expected default filter");
        for (const TokenRow& row : kTokens)
        {
            other.Add(new vekToken(row.text, row.category));
            Assert(21, filter() == invalidFilter, vekString("Expected default filter after the other format's ") + row.text);
        }
        for (int i = 0; i < TOKEN_COUNT; ++i)
        {
            tested.Add(new vekToken(kTokens[i].text, kTokens[i].category));
            const bool last = i + 1 == TOKEN_COUNT;
            Assert(22, (filter() == invalidFilter) != last,
                   vekString(last ? "Expected the pass-all filter after " : "Expected default filter after ") +
                       kTokens[i].text);
        }
    }
};

VEK_REGISTER_UTEST(vekComparatorOutputHDLRUTest);
