// Times the object tree on 1,000,000 nodes (fan-out 4, ten levels below the root) beside a
// plain tree of the same shape whose nodes hold a std::string label and a std::vector of
// children: build, walk in pre-order, find 100,000 nodes by path, delete (goal: each within
// 2x of the plain tree). Then the tree is saved to XML and read back, beside libxml2 saving
// and reading the same document with xmlSaveFile and xmlReadFile (goal: within 1.5x).
// Memory per node is the heap the build takes, divided by the node count. Each time is the
// best of three runs, both sides taking turns. Exits non-zero when a goal is missed.
//   vekTreeBench [folder for the files]

#include "vekDBTypeTable.h"
#include "vekTree.h"
#include "vekTreeData.h"
#include "vekTreeIT.h"
#include "vekTreeXMLFile.h"
#include "vekUTestScratchFolder.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

namespace
{
constexpr int NODES = 1000000;
constexpr int FANOUT = 4;
constexpr int FINDS = 100000;
constexpr int RUNS = 3;

const char* const kLabels[FANOUT] = {"c0", "c1", "c2", "c3"};

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

// The plain tree.
struct PlainNode
{
    std::string label;
    PlainNode* parent = nullptr;
    std::vector<std::unique_ptr<PlainNode>> children;
};

// Node i's children are 4i+1 .. 4i+4 (breadth first), so node i's parent is (i-1)/4.
std::unique_ptr<PlainNode> BuildPlain()
{
    auto root = std::make_unique<PlainNode>();
    root->label = "root";
    std::vector<PlainNode*> nodes;
    nodes.reserve(NODES);
    nodes.push_back(root.get());
    for (int i = 1; i < NODES; ++i)
    {
        PlainNode* parent = nodes[(i - 1) / FANOUT];
        auto child = std::make_unique<PlainNode>();
        child->label = kLabels[(i - 1) % FANOUT];
        child->parent = parent;
        nodes.push_back(child.get());
        parent->children.push_back(std::move(child));
    }
    return root;
}

std::unique_ptr<vekTree> BuildTree()
{
    auto root = std::make_unique<vekTree>("root", vekDBTYPE_UNKNOWN, 1);
    std::vector<vekTree*> nodes;
    nodes.reserve(NODES);
    nodes.push_back(root.get());
    const vekString labels[FANOUT] = {kLabels[0], kLabels[1], kLabels[2], kLabels[3]};
    for (int i = 1; i < NODES; ++i)
        nodes.push_back(nodes[(i - 1) / FANOUT]->AddChild(new vekTree(labels[(i - 1) % FANOUT], vekDBTYPE_UNKNOWN, 1)));
    return root;
}

long WalkPlain(const PlainNode& root)
{
    long sum = 0;
    std::vector<const PlainNode*> stack{&root};
    while (!stack.empty())
    {
        const PlainNode* node = stack.back();
        stack.pop_back();
        sum += static_cast<long>(node->label.size());
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it)
            stack.push_back(it->get());
    }
    return sum;
}

long WalkTree(vekTree& root)
{
    long sum = 0;
    vekTreeIT it(&root, vekDBTYPE_ALL, 4);
    while (it.Next())
        sum += it.GetCurrent()->GetLabel().Length();
    return sum;
}

// The paths of nodes spread over the tree, relative to the root.
std::vector<std::string> MakePaths()
{
    std::vector<std::string> paths;
    for (int k = 0; k < FINDS; ++k)
    {
        int i = static_cast<int>((static_cast<long long>(k) * 7919 + 12345) % (NODES - 1)) + 1;
        std::string path;
        while (i > 0)
        {
            path = std::string("/") + kLabels[(i - 1) % FANOUT] + path;
            i = (i - 1) / FANOUT;
        }
        paths.push_back(path);
    }
    return paths;
}

// Labels compared ignoring case, as the tree does.
const PlainNode* FindPlain(const PlainNode& root, const std::string& path)
{
    const PlainNode* node = &root;
    size_t pos = 0;
    while (pos < path.size())
    {
        while (pos < path.size() && path[pos] == '/')
            ++pos;
        const size_t end = std::min(path.find('/', pos), path.size());
        const size_t length = end - pos;
        const PlainNode* found = nullptr;
        for (const auto& child : node->children)
            if (child->label.size() == length && strncasecmp(child->label.data(), path.data() + pos, length) == 0)
            {
                found = child.get();
                break;
            }
        if (found == nullptr)
            return nullptr;
        node = found;
        pos = end;
    }
    return node;
}

struct Figures
{
    double plain = 1e9;
    double tree = 1e9;
};

void Report(const char* what, const Figures& f, double goal, bool& ok)
{
    const double ratio = f.tree / f.plain;
    const bool met = ratio <= goal;
    ok = ok && met;
    std::printf("%-24s tree %8.3f s   baseline %8.3f s   ratio %5.2f (goal %.1f) %s\n", what, f.tree, f.plain, ratio, goal,
                met ? "met" : "MISSED");
}
} // namespace

