#pragma once
// The platform's message box. Offscreen nobody could answer: the text goes to standard
// error; a box with only OK answers OK at once, a question answers as cancelled (Cancel, else
// No) and says that it could not ask.

#include <cstdint>
#include <string>

namespace platform {

class MessageBox
{
public:
    // Parts of the type word, with the values of the original platform.
    enum Type : uint32_t
    {
        ButtonsOK = 0x0,
        ButtonsOKCancel = 0x1,
        ButtonsAbortRetryIgnore = 0x2,
        ButtonsYesNoCancel = 0x3,
        ButtonsYesNo = 0x4,
        ButtonsRetryCancel = 0x5,
        IconError = 0x10,
        IconQuestion = 0x20,
        IconWarning = 0x30,
        IconInformation = 0x40,
        DefaultButton2 = 0x100,
        DefaultButton3 = 0x200,
        SystemModal = 0x1000,
    };
    // The answers: the button that closed the box.
    enum Answer
    {
        AnswerOK = 1,
        AnswerCancel = 2,
        AnswerAbort = 3,
        AnswerRetry = 4,
        AnswerIgnore = 5,
        AnswerYes = 6,
        AnswerNo = 7,
    };

    // Shows the text modally with the buttons and icon of the type word and answers the button
    // pressed; closing the box, or a stop signal the loop handles meanwhile, answers Cancel (or
    // No, or the only button). An empty caption shows the application's name.
    static int Show(const std::string& text, const std::string& caption, uint32_t type);
    // The answer of the default button of a type word.
    static int GetDefaultAnswer(uint32_t type);
};

} // namespace platform
