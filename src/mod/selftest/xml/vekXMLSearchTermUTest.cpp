// The search term of catalogue queries: its fields, the refused blank name, the comparison
// texts and the XPath text built from the fields.

#include "vekUTest.h"
#include "vekXMLSearchTerm.h"

// Checks a search term from its setters through to the XPath they produce. Run covers
// construction, the setters and what the getters answer, then hands over to three helpers for
// refused names, the comparison codes and the XPath after changes. The terms are local to each
// part, so the helpers do not depend on one another, but within Run the term "blank" is changed
// step by step and its checks must keep their order.
class vekXMLSearchTermUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekXMLSearchTerm term("valid", 0, "valid", "ancestor::Part");
        AssertText(1, term.GetName(), "valid", "Wrong name returned");
        Assert(2, term.GetConditional() == 0, "Wrong condtional returned");
        AssertText(3, vekString(term.GetConditionalString()), "=", "Wrong conditional string returned");
        AssertText(4, term.GetValue(), "valid", "Wrong value returned");

        // The blank name given to the constructor raises one assertion. It is announced beforehand
        // and checked off straight after, so that it does not count as a failure of the test.
        SetExpectedAsserts(1);
        vekXMLSearchTerm blank("", 4, "", "ancestor::Part");
        CheckExpectedAsserts(5);
        Assert(6, blank.GetName().IsEmpty(), "Invalid name shouldn't have been allowed");
        // Refusing the name does not stop the constructor from taking the other fields: code 4 is
        // kept.
        Assert(7, blank.GetConditional() == 4, "Wrong conditional returned");
        AssertText(8, vekString(blank.GetConditionalString()), "&lt;=", "Wrong conditional string returned");
        Assert(9, blank.GetValue().IsEmpty(), "Wrong value returned");
        Assert(10, blank.SetName("nowValid"), "Should have been allowed");
        AssertText(11, blank.GetName(), "nowValid", "Wrong name returned");
        Assert(12, blank.SetValue(""), "Set should have been allowed");
        Assert(13, blank.GetValue().IsEmpty(), "Wrong value returned");
        Assert(14, blank.SetValue("good"), "Set should have been allowed");
        // A name may hold a slash, which lets a term reach an element below another one.
        Assert(15, blank.SetName("Connector/LowerConnector"), "Set should have been allowed");
        AssertText(16, blank.GetName(), "Connector/LowerConnector", "Wrong name returned");
        AssertText(17, blank.GetReturn(), "ancestor::Part", "Wrong return returned");
        Assert(18, blank.SetReturn(""), "Set should have been allowed");
        Assert(19, blank.GetReturn().IsEmpty(), "Wrong return returned");
        Assert(20, blank.SetReturn(".."), "Set should have been allowed");

        vekXMLSearchTerm withReturn("valid", 0, "valid", "return");
        AssertText(21, withReturn.GetReturn(), "return", "Wrong return returned");
        // The text is taken into a separate string and lengthened; the second GetXPath below must
        // still end in "return" without the "Y".
        vekString xpath = withReturn.GetXPath();
        xpath += "Y";
        AssertText(21, xpath, "/*/*/*/valid[text()=\"valid\"]/returnY", "No Y in return");
        AssertText(21, withReturn.GetXPath(), "/*/*/*/valid[text()=\"valid\"]/return",
               "Appending to a copy of the XPath should leave the term's XPath alone");

        vekXMLSearchTerm first("name1", 0, "valid1", "return1");
        vekXMLSearchTerm second("name2", 1, "valid2", "return2");
        Assert(22, first.GetName() != second.GetName(), "Should not be identical names");
        Assert(23, first.GetConditional() != second.GetConditional(), "Should not be identical conditionals");
        Assert(24, first.GetReturn() != second.GetReturn(), "Should not be identical returns");
        Assert(25, first.GetValue() != second.GetValue(), "Should not be identical values");

        TestRefusedNames();
        TestConditionalTexts();
        TestXPathFollowsChanges();
        return HasPassed();
    }

private:
    void TestRefusedNames()
    {
        // Empty counts as blank, and so does a name made only of spaces, tabs or line ends.
        const char* blanks[] = {"", " ", "\t", " \r\n "};
        for (const char* name : blanks)
        {
            // A new term for each blank name, so every refusal is tested against the old name
            // "kept".
            vekXMLSearchTerm term("kept", 0, "v", "r");
            Assert(26, !term.SetName(name), "A blank name should be refused");
            AssertText(27, term.GetName(), "kept", "A refused name should leave the old name");
        }
    }

    void TestConditionalTexts()
    {
        struct Case
        {
            int code;
            const char* text;
        };
        // Codes 0 to 5 are the valid ones; 6 and -1 lie just outside on either side and give an
        // empty text. The less-than sign comes in its XML-escaped form, while the greater-than
        // sign stays plain.
        const Case cases[] = {{0, "="}, {1, "!="}, {2, "&lt;"}, {3, ">"}, {4, "&lt;="}, {5, ">="}, {6, ""}, {-1, ""}};
        for (const Case& c : cases)
        {
            vekXMLSearchTerm term;
            term.SetConditional(c.code);
            vekString message;
            // The message carries the code, since all the cases share one assertion number.
            message.Format("Code %d should read \"%s\"", c.code, c.text);
            Assert(28, vekString(term.GetConditionalString()).CompareWithCase(c.text), message);
        }
        vekXMLSearchTerm term("Name", 2, "5", "..");
        // "Name" gives 4, the comparison "&lt;" 4 because its escaped form is counted, "5" gives 1
        // and ".." gives 2: 11 in all.
        Assert(29, term.GetLength() == 4 + 4 + 1 + 2, "Length should add name, comparison, value and return");
    }

    void TestXPathFollowsChanges()
    {
        vekXMLSearchTerm term("Name", 0, "VX60", "..");
        AssertText(30, term.GetXPath(), "/*/*/*/Name[text()=\"VX60\"]/..", "Wrong XPath of a fresh term");
        // Changed after the XPath has been asked for once, so a text kept from the first call and
        // not renewed would be caught.
        term.SetConditional(5);
        AssertText(31, term.GetXPath(), "/*/*/*/Name[text()>=\"VX60\"]/..", "The XPath should follow a new comparison");
        term.SetValue("");
        term.SetReturn("");
        // The quotes around the value and the slash before the return remain even when both are
        // empty.
        AssertText(32, term.GetXPath(), "/*/*/*/Name[text()>=\"\"]/", "Blank value and return should add nothing");
        vekXMLSearchTerm copy;
        copy.Assign(term);
        // Value and return are compared through the XPath, which contains both.
        Assert(33, SameText(copy.GetName(), "Name") && copy.GetConditional() == 5 && SameText(copy.GetXPath(), term.GetXPath()),
               "Assign should copy every field");
    }
};

VEK_REGISTER_UTEST(vekXMLSearchTermUTest);
