/*
 * Finds a free name by counting up from the name's own digit: with "Hole" and "Hole_2" held,
 * "Hole" gives "Hole_3", while a name not yet held comes back unchanged.
 */
#include "vekNameArray.h"

#include "vekPattern.h"

void vekNameArray::MakeUniqueName(const vekString& name, vekString& out) const
{
    out = name;
    if (name.IsBlank())
        return;

    // Compiled once, on first use.
    static vekPattern s_numbered("^\\(.*\\)_\\([0-9]\\)");
    vekString base = name;
    int number = 1;
    if (s_numbered.Match(name))
    {
        base = s_numbered.GetRegister(1);
        s_numbered.GetRegister(2).GetAsInteger(number);
    }
    while (Find(out) != -1)
    {
        ++number;
        out.Format("%s_%d", base.GetString(), number);
    }
}
