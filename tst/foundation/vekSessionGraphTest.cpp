// Saved object graphs: members against class defaults, embedded objects, shared and null
// pointers, cycles, owned pointers, base-class parts and object numbers beyond 16 bits,
// written through vekSessionSaver and read back through vekSessionLoader over the
// in-memory saver and loader; also hostile trees that must load without harm.

#include "vekCastError.h"
#include "vekClassBase.h"
#include "vekClassInfo.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekMemberTableEntry.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekString.h"
#include "vekUTest.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataNode.h"
#include "vekUTestDataSaver.h"

#include <climits>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace
{
// Checks vekSessionSaver and vekSessionLoader on object graphs held in memory. Most tests fill
// objects of the small persistent classes below, save them into the section tree of a
// vekUTestDataSaver, inspect that tree and read it back through a vekUTestDataLoader. Others build
// the tree by hand with AddSection, to give the loader input that the saver would not write.
// Counters at file level record deletions and range reports, so a test sets its counter to zero
// just before the step it measures. Objects loaded through shared pointers belong to nobody, so
// the tests delete them themselves.
int s_nodesDeleted = 0;
// Counts destroyed Stranger objects, which shows whether an object that the loader made but could
// not place was deleted.
int s_strangersDeleted = 0;

// Embedded by value in Node, so it gets a nested section of its own even when both coordinates are
// at their defaults.
class GraphPoint : public vekClassBase
{
public:
    const vekMemberTableEntry* GetMemberTable() const override { return s_memberTable; }
    const vekClassInfo* GetClassInfo() const override { return &s_classInfo; }
    static vekClassBase* CreateDefault() { return new GraphPoint(); }

    double m_x = 0.0;
    double m_y = 0.0;

    static const vekClassInfo s_classInfo;
    static const vekMemberTableEntry s_memberTable[];
};

// A node with simple members, an embedded object, two pointers that only refer and one that owns.
// Whoever loads a graph has to delete the objects behind m_link and m_other, while m_child goes
// with its node.
class Node : public vekClassBase
{
public:
    ~Node() override
    {
        // Deleting the child runs this destructor again for the child's own child, so deleting a
        // node with one child adds 2 to the counter. The shared pointers are left alone, because
        // in a cycle the same node would be deleted twice.
        delete m_child;
        ++s_nodesDeleted;
    }
    const vekMemberTableEntry* GetMemberTable() const override { return s_memberTable; }
    const vekClassInfo* GetClassInfo() const override { return &s_classInfo; }
    static vekClassBase* CreateDefault() { return new Node(); }

    // The defaults are neither zero nor empty, so a test can tell a member that kept its
    // constructed value from one that was cleared.
    int32_t m_count = 7;
    double m_size = 1.5;
    bool m_active = true;
    vekString m_label = "Node";
    GraphPoint m_origin;
    Node* m_link = nullptr;  // shared, not owned
    Node* m_other = nullptr; // shared, not owned
    Node* m_child = nullptr; // owned

    static const vekClassInfo s_classInfo;
    static const vekMemberTableEntry s_memberTable[];
};

// Persists its node part as a base part.
class Leaf : public Node
{
public:
    // Writes the leaf's own members first and the node's members as a separate base section,
    // because the leaf's table lists only Depth.
    void Save(vekSessionSaver& saver) const override
    {
        saver.SaveMembers(this);
        saver.SaveBase(this, &Node::s_classInfo, Node::s_memberTable);
    }
    // Ignores the record passed in: a leaf has a single base part, so the node's table is the one
    // to read with.
    void LoadBaseParts(const vekClassInfo*, vekSessionLoader& loader) override { loader.LoadBase(this, Node::s_memberTable); }
    const vekMemberTableEntry* GetMemberTable() const override { return s_memberTable; }
    const vekClassInfo* GetClassInfo() const override { return &s_classInfo; }
    static vekClassBase* CreateDefault() { return new Leaf(); }

    int32_t m_depth = 0;

    static const vekClassInfo s_classInfo;
    static const vekMemberTableEntry s_memberTable[];
};

// A registered class that no pointer member of a node can hold.
class Stranger : public vekClassBase
{
public:
    ~Stranger() override { ++s_strangersDeleted; }
    // Stranger has a record but no member table of its own; the record is what lets the loader
    // create one from a section name.
    const vekClassInfo* GetClassInfo() const override { return &s_classInfo; }
    static vekClassBase* CreateDefault() { return new Stranger(); }
    static const vekClassInfo s_classInfo;
};

// The name in the record is also the section name in a saved tree, so the hand-written trees and
// the checks must spell it the same way.
const vekClassInfo GraphPoint::s_classInfo("vekTstGraphPoint", &GraphPoint::CreateDefault);
const vekMemberTableEntry GraphPoint::s_memberTable[] = {
    vekMemberDouble<&GraphPoint::m_x>("X"),
    vekMemberDouble<&GraphPoint::m_y>("Y"),
    vekMemberEnd(),
};

const vekClassInfo Node::s_classInfo("vekTstGraphNode", &Node::CreateDefault);
// The sections follow the order of this table, and checks rely on it: Link, Other and Child are
// the first, second and third "NullPtr" of an empty node. The end entry has to stay last, as the
// table carries no length.
const vekMemberTableEntry Node::s_memberTable[] = {
    vekMemberInt<&Node::m_count>("Count"),
    vekMemberDouble<&Node::m_size>("Size"),
    vekMemberBool<&Node::m_active>("Active"),
    vekMemberString<&Node::m_label>("Label"),
    vekMemberObject<&Node::m_origin>("Origin"),
    vekMemberPointer<&Node::m_link>("Link"),
    vekMemberPointer<&Node::m_other>("Other"),
    vekMemberOwnedPointer<&Node::m_child>("Child"),
    vekMemberEnd(),
};

// The third argument names the node's record as the base. That record is defined above in the same
// file, so it is constructed before this one.
const vekClassInfo Leaf::s_classInfo("vekTstGraphLeaf", &Leaf::CreateDefault, &Node::s_classInfo);
const vekMemberTableEntry Leaf::s_memberTable[] = {
    vekMemberInt<&Leaf::m_depth>("Depth"),
    vekMemberEnd(),
};

const vekClassInfo Stranger::s_classInfo("vekTstGraphStranger", &Stranger::CreateDefault);

// Range reports received while a test runs.
int s_aboveMaxReports = 0;
// Describes the latest report only, since each report overwrites it.
bool s_reportNamedSaver = false;

// Stands in for the cast error handler while numbers grow past 16 bits: it counts the reports with
// the above-maximum message and notes whether the file named in the report is the saver's.
int RecordCastError(const char* file, int, const char* message)
{
    if (std::strcmp(message, vekCAST_ABOVE_MAX) == 0)
        ++s_aboveMaxReports;
    s_reportNamedSaver = std::strstr(file, "vekSessionSaver") != nullptr;
    return 0;
}

// Builds a hand-written tree: AddSection(parent, name, {{attribute, value}...}, text).
vekUTestDataNode* AddSection(vekUTestDataNode* parent, const char* name,
                             std::initializer_list<std::pair<const char*, const char*>> attributes = {},
                             const char* text = nullptr)
{
    // The new section is returned so that calls can be nested: the outer call adds the inner
    // section's child. Callers do not delete it.
    vekUTestDataNode* section = parent->AddChild(name);
    for (const auto& attribute : attributes)
        section->SetAttribute(attribute.first, attribute.second);
    if (text)
        section->SetText(text);
    return section;
}

// Answers false for a null section or a missing attribute, so the result of a failed FindChild can
// be passed straight in. A true answer also proves that the section is not null, which lets later
// parts of a condition use it.
bool AttributeIs(const vekUTestDataNode* section, const char* name, const char* expected)
{
    vekString value;
    return section && section->GetAttribute(name, value) && value.CompareWithCase(expected);
}

// Loads the object at index 0 below the tree's root as a node.
std::unique_ptr<Node> LoadFirstNode(const vekUTestDataNode& root)
{
    vekUTestDataLoader reader(root);
    vekSessionLoader loader(&reader);
    vekClassBase* object = loader.LoadObject(0);
    // The cast gives null both when nothing was loaded and when the object is of another class; in
    // the second case no smart pointer holds the object yet, so it is deleted here. A Leaf passes
    // as a node.
    auto* node = dynamic_cast<Node*>(object);
    if (!node)
        delete object;
    return std::unique_ptr<Node>(node);
}

// Accepts only names that end in ".mem" and answers null for others. The length is tested first,
// since stepping back 4 characters in a shorter name would leave the string. The caller owns the
// saver.
vekDataSaver* CreateMemorySaver(const char* fileName, const char* rootName)
{
    const size_t length = std::strlen(fileName);
    if (length < 4 || std::strcmp(fileName + length - 4, ".mem") != 0)
        return nullptr;
    return new vekUTestDataSaver(rootName);
}

// Tree that CreateMemoryLoader reads from, borrowed from the running test. A factory receives only
// a file name, so the tree has to reach it this way.
const vekUTestDataNode* s_loaderTree = nullptr;

// Answers null while no tree is set, so the tree must be set before a loader is asked for. The
// name only has to contain ".mem".
vekDataLoader* CreateMemoryLoader(const char* fileName)
{
    return s_loaderTree && std::strstr(fileName, ".mem") ? new vekUTestDataLoader(*s_loaderTree) : nullptr;
}
} // namespace

