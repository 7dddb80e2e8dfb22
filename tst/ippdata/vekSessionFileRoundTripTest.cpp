// Objects saved alone into a session file and read back, with the program's XML saver and
// loader factories installed as the program installs them: every kind of I++ property (and
// a collection of them) keeps its name, mask and values, and doubles come back bit for bit. Each object is written,
// read, written again; both writes and the values must agree.

#include "vekClassBase.h"
#include "vekClassInfo.h"
#include "vekCoordinate.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekIPPPropBool.h"
#include "vekIPPPropCO.h"
#include "vekIPPPropCalQuality.h"
#include "vekIPPPropCoordinate.h"
#include "vekIPPPropDouble.h"
#include "vekIPPPropEnum.h"
#include "vekIPPPropInt.h"
#include "vekIPPPropParBlock.h"
#include "vekIPPPropStandard.h"
#include "vekIPPPropString.h"
#include "vekProperty.h"
#include "vekPropertyCO.h"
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
    // Each setter installs a factory and returns the one it replaced, which the members keep for
    // the destructor.
    FactoryScope()
        : m_saver(SetDataSaverFactory(CreateXMLDataSaver)), m_loader(SetDataLoaderFactory(CreateXMLDataLoader))
    {
    }
    // A copy would put the earlier factories back when it died, while the first scope still needed
    // its own.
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

// Seventeen significant digits tell any two different finite doubles apart, so equal texts mean
// equal values. 0.1 becomes 0.10000000000000001, and a loss in the last digit shows up.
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

// The type is part of the text, so an integer 4 that came back as a double 4 would be a mismatch
// even though the numbers are equal.
vekString DescribeValue(const vekProperty& value)
{
    vekString text = " " + value.GetName() + ":" + vekString(value.GetType()) + ":";
    switch (value.GetType())
    {
    case vekProperty::TYPE_DOUBLE:
        return text + Exact(value.GetDouble());
    default:
        return text + value.GetValueText();
    }
}

// The class, name and value of a property or point, doubles with all their digits.
vekString Describe(const vekClassBase* object)
{
    // A failed load becomes ordinary text, so it is reported as a difference from the original
    // instead of ending in a null dereference. It also covers a null item inside a collection.
    if (object == nullptr)
        return "(nothing)";
    // Starting with the class name catches an object that comes back with the right values but as
    // another class.
    vekString text = object->GetClassInfo()->GetName();
    if (const auto* parameters = dynamic_cast<const vekIPPPropParBlock*>(object))
        text += " " + parameters->GetName();
    // The simple kinds keep no mask in the file: it comes with the property's definition.
    if (const auto* standard = dynamic_cast<const vekIPPPropStandard*>(object))
        text += " " + standard->GetName() + " mask " + vekString(standard->GetCommandsMask());
    // The tests from the parameter block down to the collection are separate ifs, not a chain, so
    // an object that matches several of these types gets a part for each.
    if (const auto* standard = dynamic_cast<const vekIPPPropStandard*>(object))
        for (int i = 0; i < standard->GetValues().GetCount(); ++i)
            text += DescribeValue(*standard->GetValues().GetAt(i));
    if (const auto* enumerated = dynamic_cast<const vekIPPPropEnum*>(object))
        for (int i = 0; i < enumerated->GetChoices().GetCount(); ++i)
            text += " choice" + DescribeValue(*enumerated->GetChoices().GetAt(i));
    // Each item is described by recursion inside its own brackets, so a lost, added or reordered
    // item changes the text.
    if (const auto* properties = dynamic_cast<const vekIPPPropCO*>(object))
        for (int i = 0; i < properties->GetCount(); ++i)
            text += " [" + Describe(properties->GetAt(i)) + "]";
    // From here the tests form one chain, and only the first matching type adds its value.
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
// The default needs all 17 digits, so a file that kept fewer would give a different description.
std::unique_ptr<vekIPPPropStandard> MakeStandard()
{
    return std::make_unique<vekIPPPropStandard>("Accel", vekProperty("Min", -2.5), vekProperty("Max", 250.0),
                                                vekProperty("Def", 3.3333333333333335), 5);
}

// The values 0 and 2 leave a gap on purpose of the check: AllAxes stands at position 1 but has the
// value 2, so a position saved in place of the value would be noticed.
std::unique_ptr<vekIPPPropEnum> MakeEnum()
{
    vekPropertyCO choices;
    choices.Add(vekProperty("FixedHead", 0));
    choices.Add(vekProperty("AllAxes", 2));
    return std::make_unique<vekIPPPropEnum>("HeadMode", vekProperty("Min", "FixedHead"), vekProperty("Max", "AllAxes"),
                                            vekProperty("Def", "AllAxes"), choices, 6);
}
} // namespace

