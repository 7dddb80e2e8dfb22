// The class registry: records of the library's own classes are found by name although this
// test names none of those classes, lookups are exact, the newest record of a name wins,
// and base links make IsKindOf and IsDerivedFrom follow a class hierarchy.

#include "vekClassBase.h"
#include "vekClassInfo.h"
#include "vekUTest.h"

#include <memory>

namespace
{
// A small hierarchy: data <- single point <- surface point, data <- multi point.
class Data : public vekClassBase
{
public:
    // Answers the record of the class itself. A derived class has to override it again, as the
    // three below do, or its objects would pass for their base class.
    const vekClassInfo* GetClassInfo() const override { return &s_classInfo; }
    // Goes into the record as its factory, so that an object can be made without naming its class.
    // The caller owns the result; the tests hold it in a unique_ptr.
    static vekClassBase* CreateDefault() { return new Data(); }
    static const vekClassInfo s_classInfo;
};

class SinglePoint : public Data
{
public:
    const vekClassInfo* GetClassInfo() const override { return &s_classInfo; }
    static vekClassBase* CreateDefault() { return new SinglePoint(); }
    static const vekClassInfo s_classInfo;
};

class SurfacePoint : public SinglePoint
{
public:
    const vekClassInfo* GetClassInfo() const override { return &s_classInfo; }
    static vekClassBase* CreateDefault() { return new SurfacePoint(); }
    static const vekClassInfo s_classInfo;
};

class MultiPoint : public Data
{
public:
    const vekClassInfo* GetClassInfo() const override { return &s_classInfo; }
    static vekClassBase* CreateDefault() { return new MultiPoint(); }
    static const vekClassInfo s_classInfo;
};

// Records are registered in declaration order; the derived ones come first, so their base
// links point at records that are not registered yet.
const vekClassInfo SurfacePoint::s_classInfo("vekTstSurfPt800", &SurfacePoint::CreateDefault, &SinglePoint::s_classInfo);
// Only the address of the base record is taken here. That is valid before the record is
// constructed, but nothing may be read through it until then.
const vekClassInfo SinglePoint::s_classInfo("vekTstSinglePt", &SinglePoint::CreateDefault, &Data::s_classInfo);
const vekClassInfo MultiPoint::s_classInfo("vekTstMultiPt", &MultiPoint::CreateDefault, &Data::s_classInfo);
// No base record is given, so the chain of base links ends here.
const vekClassInfo Data::s_classInfo("vekTstMeasuredData", &Data::CreateDefault);

// Two records of one name: the later one is found.
vekClassBase* MakeNothing()
{
    return nullptr;
}
// Objects at namespace scope in one source file are constructed in the order they are defined, so
// this one registers first. No other record may be put between these two, since TestLookup expects
// the newer one's GetNext to answer this one.
const vekClassInfo s_olderRecord("vekTstTwice", &MakeNothing);
const vekClassInfo s_newerRecord("vekTstTwice", &MultiPoint::CreateDefault);
const vekClassInfo s_withoutFactory("vekTstNoFactory", nullptr);
} // namespace

class vekClassRegistryTest : public vekUTest
{
public:
    bool Run() override
    {
        TestLibraryClassesSurviveLinking();
        TestLookup();
        TestHierarchy();
        return HasPassed();
    }

private:
    // A linker normally takes an object file out of a static library only if something refers to
    // it. One that merely registers a class while it is constructed can be left out without any
    // error at link time, and the class is then missing at run time.
    void TestLibraryClassesSurviveLinking()
    {
        // Only registered by the foundation library's own objects, which nothing here refers to.
        const char* names[] = {"vekClassBasePtrCO", "vekStringArray"};
        int check = 1;
        for (const char* name : names)
        {
            const vekClassInfo* record = vekClassInfo::Find(name);
            // Without a record, made stays empty and nothing is called through a null pointer, so
            // the check below fails with its message.
            std::unique_ptr<vekClassBase> made(record ? record->CreateObject() : nullptr);
            vekString message;
            message.Format("%s was not found by name: its self-registration did not survive linking", name);
            Assert(check++, record && made && made->GetClassInfo() == record, message);
        }
    }

