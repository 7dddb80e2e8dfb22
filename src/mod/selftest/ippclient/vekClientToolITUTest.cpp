// Forward and backward walks over 100 tools with random names.

#include "vekClientTool.h"
#include "vekClientToolCO.h"
#include "vekClientToolIT.h"
#include "vekStringArray.h"
#include "vekUTest.h"

#include <ctime>
#include <random>

// Each tool carries its index in ER and a random Name, so a walk can be checked by its own
// position and against the list of names kept beside the collection.
class vekClientToolITUTest : public vekUTest
{
public:
    bool Run() override
    {
        int check = 0;
        vekClientToolCO tools;
        vekClientTool tool;
        vekStringArray names;
        // The seed goes into the test notes, so a failing run can be repeated by putting that
        // number here.
        const auto seed = static_cast<uint32_t>(std::time(nullptr));
        std::mt19937 random(seed);
        vekString note;
        note.Format("Names from seed %u", seed);
        AddNote(note);
        for (int j = 0; j < 100; ++j)
        {
            vekString name;
            name.AppendChar(static_cast<char>('A' + random() % 26));
            for (int k = 0; k < 14; ++k)
                name.AppendChar(static_cast<char>('a' + random() % 26));
            names.Add(name);
            // One tool object is filled again and added on every pass, so the walks below succeed
            // only if the collection keeps what the tool held at the time it was added.
            tool.SetProperty("Name", name);
            vekString er;
            er.Format("%.*f", 8, static_cast<double>(j));
            tool.SetProperty("ER", er);
            tools.AddClientTool(tool);
            Assert(check++, tools.GetCount() == j + 1, "Count incorect");
        }

        vekClientToolIT walk(static_cast<const vekClientToolCO&>(tools));
        int visited = 0;
        while (walk.Next())
        {
            Assert(check++, ErOf(walk) == walk.GetPosition(), "Itteration incorrect");
            ++visited;
        }
        Assert(check++, visited == 100, "The forward walk should visit all 100 tools");

        // Next is called before the first read, so after SetPosition(49) the first tool checked is
        // number 50 and the last is 99. Walking back from 50 likewise starts at 49 and ends at 0.
        int q = 49;
        walk.SetPosition(49);
        while (walk.Next())
        {
            ++q;
            CheckAt(check, walk, names, q);
        }
        Assert(check++, q == 99, "The walk from 49 should end at 99");
        q = 50;
        walk.SetPosition(50);
        while (walk.Prev())
        {
            --q;
            CheckAt(check, walk, names, q);
        }
        Assert(check++, q == 0, "The walk back from 50 should end at 0");
        return HasPassed();
    }

private:
    static double ErOf(const vekClientToolIT& walk)
    {
        // -1 matches no position, so a walk without a current tool fails the comparison.
        double er = -1.0;
        if (walk.Get() != nullptr)
            walk.Get()->GetProperty("ER").GetAsDouble(er);
        return er;
    }

    void CheckAt(int& check, const vekClientToolIT& walk, const vekStringArray& names, int q)
    {
        const bool nameRight = walk.Get() != nullptr && walk.Get()->GetName().CompareWithCase(*names[q]);
        vekString message;
        message.Format("Itteration incorrect: position %d should hold %s", q, names[q]->GetString());
        Assert(check++, nameRight, message);
        Assert(check++, ErOf(walk) == q, "Itteration incorrect");
    }
};

VEK_REGISTER_UTEST(vekClientToolITUTest);
