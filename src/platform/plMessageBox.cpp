/*
 * Turns a type word into a Qt message box and the pressed button back into an answer code. The low
 * four bits pick the list of answers, and that list drives the rest: the buttons shown, the
 * default, the escape answer and the match of the pressed button at the end. Without a display no
 * box is made; the text goes to standard error and the escape answer stands in for the user's.
 */
#include "plMessageBox.h"

#include "plMessageLoop.h"
#include "plQtBridge.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include <cstdio>
#include <vector>

namespace platform {

namespace {

// The order counts: the default-button bits index into this list, and its first entry is the
// fallback. For example 0x124 masks to 4 and gives Yes, No. The list is never empty, which front
// and back rely on.
std::vector<int> AnswersOf(uint32_t type)
{
    switch (type & 0xF) {
    case MessageBox::ButtonsOKCancel: return {MessageBox::AnswerOK, MessageBox::AnswerCancel};
    case MessageBox::ButtonsAbortRetryIgnore:
        return {MessageBox::AnswerAbort, MessageBox::AnswerRetry, MessageBox::AnswerIgnore};
    case MessageBox::ButtonsYesNoCancel: return {MessageBox::AnswerYes, MessageBox::AnswerNo, MessageBox::AnswerCancel};
    case MessageBox::ButtonsYesNo: return {MessageBox::AnswerYes, MessageBox::AnswerNo};
    case MessageBox::ButtonsRetryCancel: return {MessageBox::AnswerRetry, MessageBox::AnswerCancel};
    default: return {MessageBox::AnswerOK};
    }
}

QMessageBox::StandardButton ButtonOf(int answer)
{
    switch (answer) {
    case MessageBox::AnswerCancel: return QMessageBox::Cancel;
    case MessageBox::AnswerAbort: return QMessageBox::Abort;
    case MessageBox::AnswerRetry: return QMessageBox::Retry;
    case MessageBox::AnswerIgnore: return QMessageBox::Ignore;
    case MessageBox::AnswerYes: return QMessageBox::Yes;
    case MessageBox::AnswerNo: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

// The answer of closing the box without a button.
int EscapeAnswerOf(const std::vector<int>& answers)
{
    // The wanted answers form the outer loop, so Cancel wins over No wherever both are offered, as
    // in Yes, No, Cancel.
    for (int wanted : {MessageBox::AnswerCancel, MessageBox::AnswerNo}) {
        for (int answer : answers) {
            if (answer == wanted)
                return answer;
        }
    }
    // Reached with neither Cancel nor No: OK alone gives OK, and Abort, Retry, Ignore gives
    // Ignore.
    return answers.back();
}

QMessageBox::Icon IconOf(uint32_t type)
{
    switch (type & 0xF0) {
    case MessageBox::IconError: return QMessageBox::Critical;
    case MessageBox::IconQuestion: return QMessageBox::Question;
    case MessageBox::IconWarning: return QMessageBox::Warning;
    case MessageBox::IconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

int MessageBox::GetDefaultAnswer(uint32_t type)
{
    std::vector<int> answers = AnswersOf(type);
    // The third button wins if both bits are set. An index past the list falls back to the first
    // answer: 0x204 asks for the third of Yes, No and gets Yes.
    size_t index = (type & DefaultButton3) ? 2 : (type & DefaultButton2) ? 1 : 0;
    return index < answers.size() ? answers[index] : answers.front();
}

int MessageBox::Show(const std::string& text, const std::string& caption, uint32_t type)
{
    // The application must exist before its name is read for an empty caption.
    MessageLoop::Initialise();
    QString title = caption.empty() ? QApplication::applicationName() : ToQString(caption);
    if (MessageLoop::IsOffscreen()) {
        std::string shown = FromQString(title);
        std::fprintf(stderr, "%s: %s\n", shown.c_str(), text.c_str());
        std::vector<int> answers = AnswersOf(type);
        if (answers.size() == 1) {
            std::fflush(stderr);
            return answers.front();
        }
        // A question nobody can answer is answered as cancelled, never as a yes.
        int answer = EscapeAnswerOf(answers);
        std::fprintf(stderr, "%s: could not ask without a display; answered %s\n", shown.c_str(),
                     answer == AnswerNo ? "No" : answer == AnswerCancel ? "Cancel" : "Ignore");
        std::fflush(stderr);
        return answer;
    }
    std::vector<int> answers = AnswersOf(type);
    QMessageBox box(IconOf(type), title, ToQString(text));
    QMessageBox::StandardButtons buttons;
    for (int answer : answers)
        buttons |= ButtonOf(answer);
    box.setStandardButtons(buttons);
    box.setDefaultButton(ButtonOf(GetDefaultAnswer(type)));
    box.setEscapeButton(ButtonOf(EscapeAnswerOf(answers)));
    box.setWindowModality(Qt::ApplicationModal);
    // The layer's own modal loop, so that Quit ends the box as it ends every loop.
    bool finished = false;
    QObject::connect(&box, &QMessageBox::finished, [&finished] { finished = true; });
    // Returns at once, unlike exec; the wait happens in the loop below.
    box.show();
    // A stop signal ends the box as the escape answer, as it ends every modal loop.
    MessageLoop::PumpModalUntil([&finished] { return finished; });
    // No button was clicked if the loop ended by a stop signal or Quit. NoButton matches none of
    // the answers, so the escape answer is returned.
    QMessageBox::StandardButton pressed = box.clickedButton() ? box.standardButton(box.clickedButton()) : QMessageBox::NoButton;
    for (int answer : answers) {
        if (pressed == ButtonOf(answer))
            return answer;
    }
    return EscapeAnswerOf(answers);
}

} // namespace platform
