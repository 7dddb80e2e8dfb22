// The command manager: PtMeas commands added, found by tag with their nominal points,
// removed by tag; commands whose arguments do not parse are held but not valid; 1,001
// commands added within the time budget; a second command with a held tag refused with
// 2018, and the refusal forgotten once a command is added again.

#include "vekIPPCxBaseTester.h"
#include "vekIPPCxCmdMGR.h"
#include "vekIPPCxInputHDLRTester.h"
#include "vekIPPCxOutputHDLRTester.h"
#include "vekIPPCxPtMeas.h"
#include "vekMeasurement.h"
#include "vekUTest.h"
#include "vekUTestProcessorTimer.h"
#include "vekVPoint.h"

#include <memory>

// Works with two managers in turn: the first holds real PtMeas commands and checks parsing, lookup
// and removal, the second holds plain base commands and checks duplicate tags and completion.
class vekIPPCxCmdMGRUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekTokenCO format;
        vekIPPCxOutputHDLRTester::AddStandardFormat(format);
        vekIPPCxOutputHDLRTester output(&format);
        vekIPPCxInputHDLRTester input;
        // The commands receive both handlers, so the input side gets the same standard format as
        // the output side.
        vekIPPCxOutputHDLRTester::AddStandardFormat(input.GetPtMeasFormatList());

        {
            vekIPPCxCmdMGR manager;
            Assert(1, manager.Find(1) == nullptr, "Should not be any commands");
            vekIPPCxBase* added = Add(manager, output, input, 10, "X(10.0), Y(2.222), Z(3.333), IJK(0,0,1)");
            Assert(2, added != nullptr, "Could not add the command");
            Assert(3, added != nullptr && added->IsValid(), "Command should have been valid");
            vekIPPCxBase* found = manager.Find(10);
            // Compares addresses: the manager must hand back the very object it was given, not an
            // equal one.
            Assert(4, found != nullptr && found == added, "Could not access the command");
            Assert(5, found != nullptr && found->IsValid(), "Command should have been valid");
            CheckNominal(6, found, {10.0, 2.222, 3.333, 0.0, 0.0, 1.0});

            static const int tags[] = {25, 50, 75, 100};
            for (int t = 0; t < 4; ++t)
            {
                vekString arguments;
                // The tag doubles as the X value, so the lookup below can prove by the nominal
                // point that it found the right command.
                arguments.Format("X(%d), Y(2.222), Z(3.333), IJK(0,0,1)", tags[t]);
                added = Add(manager, output, input, tags[t], arguments.GetString());
                Assert(12 + 2 * t, added != nullptr, "Could not add the command");
                Assert(13 + 2 * t, added != nullptr && added->IsValid(), "Command should have been valid");
            }
            // A separate loop, so each lookup happens with all five commands held. Ids run on by
            // three per tag, from 20 to 31.
            for (int t = 0; t < 4; ++t)
            {
                found = manager.Find(tags[t]);
                Assert(20 + 3 * t, found != nullptr, "Could not access the command");
                Assert(21 + 3 * t, found != nullptr && found->IsValid(), "Command should have been valid");
                Assert(22 + 3 * t, NominalX(found) == tags[t], "Found the wrong command");
            }

            struct Row
            {
                int tag;
                const char* arguments;
                bool valid;
                bool removed;
            };
            // A command that fails to parse is still added and can be found, and only its validity
            // differs. The last two rows show that removal works for a valid and for an invalid
            // command alike.
            static const Row rows[] = {
                {1, "Invalid command", false, false},
                {2, "X(a), Y(b), Z(c), IJK(r,s,t)", false, false},
                {3, "X(1.234), Y(2.341), Z(3.412), IJK(0,0,1)", true, true},
                {4, "X(a), Y(b), Z(c), IJK(r,s,t)", false, true},
            };
            // Each row uses three ids whichever branch it takes, so four rows fill 32 to 43 and
            // the next check is 44.
            int id = 32;
            for (const Row& row : rows)
            {
                added = Add(manager, output, input, row.tag, row.arguments);
                Assert(id++, added != nullptr, "Could not add the command");
                Assert(id++, added != nullptr && added->IsValid() == row.valid,
                       row.valid ? "Command should have been valid" : "Command should not have been valid");
                if (row.removed)
                {
                    manager.Remove(row.tag);
                    Assert(id++, manager.Find(row.tag) == nullptr, "Could not delete command");
                }
                else
                    Assert(id++, manager.Find(row.tag) != nullptr, "Could not access command");
            }
            Assert(44, manager.Find(5) == nullptr, "No command was added with the tag 5");
            output.GetErrors().Reset();

            // The best of a few runs of 1,001 adds, each on a fresh manager.
            const double took = vekUTestProcessorTimer::Best(3, [&] {
                // Must be new for each run: in a reused manager the tags 101 to 1101 would already
                // be held, and the later runs would time refusals instead of adds.
                vekIPPCxCmdMGR timed;
                for (int tag = 101; tag <= 1101; ++tag)
                    Add(timed, output, input, tag, "X(1.111), Y(2.222), Z(3.333), IJK(0,0,1)");
            });
            AssertFactoredTime(45, took, 3.0, "Adding 1,001 PtMeas commands");
        }

        vekIPPCxCmdMGR manager;
        auto first = std::make_unique<vekIPPCxBaseTester>(1, "", &output);
        Assert(50, manager.Add(first.get()) == first.get(), "Expected to Add");
        // Released only after Add has returned the pointer, since from then on the manager holds
        // the command.
        first.release();
        auto second = std::make_unique<vekIPPCxBaseTester>(2, "", &output);
        Assert(51, manager.Add(second.get()) == second.get(), "Expected to Add");
        second.release();
        auto duplicate = std::make_unique<vekIPPCxBaseTester>(2, "", &output);
        // Not released, unlike the others: a refused command still belongs to the caller, and the
        // unique pointer deletes it.
        Assert(52, manager.Add(duplicate.get()) == nullptr, "Expected to Fail");
        Assert(53, manager.GetError().GetCode() == 2018, "Wrong Error");
        AssertText(54, manager.GetError().GetHint(), "Tag already exists in queue, not added", "Wrong Hint");
        Assert(55, manager.GetCount() == 2, "The refused command should not be held");

        auto third = std::make_unique<vekIPPCxBaseTester>(3, "", &output);
        Assert(56, manager.Add(third.get()) == third.get(), "Expected to Add");
        third.release();
        Assert(57, manager.GetError().IsOk(), "A command added after a refusal should leave no error behind");

        Assert(58, !manager.AreAllComplete(), "Commands just added are not complete");
        // Completes the commands straight from Initialised, which the state table allows.
        for (int tag = 1; tag <= 3; ++tag)
            manager.Find(tag)->OnComplete();
        Assert(59, manager.AreAllComplete(), "Every command completed");
        manager.Clear();
        Assert(60, manager.GetCount() == 0 && manager.AreAllComplete(), "An empty manager is all complete");
        return HasPassed();
    }

