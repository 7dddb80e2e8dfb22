#include "vekNLSNeutralNumbers.h"

#include "vekCallbackInfo.h"
#include "vekString.h"

#include <clocale>
#include <locale.h>

namespace
{

// The neutral number format a thread has put in place of its own, if any. Restored and
// freed when the thread ends.
struct ThreadNumbers
{
    locale_t neutral = static_cast<locale_t>(0);
    locale_t before = static_cast<locale_t>(0);

    ~ThreadNumbers() { Restore(); }

    void Restore()
    {
        if (!neutral)
            return;
        uselocale(before);
        freelocale(neutral);
        neutral = static_cast<locale_t>(0);
    }

    void MakeNeutral()
    {
        if (neutral)
            return;
        const locale_t current = uselocale(static_cast<locale_t>(0));
        const locale_t base = duplocale(current);
        if (!base)
            return;
        const locale_t made = newlocale(LC_NUMERIC_MASK, "C", base);
        if (!made)
        {
            freelocale(base);
            return;
        }
        before = current;
        neutral = made;
        uselocale(made);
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
