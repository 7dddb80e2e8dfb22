// The models of a four-port rack: the model assembly with its body and lid, one insert per
// port showing the model file of the port's type, the lid's open and closed positions and
// axes, and the hiding of the components kept in the ports. The rack part is made by a
// stand-in builder, so the scenario needs no parts catalogue.

#include "vekAssembly.h"
#include "vekAssemblyBuilder.h"
#include "vekAssemblyList.h"
#include "vekAssemblyMGR.h"
#include "vekComponentPart.h"
#include "vekComponentPartCO.h"
#include "vekCoordinateSystem.h"
#include "vekDBDisplayObject.h"
#include "vekDBHolder.h"
#include "vekDBMeshCO.h"
#include "vekDBTypeTable.h"
#include "vekIntArray.h"
#include "vekOemInfo.h"
#include "vekParameterList.h"
#include "vekRackLocation.h"
#include "vekRackLocationCO.h"
#include "vekRackModelMGR.h"
#include "vekStringArray.h"
#include "vekTreeData.h"
#include "vekTreeHelper.h"
#include "vekUTest.h"
#include "vekVector.h"

#include <memory>

namespace
{
// The two names serve twice: the builder stores them as insert models, and Run expects them as the
// end of an insert's model file.
const char* const PROBE_INSERT = "Racks/KDX-Probe.mbm";
const char* const HOLDER_INSERT = "Racks/KDX-StylusHolder.mbm";

// Builds the rack part "KDX": its geometry (body, lid, default insert) and its insert models.
class RackBuilder : public vekAssemblyBuilder
{
public:
    // Hangs the tree KDX/Geometry with its three meshes and KDX/ExtraModels with the insert models
    // under the parent. The names are fixed points: FindMesh looks below "KDX/Geometry/", and the
    // entries of ExtraModels are named after the port types that they serve.
    bool Build(vekTree* parent, int, const vekCoordinateSystem&, int) override
    {
        auto rack = std::make_unique<vekTree>(vekString("KDX"), vekDBTYPE_UNKNOWN, 0);
        auto geometry = std::make_unique<vekTree>(vekString("Geometry"), vekDBTYPE_UNKNOWN, 0);
        for (const char* name : {"Body", "Lid", "DefaultInsert"})
        {
            auto mesh = std::make_unique<vekDBMeshCO>(vekString(name), nullptr);
            // The default insert gets "Racks/KDX-DefaultInsert.mbm" here. That none of the four
            // inserts shows it later proves that the file was replaced according to the port type.
            mesh->SetModelFile(vekFileName(vekString("Racks/KDX-") + name + ".mbm"));
            geometry->AddChild(std::move(mesh));
        }
        rack->AddChild(std::move(geometry));
        // The helper works on the raw pointer of the rack, so the branch and its strings have to
        // be added before the rack is moved to the parent.
        vekTreeHelper helper(rack.get());
        helper.AddBranch("ExtraModels", 0, 0);
        helper.AddString("KDX-Probe", vekString(PROBE_INSERT), "ExtraModels");
        helper.AddString("KDX-StylusHolder", vekString(HOLDER_INSERT), "ExtraModels");
        parent->AddChild(std::move(rack));
        return true;
    }
    // Building from XML is refused; the scenario relies on Build alone.
    bool BuildFromXML(vekTree*, const vekCoordinateSystem&, bool, vekDataLoader&) override { return false; }
    // The getters return references, so the empty members exist to give them something that lives
    // as long as the builder.
    const vekString& GetUpperConnector() const override { return m_none; }
    const vekString& GetDockingPortType() const override { return m_none; }
    const vekParameterList& GetParameters() const override { return m_parameters; }

private:
    vekString m_none;
    vekParameterList m_parameters;
};

// The signature is the one that the create service asks for. The arguments are ignored, so
// whichever part is requested gets the KDX rack.
std::unique_ptr<vekAssemblyBuilder> CreateRackBuilder(const vekComponentPartCO*, vekSensorTipCO&,
                                                      vekCoordinateSystemCO&, vekXMLCatalogCO*)
{
    return std::make_unique<RackBuilder>();
}

// The stand-in builder installed while it lives.
class BuilderScope
{
public:
    // The previous services are saved in the initialiser, before the body replaces them; the other
    // way round the destructor would restore the test's own builder.
    BuilderScope() : m_previous(vekAssemblyBuilder::GetServices())
    {
        // The empty braces clear all the services, so that just the create function is set.
        vekAssemblyBuilder::Services services{};
        services.create = &CreateRackBuilder;
        vekAssemblyBuilder::SetServices(services);
    }
    // A copy would put the previous services back when it ended, while the first scope was still
    // in use.
    BuilderScope(const BuilderScope&) = delete;
    BuilderScope& operator=(const BuilderScope&) = delete;
    ~BuilderScope() { vekAssemblyBuilder::SetServices(m_previous); }

private:
    vekAssemblyBuilder::Services m_previous;
};

// Gives null for a missing assembly, an assembly without geometry, an unknown name, or a node that
// is not a mesh. Run uses this to prove that a mesh is absent as well as present. For "Lid" the
// path searched is "KDX/Geometry/Lid". The mesh stays part of the assembly's tree, so the pointer
// must not be deleted or used after the assembly is gone.
vekDBMeshCO* FindMesh(const vekAssembly* assembly, const char* name)
{
    if (assembly == nullptr || assembly->GetGeometry() == nullptr)
        return nullptr;
    return dynamic_cast<vekDBMeshCO*>(assembly->GetGeometry()->FindByPath((vekString("KDX/Geometry/") + name).GetString()));
}

// Compares exactly, which suits axes made of 0, 1 and -1. Calculated axes would need a tolerance.
bool Same(const vekVector& a, const vekVector& b)
{
    return a.GetI() == b.GetI() && a.GetJ() == b.GetJ() && a.GetK() == b.GetK();
}

// Wraps one name in the array that SetComponents takes.
vekStringArray RackModelMGRNames(const char* name)
{
    vekStringArray names;
    names.Add(vekString(name));
    return names;
}
} // namespace

