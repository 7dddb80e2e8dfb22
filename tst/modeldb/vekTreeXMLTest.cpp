// Trees in XML files: the exact form of the example tree, byte-identical round trips,
// unsaved branches, escaped values, tolerant reading of odd elements, and files that cannot
// be written or read (missing, damaged, nested 100,000 levels deep, huge values), which
// are reported and leave the tree as it was.

#include "vekCallbackInfo.h"
#include "vekDBTypeTable.h"
#include "vekErrorMGR.h"
#include "vekTree.h"
#include "vekTreeData.h"
#include "vekTreeXMLFile.h"
#include "vekTreeTestKit.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekXMLDataLoader.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
using vekTreeTestKit::ReadWhole;

// RecordMessage can reach no test object, because Contents registers it with a null second
// argument, so the texts it keeps land here. Contents clears the vector right before the load it
// watches; the size checked afterwards therefore counts the rejections of that one load.
std::vector<std::string> s_treeXMLMessages;
// Keeps the text of rejected edits and lets other notifications pass without a trace, so the count
// in check 23 is not disturbed by them. Each notification is answered with 0, whether recorded or
// not.
int32_t RecordMessage(vekCallbackInfo& info)
{
    if (info.GetId() == vekTREE_REJECTED_EDIT)
        s_treeXMLMessages.emplace_back(info.GetText().GetString());
    return 0;
}

// Root "Test Root" > "Test Branch" > "Test Branch2".
std::unique_ptr<vekTree> MakeExample()
{
    // The labels and the type given here are what ExampleForm expects literally in the file, so a
    // change to this tree needs the same change in the expected text there.
    auto root = std::make_unique<vekTree>("Test Root", vekDBTYPE_UNKNOWN, 1);
    // AddChild returns the node just added, so the second call hangs "Test Branch2" under "Test
    // Branch" and not beside it under the root.
    root->AddChild(new vekTree("Test Branch", vekDBTYPE_UNKNOWN, 1))
        ->AddChild(new vekTree("Test Branch2", vekDBTYPE_UNKNOWN, 1));
    return root;
}

// A shape summary of a tree: labels, values, data masks and flags in pre-order.
std::string Describe(const vekTree& node)
{
    // The example tree gives "(Test Root=,0,8(Test Branch=,0,8(Test Branch2=,0,8)))": empty
    // values, data mask 0 and flags 8 at each node. The node's type mask is left out on purpose of
    // the comparison in Contents, where a node saved as an arc comes back with the unknown type
    // and must still compare equal.
    std::string text = std::string("(") + node.GetLabel().GetString() + "=" + node.GetTreeData()->GetValue().GetString() +
                       "," + std::to_string(node.GetTreeData()->GetDataMask()) + "," + std::to_string(node.GetFlags());
    // Children are added inside their parent's brackets, so two trees with the same nodes but
    // different nesting or sibling order give different texts.
    for (int i = 0; i < node.GetChildren().GetCount(); ++i)
        text += Describe(*node.GetChildren().GetAt(i));
    return text + ")";
}

// Turns the collected error text into a number: none for an empty text, otherwise one more than
// its line breaks, so "a\nb" counts as 2. The callers ask for at least 1, so a message that spans
// several lines does no harm. Clear the errors before the step under test, or older messages are
// counted too.
int CountErrors()
{
    const std::string messages = vekErrorMGR::GetErrorMessages().GetString();
    return messages.empty() ? 0 : 1 + static_cast<int>(std::count(messages.begin(), messages.end(), '\n'));
}
} // namespace

