/*
 * Finds the product's help file and the topic for a dialog or control, then has the desktop open
 * them. The ShowHelp calls run in a fixed order: GetHelpFile, DefineHelpWindow, the topic, Open.
 * The found file, the window definition, the last noted rectangle and the last opened topic are
 * static state shared by all callers. FindTopic works only from text files in the help folder,
 * going from number to symbol, through the map, and back to a number.
 */
#include "vekHelp.h"

#include "vekFileUtils.h"
#include "vekMessageBox.h"
#include "vekNLSUtils.h"
#include "vekOemInfo.h"
#include "vekPathUtils.h"
#include "vekUtils.h"
#include "vekWnd.h"

#include "plDesktop.h"
#include "plWindow.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Used both in the window definition and in the location that Open builds, so the two must stay
// the same.
const char* const WINDOW_TYPE = "VEKHTMLHELPWINDOW";
const platform::Rect DEFAULT_RECT{100, 100, 1000, 900};

vekString s_helpFile;
vekHelp::WindowDefinition s_definition;
platform::Rect s_lastWindowRect;
vekString s_lastFile;
int s_lastTopic = -1;

using Line = std::vector<std::string>;

// Every line as up to three words separated by white space; false when the file cannot be read.
bool ReadWords(const vekString& path, std::vector<Line>& lines)
{
    std::ifstream in(path.GetString());
    if (!in)
        return false;
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream words(text);
        Line line;
        std::string word;
        // Words after the third are dropped, so a define followed by a comment still passes
        // IsDefine. Blank lines are kept as empty entries.
        while (line.size() < 3 && words >> word)
            line.push_back(word);
        lines.push_back(line);
    }
    return true;
}

bool IsRegularFile(const vekString& path)
{
    struct stat info;
    return stat(path.GetString(), &info) == 0 && S_ISREG(info.st_mode);
}

vekString Join(const vekString& folder, const char* name)
{
    vekString path(folder);
    // A separator is added only when the folder does not end in one; an empty folder gives the
    // bare name.
    if (!path.IsEmpty() && path.GetString()[path.Length() - 1] != '/')
        path += GetPathSeparator();
    path += name;
    return path;
}

bool IsDefine(const Line& line)
{
    // Exactly three words are required, which leaves out include guards without a value and lets
    // callers read line[2] freely.
    return line.size() == 3 && line[0] == "#define";
}

bool IsDialogSymbol(const std::string& symbol)
{
    return symbol.rfind("IDD", 0) == 0 || symbol.rfind("IDR", 0) == 0 || symbol.rfind("IDB", 0) == 0;
}

// IDD_SETUP -> IDH_SETUP_TITLE.
std::string TitleTopic(const std::string& parentSymbol)
{
    std::string topic = parentSymbol + "_TITLE";
    if (topic.size() > 2)
        topic[2] = 'H';
    return topic;
}

} // namespace

vekString vekHelp::GetHelpFolder()
{
    vekString folder = Join(vekNLSUtils::GetRootFolder(), "default");
    folder += GetPathSeparator();
    return folder;
}

vekString vekHelp::GetHelpFile(bool warn, const vekString& language)
{
    // Once a file is remembered the language is not looked at. After a language change
    // ForgetHelpFile has to be called for a new search to take place.
    if (!s_helpFile.IsEmpty())
        return s_helpFile;
    const vekString name = vekOemInfo::GetProductName() + ".chm";
    const vekString root = vekNLSUtils::GetRootFolder();
    const vekString first = Join(Join(root, (language.IsEmpty() ? GetLanguageName() : language).GetString()), name.GetString());
    const vekString second = Join(Join(root, "English-UK"), name.GetString());
    // The order matters: the language's own folder is tried first and English-UK is the fallback.
    // Only a hit is remembered, so a failed search is repeated at the next call.
    for (const vekString& candidate : {first, second}) {
        if (IsRegularFile(candidate)) {
            s_helpFile = candidate;
            return s_helpFile;
        }
    }
    if (warn) {
        vekString text(first);
        text += "\n";
        text += second;
        vekMessageBox box(text);
        box.Show(vekMessageBox::MB_OK, vekString("\n\nNeither of these help files exist"));
    }
    return vekString();
}

void vekHelp::ForgetHelpFile()
{
    s_helpFile = vekString();
}

bool vekHelp::SetHelpPath(const vekString& path)
{
    if (path.IsEmpty()) {
        s_helpFile = vekString();
        return true;
    }
    // A path that is no regular file is refused and the file remembered before stays in use.
    if (!IsRegularFile(path))
        return false;
    s_helpFile = path;
    return true;
}

void vekHelp::DefineHelpWindow()
{
    // Only the first call fills in the definition, and it uses the default rectangle; later calls
    // change nothing but the rectangle.
    if (!s_definition.defined) {
        s_definition.typeName = WINDOW_TYPE;
        s_definition.caption = vekOemInfo::GetProductName() + " " + Translate("Help");
        s_definition.contentsFile = GetHelpFile(false, vekString()) + "::" + vekOemInfo::GetProductName() + ".hhc";
        s_definition.rect = DEFAULT_RECT;
        s_definition.navigationWidth = 100;
        s_definition.historyCount = 40;
        s_definition.defined = true;
        return;
    }
    // An empty rectangle means that none has been noted yet.
    if (s_lastWindowRect == platform::Rect{})
        return;
    // A window noted at 80 by 600 is too narrow and falls back to the default, while 640 by 480 is
    // kept.
    s_definition.rect = s_lastWindowRect.Width() < 100 || s_lastWindowRect.Height() < 100 ? DEFAULT_RECT : s_lastWindowRect;
}

