// The connection manager: adding and finding, growing by 20 with the entries kept,
// emptying with a capacity, removing, sending to all, and deleting all.

#include "vekConnectionManager.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestClientSocket.h"
#include "vekUTestConnection.h"
#include "vekUTestIPClient.h"

// Runs six independent checks, each on managers of its own, so none depends on what another left
// behind. The checks compare positions, pointers, counts and capacities with values worked out by
// hand. Where sockets matter, a TenSockets fixture supplies ten connections and keeps plain
// pointers to them, which lets a check ask the manager for an entry and compare the answer by
// address. The sending check also reads back what the sockets recorded in the shared client.
class vekConnectionManagerUTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckAdding();
        CheckGrowing();
        CheckReserve();
        CheckRemoving();
        CheckSending();
        CheckDeleteAll();
        return HasPassed();
    }

private:
    static void AddTen(vekConnectionManager& manager)
    {
        for (int i = 0; i < 10; ++i)
            manager.Add(new vekUTestConnection());
    }

    // A manager with ten connections over sockets 0 to 9 that record into a client.
    struct TenSockets
    {
        // Members are built in the order they are declared and destroyed in reverse, so the client
        // exists before the first socket gets its address and is still there when the manager
        // goes. Moving client below manager would break that.
        explicit TenSockets(const char* clientName) : client(vekString(clientName))
        {
            for (int j = 0; j < 10; ++j)
            {
                sockets[j] = new vekUTestClientSocket(j, &client);
                // Add gives back the connection it took, and position j in both arrays matches
                // index j in the manager until something is removed.
                connections[j] = manager.Add(new vekUTestConnection(sockets[j]));
            }
        }
        vekUTestIPClient client; // outlives the sockets that record into it
        vekConnectionManager manager;
        // The fixture deletes nothing through these two arrays. After a removal an entry must not
        // be used as an object any more, which is why CheckRemoving clears it.
        vekUTestClientSocket* sockets[10];
        vekConnection* connections[10];
    };

    void CheckAdding()
    {
        TenSockets ten("AddItemTest");
        vekConnectionManager& manager = ten.manager;
        vekUTestClientSocket** sockets = ten.sockets;
        vekConnection** connections = ten.connections;
        Assert(3, manager.GetCount() == 10, "Should have 10 connections");
        for (int p = 0; p < 10; ++p)
        {
            Assert(5, manager.GetAt(p) == connections[p], "Wrong Connection returned");
            Assert(6, manager.FindBySocket(sockets[p]) == connections[p], "Wrong Connection returned");
            Assert(7, manager.IndexOf(connections[p]) == p, "Wrong index of a connection");
        }
        // With ten entries the valid indexes are 0 to 9, so 10 and -1 are the nearest ones outside
        // on either side.
        Assert(8, manager.GetAt(10) == nullptr && manager.GetAt(-1) == nullptr, "An index outside should give nothing");
        vekUTestClientSocket stranger(99, nullptr);
        Assert(9, manager.FindBySocket(&stranger) == nullptr && manager.FindBySocket(nullptr) == nullptr,
               "A socket of no connection was found");
    }

    void CheckGrowing()
    {
        vekConnectionManager manager;
        Assert(16, manager.GetCount() == 0, "Expected 0");
        Assert(17, manager.GetMaxSize() == 0, "Expected 0");
        // Expand adds room for 20 without adding entries: the capacity goes 0, 20, 40 while the
        // count stays 0.
        manager.Expand();
        Assert(18, manager.GetCount() == 0, "Expected 0");
        Assert(19, manager.GetMaxSize() == 20, "Expected 20 elements");
        manager.Expand();
        Assert(20, manager.GetCount() == 0, "Expected 0");
        Assert(21, manager.GetMaxSize() == 40, "Expected 40 elements");

        vekConnection* table[40];
        for (int i = 0; i < 40; ++i)
            table[i] = manager.Add(new vekUTestConnection());
        // The 40th entry takes the last free place. Growing one entry too early would show here as
        // a capacity of 60.
        Assert(22, manager.GetCount() == 40 && manager.GetMaxSize() == 40, "Filling the room should not grow");
        manager.Expand();
        Assert(23, manager.GetMaxSize() == 60, "Expected 60 elements");
        // Gathers the count and 40 pointer comparisons into one result, so a single lost or moved
        // entry fails check 24.
        bool kept = manager.GetCount() == 40;
        for (int p = 0; p < 40; ++p)
            kept = kept && manager.GetAt(p) == table[p];
        Assert(24, kept, "Has grown but has lost the data");
        // The 41st entry goes to index 40, the first place of the new room, and leaves the
        // capacity at 60.
        manager.Add(new vekUTestConnection());
        Assert(25, manager.GetCount() == 41 && manager.GetAt(40) != nullptr && manager.GetMaxSize() == 60,
               "Adding after growing failed");

        vekConnectionManager fresh;
        fresh.Add(new vekUTestConnection());
        Assert(26, fresh.GetMaxSize() == 20, "Adding to a manager without storage should make room for 20");
    }

    void CheckReserve()
    {
        struct Step
        {
            int reserve; // -1: add ten instead
            int count;
            int capacity;
        };
        // The rows run in order on one manager, so each depends on those before it. Reserve
        // empties the manager and raises the capacity if the request is larger: Reserve(10) keeps
        // 20, Reserve(40) gives 40, and Reserve(5) and Reserve(0) both keep 40. Ten entries are
        // added only after a row that left none, so the count returns to 10 and not 20.
        const Step steps[] = {
            {-1, 10, 20}, {10, 0, 20}, {-1, 10, 20}, {40, 0, 40}, {-1, 10, 40}, {5, 0, 40}, {-1, 10, 40}, {0, 0, 40},
        };
        vekConnectionManager manager;
        int check = 25;
        for (const Step& step : steps)
        {
            if (step.reserve < 0)
                AddTen(manager);
            else
                manager.Reserve(step.reserve);
            Assert(check++, manager.GetCount() == step.count, "Expected MGR to hold the given number of connections");
            Assert(check++, manager.GetMaxSize() == step.capacity, "Expected Max size to follow Reserve, never shrinking");
        }
    }

    void CheckRemoving()
    {
        TenSockets ten("RemoveTest");
        vekConnectionManager& manager = ten.manager;
        vekUTestClientSocket** sockets = ten.sockets;
        vekConnection** connections = ten.connections;
        Assert(41, manager.GetCount() == 10, "Expected 10 items");
        for (int p = 0; p < 10; ++p)
            Assert(42, manager.FindBySocket(sockets[p]) == connections[p], "Socket is missing");

        // Removes one entry from the middle and then the first one, so entries have to move in
        // both cases.
        for (int removed : {5, 0})
        {
            // The position is looked up afresh because an earlier removal may have shifted it;
            // index and array position are no longer the same for entries behind a removed one.
            manager.RemoveAt(manager.IndexOf(connections[removed]));
            // The pointer is kept aside for check 44, since the array entry is cleared to make the
            // loop skip it.
            vekUTestClientSocket* gone = sockets[removed];
            connections[removed] = nullptr;
            sockets[removed] = nullptr;
            for (int p = 0; p < 10; ++p)
            {
                if (sockets[p] != nullptr)
                    Assert(43, manager.FindBySocket(sockets[p]) == connections[p], "Socket is missing");
            }
            Assert(44, manager.FindBySocket(gone) == nullptr, "A removed socket was still found");
        }
        // Without 5 and 0 the order is 1, 2, 3, 4, 6, 7, 8, 9. Index 0 therefore holds connection
        // 1 and index 4 holds connection 6.
        Assert(45, manager.GetCount() == 8 && manager.GetAt(0) == connections[1] && manager.GetAt(4) == connections[6],
               "The entries behind a removed one did not move down by one");
        vekUTestClientSocket stranger(99, nullptr);
        // The conditions run from left to right: the removal takes the count from 8 to 7 before it
        // is read, and the unknown socket is tried last.
        Assert(46, manager.RemoveBySocket(sockets[9]) && manager.GetCount() == 7 && !manager.RemoveBySocket(&stranger),
               "Removing by socket failed");
    }

    void CheckSending()
    {
        TenSockets ten("SendDataTest");
        // Starts at a value other than 0 so that the check can tell whether a successful send
        // wrote to it.
        int error = -1;
        Assert(68, ten.manager.SendToAll(vekString("Data Test"), error) == 0 && error == -1,
               "Sending to every connection failed");
        // The connections go before the records are read, so check 71 also shows that removing
        // them records no disconnection.
        ten.manager.RemoveAll();
        // Builds the ten expected lines in socket order, from "Connection 0: Data Test" to
        // "Connection 9: Data Test". A missing, doubled or reordered send makes the arrays differ.
        vekStringArray server;
        for (int k = 0; k < 10; ++k)
        {
            vekString line("Connection ");
            line.AppendInt(k);
            line += ": Data Test";
            server.Add(line);
        }
        vekStringArray none;
        Assert(69, server.IsEqual(ten.client.GetServerData()), "Wrong Data from Server");
        Assert(70, none.IsEqual(ten.client.GetClientData()), "Wrong Data from Client");
        Assert(71, none.IsEqual(ten.client.GetDisconnections()), "Wrong Disconnections");
    }

    void CheckDeleteAll()
    {
        vekConnectionManager manager;
        Assert(72, manager.GetMaxSize() == 0, "Expected null buffer on initialise");
        AddTen(manager);
        Assert(73, manager.GetCount() == 10, "Expected 10 connections.");
        manager.RemoveAll();
        Assert(74, manager.GetCount() == 0, "Expected empty buffer after DeleteAll()");
        // The manager must be usable again after RemoveAll: ten new entries give a count of 10,
        // where leftovers would give more.
        AddTen(manager);
        Assert(75, manager.GetCount() == 10, "Expected 10 connections following DeleteAll()");
    }
};

VEK_REGISTER_UTEST(vekConnectionManagerUTest);
