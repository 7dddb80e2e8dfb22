/*
 * Keeps copies of a controller's lights and sends them back through SetLights, which transmits
 * only what differs from the lights last sent.
 */
#include "vekLEDControllerStack.h"

#include "vekLEDDelcomController.h"
#include "vekLEDLightBox.h"

vekLEDControllerStack::vekLEDControllerStack(vekLEDDelcomController& controller) : m_controller(&controller)
{
}

vekLEDControllerStack::~vekLEDControllerStack() = default;

void vekLEDControllerStack::Push()
{
    m_saved.Push(m_controller->GetLightBox());
}

void vekLEDControllerStack::Pop()
{
    if (m_saved.IsEmpty())
        return;
    // Starting from the current lights gives Pop a box to overwrite.
    vekLEDLightBox box(m_controller->GetLightBox());
    m_controller->SetLights(m_saved.Pop(box));
}