const vekHelp::WindowDefinition& vekHelp::GetWindowDefinition()
{
    return s_definition;
}

void vekHelp::NoteHelpWindowRect(const platform::Rect& rect)
{
    s_lastWindowRect = rect;
}

// Suppose resource.h defines IDD_SETUP as 101 and IDC_NAME as 1001, the map has the line
// "IDD_SETUP IDC_NAME IDH_SETUP_NAME", and ContextID.h defines IDH_SETUP_NAME as 5001. Then parent
// 101 with child 1001 gives 5001, and parent 101 with child 0 looks up IDH_SETUP_TITLE instead.
// The answer is 0 when no topic is found.
int vekHelp::FindTopic(int parentId, int childId)
{
    if (parentId == 0 && childId == 0)
        return 0;
    const vekString folder = GetHelpFolder();
    const vekString resourcePath = folder + "resource.h";
    const vekString mapPath = folder + "Helpfile.map";
    const vekString topicPath = folder + "ContextID.h";
    if (!FileExists(resourcePath.GetString()) || !FileExists(mapPath.GetString()) || !FileExists(topicPath.GetString()))
        return 0;
    std::vector<Line> resources;
    std::vector<Line> map;
    std::vector<Line> topics;
    ReadWords(resourcePath, resources);
    ReadWords(topicPath, topics);
    if (!ReadWords(mapPath, map)) {
        vekString text;
        text.Format(Translate("Failed to open mapfile %s").GetString(), mapPath.GetString());
        vekMessageBox(text).ShowOK();
        return 0;
    }

    std::string parentSymbol = "NULL";
    for (const Line& line : resources) {
        // The prefix test is needed because a control may have the same number as a dialog. If
        // several dialog symbols share the number, the last one in the file counts.
        if (IsDefine(line) && std::atoi(line[2].c_str()) == parentId && IsDialogSymbol(line[1]))
            parentSymbol = line[1];
    }
    if (parentSymbol == "NULL")
        return 0;
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const Line& line : map) {
        if (line.size() == 3 && line[0] == parentSymbol)
            pairs.emplace_back(line[1], line[2]);
    }
    if (pairs.empty())
        return 0;

    // Both 0 and 0xFFFF stand for no particular control and lead to the dialog's title topic.
    const bool forControl = childId != 0 && childId != 0xFFFF;
    std::string topicSymbol;
    if (forControl) {
        bool named = false;
        for (const Line& line : resources) {
            if (!IsDefine(line) || std::atoi(line[2].c_str()) != childId)
                continue;
            // Several symbols may share the child's number, so all of them are tried against the
            // map. A child with no symbol at all ends the search with 0, while one that is merely
            // absent from the map gets the dialog's title topic.
            named = true;
            for (const auto& pair : pairs) {
                if (pair.first == line[1])
                    topicSymbol = pair.second;
            }
        }
        if (!named)
            return 0;
        if (topicSymbol.empty())
            topicSymbol = TitleTopic(parentSymbol);
    } else {
        topicSymbol = TitleTopic(parentSymbol);
    }

    int topic = 0;
    for (const Line& line : topics) {
        if (IsDefine(line) && line[1] == topicSymbol) {
            topic = std::atoi(line[2].c_str());
            break;
        }
    }
    // A control without its own topic falls back to its dialog. The recursion stops after one
    // step, because child 0 makes forControl false.
    if (topic == NO_OWN_TOPIC)
        return forControl ? FindTopic(parentId, 0) : 0;
    return topic;
}

void vekHelp::ShowHelp(int parentId, int childId)
{
    const vekString file = GetHelpFile(true, vekString());
    if (file.IsEmpty())
        return;
    DefineHelpWindow();
    // A topic of 0 does not stop the call; the help file is still opened.
    Open(file, FindTopic(parentId, childId));
}

void vekHelp::ShowHelpFor(vekWnd* owner, platform::Window* control)
{
    if (owner == nullptr)
        return;
    ShowHelp(owner->GetHelpID(), control != nullptr ? control->GetId() : 0);
}

void vekHelp::ShowHelpFor(platform::Window* control)
{
    ShowHelpFor(m_owner, control);
}

void vekHelp::ShowHelpContext(int context)
{
    const vekString file = GetHelpFile(true, vekString());
    if (file.IsEmpty())
        return;
    DefineHelpWindow();
    // The context is passed on as the topic number, without a search through FindTopic.
    Open(file, context);
}

const vekString& vekHelp::GetLastOpenedFile()
{
    return s_lastFile;
}

int vekHelp::GetLastOpenedTopic()
{
    return s_lastTopic;
}

void vekHelp::Open(const vekString& file, int topic)
{
    // File and topic are recorded before the document is opened, so they tell what was asked for,
    // not whether it appeared.
    s_lastFile = file;
    s_lastTopic = topic;
    vekString location(WINDOW_TYPE);
    location += ":";
    // Topic 5001 gives the location "VEKHTMLHELPWINDOW:5001".
    location.AppendInt(topic);
    platform::Desktop::OpenDocument(std::string(file.GetString()), std::string(location.GetString()));
}
