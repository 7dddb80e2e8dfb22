#include "vekHtmlView.h"

#include "vekFile.h"
#include "vekFileUtils.h"
#include "vekHtmlNavigationListener.h"

#include "plClock.h"
#include "plMessageLoop.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

vekHtmlView::NavigationStateCallback& StateCallback()
{
    static vekHtmlView::NavigationStateCallback callback = nullptr;
    return callback;
}

std::string Lower(const std::string& text)
{
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

vekString FromStd(const std::string& text)
{
    vekString result;
    result.Assign(text.data(), static_cast<int>(text.size()));
    return result;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ReadText(const std::string& path)
{
    vekFile file(path.c_str());
    vekString text;
    if (!file.Open('r') || file.ReadAll(text) <= 0)
        return std::string();
    return std::string(text.GetString(), static_cast<std::size_t>(text.Length()));
}

// The value of an attribute of a tag's text (from '<' to '>'), quoted or not; empty when
// the tag has none. Names are matched without regard to case.
std::string AttributeOf(const std::string& tag, const std::string& name)
{
    const std::string lower = Lower(tag);
    std::size_t at = 0;
    while ((at = lower.find(name, at)) != std::string::npos) {
        const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(lower[at - 1])) != 0;
        std::size_t next = lower.find_first_not_of(" \t\r\n", at + name.size());
        at += name.size();
        if (!starts || next == std::string::npos || lower[next] != '=')
            continue;
        next = lower.find_first_not_of(" \t\r\n", next + 1);
        if (next == std::string::npos)
            return std::string();
        if (tag[next] == '"' || tag[next] == '\'') {
            const std::size_t end = tag.find(tag[next], next + 1);
            return end == std::string::npos ? std::string() : tag.substr(next + 1, end - next - 1);
        }
        const std::size_t end = tag.find_first_of(" \t\r\n/>", next);
        return tag.substr(next, end == std::string::npos ? std::string::npos : end - next);
    }
    return std::string();
}

// One style sheet of a document: its text and the folder its imports are relative to.
struct StyleSheet
{
    std::string text;
    std::string folder;
};

// A sheet named by a link or an import: absolute, or relative to the folder; "file:" and
// "file://" are dropped. Only local files are read.
std::string SheetPath(std::string target, const std::string& folder)
{
    if (target.compare(0, 7, "file://") == 0)
        target.erase(0, 7);
    else if (target.compare(0, 5, "file:") == 0)
        target.erase(0, 5);
    return !target.empty() && target[0] == '/' ? target : folder + target;
}

// The sheets of <style> elements and of <link rel="stylesheet"> elements, in document order;
// a linked sheet is read from its file (relative to the page's folder), one that cannot be
// read is left out.
std::vector<StyleSheet> StyleSheetsOf(const std::string& html, const std::string& folder)
{
    std::vector<StyleSheet> sheets;
    const std::string lower = Lower(html);
    std::size_t at = 0;
    for (;;) {
        const std::size_t style = lower.find("<style", at);
        const std::size_t link = lower.find("<link", at);
        at = std::min(style, link);
        if (at == std::string::npos)
            break;
        const std::size_t open = lower.find('>', at);
        if (open == std::string::npos)
            break;
        if (at == link) {
            const std::string tag = html.substr(at, open + 1 - at);
            const std::string rel = " " + Lower(AttributeOf(tag, "rel")) + " ";
            const std::string href = AttributeOf(tag, "href");
            if (rel.find(" stylesheet ") != std::string::npos && !href.empty() &&
                href.find("://") == std::string::npos) {
                const std::string path = SheetPath(href, folder);
                if (FileExists(path.c_str()))
                    sheets.push_back({ReadText(path), FolderOf(path)});
            }
            at = open;
            continue;
        }
        const std::size_t close = lower.find("</style", open);
        if (close == std::string::npos)
            break;
        sheets.push_back({html.substr(open + 1, close - open - 1), folder});
        at = close;
    }
    return sheets;
}

// "@import url(...)" and "@import '...'" targets of a sheet.
std::vector<std::string> Imports(const std::string& sheet)
{
    std::vector<std::string> targets;
    std::size_t at = 0;
    while ((at = sheet.find("@import", at)) != std::string::npos) {
        at += 7;
        std::size_t start = sheet.find_first_of("'\"(", at);
        if (start == std::string::npos)
            break;
        if (sheet[start] == '(') {
            ++start;
            if (start < sheet.size() && (sheet[start] == '\'' || sheet[start] == '"'))
                ++start;
        } else {
            ++start;
        }
        const std::size_t end = sheet.find_first_of("'\")", start);
        if (end == std::string::npos)
            break;
        targets.push_back(sheet.substr(start, end - start));
        at = end;
    }
    return targets;
}

// A sheet with its imported sheets first, depth first; local files only, at most 16 deep.
void AppendSheet(const std::string& sheet, const std::string& folder, int depth, vekString& out)
{
    if (depth < 16) {
        for (const std::string& target : Imports(sheet)) {
            const std::string path = SheetPath(target, folder);
            AppendSheet(ReadText(path), FolderOf(path), depth + 1, out);
        }
    }
    out += "<style type=\"text/css\">";
    out += FromStd(sheet);
    out += "</style>";
}

} // namespace

