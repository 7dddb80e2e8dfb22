/*
 * Builds Qt fonts from platform font descriptions and descriptions back from Qt fonts. The
 * constructor taking a description maps the fields Qt has a use for, while FontAccess goes the
 * other way for fonts that come from the application or the chooser. Measuring works on the QFont,
 * comparison on the description. MessageLoop::Initialise comes before each use of the
 * application's font, the chooser or the font database.
 */
#include "plFont.h"

#include "plMessageLoop.h"
#include "plQtBridge.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>

#include <cstdlib>

namespace platform {

struct Font::Data
{
    QFont font;
};

struct FontAccess
{
    static const QFont& Get(const Font& font) { return font.m_data->font; }
    static Font Make(const QFont& qfont)
    {
        // Starts from a default description, because Set leaves fields such as width and charSet
        // as they are.
        Font font(FontDescription{});
        Set(font, qfont);
        return font;
    }
    static void Set(Font& font, const QFont& qfont)
    {
        // A new Data, not a write into the old one: copies of a Font share it and would change
        // too.
        font.m_data = std::make_shared<Font::Data>(Font::Data{qfont});
        FontDescription& d = font.m_description;
        d.faceName = FromQString(qfont.family());
        // A font sized in points has pixelSize() -1, so QFontInfo supplies the real pixels. The
        // minus sign marks a character height: 16 pixels become -16, which the constructor turns
        // back into 16.
        d.height = qfont.pixelSize() > 0 ? -qfont.pixelSize() : -QFontInfo(qfont).pixelSize();
        d.weight = qfont.bold() ? FontDescription::WeightBold : FontDescription::WeightNormal;
        d.italic = qfont.italic();
        d.underline = qfont.underline();
        d.strikeOut = qfont.strikeOut();
    }
};

const QFont& NativeFont(const Font& font)
{
    return FontAccess::Get(font);
}

Font MakeFont(const QFont& font)
{
    return FontAccess::Make(font);
}

// Compares what was asked for, not the resulting font: heights -12 and 16 both give 12 pixels but
// are unequal.
bool FontDescription::operator==(const FontDescription& other) const
{
    return height == other.height && width == other.width && escapement == other.escapement
        && orientation == other.orientation && weight == other.weight && italic == other.italic
        && underline == other.underline && strikeOut == other.strikeOut && charSet == other.charSet
        && outPrecision == other.outPrecision && clipPrecision == other.clipPrecision && quality == other.quality
        && pitchAndFamily == other.pitchAndFamily && faceName == other.faceName;
}

Font::Font()
{
    MessageLoop::Initialise();
    FontAccess::Set(*this, QApplication::font());
}

Font::Font(const FontDescription& description)
    : m_description(description), m_data(std::make_shared<Data>())
{
    MessageLoop::Initialise();
    QFont font(ToQString(description.faceName));
    // A cell height includes the leading; characters are about 3/4 of it, close enough here.
    int pixels = description.height < 0 ? -description.height : description.height * 3 / 4;
    // A cell height of 20 gives 15 pixels. Heights 0 and 1 both give 0, and the font then keeps
    // Qt's default size.
    if (pixels > 0)
        font.setPixelSize(pixels);
    // The description keeps its exact weight; 500 becomes Normal here and 600 Bold.
    font.setWeight(description.weight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(description.italic);
    font.setUnderline(description.underline);
    font.setStrikeOut(description.strikeOut);
    m_data->font = font;
}

Font::Font(const Font& other) = default;
Font& Font::operator=(const Font& other) = default;
Font::~Font() = default;

// The height is that of the font's line, so empty text measures zero wide but a full line high.
Size Font::MeasureText(const std::string& text) const
{
    QFontMetrics metrics(m_data->font);
    return Size{metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

int Font::GetLineHeight() const
{
    return QFontMetrics(m_data->font).height();
}

int Font::GetAverageCharWidth() const
{
    return QFontMetrics(m_data->font).averageCharWidth();
}

int Font::GetDescent() const
{
    return QFontMetrics(m_data->font).descent();
}

Font Font::GetSystemFont()
{
    MessageLoop::Initialise();
    return FontAccess::Make(QApplication::font());
}

// Only the QFont is handed on. GetSystemFont rebuilds the description from it, so a weight of 600
// comes back as 700 and a width as 0.
void Font::SetSystemFont(const Font& font)
{
    MessageLoop::Initialise();
    QApplication::setFont(FontAccess::Get(font));
}

bool Font::Choose(Window* parent, FontDescription& description)
{
    MessageLoop::Initialise();
    if (MessageLoop::IsOffscreen())
        return false;
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, FontAccess::Get(Font(description)),
                                            parent != nullptr ? NativeWidget(*parent) : nullptr);
    // The whole description is replaced, and fields that Set does not fill return to their
    // defaults. On cancel it stays untouched.
    if (chosen)
        description = MakeFont(font).GetDescription();
    return chosen;
}

bool Font::IsFamilyInstalled(const std::string& family)
{
    MessageLoop::Initialise();
    const QString wanted = ToQString(family);
    for (const QString& installed : QFontDatabase::families()) {
        if (installed == wanted)
            return true;
    }
    return false;
}

} // namespace platform
