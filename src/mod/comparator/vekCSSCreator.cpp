/*
 * Builds the style sheet as one string and saves it. GetText works through the rules in a fixed
 * order and hands each one's declarations to AddBlock, which adds selector and braces. Positions
 * arrive as finished declarations, made by Placement when a setter ran. Write takes the text from
 * GetText at that moment, so setters called later do not reach the file.
 */
#include "vekCSSCreator.h"

#include "vekFile.h"

namespace
{
// A block: the selector, "{", the declarations (each ending in a line feed) and "}".
void AddBlock(vekString& text, const char* selector, const vekString& declarations)
{
    text += selector;
    text += "\n{\n";
    text += declarations;
    text += "}\n";
}
} // namespace

vekCSSCreator::vekCSSCreator()
    : m_headBackground("#333399"), m_head2Background("#CCCCFF"), m_fittingResultWidth("44%"),
      m_fittingAlignmentWidth("44%"), m_nominalsWidth("90%"), m_errorsWidth("90%"), m_statsWidth("20%"),
      m_fontFamily("arial")
{
}

vekString vekCSSCreator::Placement(const char* left, const char* top)
{
    vekString text;
    // A null becomes empty text, as "%s" needs a real string. The result is never empty, so even
    // two nulls count as a position in GetText.
    text.Format("position: absolute;\nleft: %s;\ntop: %s;\n", left != nullptr ? left : "", top != nullptr ? top : "");
    return text;
}

vekString vekCSSCreator::GetText() const
{
    vekString text;
    vekString block;
    block.Format("background: %s;\ncolor: white;\ntext-align:center;\nfont-family:arial;\nfont-size:16px;\n"
                 "font-weight:600;\n",
                 m_headBackground.GetString());
    AddBlock(text, ".head", block);
    text += "\n";
    block.Format("background: %s;\ntext-align: center;\nfont-weight:600;\n", m_head2Background.GetString());
    AddBlock(text, ".head2", block);
    text += "\n";
    AddBlock(text, ".tab",
             "width: 100%;\nborder-top: none;\nborder-left: solid 1px #cccccc;\nborder-right: solid 1px #cccccc;\n"
             "border-bottom: solid 1px #cccccc;\n");
    block.Format("font-family: %s;\nfont-size: %dpx;\nfont-weight: %d;\n", m_fontFamily.GetString(), m_fontSize,
                 m_fontWeight);
    AddBlock(text, "h2", block);

    // The references read the members directly, without copies; the table lives only during this
    // call.
    const struct
    {
        const char* selector;
        const vekString& width;
        const vekString& place;
    } sections[] = {{".stats", m_statsWidth, m_statsPlace},
                    {".fittingAlignment", m_fittingAlignmentWidth, m_fittingAlignmentPlace},
                    {".fittingResult", m_fittingResultWidth, m_fittingResultPlace},
                    {".errors", m_errorsWidth, m_errorsPlace},
                    {".nominals", m_nominalsWidth, m_nominalsPlace}};
    for (const auto& section : sections)
    {
        block.Format("width: %s;\n", section.width.GetString());
        // With width "20%" and no position, ".stats" gets "width: 20%;" and then the float lines.
        block += section.place.IsEmpty() ? vekString("float: left;\nmargin: 0 0 0.5cm 0.5cm;\n") : section.place;
        AddBlock(text, section.selector, block);
    }
    AddBlock(text, ".UserImage", m_userImagePlace + "text-align: center;\n");
    AddBlock(text, ".footer", m_footerPlace + "clear: both;\n");
    return text;
}

bool vekCSSCreator::Write(const char* fileName) const
{
    vekFile file(fileName, 'w');
    if (!file.IsWritable())
        return false;
    const vekString text = GetText();
    const bool written = file.WriteAll(text) == text.Length();
    // Close stands first so that a failed write cannot skip it; a failed close also gives false.
    return file.Close() && written;
}
