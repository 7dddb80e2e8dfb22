// The element wrapper: making elements, text and attributes, navigation by position, name
// and dotted path, node paths, parameter lists read from child elements, inserting at a
// position, and the safety of wrappers whose tree changed through another wrapper.

#include "vekParameterList.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekXMLDoc.h"
#include "vekXMLElement.h"
#include "vekXMLUTestTools.h"

namespace
{
// The keys and values of the parameter list files.
struct Entry
{
    const char* key;
    const char* value;
};
// CheckParameters compares entry i with the list's name at index i, so both parameter list files
// must give these five pairs in this order. A change here needs the same change in those files and
// in the count of 5 used there.
const Entry PARAMETERS[] = {
    {"ModuleType", "KR40-1"}, {"CanScan", "true"}, {"IsDiscStylus", "false"}, {"VX60ModuleNumber", "4"}, {"Weight", "12.5"}};
} // namespace

// Run calls the groups one after another, and each builds its own documents, so a group can be
// changed without disturbing the trees of the others. What they share is the pass state that
// HasPassed reports at the end. Assert ids are spread by group, such as 300 on for inserting and
// 400 on for paths, and a few ids are used for more than one check.
class vekXMLElementUTest : public vekUTest
{
public:
    bool Run() override
    {
        // Declared before the groups run, so the guard stays in force until Run returns.
        vekXMLUTestTools::ReporterGuard reporter;
        TestMaking();
        TestNavigation();
        TestNodePaths();
        TestParameterLists();
        TestNamesCountsAttributes();
        TestInserting();
        TestDottedPaths();
        TestLiteralValues();
        TestChangesThroughOtherWrappers();
        return HasPassed();
    }

private:
    void TestMaking()
    {
        vekXMLDoc document("TestRoot");
        vekXMLElement* root = document.GetRootElement();
        Assert(1, document.IsLoaded() && root != nullptr, "XML Document not properly created");
        // A failed Assert doesn't end the method, so the null root has to be caught here before it
        // is dereferenced below.
        if (root == nullptr)
            return;
        // The space makes the name invalid. The constructor is expected to raise one assert, and
        // the wrapper must still be usable enough to answer GetNode with null.
        SetExpectedAsserts(1);
        vekXMLElement refused("Test Assert", document);
        CheckExpectedAsserts(2);
        Assert(2, refused.GetNode() == nullptr, "An invalid name should give no node");

        vekXMLElement name("Name", "Element Value", document);
        AssertText(3, name.GetName(), "Name", "Element name not set properly");
        // The text found is also passed as the message, so a failure shows what was read.
        AssertText(4, name.GetText(), "Element Value", name.GetText());
        vekString value;
        name.SetAttribute("AttrName", "AttrValue");
        name.GetAttribute("AttrName", value);
        AssertText(5, value, "AttrValue", "Failed to get Attribute");
        // The integer overload stores the number as text, which is why it is read back as the
        // string "5".
        name.SetAttribute("AttrName2", 5);
        name.GetAttribute("AttrName2", value);
        AssertText(6, value, "5", "Failed to get Attribute");

        vekXMLElement child("ChildElement", "abc", document);
        // The child is attached while its parent is still outside the tree; adding the parent then
        // brings the whole branch under the root.
        name.AddChild(child);
        root->AddChild(name);
        // The root has no text of its own. Its text is gathered from the descendants in document
        // order with nothing between them: "Element Value" + "abc" gives "Element Valueabc".
        AssertText(8, root->GetText(), "Element Valueabc", "Failed to get concatenated value of text node children");
        SetExpectedAsserts(1);
        // The root already has a child element, so setting its text is expected to raise one
        // assert and change nothing; otherwise the branch below it would be lost.
        root->SetText("test");
        CheckExpectedAsserts(9);
        AssertText(10, root->GetText(), "Element Valueabc", "Failed to get concatenated value of text node children");

        vekXMLElement newElement("NewElement", document);
        newElement.SetText("a little bit of content");
        root->AddChild(newElement);
        // Read through the wrapper that was handed to AddChild: it still refers to its element
        // after the attachment.
        AssertText(11, newElement.GetText(), "a little bit of content", "Failed to get child text");
    }