class vekSessionGraphTest : public vekUTest
{
public:
    bool Run() override
    {
        // Each test has its own block of check numbers, such as 40 to 45 for shared objects, so a
        // failed number leads to its test. A test builds its own objects and trees and does not
        // use those of another.
        TestDefaultsLeftOut();
        TestValuesRoundTrip();
        TestSharedObjectsAndCycles();
        TestOwnedPointers();
        TestSkippedSections();
        TestLoadObjectByIndex();
        TestBasePart();
        TestHostileOwnership();
        TestNumbersBeyond16Bits();
        TestFactoriesAndMissingStreams();
        return HasPassed();
    }

private:
    // Saves an untouched node, first against its defaults and then whole, and loads the shorter
    // form back, which shows that leaving a member out loses nothing.
    void TestDefaultsLeftOut()
    {
        Node node;
        vekUTestDataSaver writer("vekXMLTree");
        vekSessionSaver saver(&writer);
        saver.SaveObject(&node, "");
        // Sections are counted from 1 in the tree, while LoadObject counts from 0, so
        // GetChildAt(1) and LoadObject(0) mean the same section.
        const vekUTestDataNode* section = writer.GetRoot().GetChildAt(1);
        Assert(1, section && section->GetName().CompareWithCase("vekTstGraphNode") && !section->HasAttribute("name"),
               "An object should be saved as a section named after its class, without a name when none is given");
        Assert(2, section && !section->FindChild("Count") && !section->FindChild("Size") && !section->FindChild("Active") && !section->FindChild("Label"),
               "Members equal to the class defaults should not be written");
        // The 4 children are the embedded point and the three null pointers; a simple member
        // written by mistake would raise the count.
        Assert(3, section && section->GetChildCount() == 4 && AttributeIs(section->FindChild("vekTstGraphPoint"), "name", "Origin"),
               "The embedded object should still be written, under its class name with the member as \"name\"");
        Assert(4, section && AttributeIs(section->FindChild("NullPtr", 1), "name", "Link") && AttributeIs(section->FindChild("NullPtr", 3), "name", "Child"),
               "Null pointer members should be written as \"NullPtr\" sections named after the member");
        // The node's simple members give 4 + 8 + 1 + 8 = 21 and the two doubles of the embedded
        // point add 16, which makes 37. The pointers add nothing.
        Assert(5, saver.GetMemberByteCount() == 37, "The member byte count should add 4, 8, 1, 8 per simple member, written or not");
        Assert(6, writer.GetOpenSectionCount() == 0, "Every section begun should be ended");

        vekUTestDataSaver all("vekXMLTree");
        vekSessionSaver allSaver(&all);
        allSaver.SetSaveAll(true);
        allSaver.SaveObject(&node, "");
        const vekUTestDataNode* full = all.GetRoot().GetChildAt(1);
        // The 4 simple members now join the 4 sections that are written in either mode, so 8 are
        // expected.
        Assert(7, full && full->FindChild("Count") && SameText(full->FindChild("Count")->GetText(), "7") && full->FindChild("Label") &&
                      full->GetChildCount() == 8,
               "With save-all every simple member should be written");

        std::unique_ptr<Node> loaded = LoadFirstNode(writer.GetRoot());
        Assert(8, loaded && loaded->m_count == 7 && loaded->m_size == 1.5 && loaded->m_active && loaded->m_label.CompareWithCase("Node"),
               "Members left out should load back with their default values");
    }

