// The XML data saver: a tree of objects saved, reloaded and saved again; the exact lines it
// writes, captured by the test acting as its sink; a file that cannot be opened; properties
// saved and loaded back; escaping, sign replacement, UTF-8 and open sections at the end.

#include "vekConfig.h"
#include "vekDataSink.h"
#include "vekProperty.h"
#include "vekPropertyCO.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekXMLDataLoader.h"
#include "vekXMLDataSaver.h"
#include "vekXMLUTestNode.h"
#include "vekXMLUTestTools.h"

#include <sstream>
#include <sys/stat.h>
#include <vector>

using vekXMLUTestTools::ScratchFile;

// Drives the XML data saver through its three outputs, a file, a sink and a stream, and checks
// what arrives there. The object is its own sink: each Write call adds one entry to m_lines, which
// a method empties before it captures, so entry 0 holds the XML declaration and entry 1 the start
// of the root. A saver whose output is read afterwards ends with an inner block or a helper,
// because its destructor writes the lines that are still due. The file tests read back with the
// XML data loader or line by line. TestUnopenableFile needs the file that TestTree has saved, so
// their order matters.
class vekXMLDataSaverUTest : public vekUTest, public vekDataSink
{
public:
    bool Run() override
    {
        vekXMLUTestTools::ReporterGuard reporter;
        ScratchFile tree(*this, "minitree.xml");
        ScratchFile tree2(*this, "minitree2.xml");
        vekXMLUTestNode root("Test Root");
        // Each call hangs its node under the one just added, which gives three levels: Test Root,
        // Test Branch, Test Branch2.
        root.AddChild("Test Branch")->AddChild("Test Branch2");
        TestTree(root, tree, tree2);
        // TestTree has used the check numbers 1 to 3, so the sink checks count on from 4.
        int id = 4;
        TestSinkOutput(id);
        TestUnopenableFile(tree);
        TestProperties(root);
        TestBlankNames();
        TestValues();
        TestConfig();
        TestEscaping();
        TestOpenSectionsAtEnd();
        TestStreamAndFactory();
        return HasPassed();
    }

    // Forwards to the other overload, so that both forms of the call end up in m_lines.
    int Write(const char* text) override { return Write(vekString(text)); }
    int Write(const vekString& text) override
    {
        m_lines.Add(text);
        return 0;
    }

private:
    vekStringArray m_lines;

    // The session saver is declared after the writer it points to and is therefore destroyed
    // first. The writer goes at the end of the function, so the file is complete before a caller
    // reads it.
    static void SaveTree(const vekXMLUTestNode& node, const char* file)
    {
        vekXMLDataSaver writer(file, "vekXMLTree");
        vekSessionSaver saver(&writer);
        saver.SaveObject(&node, "");
    }

    // Goes the full circle of save, load and save, so a detail lost on the way shows up as a
    // difference between the files even where the tree comparison does not look at it.
    void TestTree(const vekXMLUTestNode& root, const char* file, const char* file2)
    {
        SaveTree(root, file);
        // The label differs from the saved one, so check 2 can only pass when loading has really
        // replaced it.
        vekXMLUTestNode loaded("Temporary Name");
        {
            vekXMLDataLoader reader(file);
            // LoadMembers fills an object that exists already, so the reader must stand inside the
            // node's section before the loader starts.
            Assert(1, reader.EnterSection("vekXMLUTestNode"), "Failed to find node");
            vekSessionLoader loader(&reader);
            loader.LoadMembers(&loaded);
        }
        AssertText(2, loaded.m_label, "Test Root", "Failed to build root node");
        Assert(2, loaded.IsSameTree(root), "The reloaded tree should have three levels like the saved one");
        SaveTree(loaded, file2);
        Assert(3, vekXMLUTestTools::SameLines(file, file2), "Files should be identical");
    }

