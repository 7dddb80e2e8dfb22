#pragma once
// A fixed set of signal lights, all default when made. Assigning a box of another count
// takes that count.

#include "vekLEDLight.h"

#include <memory>

class vekLEDLightBox
{
public:
    explicit vekLEDLightBox(unsigned count);
    vekLEDLightBox(const vekLEDLightBox& other);
    vekLEDLightBox& operator=(const vekLEDLightBox& other) { Assign(other); return *this; }
    virtual ~vekLEDLightBox();

    // Takes the other's count (a new array when it differs) and copies every light.
    void Assign(const vekLEDLightBox& other);
    // The light at the index. An index outside the box gives a default light that belongs
    // to no box, so a stray write changes nothing.
    vekLEDLight& GetLight(int index);
    const vekLEDLight& GetLight(int index) const;
    unsigned GetCount() const { return m_count; }
    bool HasLight(int index) const { return index >= 0 && static_cast<unsigned>(index) < m_count; }

private:
    std::unique_ptr<vekLEDLight[]> m_lights;
    unsigned m_count;
};
