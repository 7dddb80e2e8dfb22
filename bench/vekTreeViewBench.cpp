// Expand-all and collapse-all of a 50,051-node object tree in the tree view: root, 50 branches
// of 20 branches of 49 leaves. The first expand-all creates every item (lazily, branch by
// branch); collapse-all and a second expand-all create none. Each step includes the view's
// layout on the next display update (the message loop is pumped). Reports wall and processor
// times (best of three fresh views for the first expand-all) and the items the view holds.

#include "vekDBTypeTable.h"
#include "vekTree.h"
#include "vekTreeData.h"
#include "vekTreeView.h"

#include "plMessageLoop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

namespace {

vekTree* MakeNode(const std::string& label)
{
    return new vekTree(std::make_unique<vekTreeData>(vekString(label.c_str()), vekDBTYPE_UNKNOWN).release(), 1);   // owned by the caller, or by its parent once added
}

std::unique_ptr<vekTree> MakeBigTree()
{
    std::unique_ptr<vekTree> root(MakeNode("Root"));
    for (int i = 0; i < 50; ++i) {
        vekTree* b = root->AddChild(MakeNode("B" + std::to_string(i)));
        for (int j = 0; j < 20; ++j) {
            vekTree* c = b->AddChild(MakeNode("C" + std::to_string(j)));
            for (int k = 0; k < 49; ++k)
                c->AddChild(MakeNode("L" + std::to_string(k)));
        }
    }
    return root;
}

struct Timing
{
    double wallMs;
    double cpuMs;
};

Timing Measure(const std::function<void()>& step)
{
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    step();
    platform::MessageLoop::PumpPending();
    const double cpu = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return Timing{wall, cpu};
}

Timing Best(const Timing& a, const Timing& b)
{
    return Timing{std::min(a.wallMs, b.wallMs), std::min(a.cpuMs, b.cpuMs)};
}

} // namespace

int main(int argc, char** argv)
{
    platform::MessageLoop::Initialise(argc, argv);
    platform::Window dialog;
    dialog.Create(platform::DialogClassName, "Tree", platform::StylePopup | platform::StyleVisible,
                  platform::Rect{0, 0, 400, 800}, nullptr);
    std::unique_ptr<vekTree> root = MakeBigTree();
    int nodes = 0;
    std::function<void(const vekTree*)> count = [&](const vekTree* node) {
        ++nodes;
        for (int i = 0; i < node->GetChildren().GetCount(); ++i)
            count(node->GetChildren().GetAt(i));
    };
    count(root.get());

    Timing firstExpand{1e300, 1e300};
    Timing collapse{1e300, 1e300};
    Timing secondExpand{1e300, 1e300};
    Timing scrollToEnd{1e300, 1e300};
    int attachedItems = 0;
    int expandedItems = 0;
    int afterCollapse = 0;
    int afterSecond = 0;
    for (int run = 0; run < 3; ++run) {
        vekTreeView view;
        view.Create(platform::Rect{0, 0, 400, 800}, &dialog, 1);
        view.Attach(root.get());
        platform::MessageLoop::PumpPending();
        attachedItems = view.GetItemCount();
        firstExpand = Best(firstExpand, Measure([&] { view.ExpandBranch(root.get(), 2); }));
        expandedItems = view.GetItemCount();
        collapse = Best(collapse, Measure([&] { view.ExpandBranch(root.get(), 0); }));
        afterCollapse = view.GetItemCount();
        secondExpand = Best(secondExpand, Measure([&] { view.ExpandBranch(root.get(), 2); }));
        afterSecond = view.GetItemCount();
        // Scrolling to the last leaf needs the whole layout: a layout left undone shows here.
        vekTree* last = root->FindByPath("B49/C19/L48");
        scrollToEnd = Best(scrollToEnd, Measure([&] { view.EnsureVisible(view.GetItemOf(last)); }));
        view.Detach();
    }
    std::printf("Tree view over %d nodes (best of 3 fresh views, layout included)\n", nodes);
    std::printf("  attached:          %6d items\n", attachedItems);
    std::printf("  first expand-all:  %8.1f ms wall, %8.1f ms processor, %6d items created\n", firstExpand.wallMs,
                firstExpand.cpuMs, expandedItems - attachedItems);
    std::printf("  collapse-all:      %8.1f ms wall, %8.1f ms processor, %6d items created\n", collapse.wallMs,
                collapse.cpuMs, afterCollapse - expandedItems);
    std::printf("  second expand-all: %8.1f ms wall, %8.1f ms processor, %6d items created\n", secondExpand.wallMs,
                secondExpand.cpuMs, afterSecond - afterCollapse);
    std::printf("  scroll to the last leaf: %8.1f ms wall, %8.1f ms processor\n", scrollToEnd.wallMs, scrollToEnd.cpuMs);
    std::printf("  per node, first expand-all: %.2f us\n", 1000.0 * firstExpand.wallMs / nodes);
    return 0;
}