    // Saves and loads nodes with values at the edges: the integer limits, doubles that need 17
    // digits or large exponents, an empty label and a label with markup characters. Each case
    // takes two check numbers, from 20 to 25.
    void TestValuesRoundTrip()
    {
        const struct
        {
            int32_t count;
            double size;
            bool active;
            const char* label;
            double x;
        } cases[] = {
            {-5, 2.25, false, "node", 3.5},   // the label differs from the default only in case
            {INT_MIN, 0.1, true, "", -1e-300},
            {INT_MAX, -123456789.125, false, "a < b & \"c\"", 1e300},
        };
        int check = 20;
        for (const auto& c : cases)
        {
            Node node;
            node.m_count = c.count;
            node.m_size = c.size;
            node.m_active = c.active;
            node.m_label = c.label;
            // Only X is changed; Y stays at its default, is left out of the tree and has to come
            // back as 0.
            node.m_origin.m_x = c.x;
            vekUTestDataSaver writer("vekXMLTree");
            vekSessionSaver saver(&writer);
            saver.SaveObject(&node, "Top");
            Assert(check++, AttributeIs(writer.GetRoot().GetChildAt(1), "name", "Top"), "A given name should be written as \"name\"");
            std::unique_ptr<Node> loaded = LoadFirstNode(writer.GetRoot());
            vekString message;
            message.Format("Values %d, %.17g, %d, \"%s\", %g should load back unchanged", c.count, c.size, c.active, c.label, c.x);
            Assert(check++, loaded && loaded->m_count == c.count && loaded->m_size == c.size && loaded->m_active == c.active &&
                                loaded->m_label.CompareWithCase(c.label) && loaded->m_origin.m_x == c.x && loaded->m_origin.m_y == 0.0,
                   message);
        }
    }

