// libxslt and libexslt are loaded by the first transform, not before: a process that has not
// transformed yet has neither mapped, and a transform through the XML layer (with parameters
// and an EXSLT function) then gives its result and leaves both mapped. Libraries that cannot
// be loaded, or lack a name the layer binds, give a message that names the library and why.

#include "vekErrorHandler.h"
#include "vekParameterList.h"
#include "vekString.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekXMLDoc.h"
#include "vekXMLErrorRep.h"
#include "vekXSLTLibrary.h"

#include <fstream>
#include <sstream>
#include <string>

namespace
{
// The lines of /proc/self/maps that map a file whose name starts with the text.
bool SelfMaps(const char* fileNameStart)
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
    {
        const size_t slash = line.rfind('/');
        if (slash != std::string::npos && line.compare(slash + 1, std::string(fileNameStart).size(), fileNameStart) == 0)
            return true;
    }
    return false;
}

const char* const XSLT_TEST_LIBRARIES[] = {"libxslt.so", "libexslt.so"};

// A stylesheet that uses a parameter and two EXSLT functions.
const char XSLT_TEST_STYLESHEET[] = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"\n"
                                    "  xmlns:math=\"http://exslt.org/math\" xmlns:str=\"http://exslt.org/strings\"\n"
                                    "  extension-element-prefixes=\"math str\">\n"
                                    "  <xsl:output method=\"text\"/>\n"
                                    "  <xsl:param name=\"unit\"/>\n"
                                    "  <xsl:template match=\"/Test\">\n"
                                    "    <xsl:value-of select=\"concat(math:max(value), ' ', $unit, ' ', str:padding(3, '*'))\"/>\n"
                                    "  </xsl:template>\n"
                                    "</xsl:stylesheet>\n";

// Library file names that cannot serve, and the start of the message each must give.
struct XSLTLoadFailureRow
{
    const char* xslt;
    const char* exslt;
    const char* expectedStart;
};

const XSLTLoadFailureRow XSLT_LOAD_FAILURES[] = {
    {"libxslt-no-such-library.so.1", "libexslt.so.0", "libxslt-no-such-library.so.1 cannot be loaded: "},
    {"libxslt.so.1", "libexslt-no-such-library.so.0", "libexslt-no-such-library.so.0 cannot be loaded: "},
    // A real library that is not libxslt lacks the first name bound.
    {"libxml2.so.2", "libexslt.so.0", "libxml2.so.2 has no xsltParseStylesheetFile"},
    {"libxslt.so.1", "libxslt.so.1", "libxslt.so.1 has no exsltRegisterAll"},
};
} // namespace

class vekXSLTLibraryTest : public vekUTest
{
public:
    bool Run() override
    {
        for (const char* library : XSLT_TEST_LIBRARIES)
            Assert(1, !SelfMaps(library), (std::string(library) + " is mapped before anything transformed").c_str());

        vekUTestScratchFolder scratch("vekXSLTLibraryTest");
        Assert(2, scratch.IsValid() && scratch.WriteFile("in.xml", "<Test><value>2.5</value><value>7.25</value></Test>") &&
                      scratch.WriteFile("in.xsl", XSLT_TEST_STYLESHEET),
               "no scratch files");
        vekErrorHandler messages;
        vekXMLErrorRep::SetReporter(&messages);
        vekXMLDoc document;
        vekParameterList parameters;
        parameters.SetValue("unit", "mm");
        vekString text;
        const bool transformed = document.Load(scratch / "in.xml") && document.TransformToString(scratch / "in.xsl", text, &parameters);
        Assert(3, transformed, ("the transform failed: " + std::string(vekXMLErrorRep::GetMessages().GetString())).c_str());
        AssertText(4, text, "7.25 mm ***", "the transform's result");
        for (const char* library : XSLT_TEST_LIBRARIES)
            Assert(5, SelfMaps(library), (std::string(library) + " is not mapped after a transform").c_str());
        vekXMLErrorRep::RemoveReporter(&messages);

        for (const XSLTLoadFailureRow& row : XSLT_LOAD_FAILURES)
        {
            vekXSLTLibrary library;
            std::string error;
            const bool loaded = vekXSLTLibrary::Load(row.xslt, row.exslt, library, error);
            std::ostringstream message;
            message << "loading " << row.xslt << " and " << row.exslt << ": expected a failure starting \"" << row.expectedStart
                    << "\", got " << (loaded ? "success" : "failure") << " \"" << error << "\"";
            Assert(6, !loaded && error.compare(0, std::string(row.expectedStart).size(), row.expectedStart) == 0,
                   message.str().c_str());
            Assert(7, library.ParseStylesheetFile == nullptr, "a failed load should leave the library's functions unbound");
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekXSLTLibraryTest);
