/*
 * Draws through a QPainter that is either owned, when the target is a picture, or borrowed from
 * the window layer. Pen, brush and text settings are remembered here and handed to the painter
 * only when something is drawn, while font, clip, origin and composition mode live in the painter
 * itself. Saving and restoring therefore has to move both halves together. A context without a
 * working painter stays usable: its drawing calls do nothing and its queries return empty values.
 */
#include "plDeviceContext.h"

#include "plFont.h"
#include "plImage.h"
#include "plQtBridge.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QTransform>

#include <algorithm>

namespace platform {

// The setters for pen, brush and text colours change only these fields, so they work even on a
// context that is not valid.
struct DeviceContext::Painter
{
    QPainter own;                 // used when drawing onto a picture
    QPainter* painter = nullptr;  // the painter in use
    QColor penColor = Qt::black;
    int penWidth = 1;
    bool pen = true;
    QColor brushColor = Qt::white;
    bool brush = false;
    QColor textColor = Qt::black;
    QColor backColor = Qt::white;
    bool backOpaque = false;

    // The settings kept by SaveState.
    struct Settings
    {
        QColor penColor;
        int penWidth;
        bool pen;
        QColor brushColor;
        bool brush;
        QColor textColor;
        QColor backColor;
        bool backOpaque;
    };
    // Grows and shrinks in step with the painter's own save stack, one entry here for each save
    // there.
    std::vector<Settings> saved;