    // The tree is Root/Parent/Child1..Child3. Look-ups return 0 when they find something; a
    // missing child or name gives 1 and a missing next sibling gives 2. Positions count from 1, so
    // with three children position 3 is the last valid one.
    void TestNavigation()
    {
        vekXMLDoc document("Root");
        vekXMLElement* root = document.GetRootElement();
        vekXMLElement parent("Parent", document);
        root->AddChild(parent);
        for (const char* name : {"Child1", "Child2", "Child3"})
            parent.AddChild(vekXMLElement(name, document));
        vekXMLElement cursor(document);
        vekXMLElement parentOfCursor(document);

        Assert(12, parent.GetChild(1, cursor) == 0, "Child not returned properly");
        AssertText(13, cursor.GetName(), "Child1", "Incorrect child returned");
        Assert(14, parent.GetChild(3, cursor) == 0, "Child not returned properly");
        AssertText(15, cursor.GetName(), "Child3", "Incorrect child returned");
        Assert(16, parent.GetChild(4, cursor) == 1, "Shouldn't have found child");
        // A negative position is treated as misuse and raises an assert, while position 0 and a
        // position past the end quietly return 1.
        SetExpectedAsserts(1);
        Assert(17, parent.GetChild(-1, cursor) == 1, "Shouldn't have found child");
        CheckExpectedAsserts(18);
        Assert(17, parent.GetChild(0, cursor) == 1, "Position 0 shouldn't have found a child");
        // The last successful look-up was position 3, and the three failed ones since then must
        // not have rebound the cursor.
        AssertText(17, cursor.GetName(), "Child3", "A failed look-up should leave the wrapper alone");

        Assert(19, parent.GetFirstChild(cursor) == 0, "Child not returned properly");
        // The parent is asked for twice, under ids 20 and 23, to show that GetParent fills the
        // other wrapper and doesn't move the cursor, which must still be on Child1 afterwards.
        for (int id : {20, 23})
        {
            Assert(id, cursor.GetParent(parentOfCursor) == 0, "Parent not found");
            AssertText(id + 1, parentOfCursor.GetName(), "Parent", "Parent not returned");
        }
        AssertText(22, cursor.GetName(), "Child1", "Incorrect child returned");
        // The same wrapper is both source and target, the usual way to walk along siblings. The
        // next node has to be worked out before the wrapper is rebound.
        Assert(25, cursor.GetNextSibling(cursor) == 0, "Child not returned properly");
        AssertText(26, cursor.GetName(), "Child2", "Incorrect child returned");
        Assert(27, cursor.GetParent(parentOfCursor) == 0, "Parent not found");
        AssertText(28, parentOfCursor.GetName(), "Parent", "Parent not returned");
        // Moves from Child2 to Child3, the last child, so that the following call has no sibling
        // to find.
        cursor.GetNextSibling(cursor);
        Assert(29, cursor.GetNextSibling(cursor) == 2, "Expected Error");
        AssertText(29, cursor.GetName(), "Child3", "No next sibling should leave the wrapper alone");
        // Parent is the single child of the root, so it has no next sibling either.
        Assert(30, parent.GetNextSibling(cursor) == 2, "Expected Error");
        Assert(31, cursor.GetFirstChild(parentOfCursor) == 1, "Expected Error");

        // The cursor now stands on the same node as parent, not on a copy: the child added through
        // parent below is found through the cursor.
        cursor.Assign(parent);
        AssertText(33, cursor.GetName(), "Parent", "Assign failed");
        vekXMLElement found(document);
        Assert(34, cursor.FindChild("Child1", found, 1) == 0, "Failed to find Child");
        AssertText(35, found.GetName(), "Child1", "Incorrect child returned");
        Assert(36, cursor.FindChild("Child3", found, 1) == 0, "Failed to find child");
        AssertText(37, found.GetName(), "Child3", "Incorrect child returned");
        Assert(38, cursor.FindChild("NotHere", found, 1) == 1, "No such child");
        // The last argument of FindChild picks the occurrence, counted from 1. With a second
        // Child1 at the end of the list, occurrence 2 is found and occurrence 3 is not.
        parent.AddChild(vekXMLElement("Child1", document));
        Assert(39, cursor.FindChild("Child1", found, 2) == 0, "Should have found");
        Assert(40, cursor.FindChild("Child1", found, 3) == 1, "Should not have found");
        Assert(40, cursor.FindChild("child2", found, 1) == 0 && SameText(found.GetName(), "Child2"),
               "Names should be found ignoring case");
        Assert(40, cursor.HasChild("CHILD3") && !cursor.HasChild("Child4"), "HasChild should follow FindChild");

        struct Case
        {
            const char* name;
            bool valid;
        };
        // A hyphen or digit inside a name and a leading underscore are allowed; a leading digit, a
        // space and an empty name are not. The ids run from 39 to 43.
        const Case names[] = {{"Valid-name", true}, {"_Val1d", true}, {"1nvalid", false}, {"In valid", false}, {"", false}};
        int id = 39;
        for (const Case& c : names)
            Assert(id++, vekXMLElement::IsValidName(c.name) == c.valid, c.valid ? "Should have allowed" : "Should not have allowed");
    }

