#include "vekNLSNeutralNumbers.h"

#include "vekCallbackInfo.h"
#include "vekString.h"

#include <clocale>
#include <locale.h>
#include <string>

namespace
{

// The neutral number format a thread puts in place of its own while it wants neutral
// numbers. The one made over the process's locale is kept for reuse while that locale
// keeps its name; one made over a thread's own locale is made anew each time.
struct ThreadNumbers
{
    bool active = false;
    locale_t before = static_cast<locale_t>(0);  // the thread's locale while neutral
    locale_t neutral = static_cast<locale_t>(0); // the one in force while active
    locale_t kept = static_cast<locale_t>(0);    // neutral over the process's locale
    std::string keptOver;                        // the process's locale name it was made over

    ~ThreadNumbers()
    {
        Restore();
        if (kept)
            freelocale(kept);
    }

    void Restore()
    {
        if (!active)
            return;
        uselocale(before);
        if (neutral != kept)
            freelocale(neutral);
        active = false;
    }

    void MakeNeutral()
    {
        if (active)
            return;
        const locale_t current = uselocale(static_cast<locale_t>(0));
        locale_t made = static_cast<locale_t>(0);
        if (current == LC_GLOBAL_LOCALE)
        {
            const char* name = std::setlocale(LC_ALL, nullptr);
            if (!kept || !name || keptOver != name)
            {
                if (kept)
                    freelocale(kept);
                kept = Neutral(current);
                keptOver = name ? name : "";
            }
            made = kept;
        }
        else
            made = Neutral(current);
        if (!made)
            return;
        before = current;
        neutral = made;
        active = true;
        uselocale(made);
    }

    // The locale with "C" numbers and the other categories of base; null on failure.
    static locale_t Neutral(locale_t base)
    {
        const locale_t copy = duplocale(base);
        if (!copy)
            return static_cast<locale_t>(0);
        const locale_t made = newlocale(LC_NUMERIC_MASK, "C", copy);
        if (!made)
            freelocale(copy);
        return made;
    }
};

thread_local ThreadNumbers t_numbers;

} // namespace

vekNLSNeutralNumbers::vekNLSNeutralNumbers(int mode)
    : m_mode(mode)
{
    m_callback = GetLanguageCallback();
    if (m_callback)
    {
        vekCallbackInfo info(SWITCH_NUMBERS, mode == vekNLSNON_NEUTRAL ? this : nullptr);
        m_keptState = m_callback(info) != 0;
    }
    vekString::RefreshDecimalSeparator();
}

vekNLSNeutralNumbers::~vekNLSNeutralNumbers()
{
    if (m_callback)
    {
        vekCallbackInfo info(SWITCH_NUMBERS, m_keptState ? this : nullptr);
        m_callback(info);
    }
    vekString::RefreshDecimalSeparator();
}

bool vekNLSNeutralNumbers::SwitchThreadNumbers(bool languageNumbers)
{
    vekString::RefreshDecimalSeparator();
    const bool before = vekString::GetDecimalSeparator() != '.';
    if (languageNumbers)
        t_numbers.Restore();
    else
        t_numbers.MakeNeutral();
    vekString::RefreshDecimalSeparator();
    return before;
}