    // Builds top to a and b with a shared pointer, a cycle and a self pointer, then checks the
    // numbering in the tree and the identity of the loaded objects. Saving such a graph ends only
    // because an object that already has a number is written as a reference.
    void TestSharedObjectsAndCycles()
    {
        Node top;
        auto* a = new Node();
        auto* b = new Node();
        a->m_label = "a";
        b->m_label = "b";
        top.m_link = a;
        top.m_other = a; // shared
        a->m_link = b;
        b->m_link = a;   // a cycle
        b->m_other = b;  // points at itself

        vekUTestDataSaver writer("vekXMLTree");
        vekSessionSaver saver(&writer);
        saver.SaveObject(&top, "");
        const vekUTestDataNode* section = writer.GetRoot().GetChildAt(1);
        const vekUTestDataNode* first = section ? section->FindChild("vekTstGraphNode", 1) : nullptr;
        const vekUTestDataNode* second = section ? section->FindChild("vekTstGraphNode", 2) : nullptr;
        // The object passed to SaveObject takes no number here, so a, the first object reached
        // through a pointer, gets 1.
        Assert(40, AttributeIs(first, "name", "Link") && AttributeIs(first, "id", "1") && first->FindChild("Label"),
               "The first pointer to an object should write it with \"id\" 1 and its members");
        Assert(41, AttributeIs(second, "name", "Other") && AttributeIs(second, "ref", "1") && second->GetChildCount() == 0 && !second->HasAttribute("id"),
               "A second pointer to the same object should be written as \"ref\" 1 only");
        const vekUTestDataNode* bSection = first ? first->FindChild("vekTstGraphNode") : nullptr;
        // Number 1 has to be known while a is still being written, since b lies inside a's section
        // and points back to it. The self pointer of b needs the same for number 2.
        Assert(42, AttributeIs(bSection, "id", "2") && AttributeIs(bSection ? bSection->FindChild("vekTstGraphNode", 1) : nullptr, "ref", "1") &&
                       AttributeIs(bSection ? bSection->FindChild("vekTstGraphNode", 2) : nullptr, "ref", "2"),
               "A cycle back to an object being written should become a \"ref\"");
        // Three full sections and three references: b to a, b to itself and the top's second
        // pointer to a.
        Assert(43, writer.GetRoot().CountSections("vekTstGraphNode") == 6, "The top, a and b should each be written once and the other three pointers as references");

        std::unique_ptr<Node> loaded = LoadFirstNode(writer.GetRoot());
        Node* la = loaded ? loaded->m_link : nullptr;
        Node* lb = la ? la->m_link : nullptr;
        // Comparing addresses matters here, since two equal copies of a would pass a check of the
        // labels alone.
        Assert(44, la && la == loaded->m_other && la->m_label.CompareWithCase("a"), "Two members pointing to one object should load as one shared object");
        Assert(45, lb && lb->m_label.CompareWithCase("b") && lb->m_link == la && lb->m_other == lb, "The cycle and the self pointer should load back");
        // The top does not own a or b, so the loaded pair and the original pair are each deleted
        // by hand.
        delete la;
        delete lb;
        delete a;
        delete b;
    }

    // Loads into nodes that already hold a child, once from a section with a child and once from
    // one with "NullPtr". The held child has to go in both cases.
    void TestOwnedPointers()
    {
        Node parent;
        parent.m_child = new Node();
        parent.m_child->m_label = "kid";
        vekUTestDataSaver writer("vekXMLTree");
        vekSessionSaver saver(&writer);
        saver.SaveObject(&parent, "");
        Node childless;
        // The second save with the same saver adds a second section below the root, which the
        // cases reach as position 2.
        saver.SaveObject(&childless, "");

        const struct
        {
            int position;
            const char* childLabel; // null: no child expected
        } cases[] = {{1, "kid"}, {2, nullptr}};
        int check = 50;
        for (const auto& c : cases)
        {
            Node target;
            target.m_child = new Node();
            // Set to zero after the target and its child are made, so the count covers only what
            // Load deletes. The destructors that run at the end of a round no longer matter.
            s_nodesDeleted = 0;
            vekUTestDataLoader reader(writer.GetRoot());
            vekSessionLoader loader(&reader);
            // Load reads members from the section the reader stands in, so the reader must enter
            // the object's section first; LoadObject needs no such step.
            reader.EnterChildAt(c.position);
            target.Load(loader);
            Assert(check++, s_nodesDeleted == 1, "Loading an owned pointer member should delete the object it held");
            Assert(check++, c.childLabel ? target.m_child && target.m_child->m_label.CompareWithCase(c.childLabel) : target.m_child == nullptr,
                   c.childLabel ? "The owned child should be loaded" : "A \"NullPtr\" section should load as null");
        }
    }

