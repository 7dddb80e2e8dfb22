#include "plButton.h"

#include "plQtBridge.h"
#include "plWindowClass.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace platform {

const char* const Button::ClassName = "BUTTON";

namespace {

QWidget* MakeButton(QWidget* parent, uint32_t style)
{
    if ((style & Button::ButtonTypeMask) == Button::ButtonGroupBox)
        return new QGroupBox(parent);   // owned by its parent widget, or by the window
    QAbstractButton* button;
    switch (style & Button::ButtonTypeMask) {
    case Button::ButtonCheckBox:
    case Button::ButtonAutoCheckBox:
        button = new QCheckBox(parent);   // owned by its parent widget, or by the window
        break;
    case Button::ButtonRadio:
    case Button::ButtonAutoRadio: {
        auto* radio = new QRadioButton(parent);   // owned by its parent widget, or by the window
        // Only an automatic radio button clears the others of its parent; the owner of a
        // plain one sets each state itself, so one window can hold several groups.
        radio->setAutoExclusive((style & Button::ButtonTypeMask) == Button::ButtonAutoRadio);
        button = radio;
        break;
    }
    default: {
        auto* push = new QPushButton(parent);   // owned by its parent widget, or by the window
        push->setAutoDefault(false);
        push->setDefault((style & Button::ButtonTypeMask) == Button::ButtonDefaultPush);
        if ((style & Button::ButtonTypeMask) == Button::ButtonOwnerDraw)
            push->setProperty("plOwnerDrawn", true);
        button = push;
        break;
    }
    }
    button->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(button, &QAbstractButton::clicked, button, [button] {
        if (Window* window = WindowOfWidget(button))
            window->Notify(Button::ButtonClicked);
    });
    return button;
}

void SetButtonText(QWidget* widget, const std::string& text)
{
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(ToQString(text));
    else
        static_cast<QAbstractButton*>(widget)->setText(ToQString(text));
}

std::string GetButtonText(const QWidget* widget)
{
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return FromQString(group->title());
    return FromQString(static_cast<const QAbstractButton*>(widget)->text());
}

QAbstractButton* ButtonOf(const Window& window)
{
    return qobject_cast<QAbstractButton*>(NativeWidget(window));
}

} // namespace

void RegisterButtonClass()
{
    WindowClass windowClass;
    windowClass.make = MakeButton;
    windowClass.paintsItself = true;
    windowClass.setText = SetButtonText;
    windowClass.getText = GetButtonText;
    RegisterWindowClass(Button::ClassName, windowClass);
}

bool Button::Create(uint32_t style, const Rect& rect, Window* parent, int id, const std::string& text)
{
    return Window::Create(ClassName, text, style, rect, parent, id);
}

bool Button::IsChecked() const
{
    QAbstractButton* button = ButtonOf(*this);
    return button && button->isChecked();
}

void Button::SetChecked(bool checked)
{
    if (QAbstractButton* button = ButtonOf(*this))
        button->setChecked(checked);
}

bool Button::IsDown() const
{
    QAbstractButton* button = ButtonOf(*this);
    return button && button->isDown();
}

void Button::SetDown(bool down)
{
    if (QAbstractButton* button = ButtonOf(*this))
        button->setDown(down);
}

} // namespace platform
