// Times the XML layer on 50,000 measured points beside the command-line tools doing the
// same work on the same files: build and save a document (goal: under 0.5 s together),
// load it (goal: no slower than 1.2 times xmllint's parse) and transform it (goal: no
// slower than 1.2 times xsltproc's stylesheet parse, transform and save). Like the tools,
// each load, transform and catalogue load of ours runs in a freshly started process (this
// program again, with --once), and both sides' phase times are compared, so process
// start-up counts for neither side and neither runs warm where the other runs cold. The
// warm figures of the same work repeated in this process are printed beside them. Each
// time is the best of ten runs, ours and the tools' taking turns. Then a 10,000-part
// catalogue is loaded and validated as a parts catalogue (goal: no slower than 1.2 times
// xmllint's schema compile, parse and validation). Exits non-zero when a goal is missed.
//   vekXMLBench [folder for the files]
//   vekXMLBench --once load|transform|catalogue FILE [STYLESHEET OUTPUT]

#include "vekErrorHandler.h"
#include "vekParameterList.h"
#include "vekXMLDoc.h"
#include "vekXMLElement.h"
#include "vekXMLErrorRep.h"
#include "vekXMLLibrary.h"
#include "vekXMLPartsCatalog.h"
#include "vekXMLUTestPartsBox.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
constexpr int POINTS = 50000;
constexpr int RUNS = 10;
constexpr int PARTS = 10000;

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BuildPoints(vekXMLDoc& document)
{
    vekXMLElement points("NominalPoints", document);
    for (int i = 0; i < POINTS; ++i)
    {
        vekXMLElement vectorPoint("VectorPoint", document);
        vectorPoint.SetAttribute("num", i);
        vekXMLElement point("Point", document);
        point.AddChild(vekXMLElement("X", "1.0", document));
        point.AddChild(vekXMLElement("Y", "2.0", document));
        point.AddChild(vekXMLElement("Z", "3.0", document));
        vectorPoint.AddChild(point);
        points.AddChild(vectorPoint);
    }
    document.GetRootElement()->AddChild(points);
}

// The sum of the "took N ms" figures of the tool's lines that contain one of the words;
// negative when the tool could not be run.
double ToolSeconds(const std::string& command, std::initializer_list<const char*> words)
{
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return -1.0;
    double milliseconds = 0.0;
    bool found = false;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr)
    {
        const std::string text(line);
        const size_t took = text.find(" took ");
        if (took == std::string::npos)
            continue;
        for (const char* word : words)
        {
            if (text.compare(0, std::string(word).size(), word) == 0)
            {
                milliseconds += std::atof(text.c_str() + took + 6);
                found = true;
            }
        }
    }
    const int status = pclose(pipe);
    return found && status == 0 ? milliseconds / 1000.0 : -1.0;
}

// This program started afresh for one timed piece of work (--once), as its phase time.
double FreshSeconds(const std::string& arguments, const char* phase)
{
    // The link names this program; the shell that popen starts would read it as its own.
    static const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    return ToolSeconds(self + " --once " + arguments, {phase});
}

// A folder of this run's own, removed with everything in it when the run ends.
struct XMLBenchOwnFolder
{
    std::string path;
    ~XMLBenchOwnFolder()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
};

// Runs one piece of work in this fresh process and prints its time as the tools do; the
// exit status tells whether it succeeded.
int RunOnce(int argc, char** argv)
{
    const std::string what = argc > 3 ? argv[2] : "";
    vekXMLLibrary library;
    vekErrorHandler reporter;
    vekXMLErrorRep::SetReporter(&reporter);
    bool done = false;
    double seconds = 0.0;
    if (what == "load")
    {
        vekXMLDoc document;
        const auto start = std::chrono::steady_clock::now();
        done = document.Load(argv[3]);
        seconds = Seconds(start);
    }
    else if (what == "transform" && argc > 5)
    {
        vekXMLDoc document;
        if (document.Load(argv[3]))
        {
            const auto start = std::chrono::steady_clock::now();
            done = document.TransformToFile(argv[4], argv[5]);
            seconds = Seconds(start);
        }
    }
    else if (what == "catalogue")
    {
        const auto start = std::chrono::steady_clock::now();
        vekXMLPartsCatalog parts(argv[3], "", true);
        seconds = Seconds(start);
        done = parts.IsValid();
    }
    vekXMLErrorRep::RemoveReporter(&reporter);
    if (!done)
        return 2;
    std::printf("Ours took %.3f ms\n", seconds * 1000.0);
    return 0;
}

