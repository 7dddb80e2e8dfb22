// The SAX parser through a test double that writes every event into a text file, compared
// with a reference file: a full parse, a brief-text parse and a parse that fails.

#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekXMLErrorRep.h"
#include "vekXMLLibrary.h"
#include "vekXMLSAXParser.h"
#include "vekXMLUTestTools.h"

using vekXMLUTestTools::ScratchFile;

#include <cstdio>
#include <cstring>
#include <fstream>

// Runs the parser against itself: the class is both the test and the parser, so Parse, called from
// Run, comes back through the overridden handlers. Run opens m_output before a parse, and the
// handlers write one line or block per event into it; afterwards Run closes it and compares the
// text with the reference. The later parses run with m_output null, so their handlers write
// nothing and only the flags m_ended, m_endResult and m_secretSeen carry results back to Run.
class vekXMLSaxParserUTest : public vekUTest, public vekXMLSAXParser
{
public:
    bool Run() override
    {
        vekXMLUTestTools::ReporterGuard reporter;
        Assert(1, vekXMLLibrary::IsRunning(), "XML not running");
        struct Case
        {
            // The first of three assertion numbers the case uses: id 20 takes 20 for the result,
            // 21 for the stored messages and 22 for the file comparison.
            int id;
            const char* input;
            int options;
            const char* heading;
            const char* output;
            const char* reference;
            bool fails;
        };
        const Case cases[] = {
            {10, "sax_good_test.xml", 0, "vekXMLSaxParserUTest - full SAX parse\n", "sax_full_test.txt", "sax_full_test_ref.txt", false},
            {20, "sax_good_test.xml", BRIEF_TEXT, "vekXMLSaxParserUTest - brief text SAX parse\n", "sax_short_test.txt",
             "sax_short_test_ref.txt", false},
            {30, "sax_error_test.xml", 0, "vekXMLSaxParserUTest - full error text SAX parse\n", "sax_full_error_test.txt",
             "sax_full_error_test_ref.txt", true},
        };
        for (const Case& c : cases)
        {
            // Messages left by the case before would otherwise make the check on id + 1 see errors
            // that this parse did not raise.
            vekXMLErrorRep::Clear();
            ScratchFile output(*this, c.output);
            // Binary mode keeps each "\n" as one byte. If the open fails the handlers stay silent,
            // and the comparison then fails because an output without lines never counts as the
            // same.
            m_output = std::fopen(output, "wb");
            if (m_output != nullptr)
                std::fputs(c.heading, m_output);
            const int result = Parse(GetDataFilePath(c.input), c.options);
            if (m_output != nullptr)
                std::fclose(m_output);
            // Closing has flushed the text for the comparison below; null keeps the handlers of
            // the later parses from writing to a closed file.
            m_output = nullptr;
            if (c.fails)
            {
                Assert(c.id, result != 0, "Expected error");
                Assert(c.id + 1, !vekXMLErrorRep::GetMessages().IsEmpty(), "Expected error text");
            }
            else
            {
                Assert(c.id, result == 0, "Unexpected error");
                Assert(c.id + 1, vekXMLErrorRep::GetMessages().IsEmpty(), "Expected no stored error");
            }
            Assert(c.id + 2, vekXMLUTestTools::SameLines(output, GetDataFilePath(c.reference), true), "Files should be identical");
        }

        // Entities are neither declared nor loaded: no text of an external file arrives.
        ScratchFile secret(*this, "vekXMLSaxParserSecret.txt");
        ScratchFile document(*this, "vekXMLSaxParserEntity.xml");
        // The unnamed stream is destroyed at the end of the statement, so the file is flushed and
        // closed before Parse could read it.
        std::ofstream(secret.GetPath()) << "SECRET-MARKER\n";
        std::ofstream(document.GetPath()) << "<!DOCTYPE r [<!ENTITY x SYSTEM \"vekXMLSaxParserSecret.txt\">]>\n<r>a&x;b</r>\n";
        m_secretSeen = false;
        // The result is not looked at: the check concerns only whether the marker reached Text,
        // not whether such a document parses.
        Parse(document, 0);
        Assert(41, !m_secretSeen, "An external entity should not be loaded");

        vekXMLErrorRep::Clear();
        const int missing = Parse(GetDataFilePath("sax_no_such_file.xml"), 0);
        Assert(40, missing != 0 && m_ended && m_endResult == missing, "A missing file should fail and still end the document");
        vekXMLErrorRep::Clear();
        return HasPassed();
    }

    void StartDocument() override
    {
        m_ended = false;
        Print("StartDocument:\n");
    }

    void EndDocument(int result) override
    {
        m_ended = true;
        m_endResult = result;
        if (m_output != nullptr)
            std::fprintf(m_output, "EndDocument: %d\n", result);
    }

    void StartElement(const char* name, const vekStringArray& attributes) override
    {
        if (m_output == nullptr)
            return;
        std::fprintf(m_output, "StartElement: %s\n", name);
        // Attributes arrive as a flat list of name, value, name, value. Four strings give the
        // pairs at 0 and 2; the test on i + 1 keeps a last name without a value from being read
        // past the end.
        for (int i = 0; i + 1 < attributes.GetCount(); i += 2)
            std::fprintf(m_output, "Attribute: %s=\"%s\"\n", attributes.GetString(i).GetString(),
                         attributes.GetString(i + 1).GetString());
    }

    void EndElement(const char* name) override
    {
        if (m_output != nullptr)
            std::fprintf(m_output, "EndElement: %s\n", name);
    }

    void Text(const char* text) override
    {
        // Once true the flag stays true for the rest of the parse, so later text cannot hide an
        // earlier hit; Run resets it before the entity parse.
        m_secretSeen = m_secretSeen || std::strstr(text, "SECRET-MARKER") != nullptr;
        if (m_output != nullptr)
            std::fprintf(m_output, "Text{%s}Text\n", text);
    }

private:
    // Null except while one of the table's cases is being parsed; each handler that writes checks
    // it first.
    FILE* m_output = nullptr;
    bool m_ended = false;
    int m_endResult = 0;
    bool m_secretSeen = false;

    void Print(const char* text)
    {
        if (m_output != nullptr)
        {
            std::fputs(text, m_output);
            std::fflush(m_output);
        }
    }
};

VEK_REGISTER_UTEST(vekXMLSaxParserUTest);