class vekTreeXMLTest : public vekUTest
{
public:
    // The parts share the scratch folder but no trees, and they write files of different names, so
    // a new part should choose names of its own too. Check numbers are grouped by part: 2 to 6, 10
    // to 23, 40 to 44 and 30 to 35 in the order of the calls.
    bool Run() override
    {
        vekUTestScratchFolder scratch("vekTreeXMLTest");
        Assert(1, scratch.IsValid(), "No scratch folder");
        ExampleForm(scratch);
        Contents(scratch);
        WhiteSpace(scratch);
        Failures(scratch);
        return HasPassed();
    }

private:
    void ExampleForm(const vekUTestScratchFolder& scratch)
    {
        const vekString first = scratch / "example.xml";
        const vekString second = scratch / "again.xml";
        auto root = MakeExample();
        Assert(2, vekTreeXMLFile::Save(*root, first, "vekXMLTree"), "Saving the example failed");
        // This pins the written form byte for byte: two blanks of indent per level, an empty value
        // as a self-closed element, a StateMask on the node and another within its TreeData, and
        // no Children element on the leaf. A change to the order or layout of what the writer puts
        // out fails check 3, even if the file would still load.
        const std::string expected =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<vekXMLTree>\n"
            "  <Unknown>\n"
            "    <StateMask>8</StateMask>\n"
            "    <TreeData>\n"
            "      <Label>Test Root</Label>\n"
            "      <Value/>\n"
            "      <DataMask>0</DataMask>\n"
            "      <StateMask>8</StateMask>\n"
            "    </TreeData>\n"
            "    <Children>\n"
            "      <Unknown>\n"
            "        <StateMask>8</StateMask>\n"
            "        <TreeData>\n"
            "          <Label>Test Branch</Label>\n"
            "          <Value/>\n"
            "          <DataMask>0</DataMask>\n"
            "          <StateMask>8</StateMask>\n"
            "        </TreeData>\n"
            "        <Children>\n"
            "          <Unknown>\n"
            "            <StateMask>8</StateMask>\n"
            "            <TreeData>\n"
            "              <Label>Test Branch2</Label>\n"
            "              <Value/>\n"
            "              <DataMask>0</DataMask>\n"
            "              <StateMask>8</StateMask>\n"
            "            </TreeData>\n"
            "          </Unknown>\n"
            "        </Children>\n"
            "      </Unknown>\n"
            "    </Children>\n"
            "  </Unknown>\n"
            "</vekXMLTree>\n";
        const std::string written = ReadWhole(first);
        Assert(3, written == expected, vekString("The example tree was written as:\n") + written.c_str());
        // The starting label differs from the stored one, so check 5 can tell a label taken from
        // the file from one that was there before.
        vekTree reader("Temporary Name", vekDBTYPE_UNKNOWN, 1);
        Assert(4, vekTreeXMLFile::Load(reader, first), "Reading the example failed");
        Assert(5, reader.GetLabel().CompareWithCase("Test Root"), "The reading node takes the stored label");
        // The operands must stay in this order: the second file has to be saved before it is read
        // and compared. Equal bytes show that loading lost nothing the writer puts into the file.
        Assert(6, vekTreeXMLFile::Save(reader, second, "vekXMLTree") && ReadWhole(second) == written,
               "Writing what was read must give the same file");
    }