    // Called before each shape that Qt outlines itself, because DrawText leaves the text colour
    // behind as the painter's pen. The square cap makes a line cover its end points.
    void UsePen()
    {
        if (pen)
            painter->setPen(QPen(penColor, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        else
            painter->setPen(Qt::NoPen);
        painter->setBrush(brush ? QBrush(brushColor) : QBrush(Qt::NoBrush));
    }
};

struct DeviceContextAccess
{
    static std::unique_ptr<DeviceContext> Make(QPainter& painter)
    {
        std::unique_ptr<DeviceContext> dc(new DeviceContext());
        dc->m_painter->painter = &painter;
        painter.setRenderHint(QPainter::Antialiasing, false);
        return dc;
    }
};

// The painter is borrowed, not copied: it must stay alive as long as the returned context, and its
// owner ends it.
std::unique_ptr<DeviceContext> MakeDeviceContext(QPainter& painter)
{
    return DeviceContextAccess::Make(painter);
}

DeviceContext::DeviceContext()
    : m_painter(std::make_unique<Painter>())
{
}

DeviceContext::DeviceContext(Image& image)
    : m_painter(std::make_unique<Painter>())
{
    QImage& target = NativeImage(image);
    if (target.isNull())
        return;
    // The painter keeps pointing at the picture's pixels, so the picture must outlive this
    // context. If painting cannot begin, the pointer stays null and IsValid returns false.
    if (m_painter->own.begin(&target)) {
        m_painter->painter = &m_painter->own;
        m_painter->own.setRenderHint(QPainter::Antialiasing, false);
    }
}

DeviceContext::~DeviceContext()
{
    // A borrowed painter never activates the owned one, so it is left running here.
    if (m_painter->own.isActive())
        m_painter->own.end();
}

bool DeviceContext::IsValid() const
{
    return m_painter->painter != nullptr;
}

void DeviceContext::SetPen(uint32_t color, int width)
{
    m_painter->pen = true;
    m_painter->penColor = ToQColor(color);
    // A width of 0 or less becomes 1, which keeps Qt's special zero-width pen out of use.
    m_painter->penWidth = width < 1 ? 1 : width;
}

void DeviceContext::SetNoPen()
{
    m_painter->pen = false;
}

void DeviceContext::SetBrush(uint32_t color)
{
    m_painter->brush = true;
    m_painter->brushColor = ToQColor(color);
}

void DeviceContext::SetNoBrush()
{
    m_painter->brush = false;
}

void DeviceContext::SetTextColor(uint32_t color)
{
    m_painter->textColor = ToQColor(color);
}

void DeviceContext::SetBackColor(uint32_t color)
{
    m_painter->backColor = ToQColor(color);
}

void DeviceContext::SetBackOpaque(bool opaque)
{
    m_painter->backOpaque = opaque;
}

void DeviceContext::SetFont(const std::string& family, int pixelHeight, bool bold, bool italic)
{
    if (!IsValid())
        return;
    QFont font(ToQString(family));
    // Qt accepts only sizes above zero; for other values the font keeps its default size.
    if (pixelHeight > 0)
        font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setItalic(italic);
    m_painter->painter->setFont(font);
}

void DeviceContext::SetFont(const Font& font)
{
    if (IsValid())
        m_painter->painter->setFont(NativeFont(font));
}

Font DeviceContext::GetFont() const
{
    return IsValid() ? MakeFont(m_painter->painter->font()) : Font();
}

void DeviceContext::SaveState()
{
    if (!IsValid())
        return;
    Painter& p = *m_painter;
    p.saved.push_back(Painter::Settings{p.penColor, p.penWidth, p.pen, p.brushColor, p.brush, p.textColor, p.backColor,
                                        p.backOpaque});
    p.painter->save();
}

void DeviceContext::RestoreState()
{
    Painter& p = *m_painter;
    if (!IsValid() || p.saved.empty())
        return;
    // This is a reference into the stack, so all fields must be copied out before pop_back
    // destroys the entry.
    const Painter::Settings& s = p.saved.back();
    p.penColor = s.penColor;
    p.penWidth = s.penWidth;
    p.pen = s.pen;
    p.brushColor = s.brushColor;
    p.brush = s.brush;
    p.textColor = s.textColor;
    p.backColor = s.backColor;
    p.backOpaque = s.backOpaque;
    p.saved.pop_back();
    p.painter->restore();
}

void DeviceContext::SetOrigin(Point origin)
{
    // Only the world transform moves: a page's window and viewport (its logical size over
    // the paper) stay, where resetting every transform would drop them.
    if (IsValid())
        m_painter->painter->setWorldTransform(QTransform::fromTranslate(-origin.x, -origin.y));
}

void DeviceContext::DrawDottedLine(int x1, int x2, int y, uint32_t color)
{
    if (!IsValid())
        return;
    const QColor qcolor = ToQColor(color);
    // From 3 to 8 this sets pixels 3, 5 and 7; the end pixel is set only when its distance from
    // the start is even.
    for (int x = x1; x <= x2; x += 2)
        m_painter->painter->fillRect(QRect(x, y, 1, 1), qcolor);
}

void DeviceContext::FillRect(const Rect& rect, uint32_t color)
{
    if (IsValid() && !rect.IsEmpty())
        m_painter->painter->fillRect(ToQRect(rect), ToQColor(color));
}

void DeviceContext::DrawRect(const Rect& rect)
{
    if (!IsValid() || rect.IsEmpty())
        return;
    Painter& p = *m_painter;
    if (p.brush)
        p.painter->fillRect(ToQRect(rect), p.brushColor);
    if (!p.pen)
        return;
    // The outline lies inside the rectangle, as wide as the pen.
    int w = std::min(p.penWidth, std::min(rect.Width(), rect.Height()));
    // Four filled bands replace a stroked outline, which Qt would centre on the edge and so let
    // spill outside. With left 10, right 20 and width 2, the right band starts at 18 and covers 18
    // and 19. The width is capped by the shorter side, so a pen of 5 on an 8 by 3 rectangle simply
    // fills it.
    p.painter->fillRect(QRect(rect.left, rect.top, rect.Width(), w), p.penColor);
    p.painter->fillRect(QRect(rect.left, rect.bottom - w, rect.Width(), w), p.penColor);
    p.painter->fillRect(QRect(rect.left, rect.top, w, rect.Height()), p.penColor);
    p.painter->fillRect(QRect(rect.right - w, rect.top, w, rect.Height()), p.penColor);
}

void DeviceContext::DrawLine(int x1, int y1, int x2, int y2)
{
    if (!IsValid() || !m_painter->pen)
        return;
    m_painter->UsePen();
    m_painter->painter->drawLine(x1, y1, x2, y2);
}

void DeviceContext::DrawEllipse(const Rect& rect)
{
    if (!IsValid() || rect.IsEmpty())
        return;
    m_painter->UsePen();
    // Qt's outline reaches one pixel beyond the given size with a one-pixel pen, so a rectangle 10
    // wide is passed as 9 to stay within its bounds.
    m_painter->painter->drawEllipse(QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1));
}

void DeviceContext::DrawPolygon(const std::vector<Point>& points)
{
    if (!IsValid() || points.size() < 2)
        return;
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const Point& point : points)
        polygon << QPoint(point.x, point.y);
    m_painter->UsePen();
    // Qt joins the last point to the first, so callers need not repeat the starting point.
    m_painter->painter->drawPolygon(polygon);
}

void DeviceContext::DrawText(int x, int y, const std::string& text)
{
    if (!IsValid() || text.empty())
        return;
    Painter& p = *m_painter;
    QString qtext = ToQString(text);
    QFontMetrics metrics = p.painter->fontMetrics();
    if (p.backOpaque)
        p.painter->fillRect(QRect(x, y, metrics.horizontalAdvance(qtext), metrics.height()), p.backColor);
    p.painter->setPen(p.textColor);
    // Qt places text by its baseline, whereas y is the top of the cell: with y 100 and an ascent
    // of 12 the baseline is at 112.
    p.painter->drawText(x, y + metrics.ascent(), qtext);
}

void DeviceContext::DrawText(const Rect& rect, const std::string& text, int align)
{
    if (!IsValid() || rect.IsEmpty() || text.empty())
        return;
    Painter& p = *m_painter;
    int flags = 0;
    // Left and top have the value 0 and cannot be tested, so they are the fallback. If both bits
    // of a direction are set, right wins over centre and bottom over middle.
    flags |= (align & AlignRight) ? Qt::AlignRight : (align & AlignCenter) ? Qt::AlignHCenter : Qt::AlignLeft;
    flags |= (align & AlignBottom) ? Qt::AlignBottom : (align & AlignMiddle) ? Qt::AlignVCenter : Qt::AlignTop;
    flags |= (align & WordBreak) ? Qt::TextWordWrap : Qt::TextSingleLine;
    if (align & Mnemonic) {
        // Only a QApplication has a widget style to ask; under any other application object the
        // mnemonic is underlined.
        const bool widgets = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
        const bool underline = !widgets || QApplication::style()->styleHint(QStyle::SH_UnderlineShortcut) != 0;
        flags |= underline ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
    }
    QRect area = ToQRect(rect);
    // The save and restore pair confines the narrowed clip and the text pen to this call.
    // Intersecting keeps a clip set by the caller in force.
    p.painter->save();
    p.painter->setClipRect(area, Qt::IntersectClip);
    if (p.backOpaque)
        p.painter->fillRect(area, p.backColor);
    p.painter->setPen(p.textColor);
    p.painter->drawText(area, flags, ToQString(text));
    p.painter->restore();
}

Size DeviceContext::GetTextExtent(const std::string& text) const
{
    if (!IsValid())
        return Size{};
    QFontMetrics metrics = m_painter->painter->fontMetrics();
    return Size{metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

void DeviceContext::DrawImage(int x, int y, const Image& image, bool copy)
{
    if (!IsValid() || image.IsNull())
        return;
    QPainter& painter = *m_painter->painter;
    // The earlier mode is put back afterwards, as later fills on the same painter would otherwise
    // replace pixels where they should blend.
    const QPainter::CompositionMode mode = painter.compositionMode();
    if (copy)
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(x, y, NativeImage(image));
    painter.setCompositionMode(mode);
}

void DeviceContext::StretchImage(const Rect& target, const Image& image)
{
    if (!IsValid() || image.IsNull() || target.IsEmpty())
        return;
    QPainter& painter = *m_painter->painter;
    const QPainter::CompositionMode mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(ToQRect(target), NativeImage(image));
    painter.setCompositionMode(mode);
}

void DeviceContext::SetPixel(int x, int y, uint32_t color)
{
    if (!IsValid())
        return;
    QPainter& painter = *m_painter->painter;
    painter.fillRect(QRect(x, y, 1, 1), ToQColor(color));
}

void DeviceContext::SetClip(const Rect& rect)
{
    // Replaces an earlier clip instead of narrowing it, and is read in the coordinates of the
    // current origin.
    if (IsValid())
        m_painter->painter->setClipRect(ToQRect(rect));
}

void DeviceContext::ClearClip()
{
    if (IsValid())
        m_painter->painter->setClipping(false);
}

} // namespace platform