    // Mixes readable sections with ones that have to be passed over, and expects the loader to go
    // on with the next section after each.
    void TestSkippedSections()
    {
        s_strangersDeleted = 0;
        vekUTestDataNode root("vekXMLTree");
        vekUTestDataNode* node = AddSection(&root, "vekTstGraphNode");
        AddSection(node, "Count", {}, "12");
        AddSection(node, "count", {}, "99");                                      // member names are case-sensitive
        AddSection(node, "Unknown", {}, "x");                                     // no such member
        AddSection(node, "Size", {}, "abc");                                      // does not convert
        AddSection(node, "vekTstGraphNoSuchClass", {{"name", "Link"}, {"id", "4"}}); // class not registered
        // The loader creates this object from its class name, finds that Other cannot hold it and
        // deletes it. Number 5 must then not be remembered, or the next section would refer to a
        // deleted object.
        AddSection(node, "vekTstGraphStranger", {{"name", "Other"}, {"id", "5"}});   // a class the member cannot hold
        AddSection(node, "vekTstGraphNode", {{"name", "Link"}, {"ref", "5"}});       // never remembered
        AddSection(node, "vekTstGraphNode", {{"name", "Other"}, {"ref", "77"}});     // unknown number
        // Placed last on purpose: it loads only if the reader came back to the node's section
        // after each of the skipped ones.
        AddSection(node, "Label", {}, "L");
        std::unique_ptr<Node> loaded = LoadFirstNode(root);
        Assert(60, loaded && loaded->m_count == 12 && loaded->m_label.CompareWithCase("L"), "Known members around skipped sections should load");
        Assert(61, loaded && loaded->m_size == 1.5, "A value that does not convert should leave the constructed value");
        // The default 1.5 proves that a failed conversion does not write a zero into the member.
        Assert(62, loaded && !loaded->m_link && !loaded->m_other, "Pointers to unknown or unsuitable classes and unknown numbers should stay null");
        Assert(63, s_strangersDeleted == 1, "An object the member cannot hold should be deleted, not leaked");
    }

    // Reads three objects one after another through a single loader, with an unregistered class in
    // the middle, and watches where the reader stands between the calls.
    void TestLoadObjectByIndex()
    {
        vekUTestDataNode root("vekXMLTree");
        AddSection(AddSection(&root, "vekTstGraphPoint"), "X", {}, "1");
        AddSection(&root, "vekTstGraphUnknown");
        AddSection(&root, "vekTstGraphNode");
        vekUTestDataLoader reader(root);
        vekSessionLoader loader(&reader);
        std::unique_ptr<vekClassBase> first(loader.LoadObject(0));
        auto* point = dynamic_cast<GraphPoint*>(first.get());
        Assert(70, point && point->m_x == 1.0, "LoadObject(0) should read the first object below the root");
        // If the reader stayed inside the unknown section, the next index would be looked up among
        // that section's children instead of the root's.
        Assert(71, loader.LoadObject(1) == nullptr && reader.GetCurrent() == &root, "An unregistered class should give null and leave its section");
        std::unique_ptr<vekClassBase> third(loader.LoadObject(2));
        Assert(72, dynamic_cast<Node*>(third.get()) != nullptr, "LoadObject should go on after an unknown class");
        // The root has 3 sections, so 3 is the first index past the end and -1 lies before the
        // start.
        Assert(73, loader.LoadObject(3) == nullptr && loader.LoadObject(-1) == nullptr && reader.GetCurrent() == &root,
               "An index outside the children should give null");
    }

