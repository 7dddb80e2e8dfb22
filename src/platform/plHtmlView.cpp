#include "plHtmlView.h"

#include "plThread.h"

#include "plHandedCall.h"
#include "plHtmlPages.h"
#include "plQtBridge.h"
#include "plWindowClass.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextDocumentFragment>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

const char* const HtmlView::ClassName = "HtmlView";

namespace {

HtmlView* HtmlViewViewOf(const QObject* widget)
{
    return dynamic_cast<HtmlView*>(WindowOfWidget(widget));
}

// The virtual-key code of a Qt key: letters and digits as themselves, function keys from
// KeyF1, the rest by the original platform's numbers; 0 for keys without one.
int VirtualKey(int key)
{
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 0x70 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 0x09;
    case Qt::Key_Return: case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: return 0x12;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    default: return 0;
    }
}

// A local path for a URL: a path, a "file:" URL; empty for anything else.
QString LocalPath(const std::string& url)
{
    const QString text = ToQString(url);
    if (text.startsWith('/'))
        return text;
    const QUrl parsed(text);
    return parsed.isLocalFile() ? parsed.toLocalFile() : QString();
}

// The bytes of a local file; false when it is no file or cannot be read.
bool ReadLocalFile(const QString& path, std::string& bytes)
{
    QFile file(path);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
    return true;
}

// The scheme of the links that turn the pages.
const char* const PAGE_SCHEME = "page";

// A local HTML file as read, cut into pages.
struct PagedSource
{
    explicit PagedSource(std::string bytes, bool wasRead) : pages(std::move(bytes)), read(wasRead) {}

    HtmlPages pages;
    bool read;
};

// Lets large texts go on a thread of its own: freeing the text of a report of 100,000 points
// takes long enough to hold the loop.
class Releaser
{
public:
    ~Releaser()
    {
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            m_ending = true;
        }
        m_changed.notify_all();
        m_thread.Wait();
    }

    // Drops `what` on the releaser's thread.
    void LetGo(std::shared_ptr<const void> what)
    {
        if (what == nullptr)
            return;
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            m_waiting.push_back(std::move(what));
        }
        if (!m_thread.HasHandle() && !m_thread.Start([this] { Run(); }))
        {
            // No releaser: dropped here.
            const std::lock_guard<std::mutex> guard(m_lock);
            m_waiting.clear();
        }
        m_changed.notify_all();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::shared_ptr<const void>> m_waiting;
    bool m_ending = false;
    Thread m_thread;

    void Run()
    {
        std::unique_lock<std::mutex> guard(m_lock);
        for (;;)
        {
            m_changed.wait(guard, [this] { return m_ending || !m_waiting.empty(); });
            if (m_waiting.empty())
                return;
            std::shared_ptr<const void> next = std::move(m_waiting.front());
            m_waiting.pop_front();
            guard.unlock();
            next.reset();
            guard.lock();
        }
    }
};

using SourceText = std::shared_ptr<const std::string>;
using ShownCall = std::function<void(const std::string&, SourceText&)>;

class Browser : public QTextBrowser
{
public:
    explicit Browser(QWidget* parent) : QTextBrowser(parent)
    {
        setOpenLinks(false);
        setOpenExternalLinks(false);
        setReadOnly(true);
        // Words whole, and table cells on one line: a narrow pane never breaks a number or a
        // heading into pieces, its table scrolls sideways instead.
        setWordWrapMode(QTextOption::WordWrap);
        document()->setDefaultStyleSheet(QStringLiteral("td, th { white-space: nowrap; }"));
        QObject::connect(this, &QTextBrowser::anchorClicked, this,
                         [this](const QUrl& link)
                         {
                             if (FollowPageLink(link))
                                 return;
                             if (link.scheme().isEmpty() && link.path().isEmpty() && !link.fragment().isEmpty())
                             {
                                 scrollToAnchor(link.fragment());
                                 return;
                             }
                             const QUrl target = source().resolved(link);
                             if (HtmlView* view = HtmlViewViewOf(this))
                                 view->BrowserNavigate(
                                     FromQString(target.isLocalFile() ? target.toLocalFile() : target.toString()),
                                     false);
                         });
        QObject::connect(this, &QTextBrowser::backwardAvailable, this, [this](bool available) {
            if (HtmlView* view = HtmlViewViewOf(this))
                view->BrowserHistoryChanged(HtmlView::COMMAND_BACK, available);
        });
        QObject::connect(this, &QTextBrowser::forwardAvailable, this, [this](bool available) {
            if (HtmlView* view = HtmlViewViewOf(this))
                view->BrowserHistoryChanged(HtmlView::COMMAND_FORWARD, available);
        });
    }

