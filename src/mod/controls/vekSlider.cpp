/*
 * Lets a whole-number slider stand for decimal values, optionally bent at a knee, and keeps a text
 * display in step with it. GetValue turns a position into a value and SetValue does the reverse,
 * both using the display's range when there is a knee. Scrolling reports to the change callback
 * first and then updates the display. A display must be attached before SetRange or a non-zero
 * knee is accepted.
 */
#include "vekSlider.h"

#include "vekErrorMGR.h"
#include "vekString.h"
#include "vekUtils.h"
#include "vekValueDisplayer.h"

#include <cmath>

namespace {

// Slider positions per unit of value: 0.25 is position 2500. Scaled values must fit in an int,
// which with 32 bits means up to about 214748.
const double kScale = 10000.0;

void ReportSliderError(const char* message)
{
    vekErrorMGR::Report(Translate(message), "", -1, -1, 4);
}

int ToPosition(double position)
{
    return static_cast<int>(std::lround(position));
}

} // namespace

vekSlider::vekSlider(ChangeCallback change, int data, FocusLostCallback focusLost)
    : m_change(change), m_focusLost(focusLost), m_data(data)
{
}

vekSlider::~vekSlider()
{
    // Destroyed here, while the callbacks and other members still exist for handlers that run as
    // the window goes.
    Destroy();
}

void vekSlider::SetCallbacks(ChangeCallback change, int data, FocusLostCallback focusLost)
{
    m_change = change;
    m_data = data;
    m_focusLost = focusLost;
}

bool vekSlider::SetRange(double min, double max, double page)
{
    if (m_display == nullptr) {
        ReportSliderError("The slider has no display to take its range");
        return false;
    }
    // Written as a negation so that NaN limits are refused too. Both tests come before any change,
    // so a refused call alters nothing.
    if (!(max >= min)) {
        ReportSliderError("The slider's range is empty");
        return false;
    }
    m_display->SetRange(min, max);
    // The old span and position are read before the slider's range is replaced, to keep the thumb
    // at the same share of its travel. From 0 to 10 at position 25000 the share is 0.25, and a new
    // range of 0 to 20 gives 50000. A position of 0 or an empty old span takes one half.
    const double oldSpan = static_cast<double>(GetRangeMax()) - GetRangeMin();
    const int oldPosition = GetPos();
    platform::Slider::SetRange(ToPosition(min * kScale), ToPosition(max * kScale));
    const double newSpan = (max - min) * kScale;
    const double share = oldPosition == 0 || oldSpan == 0.0 ? 0.5 : oldPosition / oldSpan;
    platform::Slider::SetPos(ToPosition(newSpan * share));
    SetPageSize(ToPosition(page * kScale));
    return true;
}

bool vekSlider::SetKnee(double fraction, double value)
{
    // Fraction 0 needs no display and skips the checks below.
    if (fraction == 0.0) {
        m_kneeFraction = 0.0;
        m_kneeValue = value;
        return true;
    }
    if (!(fraction > 0.0 && fraction < 1.0)) {
        ReportSliderError("The slider's knee must lie inside its travel");
        return false;
    }
    if (m_display == nullptr || !m_display->HasRange()) {
        ReportSliderError("The slider's knee needs a display with a range");
        return false;
    }
    // The knee value must lie strictly inside the range, so that both stretches have a length to
    // divide by.
    if (!(value > m_display->GetMinimum() && value < m_display->GetMaximum())) {
        ReportSliderError("The slider's knee value must lie inside the display's range");
        return false;
    }
    m_kneeFraction = fraction;
    m_kneeValue = value;
    return true;
}

void vekSlider::SetSnap(double value, double tolerance)
{
    m_snapValue = value;
    m_snapTolerance = tolerance;
}

double vekSlider::KneePosition() const
{
    return GetRangeMax() * m_kneeFraction;
}