    void TestNodePaths()
    {
        vekXMLDoc document("PathTest");
        vekXMLElement rootChild("Root", document);
        document.GetRootElement()->AddChild(rootChild);
        vekXMLElement child("Child", document);
        rootChild.AddChild(child);
        vekString path;
        child.GetXPath(path);
        AssertText(44, path, "/PathTest/Root/Child", "Wrong XPath returned expected /PathTest/Root/Child");
        document.GetRootElement()->GetXPath(path);
        AssertText(45, path, "/PathTest", "Wrong XPath returned expected /PathTest");
        // While unattached, the element has no ancestors, so its path begins with itself. The same
        // wrapper gives the full path once attached, so the path has to be worked out from the
        // tree at each call.
        vekXMLElement dangle("Dangle", document);
        dangle.GetXPath(path);
        AssertText(46, path, "/Dangle", "Wrong XPath returned expected /Dangle");
        child.AddChild(dangle);
        dangle.GetXPath(path);
        AssertText(47, path, "/PathTest/Root/Child/Dangle", "An attached element should have its full path");
    }

    // Takes 11 ids per call, one for the count and two for each of the five entries, and leaves id
    // at the next free one. Names are read by index to check the order, values by key to check the
    // look-up.
    void CheckParameters(vekParameterList& list, int& id)
    {
        Assert(id++, list.GetCount() == 5, "Param List is wrong size");
        for (int i = 0; i < 5; ++i)
        {
            AssertText(id++, list.GetName(i), PARAMETERS[i].key, "Error in Key contents of param list");
            AssertText(id++, list.GetValue(PARAMETERS[i].key), PARAMETERS[i].value, "Error in Value contents of param list");
        }
    }