// Each row's object goes through Write, Read and Write again, with two comparisons that cover
// different losses. A value left out of the file would leave both files alike, and only the
// descriptions would differ. State that Describe leaves out, such as the mask of a simple
// property, can show only as a difference between the files.
class vekSessionFileRoundTripTest : public vekUTest
{
public:
    bool Run() override
    {
        // Without a folder no row can run; the failed assertion is already recorded, so HasPassed
        // reports it.
        if (!Assert(1, m_folder.IsValid(), "A scratch folder is needed"))
            return HasPassed();
        // Must exist before the first Write or Read, which create their saver and loader through
        // the installed factories. It lasts until Run returns, and the earlier factories are then
        // put back.
        const FactoryScope factories;
        // The three coordinates strain the number text in different ways: 17 digits, a tiny
        // negative with an exponent, and a long fraction.
        const vekCoordinate point(3.3333333333333335, -1e-9, 123.456789012345);
        const struct
        {
            // A function rather than an object, so each row builds its original only when its turn
            // comes and frees it before the next.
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
            {[] { return MakeStandard(); }, "a standard property"},
            {[] {
                 // Same class as the row before but with integer values, so the file has to keep
                 // the type of each value as well as its number.
                 return std::make_unique<vekIPPPropStandard>("Mode", vekProperty("Min", 1), vekProperty("Max", 9),
                                                             vekProperty("Def", 4), 3);
             },
             "a standard property of integers"},
            {[] { return MakeEnum(); }, "an enumerated property"},
            {[] {
                 // The default is the double nearest to one third, which Exact prints as
                 // 0.33333333333333331.
                 return std::make_unique<vekIPPPropCalQuality>("Quality", vekProperty("Min", 0.0),
                                                               vekProperty("Max", 1.0),
                                                               vekProperty("Def", 0.3333333333333333), 1);
             },
             "a calibration-quality property"},
            {[] { return std::make_unique<vekIPPPropParBlock>("ScanPar", 5); }, "a parameter block"},
            {[] {
                 auto properties = std::make_unique<vekIPPPropCO>();
                 properties->Add(new vekIPPPropInt("Speed", 7, vekMask(), 1));
                 // release() gives up ownership, since the temporary unique_ptr would otherwise
                 // delete the property at the end of this statement.
                 properties->Add(MakeStandard().release());
                 properties->Add(MakeEnum().release());
                 return properties;
             },
             "a collection of properties"},
        };
        // Every row uses two numbers, the even one for the values and the odd one for the second
        // write: the first row has 10 and 11, the fourth 16 and 17. A row inserted in the middle
        // shifts the numbers of all rows after it.
        int check = 10;
        for (const auto& row : rows)
        {
            const std::unique_ptr<vekClassBase> original = row.make();
            const vekString first = Write(*original, "first.xml");
            const std::unique_ptr<vekClassBase> read(Read("first.xml"));
            AssertText(check++, Describe(read.get()), Describe(original.get()),
                       vekString("The values read of ") + row.what);
            // With nothing read there is nothing to write, so an empty text is compared with the
            // first file.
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
            // The inner block makes the session saver go first and the writer after it, both
            // before the file is read. Reading while they were alive could give an unfinished
            // file.
            const std::unique_ptr<vekDataSaver> writer(CreateDataSaver(m_folder / name, "Session"));
            if (writer == nullptr)
                return "(no saver)";
            vekSessionSaver saver(writer.get());
            saver.SaveObject(&object, "");
        }
        return m_folder.ReadFile(name);
    }

    // The caller owns the object returned, or gets null when no loader could be made. The session
    // loader and its reader are gone on return, so the object must stand without them.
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
