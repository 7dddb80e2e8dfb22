// The calibration-quality property: read-only, Act locked, of its own database type, and its
// name and four values survive XML into a default-constructed one.

#include "vekDBTypeTable.h"
#include "vekIPPPropCalQuality.h"
#include "vekProperty.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekTmpUTestFile.h"
#include "vekTree.h"
#include "vekTreeData.h"
#include "vekTreeHelper.h"
#include "vekUTest.h"
#include "vekXMLDataLoader.h"
#include "vekXMLDataSaver.h"

// Builds a property from the name RMSError, three values and the number 33, then checks its flags,
// the branch it adds to a tree and the XML it saves. A second property, built without arguments,
// loads that XML and is compared with the three values passed in. Act is not passed in, so 2.0 is
// expected for it, the value of Def. The saving block has to run before the reader is made,
// because both use the same file.
class vekIPPPropCalQualityUTest : public vekUTest
{
public:
    bool Run() override
    {
        const vekTmpUTestFile xmlFile(this, "CalQual.xml");
        const vekProperty min("Min", 1.0);
        const vekProperty max("Max", 10.0);
        const vekProperty def("Def", 2.0);
        vekIPPPropCalQuality quality("RMSError", min, max, def, 33);
        Assert(1, quality.IsReadOnly(), "Prop should be read only");
        Assert(2, !quality.IsActEditable(), "Act prop should be locked");
        Assert(3, quality.GetDBType() == vekDBTYPE_CALQUALITYVALUE,
               "GetDBType() should have returned vekDBTYPE_CALQUALITYVALUE");

        vekTree root(std::make_unique<vekTreeData>("Tool", vekDBTYPE_UNKNOWN), 1);
        quality.AddToTree(&root);
        const vekTree* act = root.FindByPath("RMSError/Act");
        Assert(4, act != nullptr && (act->GetTreeDataConst()->GetDataMask() & vekTREEDATA_VALUE_EDIT) == 0,
               "The Act node of a calibration quality should not be editable");

        {
            // The inner scope destroys the saver and then the writer, so neither is alive when the
            // reader opens the file.
            vekXMLDataSaver writer(xmlFile, "vekXMLTree");
            vekSessionSaver saver(&writer);
            quality.Save(saver);
        }
        vekXMLDataLoader reader(xmlFile);
        reader.EnterSection("IPPProp");
        vekString type;
        reader.GetAttribute("type", type);
        // The string is used for both attributes, so the type must be compared before the second
        // call, which may write to it; && keeps that order.
        Assert(5, type.CompareWithCase("vekIPPPropCalQuality") && !reader.GetAttribute("mask", type),
               "Saved as its own type, without a commands mask");
        vekSessionLoader loader(&reader);
        vekIPPPropCalQuality loaded;
        loaded.Load(loader);
        Assert(6, loaded.GetName().CompareWithCase("RMSError"), "Expected GetName() to return RMSError");
        const vekProperty expected[] = {min, max, def, vekProperty("Act", 2.0)};
        // The loop numbers its checks 7 to 10: Min, Max, Def, Act.
        int check = 7;
        for (const vekProperty& value : expected)
        {
            const vekProperty* found = loaded.GetValues().Find(value.GetName());
            vekString message;
            message.Format("%s should be loaded as %s, is %s", value.GetName().GetString(), value.GetValueText().GetString(),
                           found != nullptr ? found->GetValueText().GetString() : "missing");
            Assert(check++, found != nullptr && found->IsEqual(value), message);
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekIPPPropCalQualityUTest);
