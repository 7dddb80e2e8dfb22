/*
 * Keeps one in-memory table of part categories and answers lookups in both directions, from row to
 * text and from text to id. The lookups and the translation all go through Table(), so a change of
 * display names is seen by the calls that follow. Names stay fixed, while display names follow
 * TranslatePartCategoryNames, which therefore has to run before a search by translated text can
 * succeed.
 */
#include "vekPartCategory.h"

#include "vekUtils.h"

#include <array>
#include <cstddef>

namespace
{
constexpr int MAX_NAME = 127;

// The id repeats the row's position, so an id returned by a search can be passed on as a row:
// "Head" gives 5, and row 5 gives "Head".
struct Category
{
    int id;
    const char* name;
    vekString displayName;
};

std::array<Category, vekPART_CATEGORY_COUNT>& Table()
{
    static std::array<Category, vekPART_CATEGORY_COUNT> table = {{{0, "All", vekString("All")},
                                                                  {1, "Body", vekString("Body")},
                                                                  {2, "Component", vekString("Component")},
                                                                  {3, "Connector", vekString("Connector")},
                                                                  {4, "Extension", vekString("Extension")},
                                                                  {5, "Head", vekString("Head")},
                                                                  {6, "Holder", vekString("Holder")},
                                                                  {7, "Module", vekString("Module")},
                                                                  {8, "Stylus", vekString("Stylus")}}};
    return table;
}

bool InTable(int row)
{
    return row >= 0 && row < vekPART_CATEGORY_COUNT;
}
} // namespace

vekString GetPartCategoryName(int row)
{
    return InTable(row) ? vekString(Table()[static_cast<size_t>(row)].name) : vekString();
}

vekString GetPartCategoryDisplayName(int row)
{
    return InTable(row) ? Table()[static_cast<size_t>(row)].displayName : vekString();
}

int FindPartCategoryByName(const vekString& name)
{
    for (const Category& category : Table())
    {
        if (name == category.name)
            return category.id;
    }
    return -1;
}

int FindPartCategoryByDisplayName(const vekString& displayName)
{
    for (const Category& category : Table())
    {
        if (displayName == category.displayName)
            return category.id;
    }
    return -1;
}

void TranslatePartCategoryNames()
{
    for (Category& category : Table())
    {
        // Starts from the fixed name, not from the last display name, so the translation can be
        // repeated after a change of language.
        const vekString translated = Translate(category.name);
        category.displayName = vekString(translated.GetString(), MAX_NAME);
    }
}
