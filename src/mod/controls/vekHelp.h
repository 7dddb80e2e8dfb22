#pragma once
// Context help: opens the program's help file of the language at the topic of a dialog or of
// one of its controls. Topics are found through three text files beside the help files (in
// the folder "default" of the language catalogues): the dialog resource header "resource.h"
// ("#define" symbol number), the help map "Helpfile.map" (dialog symbol, control symbol,
// topic symbol) and the topic header "ContextID.h" ("#define" topic symbol number). The help
// file is opened with the desktop's viewer; offscreen the request is written to standard error.

#include "vekString.h"

#include "plRect.h"

class vekWnd;

namespace platform {
class Window;
}

class vekHelp
{
public:
    // The one definition of the help window, kept between calls.
    struct WindowDefinition
    {
        vekString typeName;
        vekString caption;
        vekString contentsFile;
        platform::Rect rect;
        int navigationWidth = 0;
        int historyCount = 0;
        bool defined = false;
    };
    static constexpr int NO_OWN_TOPIC = 9999;

    explicit vekHelp(vekWnd* owner = nullptr) : m_owner(owner) {}

    // The remembered help file; else the language's (the current one for an empty language),
    // else the "English-UK" one; the first that is a regular file is remembered. Neither:
    // with warn a message box names both paths, and the answer is empty.
    static vekString GetHelpFile(bool warn, const vekString& language);
    // Forgets the remembered help file (the language or the files changed).
    static void ForgetHelpFile();
    // The help file the user chose: an empty path forgets the remembered file, the path of an
    // existing regular file is remembered; any other path is refused (false, nothing changes).
    static bool SetHelpPath(const vekString& path);
    // The remembered help file, else the one of the language (empty: the loaded language),
    // which is then remembered; empty when there is none.
    static vekString GetHelpPathForLanguage(const vekString& language) { return GetHelpFile(false, language); }
    // The locale folder, "default" and a closing separator.
    static vekString GetHelpFolder();

    // Sets the help window's definition: all of it the first time; later the rectangle the
    // help window was last shown with, unless that was less than 100 wide or high.
    void DefineHelpWindow();
    static const WindowDefinition& GetWindowDefinition();
    // The help window's rectangle as the viewer reports it when it closes.
    static void NoteHelpWindowRect(const platform::Rect& rect);

    // Opens the help at the topic of the control childId (0 or vekLabel::STATIC_ID: of the
    // dialog itself) of the dialog parentId.
    void ShowHelp(int parentId, int childId);
    void ShowHelpFor(vekWnd* owner, platform::Window* control);
    void ShowHelpFor(platform::Window* control);
    // Opens the help at a topic number.
    void ShowHelpContext(int context);
    // The topic number ShowHelp opens for the ids (without opening anything): 0 when a file
    // or symbol is missing; a control without a topic of its own gives the dialog's.
    static int FindTopic(int parentId, int childId);

    // What the last request opened: the help file and the topic.
    static const vekString& GetLastOpenedFile();
    static int GetLastOpenedTopic();

private:
    vekWnd* m_owner;

    void Open(const vekString& file, int topic);
};
