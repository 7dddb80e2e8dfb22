// The collection of compiled patterns: growth, access, ownership and Transform.

#include "vekPattern.h"
#include "vekPatternCO.h"
#include "vekString.h"
#include "vekUTest.h"

// Takes collections of pattern pointers through growth, shrinking and text conversion, and checks
// who deletes the patterns. The collections hold pointers, not copies, so patterns that are local
// variables go only into collections that do not own them, and those made with new are deleted by
// an owning collection or by the test itself. Transform passes its text through the slots from
// first to last, each pattern working on what the one before left.
class vekPatternCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestAddAndGrow();
        TestAccess();
        TestTransform();
        TestOwnership();
        return HasPassed();
    }

private:
    void TestAddAndGrow()
    {
        vekPatternCO patterns(0);
        Assert(1, patterns.GetCount() == 0 && patterns.GetMaxSize() == 0 && patterns.IsFull() && !patterns.IsSet(0),
               "A new collection should be empty, without storage and full");
        vekPattern shared("a");
        Assert(2, patterns.Add(&shared) && patterns.GetMaxSize() == 256, "The first Add should make room for 256 patterns");
        // Starts at 1 because one pattern is in already, giving 300 in all. The first 256 fill the
        // room and the 257th forces the growth. Adding the same pointer repeatedly is possible
        // only because this collection does not own it.
        for (int i = 1; i < 300; ++i)
            patterns.Add(&shared);
        Assert(3, patterns.GetCount() == 300 && patterns.GetMaxSize() == 512, "300 patterns should grow the room to 512");
        bool allThere = true;
        for (int i = 0; i < 300; ++i)
            allThere = allThere && patterns.GetAt(i) == &shared;
        Assert(4, allThere, "Every pointer should survive the growth");
        Assert(5, !patterns.OwnsPatterns(), "Flags 0 should make a collection that does not own");
    }

    void TestAccess()
    {
        // Made without flags, the collection must not own its patterns: first is a local variable
        // and must not be deleted.
        vekPatternCO patterns;
        vekPattern first("x");
        patterns.Add(&first);
        patterns.Add(nullptr);
        Assert(10, patterns.IsSet(0) && !patterns.IsSet(1), "IsSet should be false for a null pointer");
        Assert(11, !patterns.IsSet(2) && !patterns.IsSet(-1) && patterns.GetAt(2) == nullptr && patterns.GetAt(-1) == nullptr,
               "Indexes outside the collection should not be set and answer null");
        patterns.Shrink(5);
        Assert(12, patterns.GetCount() == 2, "Shrink should never raise the count");
        patterns.Shrink(1);
        Assert(13, patterns.GetCount() == 1 && !patterns.IsSet(1), "Shrink(1) should drop the second slot");
        patterns.InitialiseElement(40);
        Assert(14, patterns.GetAt(39) == nullptr && !patterns.IsSet(39), "Slots never filled should read as null");
    }

    void TestTransform()
    {
        vekPattern suffix("^\\(.*\\)\\.txt$");
        vekPattern folder("^dir/\\(.*\\)");
        vekPattern never("^zzz\\(.*\\)");
        vekPatternCO patterns;
        patterns.Add(&suffix);
        patterns.Add(nullptr);
        patterns.Add(&never);
        patterns.Add(&folder);

        vekString text("dir/name.txt");
        // The first pattern turns dir/name.txt into dir/name, the null slot is passed over, "^zzz"
        // does not match, and the last one leaves name.
        patterns.Transform(text);
        Assert(20, text.CompareWithCase("name"), "Transform should apply each matching pattern in order");

        text = "other/name.txt";
        patterns.Transform(text);
        Assert(21, text.CompareWithCase("other/name"), "A pattern that does not match should leave the text");

        // The hyphen lies outside both registers, so it is lost when left and right are joined.
        vekPattern two("^\\([a-z]*\\)-\\([a-z]*\\)$");
        vekPatternCO joining;
        joining.Add(&two);
        text = "left-right";
        joining.Transform(text);
        Assert(22, text.CompareWithCase("leftright"), "Transform should put the joined registers in place of the text");

        text = "";
        patterns.Transform(text);
        Assert(23, text.IsEmpty(), "An empty text should stay empty");

        // Order matters: "^ab" only matches once "^a" has taken the first "a".
        vekPattern stripA("^a\\(.*\\)");
        vekPattern stripAB("^ab\\(.*\\)");
        vekPatternCO ordered;
        ordered.Add(&stripA);
        ordered.Add(&stripAB);
        // The text goes from aabc to abc and then to c. Walked backwards, "^ab" would not match
        // aabc and "^a" would leave abc.
        text = "aabc";
        ordered.Transform(text);
        Assert(24, text.CompareWithCase("c"), "Transform should walk the patterns forwards");
    }

    void TestOwnership()
    {
        vekPattern* kept = new vekPattern("k\\(.\\)");
        {
            vekPatternCO borrowing(0);
            borrowing.Add(kept);
        }
        // The borrowing collection is destroyed by now. Match finds "ka" inside okay, so register
        // 1 holds a.
        Assert(30, kept->Match("okay") && SameText(kept->GetRegister(1), "a"), "A collection that does not own should leave its patterns alive");
        delete kept;

        vekPatternCO owning(vekPatternCO::OWNS_PATTERNS);
        Assert(31, owning.OwnsPatterns(), "Flag OWNS_PATTERNS should make an owning collection");
        for (int i = 0; i < 260; ++i)
            owning.Add(new vekPattern("[0-9]+"));
        // The null takes the count to 261, and the owning collection has to cope with it when it
        // is destroyed. Index 259 is the last real pattern, added after the growth past 256.
        owning.Add(nullptr);
        Assert(32, owning.GetCount() == 261 && owning.GetAt(259)->Match("a12") && SameText(owning.GetAt(259)->GetRegister(0), "12"),
               "Owned patterns should be usable until the collection goes");
        vekPatternCO fromBool(true);
        Assert(33, fromBool.OwnsPatterns(), "A true flag should make an owning collection");
    }
};

VEK_REGISTER_UTEST(vekPatternCOUTest);
