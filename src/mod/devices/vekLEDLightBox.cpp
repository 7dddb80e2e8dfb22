/*
 * Holds an array of lights with deep copying, so that a saved or compared box never shares lights
 * with another.
 */
#include "vekLEDLightBox.h"

namespace
{
vekLEDLight& Outside()
{
    static thread_local vekLEDLight outside;
    // Reset at each call, so a stray write is not seen by the next caller; the object is per
    // thread, so threads do not share it.
    outside = vekLEDLight();
    return outside;
}
} // namespace

vekLEDLightBox::vekLEDLightBox(unsigned count) : m_lights(std::make_unique<vekLEDLight[]>(count)), m_count(count)
{
}

vekLEDLightBox::vekLEDLightBox(const vekLEDLightBox& other)
    : m_lights(std::make_unique<vekLEDLight[]>(other.m_count)), m_count(other.m_count)
{
    for (unsigned i = 0; i < m_count; ++i)
        m_lights[i] = other.m_lights[i];
}

vekLEDLightBox::~vekLEDLightBox() = default;

void vekLEDLightBox::Assign(const vekLEDLightBox& other)
{
    if (this == &other)
        return;
    // With equal counts the array is reused and references from GetLight stay valid; another count
    // invalidates them.
    if (m_count != other.m_count) {
        m_lights = std::make_unique<vekLEDLight[]>(other.m_count);
        m_count = other.m_count;
    }
    for (unsigned i = 0; i < m_count; ++i)
        m_lights[i] = other.m_lights[i];
}

vekLEDLight& vekLEDLightBox::GetLight(int index)
{
    return HasLight(index) ? m_lights[index] : Outside();
}

const vekLEDLight& vekLEDLightBox::GetLight(int index) const
{
    return HasLight(index) ? m_lights[index] : Outside();
}