bool Report(const char* what, double ours, double tool, double factor)
{
    if (tool < 0.0)
    {
        std::printf("%-34s ours %8.4f s   tool not available\n", what, ours);
        return true;
    }
    // The tools report whole milliseconds.
    const bool met = ours <= factor * std::max(tool, 0.001);
    std::printf("%-34s ours %8.4f s   tool %8.4f s   ratio %5.2f   goal <= %.1f: %s\n", what, ours, tool,
                tool > 0.0 ? ours / tool : 0.0, factor, met ? "met" : "MISSED");
    return met;
}

// The catalogue loaded (blank text dropped), validated and prepared for look-ups, beside
// xmllint compiling the schema, parsing the file without blank text and validating it.
bool BenchCatalogue(const std::string& folder)
{
    const std::string catalogue = folder + "vekXMLBenchParts.xml";
    const std::string schema = folder + "vekXMLBenchParts.xsd";
    std::error_code error;
    std::filesystem::copy_file(ORVANE_CATALOG_SCHEMA, schema, std::filesystem::copy_options::overwrite_existing, error);
    if (error || !vekXMLUTestPartsBox::Write(catalogue.c_str(), PARTS))
    {
        std::printf("The catalogue or its schema could not be written\n");
        return false;
    }
    double load = 1e9, warmLoad = 1e9, toolLoad = 1e9;
    bool valid = true;
    for (int run = 0; run < RUNS && valid; ++run)
    {
        const auto start = std::chrono::steady_clock::now();
        vekXMLPartsCatalog parts(catalogue.c_str(), "", true);
        warmLoad = std::min(warmLoad, Seconds(start));
        valid = parts.IsValid();
        const double fresh = FreshSeconds("catalogue " + catalogue, "Ours");
        valid = valid && fresh >= 0.0;
        load = std::min(load, fresh);
        toolLoad = std::min(toolLoad, ToolSeconds("xmllint --timing --noout --noblanks --schema " + schema + " " + catalogue,
                                                  {"Compiling the schemas", "Parsing", "Validating"}));
    }
    for (const std::string& file : {catalogue, schema})
        std::remove(file.c_str());
    if (!valid)
    {
        std::printf("The catalogue did not validate: %s\n", vekXMLErrorRep::GetMessages().GetString());
        return false;
    }
    std::printf("%d-part catalogue (warm in this process: %.4f s)\n", PARTS, warmLoad);
    return Report("Fresh catalogue (xmllint --schema)", load, toolLoad, 1.2);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--once")
        return RunOnce(argc, argv);
    // Without a folder named, the files go into a private one of this run, removed at the end.
    XMLBenchOwnFolder own;
    if (argc <= 1) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vekXMLBench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::fprintf(stderr, "cannot make a folder for the bench's files in %s\n", pattern.c_str());
            return 2;
        }
        own.path = pattern;
    }
    const std::string folder = (argc > 1 ? std::string(argv[1]) : own.path) + "/";
    const std::string data = folder + "vekXMLBench.xml";
    const std::string style = folder + "vekXMLBench.xsl";
    const std::string ourOutput = folder + "vekXMLBench.ours.txt";
    const std::string toolOutput = folder + "vekXMLBench.tool.txt";
    {
        std::ofstream out(style);
        out << "<?xml version=\"1.0\"?>\n"
               "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
               "  <xsl:output method=\"text\"/>\n"
               "  <xsl:template match=\"/\">\n"
               "    <xsl:for-each select=\"/MeasuredData/NominalPoints/VectorPoint\">\n"
               "      <xsl:value-of select=\"@num\"/><xsl:text> </xsl:text>\n"
               "      <xsl:value-of select=\"Point/X + Point/Y + Point/Z\"/><xsl:text>&#10;</xsl:text>\n"
               "    </xsl:for-each>\n"
               "  </xsl:template>\n"
               "</xsl:stylesheet>\n";
    }

    vekXMLLibrary library;
    vekErrorHandler reporter;
    vekXMLErrorRep::SetReporter(&reporter);

    double build = 1e9, save = 1e9, load = 1e9, transform = 1e9, warmLoad = 1e9, warmTransform = 1e9;
    double toolLoad = 1e9, toolTransform = 1e9;
    for (int run = 0; run < RUNS; ++run)
    {
        auto start = std::chrono::steady_clock::now();
        vekXMLDoc built("MeasuredData");
        BuildPoints(built);
        build = std::min(build, Seconds(start));
        start = std::chrono::steady_clock::now();
        built.Save(data.c_str(), false);
        save = std::min(save, Seconds(start));

        vekXMLDoc document;
        start = std::chrono::steady_clock::now();
        const bool loaded = document.Load(data.c_str());
        warmLoad = std::min(warmLoad, Seconds(start));
        start = std::chrono::steady_clock::now();
        const bool transformed = document.TransformToFile(style.c_str(), ourOutput.c_str());
        warmTransform = std::min(warmTransform, Seconds(start));
        const double freshLoad = FreshSeconds("load " + data, "Ours");
        const double freshTransform = FreshSeconds("transform " + data + " " + style + " " + ourOutput, "Ours");
        load = std::min(load, freshLoad);
        transform = std::min(transform, freshTransform);
        if (!loaded || !transformed || freshLoad < 0.0 || freshTransform < 0.0)
        {
            std::printf("The XML layer failed: %s\n", vekXMLErrorRep::GetMessages().GetString());
            return 2;
        }

        toolLoad = std::min(toolLoad, ToolSeconds("xmllint --timing --noout " + data, {"Parsing took"}));
        toolTransform = std::min(toolTransform, ToolSeconds("xsltproc --timing -o " + toolOutput + " " + style + " " + data,
                                                            {"Parsing stylesheet", "Running stylesheet", "Applying", "Saving"}));
    }
    const double buildAndSave = build + save;

    std::printf("%d measured points (%d elements)\n", POINTS, POINTS * 5 + 2);
    std::printf("%-34s ours %8.4f s   (build %.4f s, save %.4f s)   goal < 0.5 s: %s\n", "Build and save", buildAndSave, build,
                save, buildAndSave < 0.5 ? "met" : "MISSED");
    std::printf("%-34s load %.4f s, transform %.4f s\n", "Warm, in this process", warmLoad, warmTransform);
    bool met = buildAndSave < 0.5;
    met = Report("Fresh load (xmllint --noout)", load, toolLoad, 1.2) && met;
    met = Report("Fresh transform (xsltproc)", transform, toolTransform, 1.2) && met;
    std::ifstream ours(ourOutput), theirs(toolOutput);
    const std::string a((std::istreambuf_iterator<char>(ours)), std::istreambuf_iterator<char>());
    const std::string b((std::istreambuf_iterator<char>(theirs)), std::istreambuf_iterator<char>());
    if (toolTransform >= 0.0 && a != b)
    {
        std::printf("The transform results differ from xsltproc's\n");
        met = false;
    }
    for (const std::string& file : {data, style, ourOutput, toolOutput})
        std::remove(file.c_str());
    met = BenchCatalogue(folder) && met;
    vekXMLErrorRep::RemoveReporter(&reporter);
    return met ? 0 : 1;
}