// Run carries one rack and one model manager through the whole scenario, so later checks build on
// the state left by earlier ones. The rack model is built and handed over, and its inserts are
// compared with the port types. Then a port type, the lid and the visibility of the kept
// components are changed in turn. At the end the models are assigned to the rack itself, which is
// copied and has its display released.
class vekRackModelMGRUTest : public vekUTest
{
public:
    bool Run() override
    {
        if (vekOemInfo::GetProgramType() != 1)
            AddNote("The program's own parts catalogue comes with the program of type 1; the rack part here is "
                    "made by a stand-in builder");
        // Installed before the model is rebuilt below, and declared first so that it outlives the
        // assembly manager and all that is built with it.
        const BuilderScope builder;
        vekAssemblyMGR manager;
        // These are the names that TestHiding gives to the ports, so the components have to exist
        // in the manager first.
        for (const char* name : {"DLM2", "DLM3component", "TestGHNComponent"})
            manager.CreateComponent(vekString(name), true);
        // The ports keep working with the manager, and the model manager gets the raw pointer of
        // the rack. This order of declaration lets each of them end before what it was given.
        std::unique_ptr<vekDBHolder> rack = MakeRack(manager);
        vekRackModelMGR models(rack.get());

        Assert(1, models.GetModels().GetCount() == 0, "No rack model set - count should be 0");
        Assert(2, models.GetInserts().GetCount() == 0, "No insert models set - count should be 0");
        vekVector x, y, z;
        models.GetLidAxes(x, y, z);
        Assert(3, Same(x, vekVector(1, 0, 0)) && Same(y, vekVector(0, 1, 0)) && Same(z, vekVector(0, 0, 1)),
               "The initial lid axes should be the unit axes");

        // The two positions differ in the second coordinate alone, by 94.65 - 24.4 = 70.25, so
        // mixing them up would fail checks 7 and 8.
        const vekCoordinate open(0, 94.65, -6.35);
        const vekCoordinate closed(0, 24.4, -6.35);
        models.SetLidOffsets(open, closed);
        auto model = std::make_unique<vekAssembly>("KDX", &manager, false, true);
        model->GetComponents().Add(vekComponentPart(0, "Rack", "KDX", vekIntArray(32), 0.0));
        // The part is added first, so that the rebuild has something to build. SetModel needs the
        // finished geometry to divide it into the model and the inserts.
        model->Rebuild();
        // Releasing the pointer hands the assembly over to the model manager; the local variable
        // is null afterwards.
        models.SetModel(model.release(), vekString("KDX"));

        Assert(4, models.GetModels().GetCount() == 1, "Main rack body and lid assembly should be set");
        Assert(5, models.GetInserts().GetCount() == 4, "Should have 4 insert parts");
        Assert(6, models.GetRackType() == vekString("KDX"), "Incorrect rack type set");
        vekCoordinate gotOpen, gotClosed;
        models.GetLidOffsets(gotOpen, gotClosed);
        Assert(7, gotOpen == open, "Wrong open offset");
        Assert(8, gotClosed == closed, "Wrong closed offset");

        const vekAssembly* body = models.GetModels().GetAt(0);
        // The pointer is used again for checks 30 to 33, so the model assembly must not be rebuilt
        // or replaced in between.
        vekDBMeshCO* lid = FindMesh(body, "Lid");
        Assert(9, FindMesh(body, "Body") != nullptr && lid != nullptr, "The model should keep its body and lid");
        // The geometry is split: the model keeps the body and the lid, and the inserts checked
        // below keep the insert mesh alone.
        Assert(10, FindMesh(body, "DefaultInsert") == nullptr, "Model should not have insert element");
        // Up to here the model files are merely named and not yet loaded.
        Assert(11, !FindMesh(body, "Body")->IsLoaded() && !lid->IsLoaded(),
               "Body and lid model files should not be loaded yet");

        const vekParameterList& extra = models.GetExtraModels();
        Assert(12, extra.GetCount() == 2 && extra.HasParameter("KDX-Probe") && extra.HasParameter("KDX-StylusHolder"),
               "The KDX rack should have the KDX-Probe and KDX-StylusHolder inserts");

        // The order follows the port types set in MakeRack. Port 1 has the type "KDX-Probe", whose
        // entry in the extra models is PROBE_INSERT.
        const char* const expected[] = {PROBE_INSERT, HOLDER_INSERT, HOLDER_INSERT, PROBE_INSERT};
        for (int i = 0; i < 4; ++i)
        {
            const vekAssembly* insert = models.GetInserts().GetAt(i);
            const vekDBMeshCO* mesh = FindMesh(insert, "DefaultInsert");
            vekString message;
            message.Format("Insert %d should show %s without the body and lid", i, expected[i]);
            Assert(20 + i,
                   mesh != nullptr && mesh->GetModelFile().GetFullName().EndsWith(expected[i]) &&
                       FindMesh(insert, "Body") == nullptr && FindMesh(insert, "Lid") == nullptr,
                   message);
        }

        // Index 2 is Port3, which had the stylus holder insert, so a file left over from before
        // would be noticed. The count must stay 4, because inserts are matched to ports by index.
        rack->GetRackLocations().GetAt(2)->SetPortType(vekString("KDX-Other"));
        models.UpdateInserts();
        const vekDBMeshCO* empty = FindMesh(models.GetInserts().GetAt(2), "DefaultInsert");
        Assert(24, models.GetInserts().GetCount() == 4 && empty != nullptr && empty->GetModelFile().IsBlank(),
               "A port whose type has no insert model should keep an empty insert");

        // The lid pointer belongs to the model, so its origin shows directly what the manager has
        // done.
        models.OpenLid();
        Assert(30, lid->GetPlacement().GetOrigin() == open, "Failed to put lids into open position");
        models.CloseLid();
        Assert(31, lid->GetPlacement().GetOrigin() == closed, "Failed to put lids into closed position");
        // These axes are a quarter turn about the first axis. The lid is opened again before they
        // are read, and closing it must bring back the unit axes although the lid axes remain set.
        models.SetLidAxes(vekVector(1, 0, 0), vekVector(0, 0, -1), vekVector(0, 1, 0));
        models.OpenLid();
        lid->GetPlacement().GetAxes(x, y, z);
        Assert(32, Same(x, vekVector(1, 0, 0)) && Same(y, vekVector(0, 0, -1)) && Same(z, vekVector(0, 1, 0)),
               "An opened lid should have the lid axes");
        models.CloseLid();
        lid->GetPlacement().GetAxes(x, y, z);
        Assert(33, Same(x, vekVector(1, 0, 0)) && Same(y, vekVector(0, 1, 0)) && Same(z, vekVector(0, 0, 1)),
               "A closed lid should have the unit axes");

        TestHiding(*rack, models);

        // So far the models were kept in a local manager. They have to be in the rack's own one
        // before the copy is made, as the copy is taken from the rack.
        rack->GetRackModels().Assign(models);
        std::unique_ptr<vekDBHolder> copy = vekDBHolder::ConstructCopy(*rack);
        const vekRackModelMGR& copied = copy->GetRackModels();
        // The owner must be the new rack, and the first model must be another object than that of
        // the source. A copy that shared its assemblies would have the right counts and still
        // fail.
        Assert(60,
               copied.GetOwner() == copy.get() && copied.GetModels().GetCount() == 1 &&
                   copied.GetInserts().GetCount() == 4 &&
                   copied.GetModels().GetAt(0) != rack->GetRackModels().GetModels().GetAt(0) &&
                   copied.GetRackType() == vekString("KDX") && copied.GetExtraModels().GetCount() == 2,
               "A copied rack should hold its own copies of the models, owned by the copy");

        // Releasing the rack's display reaches every model and insert assembly.
        vekRackModelMGR& held = rack->GetRackModels();
        // The rack and all its assemblies get a display object first, so that there is something
        // to release.
        rack->SetDisplayObject(new vekDBDisplayObject());
        for (const vekAssemblyCO* assemblies : {&held.GetModels(), &held.GetInserts()})
            for (int i = 0; i < assemblies->GetCount(); ++i)
                assemblies->GetAt(i)->SetDisplayObject(new vekDBDisplayObject());
        rack->ReleaseDisplayObject();
        // The counts belong to the result: releasing the display must not remove the assemblies,
        // and with empty lists the loop below would prove nothing.
        bool released = !rack->HasDisplayObject() && held.GetModels().GetCount() == 1 && held.GetInserts().GetCount() == 4;
        for (const vekAssemblyCO* assemblies : {&held.GetModels(), &held.GetInserts()})
            for (int i = 0; i < assemblies->GetCount(); ++i)
                released = released && !assemblies->GetAt(i)->HasDisplayObject();
        Assert(61, released, "Releasing the rack's display should release every model and insert assembly's display");
        return HasPassed();
    }

private:
    // Makes the rack "HalixRack" of type KDX with four ports. The port types are equal to the
    // names under ExtraModels, which is how an insert finds its model file.
    static std::unique_ptr<vekDBHolder> MakeRack(vekAssemblyMGR& manager)
    {
        auto rack = std::make_unique<vekDBHolder>(vekString("HalixRack"));
        rack->SetRackType(vekString("KDX"));
        rack->SetNumberOfPorts(4);
        rack->BuildTree();
        const char* const types[] = {"KDX-Probe", "KDX-StylusHolder", "KDX-StylusHolder", "KDX-Probe"};
        for (int i = 0; i < 4; ++i)
        {
            vekString name;
            name.Format("Port%d", i + 1);
            // Port numbers start at 1 and indexes at 0, so "Port1" is found at index 0.
            auto* port = new vekRackLocation(name, i + 1, &manager);
            port->SetPortType(vekString(types[i]));
            rack->GetRackLocations().Add(port);
        }
        return rack;
    }