    // Changes members of both the leaf and its node part, so each of the two sections has
    // something to write and to load back.
    void TestBasePart()
    {
        Leaf leaf;
        leaf.m_depth = 3;
        leaf.m_count = 9;
        leaf.m_label = "leafy";
        vekUTestDataSaver writer("vekXMLTree");
        vekSessionSaver saver(&writer);
        saver.SaveObject(&leaf, "");
        const vekUTestDataNode* section = writer.GetRoot().GetChildAt(1);
        // The leaf has no pointers of its own, so the first node section directly below it is the
        // base part and not an object pointed to.
        const vekUTestDataNode* base = section ? section->FindChild("vekTstGraphNode") : nullptr;
        Assert(80, section && section->GetName().CompareWithCase("vekTstGraphLeaf") && section->FindChild("Depth"),
               "The derived object should be written under its own class with its own members");
        Assert(81, AttributeIs(base, "base", "true") && base->FindChild("Count") && base->FindChild("Label"),
               "The base part should be a section named after the base class with \"base\" = \"true\"");

        vekUTestDataLoader reader(writer.GetRoot());
        vekSessionLoader loader(&reader);
        std::unique_ptr<vekClassBase> object(loader.LoadObject(0));
        auto* loaded = dynamic_cast<Leaf*>(object.get());
        Assert(82, loaded && loaded->m_depth == 3 && loaded->m_count == 9 && loaded->m_label.CompareWithCase("leafy"),
               "The derived members and the base part should load back");
    }

    // Hand-written trees in which ownership does not form a tree. ~Node deletes its child, so an
    // object taken by two owners would be deleted twice; the checks fix which owner wins and who
    // is left with null.
    void TestHostileOwnership()
    {
        // Two owners for one object.
        {
            vekUTestDataNode root("vekXMLTree");
            vekUTestDataNode* top = AddSection(&root, "vekTstGraphNode");
            AddSection(top, "vekTstGraphNode", {{"name", "Link"}, {"id", "1"}});
            AddSection(top, "vekTstGraphNode", {{"name", "Child"}, {"ref", "1"}});
            vekUTestDataNode* other = AddSection(top, "vekTstGraphNode", {{"name", "Other"}, {"id", "2"}});
            // The top already took object 1 as its child, so this later claim has to leave the
            // child of object 2 null.
            AddSection(other, "vekTstGraphNode", {{"name", "Child"}, {"ref", "1"}});
            std::unique_ptr<Node> loaded = LoadFirstNode(root);
            Assert(90, loaded && loaded->m_child && loaded->m_child == loaded->m_link, "A first owner should take a shared object");
            Assert(91, loaded && loaded->m_other && !loaded->m_other->m_child, "A second owner of the same object should be refused");
            // Object 2 is only referred to and has to be deleted here. Object 1 is the top's child
            // and goes with it.
            if (loaded)
                delete loaded->m_other;
        }
        // An object that would own itself or an object above it.
        {
            vekUTestDataNode root("vekXMLTree");
            vekUTestDataNode* top = AddSection(&root, "vekTstGraphNode");
            vekUTestDataNode* a = AddSection(top, "vekTstGraphNode", {{"name", "Link"}, {"id", "1"}});
            // Object 1 names itself as its child, which would send its destructor into deleting
            // itself.
            AddSection(a, "vekTstGraphNode", {{"name", "Child"}, {"ref", "1"}});
            vekUTestDataNode* b = AddSection(a, "vekTstGraphNode", {{"name", "Other"}, {"id", "2"}});
            // Object 2 lies inside object 1 and claims it as its child, so the loader would hand
            // an object that is still being loaded to one below it.
            AddSection(b, "vekTstGraphNode", {{"name", "Child"}, {"ref", "1"}});
            std::unique_ptr<Node> loaded = LoadFirstNode(root);
            Node* la = loaded ? loaded->m_link : nullptr;
            Assert(92, la && !la->m_child && la->m_other && !la->m_other->m_child, "Ownership cycles should be refused");
            // Object 2 is reached through object 1 and therefore goes first.
            if (la)
                delete la->m_other;
            delete la;
        }
        // A repeated owned section: the object made for the first may be shared, so it is not deleted.
        {
            vekUTestDataNode root("vekXMLTree");
            vekUTestDataNode* top = AddSection(&root, "vekTstGraphNode");
            AddSection(AddSection(top, "vekTstGraphNode", {{"name", "Child"}, {"id", "1"}}), "Label", {}, "first");
            // This reference is the reason why the first child must survive: replacing it by the
            // second must not leave Link pointing to a deleted object.
            AddSection(top, "vekTstGraphNode", {{"name", "Link"}, {"ref", "1"}});
            AddSection(AddSection(top, "vekTstGraphNode", {{"name", "Child"}, {"id", "2"}}), "Label", {}, "second");
            std::unique_ptr<Node> loaded = LoadFirstNode(root);
            Assert(93, loaded && loaded->m_child && loaded->m_child->m_label.CompareWithCase("second") && loaded->m_link &&
                           loaded->m_link->m_label.CompareWithCase("first"),
                   "An object referred to elsewhere should survive a repeated owned section");
            // The first child lost its owner when the second took its place, so it is deleted
            // here, while the second goes with the top.
            if (loaded)
                delete loaded->m_link;
        }
    }

