// Objects saved alone into a session file and read back, with the program's XML saver and
// loader factories installed as the program installs them: the single-value I++ properties
// keep their names and values, and doubles come back bit for bit. Each object is written,
// read, written again; both writes and the values must agree.

#include "vekClassBase.h"
#include "vekClassInfo.h"
#include "vekCoordinate.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekIPPPropBool.h"
#include "vekIPPPropCoordinate.h"
#include "vekIPPPropDouble.h"
#include "vekIPPPropInt.h"
#include "vekIPPPropString.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekXMLDataLoader.h"
#include "vekXMLDataSaver.h"

#include <functional>
#include <memory>

namespace
{
// The program's factories while it lives; the previous ones afterwards.
class FactoryScope
{
public:
    FactoryScope()
        : m_saver(SetDataSaverFactory(CreateXMLDataSaver)), m_loader(SetDataLoaderFactory(CreateXMLDataLoader))
    {
    }
    FactoryScope(const FactoryScope&) = delete;
    FactoryScope& operator=(const FactoryScope&) = delete;
    ~FactoryScope()
    {
        SetDataSaverFactory(m_saver);
        SetDataLoaderFactory(m_loader);
    }

private:
    vekDataSaverFactory m_saver;
    vekDataLoaderFactory m_loader;
};

vekString Exact(double value)
{
    vekString text;
    text.Format("%.17g", value);
    return text;
}

vekString ExactPoint(const vekCoordinate& point)
{
    return Exact(point.GetX()) + " " + Exact(point.GetY()) + " " + Exact(point.GetZ());
}

// The class, name and value of a property or point, doubles with all their digits.
vekString Describe(const vekClassBase* object)
{
    if (object == nullptr)
        return "(nothing)";
    vekString text = object->GetClassInfo()->GetName();
    if (const auto* value = dynamic_cast<const vekIPPPropInt*>(object))
        text += " " + value->GetName() + "=" + vekString(value->GetValue());
    else if (const auto* value = dynamic_cast<const vekIPPPropDouble*>(object))
        text += " " + value->GetName() + "=" + Exact(value->GetValue());
    else if (const auto* value = dynamic_cast<const vekIPPPropString*>(object))
        text += " " + value->GetName() + "=" + value->GetValue();
    else if (const auto* value = dynamic_cast<const vekIPPPropBool*>(object))
        text += " " + value->GetName() + "=" + vekString(value->GetValue());
    else if (const auto* value = dynamic_cast<const vekIPPPropCoordinate*>(object))
        text += " " + value->GetName() + "=" + ExactPoint(value->GetValue());
    else if (const auto* value = dynamic_cast<const vekCoordinate*>(object))
        text += " " + ExactPoint(*value);
    return text;
}
} // namespace

class vekSessionFileRoundTripTest : public vekUTest
{
public:
    bool Run() override
    {
        if (!Assert(1, m_folder.IsValid(), "A scratch folder is needed"))
            return HasPassed();
        const FactoryScope factories;
        const vekCoordinate point(3.3333333333333335, -1e-9, 123.456789012345);
        const struct
        {
            std::function<std::unique_ptr<vekClassBase>()> make;
            const char* what;
        } rows[] = {
            {[] { return std::make_unique<vekIPPPropInt>("Speed", 7, vekMask(), 1); }, "an integer property"},
            {[] { return std::make_unique<vekIPPPropDouble>("Gain", 2.5, vekMask(), 1); }, "a double property"},
            {[] { return std::make_unique<vekIPPPropDouble>("Third", 3.3333333333333335, vekMask(), 1); },
             "a double property of 17 digits"},
            {[] { return std::make_unique<vekIPPPropDouble>("Tiny", 4e-9, vekMask(), 1); }, "a tiny double property"},
            {[] { return std::make_unique<vekIPPPropString>("Tip", "abc", vekMask(), 1); }, "a text property"},
            {[] { return std::make_unique<vekIPPPropBool>("Active", true, 1); }, "a flag property"},
            {[point] { return std::make_unique<vekIPPPropCoordinate>("Offset", point, vekMask(), 1); },
             "a coordinate property"},
            {[point] { return std::make_unique<vekCoordinate>(point); }, "a coordinate"},
        };
        int check = 10;
        for (const auto& row : rows)
        {
            const std::unique_ptr<vekClassBase> original = row.make();
            const vekString first = Write(*original, "first.xml");
            const std::unique_ptr<vekClassBase> read(Read("first.xml"));
            AssertText(check++, Describe(read.get()), Describe(original.get()),
                       vekString("The values read of ") + row.what);
            const vekString second = read ? Write(*read, "second.xml") : vekString();
            AssertText(check++, second, first, vekString("The second write of ") + row.what);
        }
        return HasPassed();
    }

private:
    vekUTestScratchFolder m_folder{"vekSessionFileRoundTripTest"};

    // Saves the object alone into the file through the installed saver factory; the text written.
    vekString Write(const vekClassBase& object, const char* name)
    {
        {
            const std::unique_ptr<vekDataSaver> writer(CreateDataSaver(m_folder / name, "Session"));
            if (writer == nullptr)
                return "(no saver)";
            vekSessionSaver saver(writer.get());
            saver.SaveObject(&object, "");
        }
        return m_folder.ReadFile(name);
    }

    vekClassBase* Read(const char* name)
    {
        const std::unique_ptr<vekDataLoader> reader(CreateDataLoader(m_folder / name));
        if (reader == nullptr)
            return nullptr;
        vekSessionLoader loader(reader.get());
        return loader.LoadObject(0);
    }
};

VEK_REGISTER_UTEST(vekSessionFileRoundTripTest);