int main(int argc, char** argv)
{
    // Without a folder named, one of this run's own, private to the user.
    const std::filesystem::path folder =
        argc > 1 ? std::string(argv[1]) : vekUTestScratchFolder::GetProcessFolder().GetPath().GetString();
    const std::string ours = (folder / "vekTreeBench.xml").string();
    const std::string theirs = (folder / "vekTreeBenchLibxml.xml").string();
    const std::vector<std::string> paths = MakePaths();
    Figures build, walk, find, remove, save, load;
    size_t treeBytes = 0;
    size_t plainBytes = 0;
    long checksum = 0;
    // Each structure lives and dies on its own, so neither deletes into a heap the other
    // has just filled with freed blocks.
    for (int run = 0; run < RUNS; ++run)
    {
        int missing = 0;
        size_t heap = HeapInUse();
        Clock::time_point start = Clock::now();
        std::unique_ptr<PlainNode> plain = BuildPlain();
        build.plain = std::min(build.plain, Seconds(start));
        plainBytes = HeapInUse() - heap;
        start = Clock::now();
        checksum += WalkPlain(*plain);
        walk.plain = std::min(walk.plain, Seconds(start));
        start = Clock::now();
        for (const std::string& path : paths)
            missing += FindPlain(*plain, path) == nullptr ? 1 : 0;
        find.plain = std::min(find.plain, Seconds(start));
        start = Clock::now();
        plain.reset();
        remove.plain = std::min(remove.plain, Seconds(start));

        heap = HeapInUse();
        start = Clock::now();
        std::unique_ptr<vekTree> tree = BuildTree();
        build.tree = std::min(build.tree, Seconds(start));
        treeBytes = HeapInUse() - heap;
        start = Clock::now();
        checksum -= WalkTree(*tree);
        walk.tree = std::min(walk.tree, Seconds(start));
        start = Clock::now();
        for (const std::string& path : paths)
            missing += tree->FindByPath(path.c_str()) == nullptr ? 1 : 0;
        find.tree = std::min(find.tree, Seconds(start));
        if (missing != 0)
        {
            std::printf("%d paths were not found\n", missing);
            return 2;
        }
        // Deleted as the plain tree is, right after its build, walk and find; the XML files are
        // written from a second build. (Deleted after the XML read, it met a heap full of the
        // parser's freed blocks, which the first large free merges: a cost of the heap's state,
        // not of the tree.)
        const long walked = WalkTree(*tree);
        start = Clock::now();
        tree.reset();
        remove.tree = std::min(remove.tree, Seconds(start));
        tree = BuildTree();
        start = Clock::now();
        if (!vekTreeXMLFile::Save(*tree, ours.c_str(), "vekXMLTree"))
            return 2;
        save.tree = std::min(save.tree, Seconds(start));
        {
            start = Clock::now();
            auto loaded = std::make_unique<vekTree>("loaded", vekDBTYPE_UNKNOWN, 1);
            if (!vekTreeXMLFile::Load(*loaded, ours.c_str()))
                return 2;
            load.tree = std::min(load.tree, Seconds(start));
            if (WalkTree(*loaded) != walked)
            {
                std::printf("The tree read back differs\n");
                return 2;
            }
        }
        tree.reset();

        // libxml2 on the same document: read it, save it, read what it saved.
        start = Clock::now();
        xmlDocPtr document = xmlReadFile(ours.c_str(), nullptr, XML_PARSE_NONET);
        const double firstRead = Seconds(start);
        if (document == nullptr)
            return 2;
        start = Clock::now();
        xmlSaveFile(theirs.c_str(), document);
        save.plain = std::min(save.plain, Seconds(start));
        xmlFreeDoc(document);
        start = Clock::now();
        document = xmlReadFile(theirs.c_str(), nullptr, XML_PARSE_NONET);
        load.plain = std::min({load.plain, Seconds(start), firstRead});
        xmlFreeDoc(document);
    }
    std::printf("%d nodes, fan-out %d, best of %d runs (checksum %ld)\n", NODES, FANOUT, RUNS, checksum);
    bool ok = true;
    Report("build", build, 2.0, ok);
    Report("walk (pre-order)", walk, 2.0, ok);
    Report("find 100,000 by path", find, 2.0, ok);
    Report("delete", remove, 2.0, ok);
    Report("XML save", save, 1.5, ok);
    Report("XML read", load, 1.5, ok);
    Figures roundTrip{save.plain + load.plain, save.tree + load.tree};
    Report("XML round trip", roundTrip, 1.5, ok);
    std::printf("memory per node: tree %.0f bytes, baseline %.0f bytes\n", static_cast<double>(treeBytes) / NODES,
                static_cast<double>(plainBytes) / NODES);
    std::filesystem::remove(ours);
    std::filesystem::remove(theirs);
    return ok ? 0 : 1;
}
