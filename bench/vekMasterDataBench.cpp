// A 100,000-point master (ten scans of 10,000 points) saved and loaded by the comparator's
// master-data writer and reader, beside libxml2 writing and reading the same document in the
// same run: libxml2 builds the document's tree and saves it (unindented, as ours is written),
// and reads our file as a stream validated against the master schema, with its own reader
// (xmlTextReader with the schema, as "xmllint --stream --schema" reads it): the work our
// reader does, without the master it builds. Each piece of work runs in a freshly started process of its
// own (this program again, with --once), ours and libxml2's taking turns, so none works on a
// heap another one has filled or freed (on this machine that alone can halve or double a
// time). The figures are processor seconds (wall seconds beside them), the median of the
// runs, and our time as a share of libxml2's.
// The file's size is set against the file of the same master as it was written before: the
// document tree saved indented, every number with all its eight decimals.
//
//   vekMasterDataBench [runs [folder]]      runs: default 3; folder: for the files (default: a private one of the run)
//
// Goals: the master saved in under 1 s and loaded in under 1 s and in at most twice
// libxml2's streaming validation of the file (building the master may cost as much again as
// reading it), its file at most half the size of the indented one. Exits non-zero when a goal
// is missed.

#include "vekCMPMasterData.h"
#include "vekDataPath.h"
#include "vekErrorHandler.h"
#include "vekMasterDataLoader.h"
#include "vekMasterDataReporter.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasurement.h"
#include "vekSignlessZero.h"
#include "vekUTestScratchFolder.h"
#include "vekXMLErrorRep.h"
#include "vekXMLLibrary.h"
#include "vekXMLTextWriter.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int SCANS = 10;
constexpr int POINTS = 10000;
constexpr double GOAL_SECONDS = 1.0;
constexpr double GOAL_SIZE_SHARE = 0.5;
constexpr double GOAL_LOAD_SHARE = 2.0;

struct Time
{
    double processor = 0.0;
    double wall = 0.0;
};

double ProcessorSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

template <class Work> Time Measure(Work work)
{
    const double processor = ProcessorSeconds();
    const double wall = WallSeconds();
    work();
    return {ProcessorSeconds() - processor, WallSeconds() - wall};
}

Time Median(std::vector<Time> times)
{
    std::sort(times.begin(), times.end(), [](const Time& a, const Time& b) { return a.processor < b.processor; });
    return times.empty() ? Time{} : times[times.size() / 2];
}

// Scans along X every 0.01 mm, one a row 2.5 mm apart; the server's points lie within 10 um
// of the nominals, with five decimals as servers report them; every hundredth point unmatched.
void MakeMaster(vekCMPMasterData& master)
{
    unsigned seed = 12345;
    auto deviation = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>(static_cast<int>((seed >> 8) % 2001) - 1000) * 1e-5;
    };
    for (int scan = 0; scan < SCANS; ++scan)
    {
        vekMeasurement& measurement = *master.GetMeasurements().AddNew();
        measurement.GetTag().SetTag(std::to_string(20 + scan).c_str());
        for (int i = 0; i < POINTS; ++i)
        {
            const vekVPoint nominal(vekCoordinate(i * 0.01, scan * 2.5, 0.0), vekVector(0, 0, 1));
            vekMeasSurfPt800 item;
            item.SetMeasuredPoint(
                vekMeasuredPoint(vekCoordinate(i * 0.01 + deviation(), scan * 2.5, deviation()), vekVector(0, 0, 1), 1.0, 0.0));
            item.SetNominal(nominal);
            item.SetValid(i % 100 != 99);
            measurement.GetNominals().Add(nominal);
            measurement.GetAtNominal().AddClone(item);
        }
    }
}

// The number as the master writer writes it now, or as it wrote it before (all eight
// decimals, a zero without sign).
std::string Text(double value, bool before)
{
    if (!before)
        return vekXMLTextWriter::NumberText(value, 8);
    char text[64];
    std::snprintf(text, sizeof text, "%.8f", value);
    return vekSignlessZero::Apply(vekString(text)).GetString();
}

xmlNodePtr Group(xmlNodePtr parent, const char* name, const char* const labels[3], const double values[3], bool before)
{
    xmlNodePtr group = xmlNewChild(parent, nullptr, BAD_CAST name, nullptr);
    for (int i = 0; i < 3; ++i)
        xmlNewChild(group, nullptr, BAD_CAST labels[i], BAD_CAST Text(values[i], before).c_str());
    return group;
}

