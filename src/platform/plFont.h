#pragma once
// A font: a description in the fields of the original platform's font record, and the real
// font made from it. Values are copied cheaply; two fonts are the same when their
// descriptions are.

#include "plRect.h"

#include <memory>
#include <string>

namespace platform {

class Window;

struct FontDescription
{
    // Weights.
    static constexpr int WeightNormal = 400;
    static constexpr int WeightBold = 700;

    // Negative: the character height in pixels; positive: the cell height; 0: a default.
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = WeightNormal;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charSet = 1;             // the default character set
    int outPrecision = 0;
    int clipPrecision = 0;
    int quality = 0;
    int pitchAndFamily = 0;
    std::string faceName;

    // Every field equal, the face name compared with case.
    bool operator==(const FontDescription& other) const;
    bool operator!=(const FontDescription& other) const { return !(*this == other); }
};

class Font
{
public:
    // The application's font.
    Font();
    explicit Font(const FontDescription& description);
    Font(const Font& other);
    Font& operator=(const Font& other);
    ~Font();

    const FontDescription& GetDescription() const { return m_description; }
    // The extent of one line of text in this font.
    Size MeasureText(const std::string& text) const;
    // Line height and average character width in pixels.
    int GetLineHeight() const;
    int GetAverageCharWidth() const;
    // Pixels of a line below the base line.
    int GetDescent() const;

    // The system's font for window texts (the icon-title font of the original platform).
    static Font GetSystemFont();
    // Makes the font the system font of this program until it ends (no user or system setting
    // changes); GetSystemFont answers it from then on.
    static void SetSystemFont(const Font& font);
    // The font chooser, opened on the description; true and the description replaced when the
    // user chose a font. Offscreen nobody can choose: false at once.
    static bool Choose(Window* parent, FontDescription& description);
    // True when a font family of exactly that name (with case) is installed.
    static bool IsFamilyInstalled(const std::string& family);

private:
    friend struct FontAccess;
    struct Data;
    FontDescription m_description;
    std::shared_ptr<Data> m_data;
};

} // namespace platform