private:
    // Hands ownership over only when Add accepts the command. On a refusal the unique pointer
    // deletes it and the caller gets null.
    static vekIPPCxBase* Add(vekIPPCxCmdMGR& manager, vekIPPCxOutputHDLRTester& output,
                             vekIPPCxInputHDLRTester& input, int tag, const char* arguments)
    {
        auto command = std::make_unique<vekIPPCxPtMeas>(tag, arguments, &output, &input);
        vekIPPCxBase* added = manager.Add(command.get());
        if (added != nullptr)
            command.release();
        return added;
    }

    // The first nominal point of a command, or null when there is no command, it is not a data
    // command, or it has no measurement or no nominals. The pointer leads into the command's own
    // measurement, so it must not be used after the command is removed.
    static const vekVPoint* Nominal(vekIPPCxBase* command)
    {
        auto* measuring = dynamic_cast<vekIPPCxDataCmdBase*>(command);
        if (measuring == nullptr || !measuring->HasMeasurement() ||
            measuring->GetMeasurement()->GetNominals().GetCount() == 0)
            return nullptr;
        return &measuring->GetMeasurement()->GetNominals().Get(0);
    }

    static double NominalX(vekIPPCxBase* command)
    {
        const vekVPoint* nominal = Nominal(command);
        // The fallback equals no tag used here, so a missing nominal fails the comparison instead
        // of passing by chance.
        return nominal != nullptr ? nominal->GetPoint().GetX() : -1e300;
    }

    // Takes up to six values in the order X, Y, Z, I, J, K, one id each. The comparison is exact,
    // so a number parsed from the text must give the same double as the literal.
    void CheckNominal(int firstId, vekIPPCxBase* command, std::initializer_list<double> expected)
    {
        static const char* const messages[] = {"Invalid X value", "Invalid Y value", "Invalid Z value",
                                               "Invalid I value", "Invalid J value", "Invalid K value"};
        const vekVPoint* nominal = Nominal(command);
        const double got[] = {nominal ? nominal->GetPoint().GetX() : 0.0,  nominal ? nominal->GetPoint().GetY() : 0.0,
                              nominal ? nominal->GetPoint().GetZ() : 0.0,  nominal ? nominal->GetVector().GetI() : 0.0,
                              nominal ? nominal->GetVector().GetJ() : 0.0, nominal ? nominal->GetVector().GetK() : 0.0};
        int i = 0;
        for (double value : expected)
        {
            Assert(firstId + i, nominal != nullptr && got[i] == value, messages[i]);
            ++i;
        }
    }
};

VEK_REGISTER_UTEST(vekIPPCxCmdMGRUTest);
