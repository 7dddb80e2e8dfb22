#include "plLabel.h"

#include "plQtBridge.h"
#include "plWindowClass.h"

#include <QLabel>

namespace platform {

const char* const Label::ClassName = "STATIC";

namespace {

QWidget* MakeLabel(QWidget* parent, uint32_t style)
{
    auto* label = new QLabel(parent);   // owned by its parent widget, or by the window
    label->setTextFormat(Qt::PlainText);
    switch (style & 0x3) {
    case Label::LabelCenter: label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter); break;
    case Label::LabelRight: label->setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
    default: label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter); break;
    }
    return label;
}

void SetLabelText(QWidget* widget, const std::string& text)
{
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

} // namespace platform