    void Contents(const vekUTestScratchFolder& scratch)
    {
        const vekString path = scratch / "contents.xml";
        auto root = MakeExample();
        vekTree* branch = root->GetChildren().GetAt(0);
        // AddPath returns the last node of the path, "below", so its parent is "hidden". The flag
        // set next goes on "hidden" alone; "below" stays unflagged and must be left out because
        // its parent is.
        vekTree* hidden = root->AddPath("/hidden/below", 0, vekDBTYPE_UNKNOWN)->GetParent();
        hidden->SetFlags(vekDBSTATE_NOSAVE, true);
        // The value holds the five characters XML has predefined entities for: less-than,
        // ampersand, greater-than, double quote and apostrophe. Check 17 looks for the same text
        // after the round trip.
        vekTree* valued = branch->AddPathValue("/Odd", "a < b & c > \"d\" 'e'", 0, vekDBTYPE_UNKNOWN);
        // Flags other than the default 8 are needed on some node, otherwise the comparison of the
        // two trees could not show that flags are stored and read per node.
        valued->SetFlags(vekDBSTATE_SELECTABLE | vekDBSTATE_EXPANDED, true);
        // The arc type shows up in the file as the element name that check 14 looks for, but it is
        // not restored: check 18 expects the node to come back with the unknown type.
        vekTree* number = root->AddPath("/Number", 0, vekDBTYPE_ARC);
        number->GetTreeData()->SetInt(5);
        number->GetTreeData()->SetDataMaskBits(vekTREEDATA_VALUE_EDIT, true);
        vekTree* lone = root->AddPath("/Lone", 0, vekDBTYPE_UNKNOWN);
        // The unsaved child is the one child Lone has, so the writer has to look at which children
        // will be saved, not at how many there are, before it opens a Children element.
        lone->AddChild(new vekTree("unsaved", vekDBTYPE_UNKNOWN, 1))->SetFlags(vekDBSTATE_NOSAVE, true);
        Assert(10, vekTreeXMLFile::Save(*root, path, "vekXMLTree"), "Saving failed");
        const std::string text = ReadWhole(path);
        Assert(11, text.find("hidden") == std::string::npos && text.find("below") == std::string::npos &&
                       text.find("unsaved") == std::string::npos,
               "Unsaved nodes and their subtrees must not be written");
        // The second search runs from Lone's label to the end of the file, not to the end of
        // Lone's element. It works because Lone is the last node added to the root; a later
        // sibling with saved children would make check 13 fail for no good reason.
        const size_t lonePos = text.find("<Label>Lone</Label>");
        Assert(13, lonePos != std::string::npos && text.find("<Children>", lonePos) == std::string::npos,
               "A node whose only child is unsaved has no Children element");
        Assert(14, text.find("<Arc>") != std::string::npos, "A node element is named after its type");

        vekTree reader("Temporary Name", vekDBTYPE_UNKNOWN, 1);
        Assert(15, vekTreeXMLFile::Load(reader, path), "Reading failed");
        // The source tree still holds the nodes that were not saved. They are taken out before the
        // comparison, so that Describe sees the same set of nodes on both sides. The removed
        // subtree is handed to a unique_ptr, which frees it at the end of the method.
        root->RemoveChild(hidden);
        std::unique_ptr<vekTree> hiddenOwner(hidden);
        // The check that follows counts on the deleted child also being gone from Lone's list,
        // since Describe walks that list.
        delete lone->GetChildren().GetAt(0);
        Assert(16, Describe(reader) == Describe(*root),
               vekString("Read back ") + Describe(reader).c_str() + "\nexpected " + Describe(*root).c_str());
        const vekTree* odd = reader.FindByPath("Test Branch/Odd");
        Assert(17, odd != nullptr && odd->GetTreeData()->GetValue().CompareWithCase("a < b & c > \"d\" 'e'"),
               "Characters that XML escapes must come back unchanged");
        int value = 0;
        const vekTree* readNumber = reader.FindByPath("Number");
        // GetInt fills value before the next operand compares it, so the order matters. The data
        // mask also carries the edit bit set above, which is why the type is compared after
        // masking with vekTREEDATA_TYPE and not by plain equality.
        Assert(18, readNumber != nullptr && readNumber->GetTreeData()->GetInt(value) && value == 5 &&
                       (readNumber->GetTreeData()->GetDataMask() & vekTREEDATA_TYPE) == vekTREEDATA_INT &&
                       readNumber->GetMask() == vekDBTYPE_UNKNOWN,
               "A stored integer node reads back as an integer node of plain type");

        // Odd but well-formed documents: a node without TreeData keeps its defaults and does
        // not disturb its siblings; reading into a node that has a value applies the label
        // as an edit text.
        const char* odd2 =
            "<?xml version=\"1.0\"?>\n<T><Unknown><TreeData><Label>top</Label><Value/></TreeData><Children>"
            "<Unknown><StateMask>2</StateMask></Unknown>"
            "<Whatever><TreeData><Label>second</Label><Value>v</Value><DataMask>4</DataMask></TreeData></Whatever>"
            "<Unknown><StateMask>99999999999</StateMask><TreeData><Label>third</Label></TreeData></Unknown>"
            "</Children></Unknown></T>\n";
        Assert(19, scratch.WriteFile("odd.xml", odd2), "Cannot write odd.xml");
        vekTree oddReader("start", vekDBTYPE_UNKNOWN, 1);
        Assert(20, vekTreeXMLFile::Load(oddReader, scratch / "odd.xml"), "An odd but well-formed file should read");
        const vekTreeCO& kids = oddReader.GetChildren();
        // The first child has no TreeData and keeps the label "TempName", yet takes its StateMask
        // of 2. The second is read in spite of its element name. The third has a StateMask of
        // 99999999999, too large for 32 bits, and ends with 8, the flags of a fresh node, while
        // its label is still taken.
        Assert(21, kids.GetCount() == 3 && kids.GetAt(0)->GetLabel().CompareWithCase("TempName") &&
                       kids.GetAt(0)->GetFlags() == 2 && kids.GetAt(1)->GetLabel().CompareWithCase("second") &&
                       kids.GetAt(1)->GetTreeData()->GetValue().CompareWithCase("v") &&
                       kids.GetAt(2)->GetLabel().CompareWithCase("third") && kids.GetAt(2)->GetFlags() == 8,
               vekString("Odd elements were read as ") + Describe(oddReader).c_str());

        // The callback is set on the class and so serves the tree data of the whole program. The
        // former one is kept here and put back after the check, so later tests do not report into
        // this file's vector.
        const vekTreeEventCallback previous = vekTreeData::SetCallback(RecordMessage, nullptr);
        s_treeXMLMessages.clear();
        vekTree withValue("keep", vekDBTYPE_UNKNOWN, 1);
        withValue.GetTreeData()->SetValue("x");
        // The load is expected to return true although the label is turned down: a rejected edit
        // text is a notification, not a failure to read.
        Assert(22, vekTreeXMLFile::Load(withValue, scratch / "contents.xml"), "Reading into a valued node failed");
        Assert(23, withValue.GetLabel().CompareWithCase("keep") && s_treeXMLMessages.size() == 1 &&
                       s_treeXMLMessages[0] == "Invalid label change",
               "A label without \"=\" on a valued node is rejected as an edit text");
        vekTreeData::SetCallback(previous, nullptr);
    }

