// The main frame in this process as an I++ proxy on two client ports with the simulator
// downstream: the connections tree through connects and closes (two clients, each with its
// own branch, "Connected" following the connections), a tree view that never keeps an item
// of a node that is gone, and the server branch removed with the interface at close while
// the clients' branch stays.

#include "../comms/vekCommsTestKit.h"
#include "OrvaneFrame.h"
#include "vekConfig.h"
#include "vekMutex.h"
#include "vekTree.h"
#include "vekTreeView.h"
#include "vekUTest.h"
#include "vekUTestIPPSimulator.h"
#include "vekUTestScratchFolder.h"

#include "plMessageLoop.h"

#include <set>
#include <string>

namespace {

using vekCommsTestKit::Client;
using vekCommsTestKit::FreePorts;
using vekCommsTestKit::PumpUntil;

// Gathers the node and its whole subtree by recursion. A null root leaves the set empty, and then
// no item of a view can match.
void CollectNodes(const vekTree* node, std::set<const vekTree*>& nodes)
{
    if (node == nullptr)
        return;
    nodes.insert(node);
    const vekTreeCO& children = node->GetChildren();
    for (int i = 0; i < children.GetCount(); ++i)
        CollectNodes(children.GetAt(i), nodes);
}

// True when every item of the view stands for a node of the tree (pointers compared only).
bool ItemsMatchTree(vekTreeView& view, const vekTree* root, int& items)
{
    std::set<const vekTree*> nodes;
    CollectNodes(root, nodes);
    // Counts the items visited, so that the caller can tell a view that matches from one that is
    // merely empty. After a mismatch it holds the count up to and including the failing item.
    items = 0;
    std::vector<platform::TreeItem> pending{view.GetChildItem(nullptr)};
    // Each entry on the stack is the first item of a row of siblings. The inner loop walks that
    // row and pushes the first child of each item; a leaf pushes null, which ends the inner loop
    // at once when it is popped.
    while (!pending.empty()) {
        platform::TreeItem item = pending.back();
        pending.pop_back();
        for (; item != nullptr; item = view.GetNextSiblingItem(item)) {
            ++items;
            // The node an item names may already be deleted, so its pointer is looked up in the
            // set and not followed. The test runs one way: a tree node without an item is no
            // mismatch.
            if (nodes.count(view.GetNode(item)) == 0)
                return false;
            pending.push_back(view.GetChildItem(item));
        }
    }
    return true;
}

} // namespace

// Runs two frames one after the other, each on its own configuration. Checks 1 and 2 belong to
// Run, 10 to 21 to CheckTree and 30 to 33 to CheckDroppedClient.
class OrvaneFrameTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekUTestScratchFolder scratch("OrvaneFrameTest");
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        // These settings are shared by the whole process, so they are saved before the first
        // change and put back at the end, also when the simulator did not start.
        const vekString savedFolder = vekConfig::GetConfigDirectory();
        const vekString savedFile = vekConfig::GetDefaultFile();
        const vekString savedSuffix = vekConfig::GetDefaultSuffix();

        // The first two ports are for the frame's clients, the third is the simulator's.
        const std::vector<int> ports = FreePorts(3);
        m_first = std::to_string(ports[0]);
        m_second = std::to_string(ports[1]);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (Assert(2, simulator.Start(ports[2]), "the simulator should start")) {
            // Each number in PORTS is also the name of a key that gives that port's protocol, so a
            // port added to the list needs a line of its own.
            const std::string text = "[Connection]\nMachineType=IPP\n[SERVER]\nPORTS=" + m_first + ", " + m_second + "\n" +
                                     m_first + "=IPLUSPLUS\n" + m_second + "=IPLUSPLUS\n[IPP]\nHOST=127.0.0.1\nPORT=" +
                                     std::to_string(ports[2]) + "\nRETRY=0\nPollTime=50\n";
            scratch.WriteFile("Orvane.cfg", text.c_str());
            // Folder with its closing slash, name and suffix together lead to the file just
            // written. All three are set before a frame is made.
            vekConfig::SetConfigDirectory(scratch.GetPath() + "/");
            vekConfig::SetDefaultSuffix(".cfg");
            vekConfig::SetDefaultFile("Orvane");
            CheckTree(ports);
            // Nothing listens on the server port now: the interface drops every client.
            const std::vector<int> lonely = FreePorts(2);
            // One client port this time, and an [IPP] port that is not the simulator's: the
            // simulator still runs, but this configuration does not lead to it.
            const std::string alone = "[Connection]\nMachineType=IPP\n[SERVER]\nPORTS=" + std::to_string(lonely[0]) + "\n" +
                                      std::to_string(lonely[0]) + "=IPLUSPLUS\n[IPP]\nHOST=127.0.0.1\nPORT=" +
                                      std::to_string(lonely[1]) + "\nRETRY=0\nPollTime=50\n";
            // Overwrites the first configuration under the same name, so the settings above still
            // fit. CheckTree's frame is destroyed by now.
            scratch.WriteFile("Orvane.cfg", alone.c_str());
            CheckDroppedClient(lonely[0]);
        }
        vekConfig::SetConfigDirectory(savedFolder);
        vekConfig::SetDefaultSuffix(savedSuffix);
        vekConfig::SetDefaultFile(savedFile);
        return HasPassed();
    }

