/*
 * Adapts the generic walk to vekPropertyCO: the constructors pass the collection on, and the
 * getters return the base's current item.
 */
#include "vekPropertyIT.h"

#include "vekPropertyCO.h"

vekPropertyIT::vekPropertyIT(vekPropertyCO* properties, int mode)
    : vekTypedIT(properties, mode)
{
}

vekPropertyIT::vekPropertyIT(const vekPropertyCO* properties)
    : vekTypedIT(properties)
{
}

vekProperty* vekPropertyIT::GetProperty() const
{
    return WritableItemAtPosition();
}

const vekProperty* vekPropertyIT::GetConstProperty() const
{
    return ItemAtPosition();
}