    ~Browser() override { m_reader.Wait(); }

    // Starts showing a URL: "about:blank" and what is no local file at once; a local file is
    // read, and its rows found, on a thread of its own, so a large file never holds the loop.
    // `shown` follows (on the loop) with the URL and the text read, once the document is shown.
    void Show(const std::string& url, ShownCall shown)
    {
        ++m_serial;
        if (url == "about:blank") {
            setHtml(QString());
            Hand(shown, url, std::make_shared<const std::string>());
            return;
        }
        const QString path = LocalPath(url);
        if (path.isEmpty()) {
            Hand(shown, url, ShowFailure(url, QStringLiteral("only local files are shown")));
            return;
        }
        m_reader.Wait();
        const unsigned serial = m_serial;
        const bool started = m_reader.Start(
            [this, serial, path, url, shown]
            {
                std::string bytes;
                const bool read = ReadLocalFile(path, bytes);
                auto source = std::make_shared<PagedSource>(read ? std::move(bytes) : std::string(), read);
                // Handed to the loop; dropped there when the browser went or another page was asked for since.
                QCoreApplication::postEvent(this, new HandedCall(
                                                      [this, serial, path, url, shown, source]
                                                      {
                                                          if (serial == m_serial)
                                                              Loaded(path, url, source, shown);
                                                      }));
            });
        if (!started)
            Hand(shown, url, ShowFailure(url, QStringLiteral("no thread could be started to read it")));
    }

    // Turns to a page of the document shown.
    void ShowPage(std::size_t page)
    {
        if (m_paged == nullptr || page >= m_paged->pages.GetPageCount())
            return;
        m_page = page;
        reload();
    }

    // Turns to the page a page link names; false when the link is no page link.
    bool FollowPageLink(const QUrl& link)
    {
        if (link.scheme() != QLatin1String(PAGE_SCHEME))
            return false;
        ShowPage(static_cast<std::size_t>(std::max(1, link.path().toInt())) - 1);
        return true;
    }

    // The target of the link Tab or Shift+Tab selected; empty when none is. The selection's
    // first character is the link's, whichever end the cursor stands at (Shift+Tab leaves it
    // at the start, where the character before is not the link's).
    QString FocusedLink() const
    {
        QTextCursor cursor = textCursor();
        if (!cursor.hasSelection())
            return QString();
        cursor.setPosition(cursor.selectionStart());
        cursor.movePosition(QTextCursor::NextCharacter);
        return cursor.charFormat().anchorHref();
    }

    // Goes back a page; answers the source of the page now shown.
    SourceText Back()
    {
        backward();
        auto sourceText = std::make_shared<std::string>();
        ReadLocalFile(source().toLocalFile(), *sourceText);
        return sourceText;
    }

    // Hands the text shown to `shown` and lets go, off the loop, the text it hands back.
    void Hand(const ShownCall& shown, const std::string& url, SourceText text)
    {
        shown(url, text);
        m_releaser.LetGo(std::move(text));
    }

protected:
    // The page read on the reader's thread comes as a call handed over.
    bool event(QEvent* event) override { return HandedCall::Take(event) || QTextBrowser::event(event); }
    // Documents and their pictures come from local files only; the document read last is
    // served a page at a time.
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (!name.isLocalFile() && !name.isRelative())
            return QVariant();
        if (type == QTextDocument::HtmlResource && m_paged != nullptr && name.isLocalFile()
            && name.toLocalFile() == m_pagedPath) {
            const std::string page = m_paged->pages.PageText(m_page, PAGE_SCHEME);
            return QByteArray(page.data(), static_cast<qsizetype>(page.size()));
        }
        return QTextBrowser::loadResource(type, name);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = VirtualKey(event->key());
        if (event->key() == Qt::Key_F5)
            m_f5Down = true;
        // Return on a focused page link turns the page: the page links are the view's own, so
        // the document's key handling, which may withhold Return, does not decide for them.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier)
        {
            if (FollowPageLink(QUrl(FocusedLink())))
            {
                event->accept();
                return;
            }
        }
        HtmlView* view = HtmlViewViewOf(this);
        if (view != nullptr && key != 0) {
            const bool alt = (event->modifiers() & Qt::AltModifier) != 0;
            const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
            if (!view->BrowserTranslateKey(alt ? HtmlView::MESSAGE_SYS_KEY_DOWN : HtmlView::MESSAGE_KEY_DOWN, key,
                                           event->isAutoRepeat(), control, alt, m_f5Down)) {
                event->accept();
                return;
            }
        }
        if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) {
            if (view != nullptr && isBackwardAvailable()) {
                const QUrl previous = historyUrl(-1);
                view->BrowserNavigate(FromQString(previous.isLocalFile() ? previous.toLocalFile() : previous.toString()),
                                      true);
            }
            event->accept();
            return;
        }
        QTextBrowser::keyPressEvent(event);
    }

    void keyReleaseEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_F5)
            m_f5Down = false;
        QTextBrowser::keyReleaseEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        event->accept();
        ContextMenuAt(event->pos(), event->globalPos());
    }

