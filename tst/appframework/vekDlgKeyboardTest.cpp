// The on-screen keyboard driven by touches of its keys: typing and Back at the end, Shift for
// one key, Caps Lock, the "&" key, typing inside the text after the cursor keys, Enter storing
// up to 20 texts that the next keyboard offers, help mode, the caller's protocol (the text
// counts only when "Enter" was the last key), the handler's notifications, and keys and font
// that grow with the dialog.

#include "vekAppFrameworkFixture.h"
#include "vekConfig.h"
#include "vekDlgKeyboard.h"
#include "vekDlgKeypadHandler.h"
#include "vekUTest.h"

#include "plInput.h"
#include "plMessageLoop.h"

#include <string>
#include <vector>

namespace {

// Turns each notification into a text and keeps them in the order they came, so a test can count
// one event exactly. Keys and texts carry their value: typing "abc" leaves one "key a" and one
// "text abc".
class Recorder : public vekDlgKeypadHandler
{
public:
    std::vector<std::string> events;
    void OnShown() override { events.push_back("shown"); }
    void OnHidden() override { events.push_back("hidden"); }
    void OnAccepted() override { events.push_back("accepted"); }
    void OnCleared() override { events.push_back("cleared"); }
    void OnKey(const vekKeyPadState& state) override { events.push_back("key " + std::string(state.lastKey.GetString())); }
    void OnTextChanged(const vekKeyPadState& state) override { events.push_back("text " + std::string(state.text.GetString())); }
    void OnClosing() override { events.push_back("closing"); }
    // Compares the whole entry, so "text ab" is not counted when "text abc" is asked for.
    int Count(const std::string& event) const
    {
        int n = 0;
        for (const std::string& e : events)
            n += e == event ? 1 : 0;
        return n;
    }
};

// A touch in the middle of the key, as the user gives it.
void Touch(vekDlgKeyboard& keyboard, int id)
{
    TouchControl(keyboard.GetControl(id));
}

// The key showing the caption (letters in either case), or 0.
int KeyOf(vekDlgKeyboard& keyboard, const char* caption)
{
    // Reads the captions as they are now, and these change with Shift: "1" is found with Shift off
    // and "!" with it on. The comparison with == ignores case, unlike CompareWithCase.
    for (int id = vekDlgKeyboard::IDC_FIRST_CHARACTER; id <= vekDlgKeyboard::IDC_LAST_CHARACTER; ++id) {
        if (keyboard.GetCaption(id) == caption)
            return id;
    }
    return 0;
}

// Touches one key for each character. The case of a letter in the text has no effect, since "a"
// and "A" find the same key; Shift and Caps Lock decide what is typed.
void Type(vekDlgKeyboard& keyboard, const char* text)
{
    for (const char* p = text; *p != 0; ++p) {
        // A caption is compared as a terminated text, so the single character needs its own
        // closing zero.
        const char key[2] = {*p, 0};
        Touch(keyboard, KeyOf(keyboard, key));
    }
}

// The text as std::string, whose comparison is exact: "Q" and "q" differ in the checks.
std::string Text(const vekDlgKeyboard& keyboard)
{
    return Str(keyboard.GetKeyState().text);
}

} // namespace

// The order of the tests matters because accepted texts go to the shared configuration.
// TestStoredTexts expects an empty list at its start, so the tests before it must not touch Enter;
// those after it find 20 texts already stored.
class vekDlgKeyboardTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekUTestScratchFolder scratch("vekDlgKeyboardTest");
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        vekTestConfigFile file(scratch, "[DEFAULT]\n");
        TestTyping();
        TestInsideTheText();
        TestStoredTexts();
        TestHelpMode();
        TestCallerProtocol();
        TestScaling();
        return HasPassed();
    }