    // Compares the captured lines with the expected ones from entry 1 on; entry 0 is the
    // declaration, for which the expected lists hold the filler "Chaff". It uses one number for
    // the size and one for each further line: seven entries starting at 4 use 4 to 10 and leave id
    // at 11.
    void CompareLines(const vekStringArray& expected, int& id)
    {
        Assert(id++, expected.GetCount() == m_lines.GetCount(), "XML size incorrect");
        // The bound is tested before the line is fetched, so output that is too short fails the
        // check instead of being read past its end.
        for (int i = 1; i < expected.GetCount(); ++i)
            Assert(id++, i < m_lines.GetCount() && SameText(expected.GetString(i), m_lines.GetString(i)), "Incorrect XML");
    }

    void TestSinkOutput(int& id)
    {
        m_lines.RemoveAll();
        {
            // The constructor also takes a path or a stream; the cast picks the sink part of this
            // object.
            vekXMLDataSaver saver(static_cast<vekDataSink&>(*this), "Test");
            saver.WriteString("X", "10.0");
            // Three shapes of a section are covered: attribute with text, attribute alone, and
            // nothing at all. Each must come out as a single line, the last two in the short form
            // that ends with a slash.
            saver.BeginSection("Test2");
            saver.SetAttribute("Attr", "Some text");
            saver.SetText("hello");
            saver.EndSection();
            saver.BeginSection("Test3");
            saver.SetAttribute("Attr", "Some text");
            saver.EndSection();
            saver.BeginSection("Test4");
            saver.EndSection();
        }
        vekStringArray expected;
        for (const char* line : {"Chaff", "<Test>", "  <X>10.0</X>", "  <Test2 Attr=\"Some text\">hello</Test2>",
                                 "  <Test3 Attr=\"Some text\"/>", "  <Test4/>", "</Test>"})
            expected.Add(line);
        CompareLines(expected, id);
        Assert(id, m_lines.GetString(0).CompareWithCase("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
               "The first line should be the XML declaration");

        m_lines.RemoveAll();
        // A name of 1024 characters serves as root name, attribute name and attribute value, which
        // makes an opening line of 3093 characters. It must arrive in one Write call, neither cut
        // nor split.
        vekString name;
        for (int i = 0; i < 1024; ++i)
            name += "A";
        {
            vekXMLDataSaver saver(static_cast<vekDataSink&>(*this), name);
            saver.SetAttribute(name, name);
            saver.SetAttribute("little", "small");
            saver.WriteString("X", "10.0");
        }
        expected.RemoveAll();
        expected.Add("Chaff");
        expected.Add("<" + name + " " + name + "=\"" + name + "\" little=\"small\">");
        expected.Add("  <X>10.0</X>");
        expected.Add("</" + name + ">");
        // Sets the number back to 11, so this comparison takes 11 for the size and 12 to 14 for
        // its three lines.
        id = 11;
        CompareLines(expected, id);

        // Attributes and text given after the first child are dropped; ten siblings share
        // one depth; an empty section is one line.
        m_lines.RemoveAll();
        {
            vekXMLDataSaver saver(static_cast<vekDataSink&>(*this), "Root");
            saver.BeginSection("Outer");
            // Text set before the first child stays on the opening line, while the children and
            // the closing tag get lines of their own.
            saver.SetText("lead");
            saver.BeginSection("Inner");
            saver.EndSection();
            saver.SetAttribute("late", "dropped");
            saver.SetText("dropped too");
            for (int i = 0; i < 10; ++i)
                saver.WriteInt("Item", i);
            saver.EndSection();
        }
        expected.RemoveAll();
        for (const char* line : {"Chaff", "<Root>", "  <Outer>lead", "    <Inner/>", "    <Item>0</Item>", "    <Item>1</Item>",
                                 "    <Item>2</Item>", "    <Item>3</Item>", "    <Item>4</Item>", "    <Item>5</Item>",
                                 "    <Item>6</Item>", "    <Item>7</Item>", "    <Item>8</Item>", "    <Item>9</Item>",
                                 "  </Outer>", "</Root>"})
            expected.Add(line);
        // Sixteen expected entries take the numbers 50 to 65, which keeps them below the 70 used
        // next.
        id = 50;
        CompareLines(expected, id);

        m_lines.RemoveAll();
        {
            vekXMLDataSaver saver(static_cast<vekDataSink&>(*this), "Lonely");
        }
        Assert(70, m_lines.GetCount() == 2 && SameText(m_lines.GetString(1), "<Lonely/>"),
               "A saver destroyed at once should write the declaration and an empty root");
    }

    // Works on the file saved by TestTree. The content is read before the attempt and again once
    // the saver is gone, so a write made by the destructor would be noticed too.
    void TestUnopenableFile(const char* file)
    {
        const std::vector<std::string> before = vekXMLUTestTools::ReadLines(file);
        ::chmod(file, 0444);
        {
            vekXMLDataSaver saver(file, "vekXMLTree");
            Assert(15, saver.HasError() && saver.GetError().GetCode() == 1, "No error for unopened file");
            Assert(15, !saver.IsOpen(), "A saver without file should not be open");
            // Calls on a saver without a file must do no harm, not even the second EndSection,
            // which has no open section to match.
            saver.BeginSection("Ignored");
            saver.WriteInt("Value", 1);
            saver.EndSection();
            saver.EndSection();
        }
        Assert(15, vekXMLUTestTools::ReadLines(file) == before, "A read-only file should stay unchanged");
        ::chmod(file, 0644);
        vekXMLDataSaver missingFolder("/no/such/folder/file.xml", "vekXMLTree");
        Assert(15, missingFolder.HasError(), "A file in a missing folder should not open");
    }

    // Fills six properties in one container, leaves their namesakes in the other without a value,
    // and passes them through a file. Both loops go by index, so the two containers must keep the
    // same order.
    void TestProperties(vekXMLUTestNode& root)
    {
        vekPropertyCO a;
        vekPropertyCO b;
        for (int i = 1; i <= 6; ++i)
        {
            vekString name("Prop");
            name.AppendInt(i);
            // Two asserts are expected from the next two lines together; the numbers 16 to 21
            // report whether they came.
            SetExpectedAsserts(2);
            a.Add(vekProperty(name));
            b.Add(vekProperty(name));
            CheckExpectedAsserts(15 + i);
        }
        a.GetAt(0)->SetString("prop test");
        a.GetAt(1)->SetBool(false);
        a.GetAt(2)->SetInt(35);
        a.GetAt(3)->SetDouble(2.0);
        // The object belongs to Run and outlives both containers. The sixth property, index 5,
        // gets no value on purpose.
        a.GetAt(4)->SetObject(&root);
        ScratchFile file(*this, "PropSaver.xml");
        {
            vekXMLDataSaver saver(file.GetPath(), "vekXMLTree");
            for (int i = 0; i < a.GetCount(); ++i)
                saver.WriteProperty(*a.GetAt(i));
        }
        vekXMLDataLoader loader(file.GetPath());
        for (int i = 0; i < b.GetCount(); ++i)
            Assert(22 + i, loader.ReadProperty(*b.GetAt(i)), "Failed to load property");
        for (int i = 0; i < 4; ++i)
            Assert(28 + i, a.GetAt(i)->IsEqual(*b.GetAt(i)), "Props should be the same");
        // An object property comes back with its type but without its object, so it differs from
        // the one saved.
        Assert(32, a.GetAt(4)->IsNotEqual(*b.GetAt(4)), "Props should not be the same");
        Assert(33, b.GetAt(4)->GetObject() == nullptr && b.GetAt(4)->GetType() == vekProperty::TYPE_OBJECT,
               "Prop data should not be set");
        Assert(34, a.GetAt(5)->IsEqual(*b.GetAt(5)), "Props should be the same");
    }

    void TestBlankNames()
    {
        ScratchFile file(*this, "PropSaver2.xml");
        {
            vekXMLDataSaver saver(file.GetPath(), "vekXMLTree");
            SetExpectedAsserts(3);
            saver.WriteProperty(vekProperty(vekString("")));
            saver.WriteProperty(vekProperty(vekString(" ")));
            saver.WriteProperty(vekProperty(vekString(" "), 0));
            CheckExpectedAsserts(35);
        }
        // The two lines are the declaration and the empty root; a property written after all would
        // add more.
        Assert(35, vekXMLUTestTools::ReadLines(file).size() == 2, "Properties with blank names should not be written");
        vekProperty empty{vekString("")};
        vekProperty blank{vekString(" ")};
        vekProperty blankInt(vekString(" "), 0);
        vekXMLDataLoader loader(file.GetPath());
        // The properties are built before the number is set, so the four asserts expected are
        // those of the three reads.
        SetExpectedAsserts(4);
        Assert(36, !loader.ReadProperty(empty), "Invalid property");
        Assert(37, !loader.ReadProperty(blank), "Invalid property");
        Assert(38, !loader.ReadProperty(blankInt), "Invalid property");
        CheckExpectedAsserts(39);
    }

    void TestValues()
    {
        m_lines.RemoveAll();
        {
            vekXMLDataSaver saver(static_cast<vekDataSink&>(*this), "V");
            saver.WriteDouble("D", 10.0);
            saver.WriteDouble("D", 0.1);
            saver.WriteDouble("D", 1.0);
            saver.WriteBool("B", false);
            saver.WriteUnsigned("U", 4294967295u);
            // Written as a subtraction because 2147483648 does not fit an int, so the lowest value
            // has no literal of its own.
            saver.WriteInt("I", -2147483647 - 1);
            saver.WriteNull("N");
            saver.WriteProperty(vekProperty(vekString("Prop1"), 7));
            // WriteString turns the single bytes ae and b8 into (R) and (C), and the UTF-8 pair c2
            // ae into (R) as well. Theta, ce b8, must survive although its second byte is b8, so
            // the signs cannot be replaced byte by byte without regard to UTF-8.
            saver.WriteString("S", "Reg\xae and cedilla\xb8, UTF-8 \xc2\xae, theta \xce\xb8 kept");
            // A property keeps the sign, which is only converted to UTF-8: ae becomes c2 ae.
            saver.WriteProperty(vekProperty(vekString("P"), vekString("Reg\xae stays")));
            // The byte e9 becomes c3 a9 and the byte 80 is dropped, which leaves two blanks before
            // "end".
            saver.WriteString("L", "caf\xe9 \x80 end");
        }
        const char* expected[] = {"  <D>10</D>",
                                  "  <D>0.1</D>",
                                  "  <D>1</D>",
                                  "  <B>false</B>",
                                  "  <U>4294967295</U>",
                                  "  <I>-2147483648</I>",
                                  "  <N ptr=\"NULL\"/>",
                                  "  <Prop1 type=\"2\">7</Prop1>",
                                  "  <S>Reg(R) and cedilla(C), UTF-8 (R), theta \xce\xb8 kept</S>",
                                  "  <P type=\"8\">Reg\xc2\xae stays</P>",
                                  "  <L>caf\xc3\xa9  end</L>"};
        // Entry 0 is the declaration and entry 1 the opening tag of the root, so the values start
        // at entry 2.
        int line = 2;
        for (const char* text : expected)
        {
            vekString message("Expected the line ");
            message += text;
            Assert(80, m_lines.GetString(line++).CompareWithCase(text), message);
        }
    }

    void TestConfig()
    {
        ScratchFile file(*this, "vekXMLDataSaverConfig.cfg");
        // Nothing has been written under this path, hence the valid flag "false" in the expected
        // lines.
        const vekConfig missing(file.GetPath(), "SETTINGS");
        m_lines.RemoveAll();
        {
            vekXMLDataSaver saver(static_cast<vekDataSink&>(*this), "C");
            saver.WriteConfig("Config", missing);
        }
        vekString name("    <Filename>");
        name += missing.GetFileName();
        name += "</Filename>";
        // The array keeps a pointer into name, which must not change or go away before the
        // comparison is done.
        const char* expected[] = {"<C>", "  <Config>", name.GetString(), "    <Section>SETTINGS</Section>",
                                  "    <Valid>false</Valid>", "  </Config>", "</C>"};
        bool same = m_lines.GetCount() == 8;
        // The size test comes first and the loop stops at the first difference, so no entry beyond
        // the captured ones is read.
        for (int i = 0; i < 7 && same; ++i)
            same = m_lines.GetString(i + 1).CompareWithCase(expected[i]);
        Assert(85, same, "A configuration accessor should be written as its file name, section and valid flag");
    }

    // Texts and attribute values with markup characters load back unchanged.
    void TestEscaping()
    {
        // A literal tab or line feed in an attribute would be read back as a blank by the rules of
        // XML, and a literal carriage return as a line feed in a text, so the saver has to write
        // references for them. "&amp; stays" must return with all its characters and not as a bare
        // ampersand.
        const char* values[] = {"a < b && c > d", "\"quoted\" and 'single'", "&amp; stays", "tab\tline\nreturn\rend"};
        ScratchFile file(*this, "vekXMLDataSaverEscape.xml");
        {
            vekXMLDataSaver saver(file.GetPath(), "vekXMLTree");
            for (const char* value : values)
            {
                saver.BeginSection("Item");
                saver.SetAttribute("value", value);
                saver.WriteString("Text", value);
                saver.EndSection();
            }
        }
        vekXMLDataLoader loader(file.GetPath());
        Assert(90, loader.IsLoaded(), "A file with markup characters in its values should load");
        // Occurrences are counted from 1, and the items come back in the order of the array.
        int occurrence = 1;
        for (const char* value : values)
        {
            vekString attribute;
            vekString text;
            const bool entered = loader.EnterChild("Item", occurrence++);
            loader.GetAttribute("value", attribute);
            loader.ReadString("Text", text);
            // Leaves only what was entered; otherwise the loader would step out of the section
            // around the items and spoil the next pass.
            if (entered)
                loader.LeaveSection();
            Assert(91, entered && attribute.CompareWithCase(value), "An attribute value should load back unchanged");
            Assert(92, entered && text.CompareWithCase(value), "A text should load back unchanged");
        }
    }

    void TestOpenSectionsAtEnd()
    {
        m_lines.RemoveAll();
        {
            vekXMLDataSaver saver(static_cast<vekDataSink&>(*this), "Root");
            saver.EndSection(); // nothing at the root
            saver.BeginSection("A");
            saver.BeginSection("B");
            saver.WriteInt("C", 1);
        }
        const char* expected[] = {"<Root>", "  <A>", "    <B>", "      <C>1</C>", "    </B>", "  </A>", "</Root>"};
        bool same = m_lines.GetCount() == 8;
        for (int i = 0; i < 7 && same; ++i)
            same = m_lines.GetString(i + 1) == expected[i];
        Assert(95, same, "Sections still open at the end should be closed, the root last");
    }

    void TestStreamAndFactory()
    {
        std::ostringstream stream;
        {
            vekXMLDataSaver saver(stream, "S");
            saver.WriteInt("I", 3);
        }
        // The whole stream is compared, so the line feed after the last line is part of the
        // format.
        Assert(96, stream.str() == "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<S>\n  <I>3</I>\n</S>\n",
               "A stream saver should write lines ended by line feeds");
        ScratchFile file(*this, "vekXMLDataSaverFactory.XmL");
        struct Case
        {
            const char* name;
            bool made;
        };
        // The mixed case of the scratch file's ending must be accepted. "xml" has no dot, and in
        // "dir.xml/file" the ending belongs to the folder, so neither counts.
        const Case cases[] = {{file.GetPath(), true}, {"data.txt", false}, {"xml", false}, {"dir.xml/file", false}, {"", false}};
        for (const Case& c : cases)
        {
            // The caller owns what a factory returns. Deleting the saver before the loader is made
            // finishes the file that the loader opens; for a refused name both deletes get null,
            // which C++ allows.
            vekDataSaver* saver = CreateXMLDataSaver(c.name, "F");
            Assert(97, (saver != nullptr) == c.made, "The saver factory should serve exactly the .xml names");
            delete saver;
            vekDataLoader* loader = CreateXMLDataLoader(c.name);
            Assert(98, (loader != nullptr) == c.made, "The loader factory should serve exactly the .xml names");
            delete loader;
        }
    }
};

VEK_REGISTER_UTEST(vekXMLDataSaverUTest);