    void TestParameterLists()
    {
        int id = 50;
        vekXMLDoc document;
        Assert(id++, document.Load(GetDataFilePath("ParamListTest.xml")), "ParamListTest.xml failed to load");
        vekParameterList list;
        vekXMLElement* root = document.GetRootElement();
        // If loading failed there may be no root, so the null test comes first and the check fails
        // instead of crashing. The last argument picks the first child named Parameters.
        Assert(id++, root != nullptr && root->GetParameterList(list, "Parameters", 1), "Failed to get param list from child");
        CheckParameters(list, id);
        Assert(id++, root != nullptr && !root->GetParameterList(list, "Missing", 1), "An absent list child should answer false");

        id = 70;
        vekXMLDoc report;
        Assert(id++, report.Load(GetDataFilePath("report/vekXMLDataReporterUTest_Report.xml")),
               "vekXMLDataReporterUTest.xml failed to load");
        vekParameterList points;
        root = report.GetRootElement();
        Assert(id++, root != nullptr && root->GetParameterList(points, "NominalPoints", 1), "Failed to get param list from child");
        // Seven entries and the value of P3 depend on the contents of the report file, so an edit
        // to its NominalPoints has to be matched here.
        Assert(id++, points.GetCount() == 7, "Param List is wrong size");
        AssertText(id++, points.GetValue("P3"), "35.0", "A repeated key should take the later value");

        id = 80;
        vekXMLDoc second;
        Assert(id++, second.Load(GetDataFilePath("ParamListTest2.xml")), "ParamListTest2.xml failed to load");
        vekParameterList secondList;
        root = second.GetRootElement();
        if (root == nullptr)
            return;
        // The root's own wrapper is passed as the target, so it is rebound from the root to its
        // second child. The next call therefore looks for the second Parameters below that child,
        // not below the root.
        Assert(id++, root->GetChild(2, *root) == 0, "The root should have a second child");
        Assert(id++, root->GetParameterList(secondList, "Parameters", 2), "Failed to get param list from child");
        CheckParameters(secondList, id);
    }

    void TestNamesCountsAttributes()
    {
        vekXMLDoc document("RootName");
        vekXMLElement* root = document.GetRootElement();
        root->SetName("ANewName");
        AssertText(200, root->GetName(), "ANewName", "Name not changed");
        root->SetName("Not a name");
        // The refused name leaves the one set before it in place.
        AssertText(200, root->GetName(), "ANewName", "An invalid name should be refused");
        for (int i = 1; i <= 11; ++i)
        {
            root->AddChild(vekXMLElement("kiddy", root->GetDocumentHandle()));
            // The count is read after each addition, under ids 201 to 211, so a remembered count
            // that isn't brought up to date fails at once.
            Assert(200 + i, root->GetChildCount() == i, "Wrong kid count");
        }
        vekString value;
        root->SetAttribute("x", "vv");
        root->GetAttribute("x", value);
        AssertText(212, value, "vv", "Attribute not vv");
        root->SetAttribute("x", "yy");
        root->GetAttribute("x", value);
        AssertText(213, value, "yy", "Attribute not yy");
        root->RemoveAttribute("x");
        // value still holds "yy" from the previous read, so finding it empty shows that a failed
        // read clears the target as well as returning 4.
        const int result = root->GetAttribute("x", value);
        Assert(214, value.IsEmpty(), "Attribute not blank");
        Assert(215, result == 4, "Wrong error returned");
        vekStringArray names;
        root->GetAttributeNames(names);
        Assert(216, names.GetCount() == 0, "Should be no attributes");
        root->SetAttribute("x", "yy");
        root->SetAttribute("y", "yy");
        // Setting an existing attribute replaces its value and adds no second x, hence two names
        // below.
        root->SetAttribute("x", "duplicate x");
        root->GetAttributeNames(names);
        Assert(217, names.GetCount() == 2, "Should be 2 attributes");
        Assert(218, names.GetString(0) != names.GetString(1), "names must differ");
        for (int i = 0; i < 2; ++i)
            Assert(219 + i, SameText(names.GetString(i), "x") || SameText(names.GetString(i), "y"), "Must be x/y");
        // GetAttributeNames appends to the array and doesn't clear it: 2 names plus 2 more make 4,
        // with entries 0 and 1 repeated at 2 and 3. A caller reusing an array must empty it first,
        // as is done before the last count.
        root->GetAttributeNames(names);
        Assert(221, names.GetCount() == 4, "Should be 4 entries in array");
        for (int i = 0; i < 2; ++i)
            AssertText(222 + i, names.GetString(i), names.GetString(i + 2), "Entries wrong");
        // Neither the name with a space nor the empty one may be stored, so the count stays at 2.
        root->SetAttribute("bad name", "v");
        root->SetAttribute("", "v");
        names.RemoveAll();
        root->GetAttributeNames(names);
        Assert(223, names.GetCount() == 2, "Attributes with invalid names should be refused");

        vekXMLElement setText("SetText", document);
        root->AddChild(setText);
        setText.SetText("some text");
        AssertText(224, setText.GetText(), "some text", "Text wrong");
        // This element holds text but no child elements, so SetText replaces the old text and
        // doesn't append to it.
        setText.SetText("different text");
        AssertText(225, setText.GetText(), "different text", "Text wrong after reset");
    }