// The master's document as a libxml2 tree, element for element as the master writer writes it.
xmlDocPtr MakeTree(const vekCMPMasterData& master, bool before)
{
    static const char* const xyz[3] = {"X", "Y", "Z"};
    static const char* const ijk[3] = {"I", "J", "K"};
    xmlDocPtr document = xmlNewDoc(BAD_CAST "1.0");
    xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "Master");
    xmlDocSetRootElement(document, root);
    xmlNodePtr measurements = xmlNewChild(root, nullptr, BAD_CAST "Measurements", nullptr);
    for (int m = 0; m < master.GetMeasurements().GetCount(); ++m)
    {
        const vekMeasurement& measurement = *master.GetMeasurements().GetAt(m);
        xmlNodePtr element = xmlNewChild(measurements, nullptr, BAD_CAST "Measurement", nullptr);
        xmlNewProp(element, BAD_CAST "tag", BAD_CAST measurement.GetTag().GetTag().GetString());
        xmlNodePtr data = xmlNewChild(element, nullptr, BAD_CAST "MeasuredData", nullptr);
        const vekMeasuredDataCO& items = measurement.GetAtNominal();
        for (int k = 0; k < items.GetCount(); ++k)
        {
            const vekMeasSinglePt& item = *items.GetAt(k)->AsSinglePoint();
            xmlNodePtr point = xmlNewChild(data, nullptr, BAD_CAST "Point", nullptr);
            xmlNodePtr nominal = xmlNewChild(point, nullptr, BAD_CAST "VectorPoint", nullptr);
            xmlNewProp(nominal, BAD_CAST "num", BAD_CAST "1");
            const vekCoordinate& at = item.GetNominal().GetPoint();
            const vekVector& along = item.GetNominal().GetVector();
            const double position[3] = {at.GetX(), at.GetY(), at.GetZ()};
            const double vector[3] = {along.GetI(), along.GetJ(), along.GetK()};
            Group(nominal, "Coordinate", xyz, position, before);
            Group(nominal, "Vector", ijk, vector, before);
            if (!item.IsValid())
                continue;
            const vekMeasuredPoint& measured = item.GetMeasuredPoint();
            xmlNodePtr touched = xmlNewChild(point, nullptr, BAD_CAST "Measured", nullptr);
            const vekCoordinate& touch = measured.GetTouchPointConst();
            const vekVector& normal = measured.GetSurfaceNormal();
            const double touchValues[3] = {touch.GetX(), touch.GetY(), touch.GetZ()};
            const double normalValues[3] = {normal.GetI(), normal.GetJ(), normal.GetK()};
            Group(touched, "Coordinate", xyz, touchValues, before);
            Group(touched, "Vector", ijk, normalValues, before);
            xmlNewChild(touched, nullptr, BAD_CAST "ER", BAD_CAST Text(measured.GetTipRadius(), before).c_str());
        }
    }
    return document;
}

long FileSize(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<long>(size);
}
// One piece of work in this freshly started process (--once), on a heap no other piece has
// used: its processor and wall seconds on one line. "save" and "libsave" make the master
// first (not timed) and write it to the file; "load" and "libstream" read the file.
int RunOnce(const std::string& what, const std::string& path)
{
    vekXMLLibrary library;
    vekErrorHandler reporter;
    vekXMLErrorRep::SetReporter(&reporter);
    bool done = false;
    Time time;
    if (what == "save" || what == "libsave" || what == "before")
    {
        vekCMPMasterData master;
        MakeMaster(master);
        if (what == "save")
        {
            vekMasterDataReporter writer;
            writer.SetOutputFile(path.c_str());
            time = Measure([&] { done = writer.ReportMaster(master); });
        }
        else
        {
            // The document as libxml2 writes it: unindented like ours, or as masters were
            // written before (indented, all eight decimals).
            const bool before = what == "before";
            time = Measure([&] {
                xmlDocPtr tree = MakeTree(master, before);
                done = xmlSaveFormatFileEnc(path.c_str(), tree, "UTF-8", before ? 1 : 0) != -1;
                xmlFreeDoc(tree);
            });
        }
    }
    else if (what == "load")
    {
        vekCMPMasterData loaded;
        time = Measure([&] { done = vekMasterDataLoader().Load(path.c_str(), loaded).IsOk(); });
        done = done && loaded.GetMeasurements().GetCount() == SCANS &&
               loaded.GetMeasurements().GetAt(SCANS - 1)->GetAtNominal().GetCount() == POINTS;
    }
    else if (what == "libstream")
    {
        // The schema compiled and the file read and validated as a stream, as our reader does.
        const vekString schema = vekDataPath(vekMasterDataLoader::SCHEMA_PATH, vekDATAPATH_INSTALL);
        time = Measure([&] {
            xmlTextReaderPtr reader = xmlReaderForFile(path.c_str(), nullptr, XML_PARSE_NONET);
            int read = -1;
            if (reader != nullptr && xmlTextReaderSchemaValidate(reader, schema.GetString()) == 0)
                while ((read = xmlTextReaderRead(reader)) == 1)
                {
                }
            done = read == 0 && xmlTextReaderIsValid(reader) == 1;
            xmlFreeTextReader(reader);
        });
    }
    std::printf("%s took %.6f processor %.6f wall\n", what.c_str(), time.processor, time.wall);
    if (!done)
        std::printf("%s failed: %s\n", what.c_str(), vekXMLErrorRep::TakeMessages().GetString());
    return done ? 0 : 1;
}