    void TestLookup()
    {
        // The rows with null cover wrong case, a trailing space, an empty name, a null name and an
        // unknown one. The eight rows take check numbers 10 to 17, and the checks after the loop
        // start at 30.
        const struct
        {
            const char* name;
            const vekClassInfo* expected;
        } cases[] = {
            {"vekTstSinglePt", &SinglePoint::s_classInfo},
            {"vekTstMeasuredData", &Data::s_classInfo},
            {"vektstsinglept", nullptr},
            {"VEKCLASSBASEPTRCO", nullptr},
            {"vekTstSinglePt ", nullptr},
            {"", nullptr},
            {nullptr, nullptr},
            {"NoSuchClass", nullptr},
        };
        int check = 10;
        for (const auto& c : cases)
        {
            vekString message;
            // A null pointer must not reach %s, so a null name and an expected null are both
            // printed as words.
            message.Format("Find(\"%s\") should answer %s", c.name ? c.name : "(null)", c.expected ? c.expected->GetName() : "null");
            Assert(check++, vekClassInfo::Find(c.name) == c.expected, message);
        }

        Assert(30, vekClassInfo::Find("vekTstTwice") == &s_newerRecord, "Find should answer the most recently registered record of a name");
        Assert(31, s_newerRecord.GetNext() == &s_olderRecord, "A new record should go to the head, before the one registered before it");
        Assert(32, s_withoutFactory.CreateObject() == nullptr && vekClassInfo::Find("vekTstNoFactory") == &s_withoutFactory,
               "A record without a factory should be found and create nothing");
        std::unique_ptr<vekClassBase> made(SurfacePoint::s_classInfo.CreateObject());
        Assert(33, made && made->GetClassInfo() == &SurfacePoint::s_classInfo, "CreateObject should make an object of the record's class");
    }

    void TestHierarchy()
    {
        SurfacePoint surface;
        Assert(40, surface.IsKindOf(&SurfacePoint::s_classInfo), "An object should be a kind of its own class");
        // The walk goes from SurfacePoint to SinglePoint to Data, so the second half of the check
        // needs two steps.
        Assert(41, surface.IsKindOf(&SinglePoint::s_classInfo) && surface.IsKindOf(&Data::s_classInfo),
               "An object should be a kind of every base reached through the base links");
        Assert(42, !surface.IsKindOf(&MultiPoint::s_classInfo), "An object should not be a kind of a sibling class");
        Assert(43, !surface.IsKindOf(nullptr), "IsKindOf of a null record should be false");

        // An object of the root class has no record, so IsKindOf has to cope with a null start as
        // well as with a null argument.
        vekClassBase root;
        Assert(44, !root.IsKindOf(&Data::s_classInfo) && root.GetClassInfo() == nullptr && root.GetMemberTable() == nullptr,
               "The root should have no record and no table");
        std::unique_ptr<vekClassBase> copy(root.Clone());
        Assert(45, !copy, "The root should not clone");
        Assert(46, root.GetMemberBase() == &root && surface.GetMemberBase() == &surface, "The member base should be the whole object");

        Assert(47, !vekClassInfo::IsDerivedFrom(nullptr, &Data::s_classInfo), "IsDerivedFrom of a null record should be false");
        // Both directions are asked. Data has no base link, so a walk from there ends without
        // meeting MultiPoint.
        Assert(48, vekClassInfo::IsDerivedFrom(&MultiPoint::s_classInfo, &Data::s_classInfo) &&
                       !vekClassInfo::IsDerivedFrom(&Data::s_classInfo, &MultiPoint::s_classInfo),
               "IsDerivedFrom should follow base links upwards only");
    }
};

VEK_REGISTER_UTEST(vekClassRegistryTest);