    // Uses two ids per call and advances the caller's counter, so adding a call shifts the ids
    // after it. The wrapper is new each time, so a failed look-up can't pass on the text of an
    // earlier one.
    void CheckChildText(vekXMLElement& parent, int position, const char* text, int& id, const char* message)
    {
        vekXMLElement found(parent.GetDocumentHandle());
        Assert(id++, parent.GetChild(position, found) == 0, "Should have found element");
        AssertText(id++, found.GetText(), text, message);
    }

    void TestInserting()
    {
        vekXMLDoc document("Root");
        vekXMLElement* root = document.GetRootElement();
        root->AddChild(vekXMLElement("second", "Garnet", document));
        root->AddChild(vekXMLElement("fourth", "Cobalt", document));
        int id = 300;
        CheckChildText(*root, 1, "Garnet", id, "First element text should be 'Garnet'");
        CheckChildText(*root, 2, "Cobalt", id, "Second element text should be 'Cobalt'");
        // InsertChild puts the element at the given position, counted from 1, and moves the rest
        // back: Garnet, Cobalt becomes Basalt, Garnet, Cobalt.
        root->InsertChild(vekXMLElement("first", "Basalt", document), 1);
        CheckChildText(*root, 1, "Basalt", id, "First element text should be 'Basalt'");
        CheckChildText(*root, 2, "Garnet", id, "Second element text should be 'Garnet'");
        CheckChildText(*root, 3, "Cobalt", id, "Third element text should be 'Cobalt'");
        root->InsertChild(vekXMLElement("third", "Quartz", document), 3);
        CheckChildText(*root, 3, "Quartz", id, "Third element text should be 'Quartz'");
        CheckChildText(*root, 4, "Cobalt", id, "Fourth element text should be 'Cobalt'");
        // With four children, position 5 is one past the last, which is accepted and appends.
        root->InsertChild(vekXMLElement("fifth", "Pyrite", document), 5);
        CheckChildText(*root, 5, "Pyrite", id, "Fifth element text should be 'Pyrite'");
        Assert(id++, root->GetChildCount() == 5, "Should have found 5 child element");
        vekXMLElement refused("none", "Slate", document);
        root->InsertChild(refused, 0);
        Assert(id++, root->GetChildCount() == 5, "Position 0 should insert nothing");
        refused.Delete(); // a refused element stays unattached and is ours to free

        // Moving an existing child to an earlier position keeps the count.
        vekXMLElement fifth(document);
        root->GetChild(5, fifth);
        // The element is already a child, so inserting it means taking it from its old place
        // first. The order becomes Pyrite, Basalt, Garnet, Quartz, Cobalt.
        root->InsertChild(fifth, 1);
        CheckChildText(*root, 1, "Pyrite", id, "A moved child should be found at its new position");
        CheckChildText(*root, 2, "Basalt", id, "The other children should move up");
        Assert(id++, root->GetChildCount() == 5, "Moving a child should keep the count");
    }

