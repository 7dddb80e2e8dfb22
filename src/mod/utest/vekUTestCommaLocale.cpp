#include "vekUTestCommaLocale.h"

#include "vekPathUtils.h"
#include "vekString.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <string>

namespace
{
// Opens the named locale's numbers; null unless its decimal separator is ",".
locale_t OpenComma(const char* name)
{
    const locale_t locale = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
    if (!locale)
        return nullptr;
    if (std::strcmp(nl_langinfo_l(RADIXCHAR, locale), ",") == 0)
        return locale;
    freelocale(locale);
    return nullptr;
}
} // namespace

vekUTestCommaLocale::vekUTestCommaLocale()
{
    static const char* const names[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8",
                                        "it_IT.UTF-8", "es_ES.UTF-8", "pt_BR.UTF-8", "ru_RU.UTF-8", "sv_SE.UTF-8", "da_DK.UTF-8"};
    // The locales the build made live in <build>/tst/nls/locales; the locale data is read
    // while the locale is opened, so LOCPATH is needed only here.
    const char* before = std::getenv("LOCPATH");
    const std::string kept = before ? before : "";
    vekString folder = GetProgramPath().DirName();
    folder += "/../../../tst/nls/locales";
    if (GetPathType(folder) == vekPATH_FOLDER)
        setenv("LOCPATH", folder, 1);
    locale_t found = nullptr;
    for (const char* name : names)
    {
        found = OpenComma(name);
        if (found)
        {
            m_name = name;
            break;
        }
    }
    if (before)
        setenv("LOCPATH", kept.c_str(), 1);
    else
        unsetenv("LOCPATH");
    if (!found)
        return;
    m_locale = found;
    m_previous = uselocale(found);
    vekString::RefreshDecimalSeparator();
}

vekUTestCommaLocale::~vekUTestCommaLocale()
{
    if (!m_locale)
        return;
    uselocale(static_cast<locale_t>(m_previous));
    freelocale(static_cast<locale_t>(m_locale));
    vekString::RefreshDecimalSeparator();
}
