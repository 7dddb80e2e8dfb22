/*
 * Keeps the state mask and one detail text per table row, and draws the highest-ranking set row
 * into a read-only field. SetState changes mask and details, then refreshes the field and tells
 * the listeners only if something changed. The field is taken over when the bar's window is made;
 * before that, changes are kept and the first display picks them up.
 */
#include "vekStateReporter.h"

#include "vekDialogResource.h"
#include "vekUtils.h"

#include "plEditControl.h"
#include "plFont.h"

#include <cstdint>

// The row order is the ranking, as GetActiveRow stops at the first match: mask 0x0A, error and
// busy together, shows Error.
const vekStateReporter::StateRow vekStateReporter::s_rows[ROW_COUNT] = {
    {16, "EStop", 0x00FFFF, 0x0000FF, "EStop", 0x08, 0x1A},
    {8, "Error", 0x0000FF, 0xFFFFFF, "Error", 0x10, 0x0B},
    {2, "Busy", 0xE08B6E, 0x4DE7FE, "Busy", 0x1D, 0x0E},
    {4, "Locate", 0x3399FF, 0x000000, "Locate", 0x10, 0x04},
    {1, "Ready", 0xB4FFB4, 0x000000, "Homed", 0x1E, 0x02},
};

namespace {

const char* const NOT_HOMED = "Not Homed";
const char* const READY = "Ready";

} // namespace

void vekStateReporter::RegisterTemplate()
{
    // 114 x 19 dialog units; the edit at 10,2, 96 x 14.
    vekDialogResource bar = vekDialogResource::InDialogUnits(vekString(), 114, 19);
    bar.AddControl("EDIT", vekString(), IDC_STATE,
                   vekDialogResource::FromDialogUnits(10, 2, 96, 14),
                   platform::EditControl::EditCenter | platform::EditControl::EditReadOnly);
    vekDialogResource::Register(TEMPLATE_ID, bar);
}

vekStateReporter::vekStateReporter(platform::Window* owner) : vekDialogBar(owner)
{
    // Copied because SetState replaces the details, while the table stays constant for every
    // reporter.
    for (int row = 0; row < ROW_COUNT; ++row)
        m_details[row] = vekString(s_rows[row].detail);
}

vekStateReporter::~vekStateReporter()
{
    // Ends the TakeOver of OnCreated while the field member and the bar's bases still exist.
    m_stateField.GiveBack();
}

bool vekStateReporter::CreateBar()
{
    // The template is registered under a fixed id, so a second bar finds the first one's
    // registration.
    if (vekDialogResource::Find(TEMPLATE_ID) == nullptr)
        RegisterTemplate();
    if (!Create(TEMPLATE_ID))
        return false;
    EnableDocking(DOCK_TOP_OR_BOTTOM);
    return true;
}

bool vekStateReporter::OnCreated()
{
    platform::Window* field = FindChild(IDC_STATE);
    if (field != nullptr)
        m_stateField.TakeOver(*field);
    InitialiseDisplay();
    // Gives listeners the starting mask, although nothing has changed yet.
    NotifyListeners();
    return true;
}

int vekStateReporter::GetActiveRow() const
{
    for (int row = 0; row < ROW_COUNT; ++row) {
        if ((m_mask & s_rows[row].bit) != 0)
            return row;
    }
    return -1;
}

vekString vekStateReporter::GetDetail(int row) const
{
    if (row < 0 || row >= ROW_COUNT)
        return vekString(NOT_HOMED);
    return m_details[row];
}

unsigned vekStateReporter::SetState(unsigned bits, bool on, const vekString& detail)
{
    const unsigned old = m_mask;
    m_mask = CombineMask(m_mask, bits, on);
    bool detailChanged = false;
    // Only the first matching row takes the detail: bits 0x0A store it with Error and leave Busy's
    // alone. Clearing bits keeps the old details, and the detail argument is then ignored.
    if (on) {
        for (int row = 0; row < ROW_COUNT; ++row) {
            if ((bits & s_rows[row].bit) != 0) {
                detailChanged = m_details[row] != detail;
                m_details[row] = detail;
                break;
            }
        }
    }
    if (m_mask != old || detailChanged) {
        // The tooltip is refreshed on a mask change too, because another row, with its own detail,
        // may now be active.
        UpdateDisplay(m_mask != old, m_mask != old || detailChanged);
        NotifyListeners();
    }
    return m_mask;
}

vekString vekStateReporter::GetStateName() const
{
    const int row = GetActiveRow();
    return vekString(row < 0 ? READY : s_rows[row].word);
}

void vekStateReporter::NotifyListeners()
{
    NotifyCode(NOTIFY_STATE, reinterpret_cast<void*>(static_cast<uintptr_t>(m_mask)));
}

void vekStateReporter::InitialiseDisplay()
{
    if (m_stateField.IsCreated()) {
        platform::FontDescription description = m_stateField.GetFont().GetDescription();
        description.weight = 800;
        description.height = 20;
        description.outPrecision = 7;
        description.quality = 2;
        if (m_boldFont.CreateIndirect(description))
            m_stateField.SetFont(m_boldFont.GetFont());
    }
    UpdateDisplay(true, true);
}

void vekStateReporter::UpdateDisplay(bool stateChanged, bool detailChanged)
{
    if (!IsCreated() || !m_stateField.IsCreated())
        return;
    const int row = GetActiveRow();
    if (stateChanged) {
        if (row < 0) {
            m_stateField.SetColours(NO_ROW_TEXT, NO_ROW_BACKGROUND);
            m_stateField.SetText(Translate(READY), false);
        } else {
            m_stateField.SetColours(s_rows[row].text, s_rows[row].background);
            m_stateField.SetText(Translate(s_rows[row].word), false);
        }
    }
    if (detailChanged)
        m_stateField.SetToolTipText(GetDetail(row).GetString());
    m_stateField.Update();
}

// One shared bit is enough, not all of them. With Error active, bit 0x10 is outside the allowed
// 0x0B and refused, but a forced change passes through the forced mask 0x10. A forced change that
// misses its mask is still judged by the ordinary one. With no row active, force makes no
// difference.
bool vekStateReporter::AllowsChange(unsigned bits, bool force) const
{
    const int row = GetActiveRow();
    if (row < 0)
        return (bits & NO_ROW_ALLOWED) != 0;
    if (force && (bits & s_rows[row].forced) != 0)
        return true;
    return (bits & s_rows[row].allowed) != 0;
}
