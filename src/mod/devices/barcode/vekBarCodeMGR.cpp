/*
 * Collects typed characters in m_buffer and compares them with the registered items. OnChar keeps
 * the buffer a beginning of some registered barcode, GetMatchStatus tests whether it is a whole
 * one, and NotifyBarcode tells the listeners and empties it. By-pass skips the comparison, and
 * suspending switches by-pass off, so the two are not on together. Apart from this, the static
 * functions look for a reader device and draw a barcode straight into a file.
 */
#include "vekBarCodeMGR.h"

#include "vekBarCodeBase.h"
#include "vekBarCodeInfo.h"
#include "vekBitmapDC.h"
#include "vekConfig.h"
#include "vekDevices.h"
#include "vekFileName.h"
#include "vekPattern.h"
#include "vekStringArray.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace
{
constexpr char CARRIAGE_RETURN = 13;

bool PresentDevicesMatch(const char* pattern)
{
    vekStringArray devices;
    // Only the answer counts; the list of devices found is dropped.
    return vekDevices::GetDevices(vekString(pattern), devices);
}

vekBarCodeMGR::DeviceLookup& Lookup()
{
    // One lookup shared by all managers, made on first use and returned by reference so that
    // SetDeviceLookup can replace it.
    static vekBarCodeMGR::DeviceLookup lookup = PresentDevicesMatch;
    return lookup;
}
} // namespace

vekBarCodeMGR::vekBarCodeMGR() = default;

vekBarCodeMGR::~vekBarCodeMGR() = default;

bool vekBarCodeMGR::RegisterBarcode(const vekBarCodeItem& item)
{
    // Refusing duplicates means that a typed text matches one item at most, and that removing the
    // first match is enough.
    if (IsBarcodeRegistered(item.GetBarcode()))
        return false;
    m_items.push_back(std::make_unique<vekBarCodeItem>(item));
    return true;
}

void vekBarCodeMGR::UnregisterBarcode(const vekString& barcode)
{
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [&](const auto& item) { return item->GetBarcode() == barcode; });
    if (found != m_items.end())
        m_items.erase(found);
}

void vekBarCodeMGR::UnregisterByTag(const vekString& pattern)
{
    vekPattern tagPattern(pattern);
    std::erase_if(m_items, [&](const auto& item) { return tagPattern.Match(item->GetTag()); });
}

bool vekBarCodeMGR::IsBarcodeRegistered(const vekString& barcode) const
{
    return std::any_of(m_items.begin(), m_items.end(), [&](const auto& item) { return item->GetBarcode() == barcode; });
}

bool vekBarCodeMGR::IsTagRegistered(const vekString& tag) const
{
    return std::any_of(m_items.begin(), m_items.end(), [&](const auto& item) { return item->GetTag() == tag; });
}

const vekBarCodeItem* vekBarCodeMGR::GetBarcodeAt(int index) const
{
    // The item stays owned by the manager. Its address survives later registrations, as the list
    // holds pointers, but not its removal.
    return index >= 0 && index < GetBarcodeCount() ? m_items[index].get() : nullptr;
}

void vekBarCodeMGR::Reset()
{
    m_items.clear();
}

bool vekBarCodeMGR::Continues(const char* typed, int n, char c) const
{
    const auto same = [](char a, char b) {
        // toupper is undefined for negative values other than EOF, hence the casts.
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    };
    return std::any_of(m_items.begin(), m_items.end(), [&](const auto& item) {
        const vekString& barcode = item->GetBarcode();
        // The barcode must be longer than the n typed characters to have a place for c. With n = 0
        // only its first character is compared.
        if (barcode.Length() <= n || !same(barcode.GetAt(n), c))
            return false;
        for (int i = 0; i < n; ++i)
            if (!same(barcode.GetAt(i), typed[i]))
                return false;
        return true;
    });
}

bool vekBarCodeMGR::OnChar(char c)
{
    if (c == CARRIAGE_RETURN)
        return false;
    bool taken = m_byPass;
    // While suspended, taken stays false and the buffer is left alone.
    if (!m_suspend && !m_byPass) {
        // The longest end of the typed text that, with c, starts some barcode is kept: stray
        // characters before a barcode do not hide it.
        for (int start = 0; start <= m_count && !taken; ++start) {
            // With "AAB1" registered and "AA" typed, another A fails at start 0 ("AAA") but fits
            // at start 1, so the buffer shrinks to "A" and becomes "AA" again below; B and 1 can
            // still follow. The last round, start equal to m_count, tries c alone.
            taken = Continues(m_buffer + start, m_count - start, c);
            if (taken && start > 0) {
                // memmove, because source and target overlap.
                std::memmove(m_buffer, m_buffer + start, static_cast<size_t>(m_count - start));
                m_count -= start;
                m_buffer[m_count] = 0;
            }
        }
        if (!taken)
            ClearBuffer();
    }
    if (!taken)
        return false;
    // The last place belongs to the closing 0. With 255 characters held, the buffer is emptied and
    // c becomes its first character.
    if (m_count == BUFFER_SIZE - 1)
        ClearBuffer();
    m_buffer[m_count++] = c;
    m_buffer[m_count] = 0;
    return true;
}

