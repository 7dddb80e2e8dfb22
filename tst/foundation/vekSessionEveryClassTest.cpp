// Every registered persistent class that makes a default object is saved through a session
// in both modes (only what differs from a default object, and everything), as XML through
// the program's own writer and reader: what one save writes loads back to an object of the
// same class that saves the same text, and whose values, saved whole, are those written.

#include "vekClassBase.h"
#include "vekClassInfo.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekUTest.h"
#include "vekXMLDataLoader.h"
#include "vekXMLDataSaver.h"

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

namespace
{
std::string Save(const vekClassBase& object, bool saveAll)
{
    std::ostringstream out;
    {
        vekXMLDataSaver writer(out, "vekSessionEveryClass");
        vekSessionSaver saver(&writer);
        saver.SetSaveAll(saveAll);
        saver.SaveObject(&object, "");
    }
    return out.str();
}

std::unique_ptr<vekClassBase> Load(const std::string& text)
{
    std::istringstream in(text);
    vekXMLDataLoader reader(in);
    if (!reader.IsLoaded())
        return nullptr;
    vekSessionLoader loader(&reader);
    return std::unique_ptr<vekClassBase>(loader.LoadObject(0));
}
} // namespace

class vekSessionEveryClassTest : public vekUTest
{
public:
    bool Run() override
    {
        bool sawLibraryClass = false;
        for (const vekClassInfo* record = vekClassInfo::GetFirst(); record; record = record->GetNext())
        {
            // A name registered twice loads as its newest record only.
            if (vekClassInfo::Find(record->GetName()) != record)
                continue;
            const std::unique_ptr<vekClassBase> object(record->CreateObject());
            if (!object || object->GetClassInfo() != record)
                continue;
            sawLibraryClass = sawLibraryClass || std::strcmp(record->GetName(), "vekStringArray") == 0;
            for (const bool saveAll : {false, true})
                CheckRoundTrip(*object, record->GetName(), saveAll);
        }
        Assert(1, sawLibraryClass, "the walk of the registry should reach the library's own classes (vekStringArray)");
        return HasPassed();
    }

private:
    void CheckRoundTrip(const vekClassBase& object, const char* name, bool saveAll)
    {
        const std::string what = std::string(name) + (saveAll ? " saved whole" : " saved against its defaults");
        const std::string first = Save(object, saveAll);
        const std::unique_ptr<vekClassBase> loaded = Load(first);
        if (!Assert(2, loaded && loaded->GetClassInfo() == object.GetClassInfo(),
                    (what + " loads back as an object of its class from:\n" + first).c_str()))
            return;
        const std::string second = Save(*loaded, saveAll);
        AssertText(3, second.c_str(), first.c_str(), (what + ": loaded and saved again, the text is the same").c_str());
        AssertText(4, Save(*loaded, true).c_str(), Save(object, true).c_str(),
                   (what + ": loaded, every value is the one written").c_str());
    }
};
VEK_REGISTER_UTEST(vekSessionEveryClassTest);
