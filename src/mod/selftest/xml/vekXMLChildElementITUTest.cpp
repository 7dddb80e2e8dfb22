// The iterator over the element children of an element: a tree whose children are named
// after their parent followed by "A", "B", "C"..., walked recursively; text, comments and
// processing instructions are skipped.

#include "vekUTest.h"
#include "vekPathUtils.h"
#include "vekXMLChildElementIT.h"
#include "vekXMLDoc.h"
#include "vekXMLElement.h"
#include "vekXMLUTestTools.h"

class vekXMLChildElementITUTest : public vekUTest
{
public:
    // The test's files lie in a sub-folder named after the test.
    vekString GetDataFilePath(const char* name) override
    {
        vekString file("vekXMLChildElementITUTest");
        file += GetPathSeparator();
        file += name;
        return vekUTest::GetDataFilePath(file);
    }

    bool Run() override
    {
        vekXMLUTestTools::ReporterGuard reporter;
        vekXMLDoc document;
        Assert(1, document.Load(GetDataFilePath("File.xml")), "Not loaded");
        if (document.GetRootElement() != nullptr)
            CheckChildren(*document.GetRootElement(), "");
        Assert(2, m_visited == 9, "Every element of the tree should be visited once");

        vekXMLElement empty;
        vekXMLChildElementIT none(empty);
        Assert(4, !none.Next() && !none.Next(), "A wrapper without node should have no children");
        if (document.GetRootElement() != nullptr)
        {
            vekXMLChildElementIT it(*document.GetRootElement());
            int count = 0;
            while (it.Next())
                ++count;
            Assert(5, count == 3 && !it.Next(), "An iterator at its end should stay there");
        }
        return HasPassed();
    }

private:
    int m_visited = 0;

    void CheckChildren(vekXMLElement& element, const vekString& prefix)
    {
        vekXMLChildElementIT it(element);
        char letter = 'A';
        while (it.Next())
        {
            vekXMLElement& child = it.GetElement();
            vekString expected = prefix;
            expected.AppendChar(letter);
            ++m_visited;
            AssertText(3, child.GetName(), expected, "Expected Name to be = l_Test");
            if (child.GetChildCount() > 0)
            {
                vekXMLElement copy(child);
                CheckChildren(copy, expected);
            }
            ++letter;
        }
    }
};

VEK_REGISTER_UTEST(vekXMLChildElementITUTest);