    // Saves 70000 shared objects with one saver, refers again to one with a number above 65535,
    // and checks that the reference finds that object after loading. A number cut to 16 bits would
    // turn 65537 into 1 and point to the wrong object.
    void TestNumbersBeyond16Bits()
    {
        // A balanced tree of shared pointers, more objects than 16-bit numbers can tell apart.
        const int count = 70000;
        std::vector<std::unique_ptr<Node>> nodes;
        nodes.reserve(count);
        for (int i = 0; i < count; ++i)
        {
            nodes.push_back(std::make_unique<Node>());
            nodes.back()->m_count = i;
        }
        // A second pass is needed because the pointers lead to nodes with higher indexes, which
        // have to exist first. Node i points to 2i + 1 and 2i + 2, so 70000 nodes need 17 levels,
        // where a chain would nest 70000 sections.
        for (int i = 0; i < count; ++i)
        {
            if (2 * i + 1 < count)
                nodes[i]->m_link = nodes[2 * i + 1].get();
            if (2 * i + 2 < count)
                nodes[i]->m_other = nodes[2 * i + 2].get();
        }
        Node top;
        top.m_link = nodes[0].get();
        Node late; // refers again to the object numbered 65537

        s_aboveMaxReports = 0;
        // The earlier handler is kept, because the new one stays installed until it is replaced.
        const vekCastErrorHandler previous = SetCastErrorHandler(RecordCastError);
        vekUTestDataSaver writer("vekXMLTree");
        vekSessionSaver saver(&writer);
        saver.SaveObject(&top, "");
        // The numbers run from 1 to 70000 and the top takes none, so 70000 - 65535 = 4465 reports
        // are expected.
        Assert(100, s_aboveMaxReports == count - 65535 && s_reportNamedSaver, "Each number above 65535 should be reported by the saver");

        // Which node got the number depends on the order of saving, so it is looked up in the
        // tree. Its Count is its index in the list; a node whose index equals the default 7 would
        // have no Count and leave the target at -1.
        const vekUTestDataNode* numbered = FindById(writer.GetRoot(), "65537");
        const vekUTestDataNode* countSection = numbered ? numbered->FindChild("Count") : nullptr;
        int target = -1;
        if (countSection)
            countSection->GetText().GetAsInteger(target);
        Assert(101, target > 0 && target < count, "The object numbered 65537 should be in the saved tree");
        if (target <= 0 || target >= count)
        {
            // This early way out has to put the earlier handler back as well.
            SetCastErrorHandler(previous);
            return;
        }
        late.m_link = nodes[target].get();
        // Uses the same saver, since it is the one that remembers the number given to the target.
        saver.SaveObject(&late, "");
        SetCastErrorHandler(previous);
        const vekUTestDataNode* lateSection = writer.GetRoot().GetChildAt(2);
        Assert(102, AttributeIs(lateSection ? lateSection->FindChild("vekTstGraphNode") : nullptr, "ref", "65537"),
               "A later reference should carry the whole number");

        // Both objects are read by one loader, so a number met in the first object can be resolved
        // in the second.
        vekUTestDataLoader reader(writer.GetRoot());
        vekSessionLoader loader(&reader);
        std::unique_ptr<vekClassBase> loadedTop(loader.LoadObject(0));
        std::unique_ptr<vekClassBase> loadedLate(loader.LoadObject(1));
        std::vector<Node*> loadedNodes = Collect(dynamic_cast<Node*>(loadedTop.get()));
        auto* lateNode = dynamic_cast<Node*>(loadedLate.get());
        Node* lateLink = lateNode ? lateNode->m_link : nullptr;
        Assert(103, static_cast<int>(loadedNodes.size()) == count, "Every object of the tree should load");
        // A count alone could match in a copy; being among the collected nodes shows that it is
        // the same object.
        Assert(104, lateLink && lateLink->m_count == target && IsAmong(lateLink, loadedNodes),
               "A reference numbered above 65535 should load as the very object written under that number");
        // Each node appears once in the list, so none is deleted twice. The two loaded holders go
        // later, but they delete only their children and do not touch these pointers.
        for (Node* node : loadedNodes)
            delete node;
    }