    // Under parent there are two elements named child: the first holds data 1 and 2, the second
    // data 3. The numbers are chosen so that a result shows which elements were read.
    void TestDottedPaths()
    {
        vekXMLDoc document("root");
        vekXMLElement parent("parent", document);
        document.GetRootElement()->AddChild(parent);
        vekXMLElement first("child", document);
        vekXMLElement second("child", document);
        parent.AddChild(first);
        parent.AddChild(second);
        first.AddChild(vekXMLElement("data", "1", document));
        first.AddChild(vekXMLElement("data", "2", document));
        second.AddChild(vekXMLElement("data", "3", document));
        vekXMLElement found(document);
        vekXMLElement* root = document.GetRootElement();
        // The path starts below the element it is called on, so it doesn't name the root. Where
        // several children match, the first is taken: first child, first data, text "1".
        Assert(400, root->FindByPath("parent.child.data", found, '.') == 0, "Should have found element");
        AssertText(401, found.GetText(), "1", "First element text should be '1'");
        // Each of these has an empty step, at the end, at the start, in the middle, or as the
        // whole path. An empty step has to count as not found, not be skipped.
        const char* bad[] = {"parent.child.data.", ".parent.child.data", "parent..child", "", "."};
        for (const char* path : bad)
            Assert(402, root->FindByPath(path, found, '.') == 1, "Should not have found element and not crashed");
        AssertText(404, root->GetChildText("parent"), "123", "The text of a child should join its descendants' texts");
        // The second child has the text "3". The first joins its data texts to "12" before the
        // conversion, so it reads as 12.0, not as 1 or 2.
        Assert(405, parent.GetChildInt("child", 2) == 3 && parent.GetChildDouble("child", 1) == 12.0,
               "Typed reads should read the child's text");
        Assert(406, parent.GetChildInt("missing") == 0 && parent.GetChildDouble("missing") == 0.0,
               "Typed reads of an absent child should answer 0");
    }

    // Texts and attribute values are taken literally and come back unchanged through a file.
    void TestLiteralValues()
    {
        // These cover markup characters, both kinds of quote, text that already looks like an
        // entity, and characters of two and three UTF-8 bytes. The entity case fails if saving
        // leaves the ampersand as it is, since loading would then turn "&amp;" into "&".
        const char* values[] = {"a < b && c > d", "\"quoted\" and 'single'", "&amp; stays &amp;", "caf\xc3\xa9 \xe2\x82\xac"};
        // Declared outside the block so that the file is still there when the second document
        // loads it.
        vekXMLUTestTools::ScratchFile file(*this, "vekXMLElementUTestLiteral.xml");
        {
            // The block ends the life of the writing document before the load, so what is checked
            // below can come from the file alone.
            vekXMLDoc document("Literal");
            vekXMLElement* root = document.GetRootElement();
            for (const char* value : values)
            {
                vekXMLElement item("Item", document);
                item.SetText(value);
                // The same value goes into an attribute because XML has different rules there,
                // above all for quotes.
                item.SetAttribute("value", value);
                root->AddChild(item);
            }
            Assert(500, document.Save(file), "The document with special characters should be saved");
        }
        vekXMLDoc loaded;
        Assert(501, loaded.Load(file), "The saved document should load again");
        if (loaded.GetRootElement() == nullptr)
            return;
        int position = 1;
        for (const char* value : values)
        {
            vekXMLElement item(loaded);
            vekString attribute;
            // Items are read back in the order they were added, positions 1 to 4, so each is
            // compared with the value it was made from.
            const bool found = loaded.GetRootElement()->GetChild(position++, item) == 0;
            item.GetAttribute("value", attribute);
            // CompareWithCase answers true for equal strings, and a difference in letter case
            // counts as a change.
            Assert(502, found && item.GetText().CompareWithCase(value), "A text should come back unchanged");
            Assert(503, found && attribute.CompareWithCase(value), "An attribute value should come back unchanged");
        }
    }