    // White space in values comes back exactly, whatever the layout around it; blanks
    // between elements, as the file is indented, are no value of any node.
    void WhiteSpace(const vekUTestScratchFolder& scratch)
    {
        // The first five consist of white space alone and could be mistaken for the indentation
        // between elements; the others have it at an edge or around an inner line break. There is
        // no carriage return among them, because an XML parser turns a literal one into a line
        // feed.
        const char* const values[] = {" ", "   ", "\t", "\n", " \n  \t", "  leading", "trailing  ", " both ", "two\n  lines\n"};
        vekTree root("blanks", vekDBTYPE_UNKNOWN, 1);
        for (const char* value : values)
            root.AddChild(new vekTree("v", vekDBTYPE_UNKNOWN, 1))->GetTreeData()->SetValue(value);
        const vekString first = scratch / "blanks.xml";
        const vekString second = scratch / "blanks-again.xml";
        Assert(40, vekTreeXMLFile::Save(root, first, "vekXMLTree"), "Saving values of white space failed");
        vekTree reader("Temporary Name", vekDBTYPE_UNKNOWN, 1);
        Assert(41, vekTreeXMLFile::Load(reader, first), "Reading values of white space failed");
        const vekTreeCO& read = reader.GetChildren();
        Assert(42, read.GetCount() == static_cast<int>(std::size(values)),
               vekString("Nodes read back: ") + Describe(reader).c_str());
        // The nodes share the label "v" and are told apart by position. Both bounds are needed: if
        // check 42 failed with too few or too many nodes, the loop still stays inside the list and
        // the array.
        for (int i = 0; i < read.GetCount() && i < static_cast<int>(std::size(values)); ++i)
            AssertText(43, read.GetAt(i)->GetTreeData()->GetValue(), values[i], "A value of white space must come back exactly");
        Assert(44, vekTreeXMLFile::Save(reader, second, "vekXMLTree") && ReadWhole(second) == ReadWhole(first),
               vekString("Writing what was read must give the same file; it gave:\n") + ReadWhole(second).c_str());
    }