    // Needs the four ports from MakeRack and the components created in Run. The last state shows
    // the parts again, so the rack is left with nothing hidden.
    void TestHiding(vekDBHolder& rack, vekRackModelMGR& models)
    {
        // The cases differ on purpose: two ports hold their component, Port3 has none, and Port4
        // names a component that is not in the rack. Port4 must stay drawable, since hiding
        // concerns just the parts that are in their ports.
        const struct
        {
            bool inRack;
            const char* component;
        } ports[] = {{true, "DLM2"}, {true, "DLM3component"}, {false, nullptr}, {false, "TestGHNComponent"}};
        for (int i = 0; i < 4; ++i)
        {
            vekRackLocation* port = rack.GetRackLocations().GetAt(i);
            port->SetPartInRack(ports[i].inRack);
            if (ports[i].component != nullptr)
                port->SetComponents(RackModelMGRNames(ports[i].component));
        }
        const struct
        {
            const char* state;
            int hide; // -1: not called
            bool drawable[4];
        } states[] = {
            {"before hiding", -1, {true, true, true, true}},
            {"after hiding", 1, {false, false, true, true}},
            {"after showing", 0, {true, true, true, true}},
        };
        // Three states with four ports use the numbers 40 to 51, which stay below the 60 used
        // after this method.
        int check = 40;
        for (const auto& state : states)
        {
            // The first state skips the call, so it shows the visibility that the components start
            // with.
            if (state.hide >= 0)
                models.HidePartsInRack(state.hide == 1);
            for (int i = 0; i < 4; ++i)
            {
                vekString message;
                // The inserted text is either empty or "not " with its blank, which gives "should
                // not be drawable after hiding".
                message.Format("Port%d component should %sbe drawable %s", i + 1, state.drawable[i] ? "" : "not ",
                               state.state);
                Assert(check++, rack.GetRackLocations().GetAt(i)->GetComponents().IsVisible() == state.drawable[i],
                       message);
            }
        }
    }
};

VEK_REGISTER_UTEST(vekRackModelMGRUTest);