public:
    // Asks the view whether the browser shows its menu for the place (viewport coordinates).
    void ContextMenuAt(const QPoint& position, const QPoint& global)
    {
        HtmlView* view = HtmlViewViewOf(this);
        int kind = HtmlView::MENU_DEFAULT;
        const QTextCursor at = cursorForPosition(position);
        const QTextCursor selection = textCursor();
        if (!anchorAt(position).isEmpty())
            kind = HtmlView::MENU_ANCHOR;
        else if (at.charFormat().isImageFormat())
            kind = HtmlView::MENU_IMAGE;
        else if (selection.hasSelection() && at.position() >= selection.selectionStart()
                 && at.position() <= selection.selectionEnd())
            kind = HtmlView::MENU_TEXT_SELECTION;
        if (view == nullptr || !view->BrowserContextMenu(kind))
            return;
        // The browser owns its menu, so a menu still open goes with the view.
        QMenu* menu = createStandardContextMenu(position);
        menu->setParent(this, menu->windowFlags());
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(global);
    }

private:
    bool m_f5Down = false;
    Thread m_reader;                            // reads the file of the latest Show
    unsigned m_serial = 0;                      // counts the Shows: only the latest one's file is shown
    std::shared_ptr<const PagedSource> m_paged; // the file shown, and the page of it
    QString m_pagedPath;
    std::size_t m_page = 0;
    Releaser m_releaser; // lets the texts of documents gone go

    // A page saying why the URL cannot be shown; answers its text.
    SourceText ShowFailure(const std::string& url, const QString& reason)
    {
        const QString page = QStringLiteral("<html><body><p>The page %1 cannot be shown: %2.</p></body></html>")
                                 .arg(ToQString(url).toHtmlEscaped(), reason);
        setHtml(page);
        return std::make_shared<const std::string>(FromQString(page));
    }

    void Loaded(const QString& path, const std::string& url, const std::shared_ptr<PagedSource>& source,
                const ShownCall& shown)
    {
        if (!source->read) {
            Hand(shown, url, ShowFailure(url, QStringLiteral("the file cannot be read")));
            return;
        }
        // The document before and its rows go on the releaser's thread.
        m_releaser.LetGo(std::move(m_paged));
        m_paged = source;
        m_pagedPath = path;
        m_page = 0;
        // The same file shown again is read again: it may hold another report by now.
        const QUrl target = QUrl::fromLocalFile(path);
        if (this->source() == target)
            reload();
        else
            setSource(target, QTextDocument::HtmlResource);
        // The view keeps the text read, not a copy of it.
        Hand(shown, url, SourceText(source, &source->pages.GetBytes()));
    }
};

QWidget* MakeBrowser(QWidget* parent, uint32_t /*style*/)
{
    return new Browser(parent);   // owned by its parent widget, or by the window
}

Browser* BrowserOf(const Window& window)
{
    return dynamic_cast<Browser*>(NativeWidget(window));
}

} // namespace

HtmlView::HtmlView() = default;

int HtmlView::GetLinesOf(const std::string& text) const
{
    Browser* browser = BrowserOf(*this);
    if (browser == nullptr || text.empty())
        return 0;
    const QTextCursor found = browser->document()->find(ToQString(text));
    if (found.isNull())
        return 0;
    const QTextLayout* layout = found.block().layout();
    return layout != nullptr ? layout->lineCount() : 0;
}

int HtmlView::GetContentWidth() const
{
    Browser* browser = BrowserOf(*this);
    if (browser == nullptr)
        return 0;
    return static_cast<int>(std::ceil(browser->document()->documentLayout()->documentSize().width()));
}

bool HtmlView::IsScrollableSideways() const
{
    Browser* browser = BrowserOf(*this);
    return browser != nullptr && browser->horizontalScrollBar()->isVisible() && browser->horizontalScrollBar()->maximum() > 0;
}

HtmlView::~HtmlView() = default;

bool HtmlView::Create(uint32_t style, const Rect& rect, Window* parent, int id)
{
    static const bool registered = [] {
        WindowClass windowClass;
        windowClass.make = MakeBrowser;
        windowClass.paintsItself = true;
        RegisterWindowClass(ClassName, windowClass);
        return true;
    }();
    (void)registered;
    if (!Window::Create(ClassName, std::string(), style, rect, parent, id))
        return false;
    if (Browser* browser = BrowserOf(*this))
        m_baseFontSize = browser->font().pointSize();
    return true;
}