    // Files that cannot be written or read: reported, false, and the tree unchanged.
    void Failures(const vekUTestScratchFolder& scratch)
    {
        auto root = MakeExample();
        // A value the read files do not contain makes the snapshot taken next differ from anything
        // a partly finished load could leave at the root.
        root->GetTreeData()->SetValue("unchanged");
        const std::string before = Describe(*root);
        struct WriteRow
        {
            const char* what;
            vekString path;
        };
        const vekString readOnly = scratch / "readonly.xml";
        scratch.WriteFile("readonly.xml", "<x/>");
        ::chmod(readOnly, 0444);
        // Three reasons for a failed open: no folder to hold the file, a path that is itself a
        // folder, and a file without write permission. The last row counts on the system enforcing
        // the permission, which it does not do for root.
        const WriteRow writes[] = {
            {"a missing folder", scratch / "missing/tree.xml"},
            {"a folder", scratch.GetPath()},
            {"a read-only file", readOnly},
        };
        for (const WriteRow& row : writes)
        {
            // Cleared per row, so the count shows that this very save reported something and not
            // that an earlier one did.
            vekErrorMGR::ClearErrors();
            const bool saved = vekTreeXMLFile::Save(*root, row.path, "vekXMLTree");
            Assert(30, !saved && CountErrors() >= 1, vekString("Saving to ") + row.what + " must fail and be reported");
        }
        Assert(31, ReadWhole(readOnly) == "<x/>\n" || ReadWhole(readOnly) == "<x/>", "A read-only file must stay as it was");
        ::chmod(readOnly, 0644);

        // A tree deeper than the XML form carries is refused before anything is written.
        vekTree deep("deep", vekDBTYPE_UNKNOWN, 1);
        vekTree* node = &deep;
        // The loop runs MAX_XML_DEPTH + 1 times and each pass goes one level down, so a limit of 3
        // would give four nodes below the root. That is one pass more than the limit, which keeps
        // the test valid if the constant changes.
        for (int i = 0; i <= vekTree::MAX_XML_DEPTH; ++i)
            node = node->AddChild(new vekTree("d", vekDBTYPE_UNKNOWN, 1));
        vekErrorMGR::ClearErrors();
        Assert(32, !vekTreeXMLFile::Save(deep, scratch / "deep.xml", "vekXMLTree") && CountErrors() >= 1,
               "A tree too deep to read back must not be written");

        // Each pass opens two elements and none is closed, so the parser meets 200,000 open
        // elements.
        std::string nested = "<?xml version=\"1.0\"?>\n<T>";
        for (int i = 0; i < 100000; ++i)
            nested += "<Unknown><Children>";
        scratch.WriteFile("nested.xml", nested.c_str());
        // Unlike nested.xml this document is closed properly. Each of the 124 nodes adds two
        // element levels, Unknown and Children, below the outer T, so the innermost node is the
        // 125th and sits at element depth 250. Check 35 needs a depth the parser accepts and the
        // tree does not; keep it between the two limits when either changes.
        std::string deepButWellFormed = "<?xml version=\"1.0\"?>\n<T>";
        for (int i = 0; i < 124; ++i)
            deepButWellFormed += "<Unknown><TreeData><Label>n</Label></TreeData><Children>";
        deepButWellFormed += "<Unknown/>";
        for (int i = 0; i < 124; ++i)
            deepButWellFormed += "</Children></Unknown>";
        deepButWellFormed += "</T>\n";
        scratch.WriteFile("deepish.xml", deepButWellFormed.c_str());
        // An attribute and a label of 12,582,912 characters each, so both kinds of long content
        // occur in one file.
        std::string huge = "<?xml version=\"1.0\"?>\n<T><Unknown a=\"";
        huge += std::string(12 * 1024 * 1024, 'x');
        huge += "\"><TreeData><Label>";
        huge += std::string(12 * 1024 * 1024, 'y');
        huge += "</Label></TreeData></Unknown></T>\n";
        scratch.WriteFile("huge.xml", huge.c_str());
        struct ReadRow
        {
            const char* what;
            const char* name;
            const char* text; // written before reading when not null
        };
        // Rows with a null text name a file written above, except absent.xml, which must never be
        // written. The rows reach different stages: no file at all, text the parser rejects, a
        // well-formed document with no node in it, and content beyond a limit.
        const ReadRow reads[] = {
            {"a missing file", "absent.xml", nullptr},
            {"wrong nesting", "nesting.xml",
             "<?xml version=\"1.0\"?>\n<T><Unknown><TreeData><Label>x</TreeData></Label></Unknown></T>\n"},
            {"an unclosed document", "unclosed.xml", "<?xml version=\"1.0\"?>\n<T><Unknown><Children><Unknown>"},
            {"an empty file", "empty.xml", ""},
            {"binary junk", "junk.xml", "\x01\x02\xff\xfe<<<>>>"},
            {"a document without a node", "bare.xml", "<?xml version=\"1.0\"?>\n<T/>\n"},
            {"100,000 levels", "nested.xml", nullptr},
            {"nesting past the tree's limit", "deepish.xml", nullptr},
            {"huge values", "huge.xml", nullptr},
        };
        // The same tree is used for each row and the snapshot is never renewed, so a load that
        // changed it would also fail check 34 in the rows after it; look at the first one
        // reported.
        for (const ReadRow& row : reads)
        {
            if (row.text != nullptr)
                scratch.WriteFile(row.name, row.text);
            vekErrorMGR::ClearErrors();
            const bool loaded = vekTreeXMLFile::Load(*root, scratch / row.name);
            Assert(33, !loaded && CountErrors() >= 1, vekString("Reading ") + row.what + " must fail and be reported");
            Assert(34, Describe(*root) == before, vekString("Reading ") + row.what + " changed the tree");
            // The name is wrapped in a std::string because comparing two character pointers would
            // compare addresses. For this row the message text matters: it tells a refusal by the
            // tree from a refusal by the parser.
            if (std::string(row.name) == "deepish.xml")
                Assert(35, vekErrorMGR::GetErrorMessages().ContainsSubString("nested too deeply"),
                       vekString("A document the parser takes but the tree refuses, reported as: ") +
                           vekErrorMGR::GetErrorMessages());
        }
    }
};

VEK_REGISTER_UTEST(vekTreeXMLTest);