    // Goes through savers and loaders made by installed factories, then through a session without
    // a stream, and last through an object whose class has no record.
    void TestFactoriesAndMissingStreams()
    {
        // Factories installed before this test are kept and put back by check 114.
        const vekDataSaverFactory previousSaver = SetDataSaverFactory(nullptr);
        const vekDataLoaderFactory previousLoader = SetDataLoaderFactory(nullptr);
        Assert(110, CreateDataSaver("a.mem", "vekXMLTree") == nullptr && CreateDataLoader("a.mem") == nullptr,
               "Without factories no saver or loader should be created");

        SetDataSaverFactory(CreateMemorySaver);
        std::unique_ptr<vekDataSaver> saver(CreateDataSaver("graph.mem", "vekXMLTree"));
        auto* memory = dynamic_cast<vekUTestDataSaver*>(saver.get());
        Assert(111, memory && memory->GetRoot().GetName().CompareWithCase("vekXMLTree"), "The installed saver factory should make the saver with its root");
        Assert(112, CreateDataSaver("graph.txt", "vekXMLTree") == nullptr, "A factory that refuses the file should give null");

        vekUTestDataNode root("vekXMLTree");
        AddSection(&root, "vekTstGraphNode");
        // Has to be set before CreateDataLoader is called, as the factory reads the tree at that
        // moment.
        s_loaderTree = &root;
        SetDataLoaderFactory(CreateMemoryLoader);
        std::unique_ptr<vekDataLoader> reader(CreateDataLoader("graph.mem"));
        vekSessionLoader loader(reader.get());
        std::unique_ptr<vekClassBase> object(loader.LoadObject(0));
        Assert(113, reader && dynamic_cast<Node*>(object.get()), "The installed loader factory should make a working loader");
        // Each call here both installs the earlier factory and answers with the one this test had
        // installed.
        Assert(114, SetDataSaverFactory(previousSaver) == CreateMemorySaver && SetDataLoaderFactory(previousLoader) == CreateMemoryLoader,
               "Installing a factory should answer the one installed before");
        // The tree is a local object, so the pointer is dropped before it can outlast it.
        s_loaderTree = nullptr;

        // Without a writer or reader nothing is written or read, and nothing breaks.
        Node node;
        vekSessionSaver silent(nullptr);
        silent.SaveObject(&node, "x");
        silent.SaveReference(&node, "x");
        silent.SaveBase(&node, &Node::s_classInfo, Node::s_memberTable);
        vekSessionLoader empty(nullptr);
        empty.LoadMembers(&node);
        // The byte count stays 0 although the node has members with sizes, so without a writer
        // they are not even counted.
        Assert(115, empty.LoadObject(0) == nullptr && silent.GetMemberByteCount() == 0, "A saver or loader without a stream should do nothing");

        // An object whose class has no record is written under the root's class name.
        vekUTestDataSaver writer("vekXMLTree");
        vekSessionSaver plain(&writer);
        vekClassBase unregistered;
        plain.SaveObject(&unregistered, "Thing");
        const vekUTestDataNode* section = writer.GetRoot().GetChildAt(1);
        Assert(116, section && section->GetName().CompareWithCase(vekSessionSaver::UNREGISTERED_CLASS_NAME) && AttributeIs(section, "name", "Thing"),
               "An object without a class record should still get a section");
    }

    // Searches with its own stack instead of calling itself, and answers null when no section has
    // the number. The result points into the tree and is valid only as long as the tree is.
    static const vekUTestDataNode* FindById(const vekUTestDataNode& section, const char* id)
    {
        std::vector<const vekUTestDataNode*> pending = {&section};
        while (!pending.empty())
        {
            const vekUTestDataNode* current = pending.back();
            pending.pop_back();
            if (AttributeIs(current, "id", id))
                return current;
            for (int i = 1; i <= current->GetChildCount(); ++i)
                pending.push_back(current->GetChildAt(i));
        }
        return nullptr;
    }

    // Every node reached from the top's link, each once.
    static std::vector<Node*> Collect(Node* top)
    {
        // Starts below the top, so the top itself is not in the result and the size can be
        // compared with the 70000 saved nodes. Owned children are not followed.
        std::vector<Node*> found;
        std::unordered_map<Node*, bool> seen;
        std::vector<Node*> pending;
        if (top && top->m_link)
            pending.push_back(top->m_link);
        while (!pending.empty())
        {
            Node* current = pending.back();
            pending.pop_back();
            // Null pointers are pushed unchecked and dropped here. Looking up a new node adds it
            // with false, and marking it as seen is what ends the walk in a cycle.
            if (!current || seen[current])
                continue;
            seen[current] = true;
            found.push_back(current);
            pending.push_back(current->m_link);
            pending.push_back(current->m_other);
        }
        return found;
    }

    // Compares addresses and not values, since the question is whether it is the same object.
    static bool IsAmong(const Node* node, const std::vector<Node*>& nodes)
    {
        for (const Node* candidate : nodes)
        {
            if (candidate == node)
                return true;
        }
        return false;
    }
};

VEK_REGISTER_UTEST(vekSessionGraphTest);