double vekSlider::GetValue() const
{
    const double position = GetPos();
    double value = position / kScale;
    // SetKnee lets a knee in only with a display with a range; the spans are still checked so
    // that a range changed since never divides by zero.
    if (HasKnee() && m_display != nullptr && m_display->HasRange()) {
        // Two straight stretches meet at the knee. With range 0 to 100, fraction 0.5 and knee
        // value 10, the knee is at 500000: position 250000 gives 5 and 750000 gives 10 + 90 * 0.5
        // = 55.
        const double knee = KneePosition();
        const double rangeMin = GetRangeMin();
        const double rangeMax = GetRangeMax();
        const double min = m_display->GetMinimum();
        const double max = m_display->GetMaximum();
        if (position < knee && knee > rangeMin)
            value = min + (m_kneeValue - min) * (position - rangeMin) / (knee - rangeMin);
        else if (position >= knee && rangeMax > knee)
            value = m_kneeValue + (max - m_kneeValue) * (position - knee) / (rangeMax - knee);
        else
            value = m_kneeValue;
    }
    // Rounds down before snapping, so -0.5 becomes -1 and the snap test sees the whole number. A
    // tolerance of 0 turns snapping off.
    if (m_wholeNumbers)
        value = std::floor(value);
    if (m_snapTolerance != 0.0 && value >= m_snapValue - m_snapTolerance && value <= m_snapValue + m_snapTolerance)
        value = m_snapValue;
    return value;
}

void vekSlider::ShowInDisplay(double value)
{
    if (m_display == nullptr)
        return;
    vekString text;
    text.Format("%.*f", 8, value);
    m_display->SetText(text, true);
}

void vekSlider::SetValue(double value)
{
    if (m_display != nullptr) {
        // Clamped first, so the text and the thumb both come from the limited value. The change
        // callback is not called here.
        value = m_display->Clamp(value);
        ShowInDisplay(value);
    }
    double position = value * kScale;
    if (HasKnee() && m_display != nullptr && m_display->HasRange()) {
        const double knee = KneePosition();
        const double rangeMin = GetRangeMin();
        const double rangeMax = GetRangeMax();
        const double min = m_display->GetMinimum();
        const double max = m_display->GetMaximum();
        // The reverse of GetValue: in its example 55 gives 500000 + 500000 * 45 / 90 = 750000. A
        // stretch without length goes to the end of the range instead of dividing by zero.
        if (value <= m_kneeValue)
            position = m_kneeValue > min ? rangeMin + (knee - rangeMin) * (value - min) / (m_kneeValue - min) : rangeMin;
        else
            position = max > m_kneeValue ? knee + (rangeMax - knee) * (value - m_kneeValue) / (max - m_kneeValue) : rangeMax;
    }
    platform::Slider::SetPos(ToPosition(position));
    Invalidate();
}

void vekSlider::AttachDisplay(vekValueDisplayer* display, platform::Window* leftBuddy, platform::Window* rightBuddy,
                              bool takeFromDisplay)
{
    // Set before SetBuddies, which reads the new display when takeFromDisplay is true.
    m_display = display;
    double value = 0.0;
    if (!takeFromDisplay && display != nullptr) {
        vekString text;
        display->GetText(text);
        text.GetAsDouble(value);
    }
    SetBuddies(value, leftBuddy, rightBuddy, takeFromDisplay);
}

void vekSlider::SetBuddies(double value, platform::Window* leftBuddy, platform::Window* rightBuddy, bool takeFromDisplay)
{
    platform::Slider::SetBuddies(leftBuddy, rightBuddy);
    if (takeFromDisplay && m_display != nullptr)
        SyncFromDisplay();
    else
        platform::Slider::SetPos(ToPosition(value * kScale));
}

void vekSlider::SyncFromDisplay()
{
    if (m_display == nullptr)
        return;
    vekString text;
    m_display->GetText(text);
    double read = 0.0;
    text.GetAsDouble(read);
    // The sign is dropped: a typed -3 is shown and reported as 3.
    const double value = std::fabs(read);
    ShowInDisplay(value);
    if (m_change != nullptr)
        m_change(value, m_data);
}

void vekSlider::OnScroll(int code)
{
    // The end notice brings no new step, so the callback is not run for it.
    if (code == ScrollEnd)
        return;
    const double value = GetValue();
    if (m_change != nullptr)
        m_change(value, m_data);
    if (m_display != nullptr) {
        ShowInDisplay(value);
        // Pumping comes last, since messages handled in it may reach this slider again.
        PumpMessages(nullptr);
    }
}

void vekSlider::OnFocus(bool gained)
{
    // The callback runs only when focus is lost, and before the base class handles the loss.
    if (!gained && m_focusLost != nullptr)
        m_focusLost(GetPos() / kScale, m_data);
    platform::Slider::OnFocus(gained);
}