// This program started afresh for one piece of work; false when it failed.
bool Fresh(const std::string& what, const std::string& path, Time& time)
{
    static const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    FILE* pipe = popen((self + " --once " + what + " '" + path + "' 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return false;
    char line[4096];
    bool found = false;
    while (std::fgets(line, sizeof line, pipe) != nullptr)
    {
        if (std::sscanf(line, "%*s took %lf processor %lf wall", &time.processor, &time.wall) == 2)
            found = true;
        else
            std::fputs(line, stdout);
    }
    return pclose(pipe) == 0 && found;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc > 3 && std::string(argv[1]) == "--once")
        return RunOnce(argv[2], argv[3]);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    // Without a folder named, one of this run's own, private to the user.
    const std::filesystem::path folder =
        argc > 2 ? std::string(argv[2]) : vekUTestScratchFolder::GetProcessFolder().GetPath().GetString();
    const std::string ours = (folder / "vekMasterDataBench.mst").string();
    const std::string theirs = (folder / "vekMasterDataBenchLibxml.mst").string();
    const std::string before = (folder / "vekMasterDataBenchBefore.mst").string();
    Time ignored;
    bool failed = !Fresh("before", before, ignored);
    std::vector<Time> save, load, libSave, libStream;
    // Ours and libxml2's take turns, each in a process of its own.
    for (int run = 0; run < runs && !failed; ++run)
    {
        Time times[4];
        failed = !Fresh("save", ours, times[0]) || !Fresh("libsave", theirs, times[1]) ||
                 !Fresh("load", ours, times[2]) || !Fresh("libstream", ours, times[3]);
        save.push_back(times[0]);
        libSave.push_back(times[1]);
        load.push_back(times[2]);
        libStream.push_back(times[3]);
        std::printf("run %d: save %.3f s (libxml2 %.3f s), load %.3f s (libxml2 streaming validation %.3f s), processor\n", run + 1,
                    times[0].processor, times[1].processor, times[2].processor, times[3].processor);
    }
    const Time saveTime = Median(save);
    const Time loadTime = Median(load);
    const Time libSaveTime = Median(libSave);
    const Time libStreamTime = Median(libStream);
    const long size = FileSize(ours);
    const long libSize = FileSize(theirs);
    const long beforeSize = FileSize(before);
    const double share = beforeSize > 0 ? static_cast<double>(size) / static_cast<double>(beforeSize) : 1.0;
    const bool saveMet = saveTime.processor < GOAL_SECONDS;
    const double loadShare = loadTime.processor / libStreamTime.processor;
    const bool loadMet = loadTime.processor < GOAL_SECONDS && loadShare <= GOAL_LOAD_SHARE;
    const bool sizeMet = size > 0 && share <= GOAL_SIZE_SHARE;
    std::printf("\n%d points (%d scans), medians of %d runs, processor seconds (wall):\n", SCANS * POINTS, SCANS, runs);
    std::printf("save: %.3f s (%.3f), libxml2 building and saving the same document %.3f s (%.3f): %.2fx libxml2 "
                "(goal under %.1f s: %s)\n",
                saveTime.processor, saveTime.wall, libSaveTime.processor, libSaveTime.wall,
                saveTime.processor / libSaveTime.processor, GOAL_SECONDS, saveMet ? "met" : "MISSED");
    std::printf("load: %.3f s (%.3f), libxml2 reading and validating the same file as a stream %.3f s (%.3f): "
                "%.2fx libxml2 (goal under %.1f s and at most %.1fx: %s)\n",
                loadTime.processor, loadTime.wall, libStreamTime.processor, libStreamTime.wall, loadShare, GOAL_SECONDS,
                GOAL_LOAD_SHARE, loadMet ? "met" : "MISSED");
    std::printf("file: %ld bytes (%.0f a point), libxml2's save of the same document %ld bytes, the master as "
                "written before (indented, all decimals) %ld bytes: %.0f%% of it (goal at most %.0f%%: %s)\n",
                size, static_cast<double>(size) / (SCANS * POINTS), libSize, beforeSize, share * 100.0,
                GOAL_SIZE_SHARE * 100.0, sizeMet ? "met" : "MISSED");
    for (const std::string& path : {ours, theirs, before})
        std::remove(path.c_str());
    return failed || !saveMet || !loadMet || !sizeMet ? 1 : 0;
}