private:
    // The two client ports as text, used both in the configuration and in the tree paths searched
    // for; Run sets them before CheckTree needs them.
    std::string m_first;
    std::string m_second;

    bool Has(OrvaneFrame& frame, const std::string& text) const
    {
        return std::string(frame.DescribeConnections().GetString()).find(text) != std::string::npos;
    }

    void CheckView(OrvaneFrame& frame, int check, const char* when)
    {
        vekTreeView* view = frame.GetConnectionsView();
        if (view == nullptr || frame.GetTreeRoot() == nullptr)
            return;
        // Expanded first so that the walk covers items below the root; the check then asks for
        // more than one item, as a lone root would prove nothing.
        view->ExpandBranch(frame.GetTreeRoot(), 2);
        int items = 0;
        const bool matches = ItemsMatchTree(*view, frame.GetTreeRoot(), items);
        Assert(check, matches && items > 1,
               (std::string(when) + ": every item of the tree view should stand for a node that exists").c_str());
    }

    void CheckTree(const std::vector<int>& ports)
    {
        OrvaneFrame frame;
        if (!Assert(10, frame.LoadFrame(OrvaneFrame::RESOURCE_ID, platform::StyleOverlapped, nullptr) &&
                            frame.GetInterface() != nullptr,
                    "the frame should make the IPP interface"))
            return;
        // Waits for the second port only; the first must be listed by then too, or check 11 fails.
        const bool listening = PumpUntil([&] { return Has(frame, "Listeners/Port: " + m_second); }, 30000);
        Assert(11, listening && Has(frame, "Listeners/Port: " + m_first),
               ("the server branch should list both ports: " + std::string(frame.DescribeConnections().GetString())).c_str());

        // Held by pointer so that the first client can be destroyed on its own later while the
        // second stays connected.
        auto first = std::make_unique<Client>();
        auto second = std::make_unique<Client>();
        first->ConnectTo(ports[0]);
        second->ConnectTo(ports[1]);
        const bool both = PumpUntil([&] { return frame.GetConnections().GetCount() == 2; }, 30000);
        Assert(12, both, "both clients should be accepted");
        // A client's own branch comes when it is taken on (its first bytes, or a short silence),
        // which may be after its connection is listed.
        PumpUntil(
            [&]
            {
                return Has(frame, "Connected/127.0.0.1:" + m_first) && Has(frame, "Connected/127.0.0.1:" + m_second) &&
                       Has(frame, "Clients/127.0.0.1:" + m_first + ":") &&
                       Has(frame, "Clients/127.0.0.1:" + m_second + ":");
            },
            30000);
        // The result of the wait above is not used. The text is taken once, so checks 13 and 14
        // judge the same state, and after a time-out the one whose rows are missing fails and
        // prints the tree.
        const std::string tree = frame.DescribeConnections().GetString();
        Assert(13, tree.find("Connected/127.0.0.1:" + m_first) != std::string::npos &&
                       tree.find("Connected/127.0.0.1:" + m_second) != std::string::npos,
               ("Connected should list both connections: " + tree).c_str());
        Assert(14, tree.find("Clients/127.0.0.1:" + m_first + ":") != std::string::npos &&
                       tree.find("Clients/127.0.0.1:" + m_second + ":") != std::string::npos,
               ("each client should have a branch of its own: " + tree).c_str());
        CheckView(frame, 15, "with two clients");

        // Destroying the client is how it closes its connection. The wait then follows its branch
        // under Clients, and check 16 wants its row under Connected gone as well.
        first.reset();
        const bool closed = PumpUntil([&] { return !Has(frame, "Clients/127.0.0.1:" + m_first + ":"); }, 30000);
        const std::string after = frame.DescribeConnections().GetString();
        Assert(16, closed && after.find("Connected/127.0.0.1:" + m_first) == std::string::npos &&
                       after.find("Connected/127.0.0.1:" + m_second) != std::string::npos &&
                       after.find("Clients/127.0.0.1:" + m_second + ":") != std::string::npos,
               ("a closed client should leave the tree, the other stay: " + after).c_str());
        CheckView(frame, 17, "after a client closed");

        // Closed the way the window's close button closes it.
        frame.PostClose();
        // PostClose only asks for the close, so messages are pumped until the window is gone. The
        // frame object itself lives on, which lets the checks below question its tree and
        // interface.
        const bool closedWindow = PumpUntil([&] { return !frame.IsCreated(); }, 30000);
        const std::string closedTree = frame.DescribeConnections().GetString();
        Assert(18, closedWindow && closedTree.find("Connections/Server") == std::string::npos && frame.GetInterface() == nullptr,
               ("closing the window should stop the server and remove its branch: " + closedTree).c_str());
        // Tested while the frame object still exists: the mutex has to go with the window, not
        // with the destructor.
        Assert(21, !vekMutex::Exists("vekOrvaneConnected"), "closing the window should release the link's mutex");
        Assert(19, frame.GetTreeRoot() != nullptr && frame.GetTreeRoot()->FindByPath("/Connections/Clients") != nullptr,
               "the clients' branch should stay after the server stopped");
        // The test never closes this client itself, so its flag shows a close from the frame's
        // side, which may arrive after the window has gone.
        Assert(20, PumpUntil([&] { return second->closed; }, 30000), "the remaining client should be closed at close");
    }

    // Needs the second configuration in place, with nothing listening on its [IPP] port.
    void CheckDroppedClient(int port)
    {
        OrvaneFrame frame;
        if (!Assert(30, frame.LoadFrame(OrvaneFrame::RESOURCE_ID, platform::StyleOverlapped, nullptr) &&
                            frame.GetInterface() != nullptr,
                    "the frame should make the IPP interface"))
            return;
        const std::string number = std::to_string(port);
        // Only holds the client back until the port is listed; the outcome is judged by check 31.
        PumpUntil([&] { return Has(frame, "Listeners/Port: " + number); }, 30000);
        Client client;
        client.ConnectTo(port);
        const bool dropped = PumpUntil([&] { return client.closed; }, 30000);
        Assert(31, dropped, "without an I++ server the interface should drop the client");
        const std::string tree = frame.DescribeConnections().GetString();
        Assert(32, tree.find("Clients/127.0.0.1:" + number + ":") == std::string::npos &&
                       tree.find("Connected/127.0.0.1:" + number) == std::string::npos,
               ("a client dropped while the interface heard of it should leave no branch: " + tree).c_str());
        // Even with no client left the view must show more than the root, and no item may remain
        // for the dropped client's branch.
        CheckView(frame, 33, "after a dropped client");
        frame.CloseFrame();
    }
};

VEK_REGISTER_UTEST(OrvaneFrameTest);
