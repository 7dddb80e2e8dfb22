/*
 * Shows a static text or picture through a QLabel. RegisterLabelClass files the functions that
 * make the widget and move its text under the name that Label::Create passes on. The other methods
 * fetch the QLabel anew on each call and do nothing, or answer false, when there is none.
 */
#include "plLabel.h"

#include "plQtBridge.h"
#include "plWindowClass.h"

#include "plImage.h"

#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>

namespace platform {

const char* const Label::ClassName = "STATIC";

namespace {

QWidget* MakeLabel(QWidget* parent, uint32_t style)
{
    auto* label = new QLabel(parent);   // owned by its parent widget, or by the window
    // By default QLabel guesses the format and would render text that looks like markup.
    label->setTextFormat(Qt::PlainText);
    // The low two bits hold the alignment; 0 and 3 both end up left.
    switch (style & 0x3) {
    case Label::LabelCenter: label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter); break;
    case Label::LabelRight: label->setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
    default: label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter); break;
    }
    if ((style & Label::LabelWrap) != 0)
    {
        label->setWordWrap(true);
        // Keeps the horizontal part chosen above and swaps vertical centring for the top.
        label->setAlignment((label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    }
    return label;
}

void SetLabelText(QWidget* widget, const std::string& text)
{
    // The cast holds because MakeLabel makes the widgets of this class.
    static_cast<QLabel*>(widget)->setText(ToQString(text));
}

std::string GetLabelText(const QWidget* widget)
{
    return FromQString(static_cast<const QLabel*>(widget)->text());
}

} // namespace

void RegisterLabelClass()
{
    WindowClass windowClass;
    windowClass.make = MakeLabel;
    windowClass.paintsItself = true;
    windowClass.setText = SetLabelText;
    windowClass.getText = GetLabelText;
    RegisterWindowClass(Label::ClassName, windowClass);
}

bool Label::Create(uint32_t style, const Rect& rect, Window* parent, int id, const std::string& text)
{
    return Window::Create(ClassName, text, style, rect, parent, id);
}

void Label::SetImage(const Image& image)
{
    auto* label = qobject_cast<QLabel*>(NativeWidget(*this));
    if (!label)
        return;
    if (image.IsNull()) {
        label->setPixmap(QPixmap());
        // A QLabel holds either a text or a pixmap, so the text has to be set again.
        label->setText(ToQString(Window::GetText()));
    } else {
        label->setPixmap(QPixmap::fromImage(NativeImage(image)));
    }
}

bool Label::HasImage() const
{
    auto* label = qobject_cast<QLabel*>(NativeWidget(*this));
    return label && !label->pixmap().isNull();
}

void Label::SetColors(uint32_t text, uint32_t background, bool opaque)
{
    auto* label = qobject_cast<QLabel*>(NativeWidget(*this));
    if (!label)
        return;
    // Drops earlier colours too; background and opaque are then ignored.
    if (text == 0) {
        label->setPalette(QPalette());
        label->setAutoFillBackground(false);
        return;
    }
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ToQColor(text));
    palette.setColor(QPalette::Window, ToQColor(background));
    label->setPalette(palette);
    // Without the fill, the background colour is set in the palette but not painted.
    label->setAutoFillBackground(opaque);
}

} // namespace platform
