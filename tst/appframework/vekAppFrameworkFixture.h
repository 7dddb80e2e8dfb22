#pragma once
// Helpers of the application framework's tests: an action run from inside a running loop,
// clicks and touches of controls, a frame window, and a default configuration file in a
// scratch folder for the test's time.

#include "vekConfig.h"
#include "vekDlgBase.h"
#include "vekString.h"
#include "vekUTestScratchFolder.h"

#include "plFileDialog.h"
#include "plInput.h"
#include "plMessageLoop.h"
#include "plWindow.h"

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <unistd.h>
#include <utility>

// Runs an action from a timer, so that it happens inside a modal loop or a long operation.
class vekTestDriver : public platform::Window
{
public:
    std::function<void()> action;
    void Start(std::function<void()> what, int milliseconds = 20)
    {
        action = std::move(what);
        if (!IsCreated())
            Create("Driver", "", 0, platform::Rect{0, 0, 1, 1});
        SetTimer(1, milliseconds);
    }

protected:
    void OnTimer(int id) override
    {
        KillTimer(id);
        if (action)
            action();
    }
};

// Acts on the dialog of the given kind once it runs (it is looked for every 50 ms): the
// platform dialog the kind names active, or the one the finder answers.
template <class Dialog>
class vekActiveDialogDriver : public platform::Window
{
public:
    std::function<void(Dialog&)> action;
    std::function<Dialog*()> find;
    void Start(std::function<void(Dialog&)> what)
    {
        Start([] { return Dialog::GetActive(); }, std::move(what));
    }
    void Start(std::function<Dialog*()> finder, std::function<void(Dialog&)> what)
    {
        find = std::move(finder);
        action = std::move(what);
        if (!IsCreated())
            Create("Driver", "", 0, platform::Rect{0, 0, 1, 1});
        SetTimer(1, 50);
    }

protected:
    void OnTimer(int id) override
    {
        KillTimer(id);
        if (Dialog* dialog = find())
            action(*dialog);
        else
            SetTimer(1, 50);
    }
};
using vekFileDialogDriver = vekActiveDialogDriver<platform::FileDialog>;

// What a file dialog showed when the driver answered it.
struct vekFileDialogSeen
{
    std::string title;
    std::string name;   // the name field's text
    std::string folder; // the folder it opened in
};

// The next file dialog is answered with the path (Cancel when it refuses it); what it showed
// is noted in `seen`, which must outlive the answer.
inline void ChooseInNextDialog(vekFileDialogDriver& driver, const std::string& path, vekFileDialogSeen& seen)
{
    driver.Start([&seen, path](platform::FileDialog& dialog) {
        seen = {dialog.GetTitle(), dialog.GetNameText(), dialog.GetFolder()};
        dialog.SelectFiles({path});
        if (!dialog.Accept())
            dialog.Reject();
    });
}

// The next file dialog is cancelled; what it showed is noted in `seen`.
inline void CancelNextDialog(vekFileDialogDriver& driver, vekFileDialogSeen& seen)
{
    driver.Start([&seen](platform::FileDialog& dialog) {
        seen = {dialog.GetTitle(), dialog.GetNameText(), dialog.GetFolder()};
        dialog.Reject();
    });
}

// True when the dialog's folder is `folder`, with or without its closing separator.
inline bool IsFolder(const std::string& shown, const std::string& folder)
{
    const std::string bare = !shown.empty() && shown.back() == '/' ? shown.substr(0, shown.size() - 1) : shown;
    return bare == folder;
}

// A click in the middle of the control, as a finger touches it.
inline void TouchControl(platform::Window* control)
{
    if (control == nullptr)
        return;
    const platform::Rect rect = control->GetClientRect();
    platform::Input::Click(*control, platform::MouseLeft, platform::Point{rect.Width() / 2, rect.Height() / 2});
}

// A click near the top left corner of the dialog's control, as the user gives it.
inline void ClickControl(vekDlgBase& dialog, int id)
{
    if (platform::Window* control = dialog.GetControl(id))
        platform::Input::Click(*control, platform::MouseLeft, platform::Point{3, 3});
}

// A visible top-level window standing in for the main frame.
class vekTestFrame : public platform::Window
{
public:
    bool Open(int width = 600, int height = 400)
    {
        platform::MessageLoop::Initialise();
        const bool created = Create(platform::DialogClassName, "Frame", platform::StylePopup | platform::StyleVisible,
                                    platform::Rect{20, 20, 20 + width, 20 + height}, nullptr);
        Activate();
        return created;
    }
};

// The default configuration file becomes a file of the scratch folder until destruction.
class vekTestConfigFile
{
public:
    vekTestConfigFile(const vekUTestScratchFolder& scratch, const char* text) : m_previous(vekConfig::GetDefaultFile())
    {
        scratch.WriteFile("orvane.cfg", text);
        vekConfig::SetDefaultFile((scratch / "orvane.cfg").GetString());
    }
    ~vekTestConfigFile() { vekConfig::SetDefaultFile(m_previous.GetString()); }

private:
    vekString m_previous;
};

// Standard error goes to a file while the object lives; Take gives what was written.
class StderrCapture
{
public:
    explicit StderrCapture(const vekString& path) : m_path(path.GetString())
    {
        std::fflush(stderr);
        m_saved = dup(2);
        const int file = open(m_path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
        dup2(file, 2);
        close(file);
    }
    ~StderrCapture() { Restore(); }
    std::string Take()
    {
        Restore();
        std::string text;
        if (std::FILE* file = std::fopen(m_path.c_str(), "rb")) {
            char buffer[4096];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
                text.append(buffer, n);
            std::fclose(file);
        }
        return text;
    }

private:
    void Restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
        m_saved = -1;
    }
    std::string m_path;
    int m_saved = -1;
};

inline std::string Str(const vekString& text)
{
    return std::string(text.GetString(), text.Length());
}