void vekBarCodeMGR::ProcessKey(char c)
{
    if (c == CARRIAGE_RETURN && GetMatchStatus() == 1)
        NotifyBarcode();
}

int vekBarCodeMGR::GetMatchStatus()
{
    // Reset first, so by-pass and a failed search both leave -1.
    m_matchIndex = -1;
    if (m_count == 0)
        return 0;
    if (m_byPass)
        return 1;
    const vekString buffer(m_buffer);
    for (int i = 0; i < GetBarcodeCount(); ++i) {
        const vekString& barcode = m_items[static_cast<size_t>(i)]->GetBarcode();
        if (barcode.Length() == m_count && barcode == buffer) {
            m_matchIndex = i;
            return 1;
        }
    }
    return 0;
}

void vekBarCodeMGR::NotifyBarcode()
{
    // Searches again instead of relying on the stored index, which may be out of date once items
    // have been removed.
    if (GetMatchStatus() != 1)
        return;
    // By-pass has to be tested first, since its match index is -1.
    if (m_byPass) {
        const vekString buffer(m_buffer);
        vekBarCodeInfo info(vekBarCodeItem(buffer, buffer));
        Notify(info);
    } else if (const vekBarCodeItem* item = GetBarcodeAt(m_matchIndex)) {
        // The listeners get a copy, so one of them may unregister the item during the call.
        vekBarCodeInfo info(*item);
        Notify(info);
    } else {
        return;
    }
    ClearBuffer();
}

void vekBarCodeMGR::ClearBuffer()
{
    m_count = 0;
    m_buffer[0] = 0;
}

void vekBarCodeMGR::SetByPass(bool byPass)
{
    m_byPass = byPass && !m_suspend;
    // Cleared in both directions, so characters typed in one mode do not count in the other.
    ClearBuffer();
}

void vekBarCodeMGR::SetSuspend(bool suspend)
{
    m_suspend = suspend;
    // Lifting the suspension does not bring by-pass back.
    if (suspend)
        m_byPass = false;
}

bool vekBarCodeMGR::DetectReader()
{
    const vekConfig config(vekConfig::GetDefaultFile(), "SETTINGS");
    const bool setting = config.ReadBool("Barcode", false);
    bool found = Lookup()("Barcode");
    // The second device is looked up only when the first is absent and the setting is on.
    if (!found)
        found = setting && Lookup()("Cypress PS/2 Keyboard");
    // A later call still answers afresh but leaves the state alone; RefreshReaderPresence
    // overwrites it.
    if (m_readerState == -1)
        m_readerState = found ? 1 : 0;
    return found;
}

void vekBarCodeMGR::SetDeviceLookup(DeviceLookup lookup)
{
    // An empty function is replaced here, because calling one would throw.
    Lookup() = lookup ? std::move(lookup) : DeviceLookup(PresentDevicesMatch);
}

bool vekBarCodeMGR::DrawBarcodeToFile(const vekString& symbology, const vekString& text, const vekFileName& file,
                                      int width, int height, bool showText)
{
    if (symbology.IsEmpty() || text.IsEmpty() || file.GetFullName().IsEmpty())
        return false;
    std::unique_ptr<vekBarCodeBase> barcode = CreateBarcodeByName(symbology);
    if (!barcode)
        return false;
    // Has to run before the size is chosen, as the module count comes from the pattern. A refused
    // text counts 0 modules.
    barcode->Encode(text);
    const int modules = barcode->GetModuleCount();
    if (symbology == "CodeEan13")
        width = modules + 25;
    else
        width = std::max(width, modules);
    if (width <= 0 || height <= 0)
        return false;
    // The barcode only borrows the surface, which must last until Save has read its bitmap.
    vekBitmapDC surface(platform::Rect{0, 0, width, height});
    barcode->SetText(text);
    barcode->SetDrawRect(platform::Rect{0, 0, width, height});
    barcode->SetDeviceContext(&surface);
    barcode->SetShowText(showText);
    barcode->Draw();
    return barcode->Save(file);
}