    // Several wrappers may stand on one node. The steps build on one another: the root's children
    // go from A B C D to A B D, then E, a copy of Stranger and a copy of A are added, giving
    // counts of 4, 3, 4, 5 and 6.
    void TestChangesThroughOtherWrappers()
    {
        vekXMLDoc document("Root");
        vekXMLElement* root = document.GetRootElement();
        for (const char* name : {"A", "B", "C", "D"})
            root->AddChild(vekXMLElement(name, document));
        vekXMLElement cursor(document);
        // Both calls come before the change, so any position or count the root's wrapper remembers
        // is already in place when the tree changes behind it.
        Assert(600, root->GetChild(3, cursor) == 0 && root->GetChildCount() == 4, "The root should have four children");
        // Delete the child the root's cursor stands on, through another wrapper.
        vekXMLElement other(document);
        other.Bind(cursor.GetNode());
        other.Delete();
        Assert(601, other.GetNode() == nullptr, "A deleted element's wrapper should refer to nothing");
        Assert(602, root->GetChildCount() == 3, "The count should follow a removal through another wrapper");
        // cursor was bound to the deleted node and is used here just as a target, which rebinds it
        // to D. Reading through it before this call would touch an element that is gone.
        Assert(603, root->GetChild(3, cursor) == 0 && SameText(cursor.GetName(), "D"), "Positions should follow the removal");
        Assert(604, root->GetChild(4, cursor) == 1, "There should be no fourth child any more");

        vekXMLElement again(document);
        // A second wrapper on the root's node; the addition goes through it and is then checked
        // through the first.
        again.Bind(root->GetNode());
        again.AddChild(vekXMLElement("E", document));
        Assert(605, root->GetChildCount() == 4 && root->GetChild(4, cursor) == 0 && SameText(cursor.GetName(), "E"),
               "The count should follow an addition through another wrapper");

        // Cycles, foreign documents and the root itself are refused.
        vekXMLElement a(document);
        root->GetChild(1, a);
        vekXMLElement inner("Inner", document);
        a.AddChild(inner);
        // a is the parent of inner and the root is above both, so either call would close a loop
        // in the tree.
        inner.AddChild(a);
        inner.AddChild(*root);
        Assert(606, inner.GetChildCount() == 0, "An element should not take an ancestor as a child");
        vekXMLDoc foreign("Foreign");
        vekXMLElement stranger("Stranger", foreign);
        root->AddChild(stranger);
        // The refusal by the other root must leave the stranger intact, since its own document
        // takes it here and it is the source of the copy below.
        foreign.GetRootElement()->AddChild(stranger);
        Assert(607, root->GetChildCount() == 4, "An element of another document should not be adopted");
        root->AppendCopy(stranger);
        Assert(608, root->GetChildCount() == 5 && root->GetChild(5, cursor) == 0 && SameText(cursor.GetName(), "Stranger"),
               "A copy of an element of another document should be appended");
        vekXMLElement rootWrapper(document);
        // Deletion is tried through a separate wrapper, so the refusal can't depend on which
        // wrapper is used.
        rootWrapper.Bind(root->GetNode());
        rootWrapper.Delete();
        AssertText(609, document.GetRootElement()->GetName(), "Root", "The root element should not be deleted");

        vekXMLElement copy(document);
        copy.CopyFrom(a);
        vekString dump;
        copy.Dump(dump, false);
        // The dump also shows that the refused additions above left Inner empty and still below A.
        // The false argument gives the text without line breaks or indentation.
        AssertText(610, dump, "<A><Inner/></A>", "A copy should hold the element with its descendants");
        Assert(611, copy.GetNode() != a.GetNode(), "A copy should be a node of its own");
        // The copy starts unattached, so it can be added beside the original A, raising the count
        // from 5 to 6.
        root->AddChild(copy);
        Assert(612, root->GetChildCount() == 6, "A copy should be attachable");
    }
};

VEK_REGISTER_UTEST(vekXMLElementUTest);
