#pragma once
// Writes the cascading style sheet of the HTML measured-data report: the classes "head",
// "head2" and "tab" of its tables, the heading "h2", the section blocks (statistics,
// fitting alignment, fitting result, errors, nominals), the user image and the footer, with
// configurable colours, font, widths and absolute positions. A block without a position
// floats left. Font sizes are written in pixels, so browsers in standards mode keep them.

#include "vekString.h"

class vekCSSCreator
{
public:
    // Backgrounds "#333399" and "#CCCCFF"; widths 44% (fitting result and alignment), 90%
    // (nominals, errors), 20% (statistics); h2 in arial, 48 pixels, weight 400; no positions.
    vekCSSCreator();

    void SetHeadBackground(const char* colour) { m_headBackground = colour; }
    void SetHead2Background(const char* colour) { m_head2Background = colour; }
    void SetFittingResultWidth(const char* width) { m_fittingResultWidth = width; }
    void SetFittingAlignmentWidth(const char* width) { m_fittingAlignmentWidth = width; }
    void SetNominalsWidth(const char* width) { m_nominalsWidth = width; }
    void SetErrorsWidth(const char* width) { m_errorsWidth = width; }
    void SetStatsWidth(const char* width) { m_statsWidth = width; }
    void SetFontFamily(const char* family) { m_fontFamily = family; }
    // The h2 font size in pixels.
    void SetFontSize(int size) { m_fontSize = size; }
    void SetFontWeight(int weight) { m_fontWeight = weight; }

    // Absolute positions of the blocks, each given as left and top (CSS lengths).
    void SetStatsPosition(const char* left, const char* top) { m_statsPlace = Placement(left, top); }
    void SetErrorsPosition(const char* left, const char* top) { m_errorsPlace = Placement(left, top); }
    void SetNominalsPosition(const char* left, const char* top) { m_nominalsPlace = Placement(left, top); }
    void SetFittingResultPosition(const char* left, const char* top) { m_fittingResultPlace = Placement(left, top); }
    void SetFittingAlignmentPosition(const char* left, const char* top)
    {
        m_fittingAlignmentPlace = Placement(left, top);
    }
    void SetUserImagePosition(const char* left, const char* top) { m_userImagePlace = Placement(left, top); }
    void SetFooterPosition(const char* left, const char* top) { m_footerPlace = Placement(left, top); }

    // The style sheet's text, lines ended by line feeds.
    vekString GetText() const;
    // Writes the text to the file (created or emptied); false, with nothing written, when the
    // file cannot be opened, and false when a write fails.
    bool Write(const char* fileName) const;

private:
    vekString m_headBackground;
    vekString m_head2Background;
    vekString m_fittingResultWidth;
    vekString m_fittingAlignmentWidth;
    vekString m_nominalsWidth;
    vekString m_errorsWidth;
    vekString m_statsWidth;
    int m_fontWeight = 400;
    int m_fontSize = 48;
    vekString m_fontFamily;
    vekString m_statsPlace;
    vekString m_errorsPlace;
    vekString m_nominalsPlace;
    vekString m_fittingResultPlace;
    vekString m_fittingAlignmentPlace;
    vekString m_userImagePlace;
    vekString m_footerPlace;

    static vekString Placement(const char* left, const char* top);
};