private:
    void TestTyping()
    {
        // Declared outside the block so that it outlives the keyboard and can still be asked about
        // "closing" afterwards.
        Recorder recorder;
        {
            vekDlgKeyboard keyboard(&recorder, nullptr);
            Assert(10, recorder.GetKeyboard() == &keyboard, "the handler does not know its keyboard");
            // Create shows the keyboard without a modal loop, so the test can touch keys and check
            // the result line by line.
            keyboard.Create();
            Assert(11, keyboard.GetState() == vekKeyPadState::SHOWN && recorder.Count("shown") == 1, "a shown keyboard is not in state 0");
            Type(keyboard, "abc");
            Assert(12, Text(keyboard) == "abc" && keyboard.GetCaret() == 3,
                   ("typing a, b, c gave \"" + Text(keyboard) + "\" with the caret at " + std::to_string(keyboard.GetCaret())).c_str());
            // Each key gives the key alone and then the whole text so far, so "text abc" comes
            // once, with the third key.
            Assert(13, recorder.Count("key a") == 1 && recorder.Count("text abc") == 1, "the handler did not follow the keys");
            Touch(keyboard, vekDlgKeyboard::IDC_BACK);
            Assert(14, Text(keyboard) == "ab", ("Back gave \"" + Text(keyboard) + "\"").c_str());
            Assert(15, keyboard.GetListField().GetText().CompareWithCase("ab"), "the list field does not show the text");

            Touch(keyboard, vekDlgKeyboard::IDC_SHIFT);
            Assert(16, keyboard.IsShift() && SameText(keyboard.GetCaption(vekDlgKeyboard::IDC_FIRST_CHARACTER), "!"),
                   "Shift did not change the key 1 to !");
            Touch(keyboard, vekDlgKeyboard::IDC_FIRST_CHARACTER);
            // Shift serves one key: it typed "!" and the caption is back to "1" without a second
            // touch of Shift.
            Assert(17, Text(keyboard) == "ab!" && !keyboard.IsShift() && SameText(keyboard.GetCaption(vekDlgKeyboard::IDC_FIRST_CHARACTER), "1"),
                   ("Shift, 1 gave \"" + Text(keyboard) + "\" and did not switch Shift off").c_str());

            // Caps Lock and Shift are on together and must not cancel each other: the letters stay
            // in upper case.
            Touch(keyboard, vekDlgKeyboard::IDC_CAPS_LOCK);
            Touch(keyboard, vekDlgKeyboard::IDC_SHIFT);
            Assert(18, keyboard.GetCaption(vekDlgKeyboard::IDC_FIRST_LETTER).CompareWithCase("Q"),
                   "Caps Lock with Shift does not show upper-case letters");
            Touch(keyboard, vekDlgKeyboard::IDC_FIRST_LETTER);
            // The letter has already used up Shift, so switching Caps Lock off must bring back
            // "q".
            Touch(keyboard, vekDlgKeyboard::IDC_CAPS_LOCK);
            Assert(19, Text(keyboard) == "ab!Q" && keyboard.GetCaption(vekDlgKeyboard::IDC_FIRST_LETTER).CompareWithCase("q"),
                   ("Caps Lock typed \"" + Text(keyboard) + "\" or left the letters in upper case").c_str());

            Touch(keyboard, vekDlgKeyboard::IDC_SHIFT);
            // Six places after the key 1 is the key that shows "&" with Shift. It must type a
            // single "&", though its help text in TestHelpMode doubles the character.
            Touch(keyboard, vekDlgKeyboard::IDC_FIRST_CHARACTER + 6);
            Assert(20, Text(keyboard) == "ab!Q&", ("the & key typed \"" + Text(keyboard) + "\"").c_str());
            Touch(keyboard, vekDlgKeyboard::IDC_SPACE);
            Touch(keyboard, vekDlgKeyboard::IDC_TAB);
            // Five spaces follow the "&": one from Space and four from Tab, which types spaces and
            // no tab character.
            Assert(21, Text(keyboard) == "ab!Q&     ", ("Space and Tab gave \"" + Text(keyboard) + "\"").c_str());
            Touch(keyboard, vekDlgKeyboard::IDC_CLEAR);
            Assert(22, Text(keyboard).empty() && keyboard.GetState() == vekKeyPadState::CLEARED && recorder.Count("cleared") == 1,
                   "Clear did not empty the text in state 3");
            keyboard.Destroy();
        }
        // Checked after the block, when both Destroy and the destructor have run; exactly one
        // "closing" may come from the two.
        Assert(23, recorder.Count("closing") == 1, "the handler was not told the keyboard closes");
    }

    void TestInsideTheText()
    {
        vekDlgKeyboard keyboard(nullptr, nullptr);
        keyboard.Create();
        // SetText leaves the caret at the end, 3. Two steps left take it to 1, so "b" lands
        // between "a" and "c" and the caret moves on to 2.
        keyboard.SetText(vekString("acd"));
        Touch(keyboard, vekDlgKeyboard::IDC_LEFT);
        Touch(keyboard, vekDlgKeyboard::IDC_LEFT);
        Type(keyboard, "b");
        Assert(30, Text(keyboard) == "abcd", ("typing after two steps back gave \"" + Text(keyboard) + "\"").c_str());
        // Goes in at 2 and gives "abxcd" with the caret at 3; a caret that jumped to the end after
        // the first insertion would give "abcdx".
        Type(keyboard, "x");
        Assert(31, Text(keyboard) == "abxcd" && keyboard.GetCaret() == 3,
               ("the next key did not follow inside the text: \"" + Text(keyboard) + "\"").c_str());
        // Removes the character before the caret, the "x", and not the last one of the text; the
        // caret goes back to 2.
        Touch(keyboard, vekDlgKeyboard::IDC_BACK);
        Assert(32, Text(keyboard) == "abcd" && keyboard.GetCaret() == 2, ("Back inside the text gave \"" + Text(keyboard) + "\"").c_str());
        Touch(keyboard, vekDlgKeyboard::IDC_RIGHT);
        Assert(33, keyboard.GetCaret() == 3, "-> did not move the caret on by one");
        keyboard.Destroy();
    }

    void TestStoredTexts()
    {
        std::vector<std::string> accepted;
        {
            vekDlgKeyboard keyboard(nullptr, nullptr);
            keyboard.Create();
            // An empty text is accepted but leaves no entry, neither in the list nor among the
            // stored texts.
            Touch(keyboard, vekDlgKeyboard::IDC_ENTER);
            Assert(40, keyboard.IsAccepted() && keyboard.GetListField().GetCount() == 0 && keyboard.GetStoredCount() == 0,
                   "Enter with an empty text stored something or did not accept");
            // One text more than can be stored: the list takes all 21, text0 to text20, while the
            // stored count stops at 20.
            for (int i = 0; i < 21; ++i) {
                keyboard.SetText(vekString(("text" + std::to_string(i)).c_str()));
                Touch(keyboard, vekDlgKeyboard::IDC_ENTER);
            }
            // Equals text3 when case is ignored, so the list must stay at 21.
            keyboard.SetText(vekString("TEXT3"));
            Touch(keyboard, vekDlgKeyboard::IDC_ENTER);
            Assert(41, keyboard.GetListField().GetCount() == 21 && keyboard.GetStoredCount() == 20,
                   ("21 different texts gave " + std::to_string(keyboard.GetListField().GetCount()) + " list entries and "
                    + std::to_string(keyboard.GetStoredCount()) + " stored")
                       .c_str());
            keyboard.Destroy();
        }
        vekConfig config;
        // The default of -1 tells a missing count from a stored 0. Numbering starts at 0, and
        // text19 under Stored19 shows that the first 20 texts are kept and the later text20 is
        // left out.
        Assert(42, config.ReadSectionInt("DLGKEYBOARD", "String Count", -1) == 20
                       && config.ReadSectionString("DLGKEYBOARD", "Stored19", "").CompareWithCase("text19"),
               "the first 20 texts are not in section DLGKEYBOARD");
        vekDlgKeyboard next(nullptr, nullptr);
        next.Create();
        Assert(43, next.GetListField().GetCount() == 20 && next.GetListField().GetString(0).CompareWithCase("text0"),
               "the next keyboard does not offer the first 20 texts");
        // Nothing is selected at first, so the first Down takes entry 0, "text0", and the second
        // entry 1, "text1".
        Touch(next, vekDlgKeyboard::IDC_DOWN);
        Touch(next, vekDlgKeyboard::IDC_DOWN);
        Assert(44, Text(next) == "text1", ("Down twice chose \"" + Text(next) + "\"").c_str());
        // The first Up goes back to "text0" and the second leaves the list, which must empty the
        // text.
        Touch(next, vekDlgKeyboard::IDC_UP);
        Touch(next, vekDlgKeyboard::IDC_UP);
        Assert(45, Text(next).empty(), "Up past the first entry still chose a text");
        next.Destroy();
    }

    void TestHelpMode()
    {
        vekDlgKeyboard keyboard(nullptr, nullptr);
        keyboard.Create();
        // Help is a switch: this touch turns it on and the one near the end turns it off. In
        // between, character keys and Enter explain themselves instead of acting.
        Touch(keyboard, vekDlgKeyboard::IDC_HELP);
        Type(keyboard, "a");
        Assert(50, Text(keyboard).empty() && keyboard.GetHelpText().CompareWithCase("Adds 'a' to the current string"),
               ("in help mode a key typed or explained itself as \"" + Str(keyboard.GetHelpText()) + "\"").c_str());
        Touch(keyboard, vekDlgKeyboard::IDC_ENTER);
        Assert(51, !keyboard.IsAccepted() && keyboard.GetHelpText().CompareWithCase("Accepts and adds string to list"),
               "in help mode Enter accepted or did not explain itself");
        Touch(keyboard, vekDlgKeyboard::IDC_SHIFT);
        // The key is explained and not typed, so it does not use up Shift, which check 52 still
        // finds on.
        Touch(keyboard, vekDlgKeyboard::IDC_FIRST_CHARACTER + 6);
        Assert(52, keyboard.IsShift() && keyboard.GetHelpText().CompareWithCase("Adds '&&' to the current string"),
               "Shift did not act in help mode, or the & key explained itself wrongly");
        Touch(keyboard, vekDlgKeyboard::IDC_HELP);
        // Shift is still on from the help mode, which is why the key gives "A"; the capital in the
        // argument has no effect.
        Type(keyboard, "A");
        Assert(53, Text(keyboard) == "A", "after help mode the keys do not type");
        keyboard.Destroy();
    }

    void TestCallerProtocol()
    {
        // One way of closing the keyboard and whether the caller may take the text after it.
        struct Row
        {
            const char* what;
            bool typeAfterEnter;
            bool taken;
        };
        const Row rows[] = {{"closed after Enter", false, true}, {"typed on after Enter", true, false}};
        for (const Row& row : rows) {
            vekDlgKeyboard keyboard(nullptr, nullptr);
            vekTestDriver driver;
            // DoModal keeps control until the keyboard closes, so the keys are touched from a
            // driver started beforehand.
            driver.Start([&keyboard, &row] {
                Type(keyboard, "name");
                Touch(keyboard, vekDlgKeyboard::IDC_ENTER);
                // The extra "x" replaces "Enter" as the last key, so the text accepted before it
                // no longer counts.
                if (row.typeAfterEnter)
                    Type(keyboard, "x");
                // OK closes the keyboard without becoming the last key itself; otherwise the first
                // row could not end with "Enter".
                Touch(keyboard, vekDlgBase::IDOK);
            });
            keyboard.DoModal();
            const bool taken = keyboard.GetKeyState().lastKey.CompareWithCase("Enter");
            // The accepted text is compared only when the caller would take it; after typing on,
            // its content is left open.
            Assert(60, taken == row.taken && (!taken || keyboard.GetKeyState().acceptedText.CompareWithCase("name")),
                   (std::string("a keyboard ") + row.what + " left the last key \"" + Str(keyboard.GetKeyState().lastKey) + "\"").c_str());
            Assert(61, keyboard.GetState() == vekKeyPadState::HIDDEN, "a closed keyboard is not in state 1");
        }
    }

    void TestScaling()
    {
        vekDlgKeyboard keyboard(nullptr, nullptr);
        keyboard.Create();
        platform::Window* key = keyboard.GetControl(vekDlgKeyboard::IDC_SPACE);
        // Kept both as the measure for doubling and as the exact rectangle to return to.
        const platform::Rect before = key->GetRect();
        const platform::Rect client = keyboard.GetClientRect();
        keyboard.ScaleControls(platform::Rect{0, 0, client.Width() * 2, client.Height() * 2});
        const platform::Rect after = key->GetRect();
        // One unit of difference is allowed, since scaled positions and sizes are rounded to whole
        // numbers.
        Assert(70, std::abs(after.left - 2 * before.left) <= 1 && std::abs(after.Width() - 2 * before.Width()) <= 1
                       && std::abs(after.Height() - 2 * before.Height()) <= 1,
               ("doubling the dialog gave the Space key " + std::to_string(after.Width()) + " x " + std::to_string(after.Height())
                + " from " + std::to_string(before.Width()) + " x " + std::to_string(before.Height()))
                   .c_str());
        const platform::FontDescription font = keyboard.GetKeyFont().GetLogFont();
        Assert(71, font.weight == platform::FontDescription::WeightBold, "a doubled keyboard does not use a bold key font");
        // Scales back to the first client area. Check 72 then compares without a tolerance, so no
        // rounding from the doubling may remain in the key's rectangle.
        keyboard.ScaleControls(client);
        Assert(72, key->GetRect() == before, "going back to the first size did not give the first rectangles");
        keyboard.Destroy();
    }
};

VEK_REGISTER_UTEST(vekDlgKeyboardTest);