vekHtmlView::vekHtmlView() = default;

vekHtmlView::~vekHtmlView()
{
    m_handler.Attach(this, false);
}

void vekHtmlView::SetNavigationStateCallback(NavigationStateCallback callback)
{
    StateCallback() = callback;
}

int vekHtmlView::NavigateAndWait(const vekString& url)
{
    m_documentComplete = false;
    std::string target(url.GetString(), static_cast<std::size_t>(url.Length()));
    if (target.compare(0, 5, "file:") == 0)
        target.erase(0, 5);
    Navigate(target);
    while (!m_documentComplete && IsCreated()) {
        platform::Clock::Sleep(0);
        // Timers go on while the page is read: the proxy's clients are served on them.
        platform::MessageLoop::PumpPending(platform::MessageLoop::Filter::DeferUserInput);
    }
    return 0;
}

bool vekHtmlView::OnBeforeNavigate(const std::string& url)
{
    if (m_documentComplete && IsBackspaceDown())
        return true;
    const bool cancel = m_listener != nullptr && m_listener->OnBeforeNavigate(FromStd(url)) != 0;
    m_readyState = GetReadyState();
    return cancel;
}

void vekHtmlView::OnNavigateComplete(const std::string& /*url*/)
{
    m_handler.Attach(this, true);
    m_readyState = GetReadyState();
}

void vekHtmlView::OnDocumentComplete(const std::string& /*url*/)
{
    m_documentComplete = true;
}

void vekHtmlView::OnNavigateCancelled(const std::string& /*url*/)
{
    // The document shown stays; a caller waiting for this navigation stops waiting.
    m_documentComplete = true;
}

void vekHtmlView::OnCommandStateChange(int command, bool enabled)
{
    if ((command == COMMAND_FORWARD || command == COMMAND_BACK) && StateCallback() != nullptr)
        StateCallback()(command, enabled ? 1 : 0);
}

bool vekHtmlView::OnTranslateKey(uint32_t message, int virtualKey, bool repeat, bool control, bool alt, bool f5Down)
{
    vekIDocHostUIHandler::KeyMessage key;
    key.message = message;
    key.key = virtualKey;
    key.repeat = repeat;
    key.control = control;
    key.alt = alt;
    key.f5Down = f5Down;
    key.window = this;
    return m_handler.TranslateAccelerator(key) == vekIDocHostUIHandler::RESULT_FALSE;
}

bool vekHtmlView::OnBrowserContextMenu(int kind)
{
    return m_handler.ShowContextMenu(kind) == vekIDocHostUIHandler::RESULT_FALSE;
}

vekString vekHtmlView::GetDocumentHtml() const
{
    if (!HasDocument())
        return vekString();
    const std::string& source = GetDocumentSource();
    const std::string lower = Lower(source);
    const std::size_t start = lower.find("<html");
    const std::size_t end = lower.rfind("</html>");
    if (start != std::string::npos && end != std::string::npos && end > start)
        return FromStd(source.substr(start, end + 7 - start));
    // A document without its own html element is held in one, as a browser does.
    return FromStd("<html>" + source + "</html>");
}

vekString vekHtmlView::GetSelectedHtml() const
{
    return FromStd(GetSelectionHtml());
}

vekString vekHtmlView::GetStyleSheets() const
{
    vekString sheets;
    if (!HasDocument())
        return sheets;
    for (const StyleSheet& sheet : StyleSheetsOf(GetDocumentSource(), FolderOf(GetLocation())))
        AppendSheet(sheet.text, sheet.folder, 0, sheets);
    return sheets;
}

vekString vekHtmlView::StripCss3Containers(const vekString& html)
{
    std::string rest(html.GetString(), static_cast<std::size_t>(html.Length()));
    std::string output;
    for (;;) {
        const std::size_t open = rest.find("<css3-container");
        if (open == std::string::npos)
            break;
        // The closing marker is looked for after the element's name, so an opening tag
        // without attributes ("<css3-container>") is not taken for its own end.
        const std::size_t close = rest.find("css3-container>", open + 15);
        if (close == std::string::npos)
            break;
        output += rest.substr(0, open);
        rest.erase(0, close + 15);
    }
    output += rest;
    return FromStd(output);
}

bool vekHtmlView::SaveDocumentStripped(const vekString& path) const
{
    RemoveFile(path.GetString());
    const vekString stripped = StripCss3Containers(GetDocumentHtml());
    vekFile file(path.GetString(), 'a');
    if (!file.IsWritable())
        return false;
    vekString text("<!DOCTYPE html>");
    text += stripped;
    return file.WriteAll(text) == text.Length();
}
