// The name rule of the name-entry dialogs: a free name is valid and comes back unchanged in
// its own case; a taken one (case ignored) comes back numbered ("_2", or the number after "_"
// raised by one, the first free number); a blank name is never valid and gives an empty name;
// with any name accepted every non-blank name is valid; once a tree is set its children, not
// the name list, name the taken names.

#include "vekDlgNameTPL.h"
#include "vekStringArray.h"
#include "vekTree.h"
#include "vekTreeData.h"
#include "vekTreeHelper.h"
#include "vekUTest.h"

#include <memory>
#include <string>

class vekDlgNameTPLUTest : public vekUTest
{
public:
    vekDlgNameTPLUTest() : m_template(std::make_unique<vekDlgNameTPL>()) {}

    bool Run() override
    {
        Assert(1, !m_template->GetNamesFlag() && m_template->GetNames().GetCount() == 0 && m_template->GetTree() == nullptr
                      && m_template->GetNamePatternText().CompareWithCase("[-a-zA-Z0-9_]"),
               "a new name template is not empty with the name pattern [-a-zA-Z0-9_]");

        vekStringArray list;
        for (const char* name : {"Name1", "Name2", "Name3", "Name_4", "NAME_", "name."})
            list.Add(vekString(name));
        auto tree = std::make_unique<vekTree>(std::make_unique<vekTreeData>(vekString("TestTree"), vekMask()), 0);
        vekTreeHelper helper(tree.get());
        for (int i = 0; i < list.GetCount(); ++i)
            helper.AddString(list.GetString(i).GetString(), vekString());

        m_template->SetNamesFlag(false);
        m_template->SetNames(list);
        ValidRun(10, "the list");
        InvalidRun(30, "the list");

        m_template->SetNames(vekStringArray());
        m_template->SetTree(tree.get());
        ValidRun(50, "the tree");
        InvalidRun(70, "the tree");

        m_template->SetNamesFlag(true);
        ValidRun(90, "any name accepted");
        vekString out;
        const bool taken = m_template->ValidateName(vekString("Name1"), &out);
        Assert(110, taken && out.CompareWithCase("Name1"), "with any name accepted a taken name was not valid unchanged");
        Assert(111, !m_template->ValidateName(vekString("  "), &out) && out.IsEmpty(),
               "with any name accepted a blank name was valid");

        m_template->SetNamesFlag(false);
        for (const char* name : {"Name", "Name_1", "Name_2"})
            helper.AddString(name, vekString());
        m_template->SetTree(tree.get());
        out.Clear();
        const bool valid = m_template->ValidateName(vekString("Name"), &out);
        Assert(112, !valid, "Name should be taken");
        Assert(113, out.CompareWithCase("Name_3"), ("the first free number was not used: \"" + std::string(out.GetString()) + "\"").c_str());

        // Numbers of more than one digit count on to the first free one; a text ending in "_"
        // alone starts at 2.
        m_template->SetTree(nullptr);
        struct Row
        {
            const char* name;
            const char* suggestion;
        };
        list.Add(vekString("Name_9"));
        list.Add(vekString("Name_10"));
        m_template->SetNames(list);
        const Row numbered[] = {{"Name_9", "Name_11"}, {"Name_10", "Name_11"}, {"NAME_", "NAME__2"}};
        for (const Row& row : numbered) {
            out.Clear();
            m_template->ValidateName(vekString(row.name), &out);
            Assert(114, out.CompareWithCase(row.suggestion),
                   (std::string(row.name) + " gave \"" + out.GetString() + "\" instead of \"" + row.suggestion + "\"").c_str());
        }
        return HasPassed();
    }

private:
    std::unique_ptr<vekDlgNameTPL> m_template;

    void ValidRun(int check, const char* source)
    {
        for (const char* name : {"NewName", "NewName2", "Name", "Name4", "Name_2", "NAME"}) {
            vekString out;
            const bool valid = m_template->ValidateName(vekString(name), &out);
            Assert(check, valid, (std::string(name) + " should be valid with the names of " + source).c_str());
            Assert(check + 1, out.CompareWithCase(name),
                   (std::string("Return name should be the same: ") + name + " gave \"" + out.GetString() + "\"").c_str());
        }
    }

    void InvalidRun(int check, const char* source)
    {
        Assert(check, !m_template->ValidateName(vekString("Name1"), nullptr),
               (std::string("Name1 should be invalid with the names of ") + source).c_str());
        struct Row
        {
            const char* name;
            const char* suggestion;
        };
        const Row rows[] = {{"Name1", "Name1_2"}, {"NAME1", "NAME1_2"}, {"Name3", "Name3_2"},
                            {"Name_4", "Name_5"}, {"name.", "name._2"}, {" ", ""}};
        for (const Row& row : rows) {
            vekString out("previous");
            const bool valid = m_template->ValidateName(vekString(row.name), &out);
            Assert(check + 1, !valid, (std::string(row.name) + " should be invalid with the names of " + source).c_str());
            Assert(check + 2, out.CompareWithCase(row.suggestion),
                   (std::string(row.name) + " suggested \"" + out.GetString() + "\" instead of \"" + row.suggestion + "\"").c_str());
        }
    }
};

VEK_REGISTER_UTEST(vekDlgNameTPLUTest);
