// The Mill link's I++ client against the I++ server simulator: it connects and starts a
// session, selects the tool "RefTool", sets the speed and acceleration of the current tool
// and reads exactly those values back from the server, speed first.

#include "OrvaneIFEventMGR.h"
#include "OrvaneMillInterface.h"
#include "vekDoubleArray.h"
#include "vekMillServerInterface.h"
#include "vekUTest.h"
#include "vekUTestIPPSimulator.h"

#include <memory>

class vekMillServerInterfaceUTest : public vekUTest
{
public:
    vekMillServerInterfaceUTest()
    {
        SetExpectedAsserts(1);
        m_machine = std::make_unique<OrvaneMillInterface>("Mill", 0, nullptr, nullptr);
        m_eventMGR = std::make_unique<OrvaneIFEventMGR>();
        m_client = std::make_unique<vekMillServerInterface>(vekString(GetServerAddress()), m_eventMGR.get(), m_machine.get());
        CheckExpectedAsserts(0);
    }
    ~vekMillServerInterfaceUTest() override
    {
        m_client.reset();
        m_machine.reset();
        m_eventMGR.reset();
    }

    bool Run() override
    {
        // The simulator stands in for the server on a port free at run time.
        vekUTestIPPSimulator simulator;
        const bool started = simulator.StartOnFreePort();
        SetExpectedAsserts(2);
        const bool connected = started && m_client->Initialise(true, 3, 3.0, true, simulator.GetPort(), 0);
        CheckExpectedAsserts(0);
        if (!Assert(0, connected,
                    started ? "Connection to server failed." : "Connection to server failed. (the I++ simulator did not start)"))
            return HasPassed();

        Assert(1, m_client->SetTool("RefTool"), "Unable to set RefTool.");
        const bool speed = m_client->SetProperty(false, "GoToPar.Speed", 200.0, "VOIDVALUE");
        const bool accel = m_client->SetProperty(false, "GoToPar.Accel", 2000.0, "VOIDVALUE");
        Assert(2, speed, "Unable to set GoToPar.Speed property.");
        Assert(3, accel, "Unable to set GoToPar.Accel property.");

        vekDoubleArray values;
        m_client->GetMoveParameters(values);
        vekString message;
        message.Format("Move parameters weren't retrieved successfully. Expected 200 and 2000, got %d values: %g, %g",
                       values.GetCount(), values.GetCount() > 0 ? *values.GetAt(0) : -1.0,
                       values.GetCount() > 1 ? *values.GetAt(1) : -1.0);
        Assert(4, values.GetCount() == 2 && *values.GetAt(0) == 200.0 && *values.GetAt(1) == 2000.0, message.GetString());
        m_client->Disconnect();
        return HasPassed();
    }

private:
    std::unique_ptr<OrvaneIFEventMGR> m_eventMGR;
    std::unique_ptr<OrvaneMillInterface> m_machine;
    std::unique_ptr<vekMillServerInterface> m_client;
};

VEK_REGISTER_UTEST(vekMillServerInterfaceUTest);