void HtmlView::Navigate(const std::string& url)
{
    Browser* browser = BrowserOf(*this);
    if (browser == nullptr)
        return;
    m_readyState = READY_LOADING;
    // The browser's context object: a window destroyed meanwhile drops the navigation.
    QMetaObject::invokeMethod(browser, [browser, url] {
        if (HtmlView* view = HtmlViewViewOf(browser))
            view->BrowserNavigate(url, false);
    }, Qt::QueuedConnection);
}

void HtmlView::BrowserNavigate(const std::string& url, bool byBackspace)
{
    Browser* browser = BrowserOf(*this);
    if (browser == nullptr)
        return;
    m_backspaceDown = byBackspace;
    const bool cancel = OnBeforeNavigate(url);
    m_backspaceDown = false;
    if (cancel) {
        m_readyState = m_hasDocument ? READY_COMPLETE : READY_UNINITIALISED;
        OnNavigateCancelled(url);
        return;
    }
    m_readyState = READY_LOADING;
    if (byBackspace) {
        browser->Hand([this](const std::string& shown, SourceText& source) { BrowserLoaded(shown, source); }, url,
                      browser->Back());
        return;
    }
    browser->Show(url, [this](const std::string& shown, SourceText& source) { BrowserLoaded(shown, source); });
}

const std::string& HtmlView::GetDocumentSource() const
{
    static const std::string none;
    return m_source != nullptr ? *m_source : none;
}

void HtmlView::BrowserLoaded(const std::string& url, std::shared_ptr<const std::string>& source)
{
    m_location = url;
    m_source.swap(source);
    m_hasDocument = true;
    m_readyState = READY_COMPLETE;
    ++m_documentsShown;
    OnNavigateComplete(url);
    OnDocumentComplete(url);
}

std::string HtmlView::GetDocumentText() const
{
    Browser* browser = BrowserOf(*this);
    return browser == nullptr ? std::string() : FromQString(browser->toPlainText());
}

std::string HtmlView::GetSelectionHtml() const
{
    Browser* browser = BrowserOf(*this);
    if (browser == nullptr || !browser->textCursor().hasSelection())
        return std::string();
    return FromQString(browser->textCursor().selection().toHtml());
}

std::string HtmlView::GetSelectedText() const
{
    Browser* browser = BrowserOf(*this);
    return browser == nullptr ? std::string() : FromQString(browser->textCursor().selectedText());
}

void HtmlView::SelectAll()
{
    if (Browser* browser = BrowserOf(*this))
        browser->selectAll();
}

bool HtmlView::Copy()
{
    Browser* browser = BrowserOf(*this);
    if (browser == nullptr || !browser->textCursor().hasSelection())
        return false;
    browser->copy();
    return true;
}

void HtmlView::SetZoom(int level)
{
    Browser* browser = BrowserOf(*this);
    if (browser == nullptr || m_baseFontSize <= 0)
        return;
    static const double factors[] = {0.7, 0.85, 1.0, 1.25, 1.5};
    level = level < 0 ? 0 : (level > 4 ? 4 : level);
    QFont font = browser->font();
    font.setPointSizeF(m_baseFontSize * factors[level]);
    browser->document()->setDefaultFont(font);
}

bool HtmlView::CanGoBack() const
{
    Browser* browser = BrowserOf(*this);
    return browser != nullptr && browser->isBackwardAvailable();
}

bool HtmlView::CanGoForward() const
{
    Browser* browser = BrowserOf(*this);
    return browser != nullptr && browser->isForwardAvailable();
}

bool HtmlView::OnContextMenu(Point screenPoint)
{
    Browser* browser = BrowserOf(*this);
    if (browser == nullptr)
        return false;
    const QPoint global(screenPoint.x, screenPoint.y);
    browser->ContextMenuAt(browser->viewport()->mapFromGlobal(global), global);
    return true;
}

bool HtmlView::OnBeforeNavigate(const std::string&)
{
    return false;
}

void HtmlView::OnNavigateComplete(const std::string&) {}

void HtmlView::OnDocumentComplete(const std::string&) {}

void HtmlView::OnNavigateCancelled(const std::string&) {}

void HtmlView::OnCommandStateChange(int, bool) {}

bool HtmlView::OnTranslateKey(uint32_t, int, bool, bool, bool, bool)
{
    return true;
}

bool HtmlView::OnBrowserContextMenu(int)
{
    return true;
}

} // namespace platform
