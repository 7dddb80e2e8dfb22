#pragma once
// A large parts catalogue for timing: the layout of the test catalogue (root, body, one
// "Part" per part with an identifier, a name, an upper connector, sizes, a geometry
// element and, on every other part, one lower connector). Written on demand rather than
// kept with the test data, as it runs to megabytes. Used by the parts catalogue test and
// the XML benchmark.

#include <cstdio>
#include <fstream>
#include <string>

namespace vekXMLUTestPartsBox {

// Writes a catalogue of that many parts; false when the file cannot be written. The upper
// connectors cycle through "M2", "M3", "M4" and "M5", so a quarter of the parts read "M2".
inline bool Write(const char* path, int parts)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    static const char* const threads[] = {"M2", "M3", "M4", "M5"};
    static const char* const materials[] = {"StainlessSteel", "CarbonFibre", "TungstenCarbide", "Ruby"};
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PartsBox Version=\"1.0\">\n  <Body>\n";
    char part[2048];
    for (int n = 1; n <= parts; ++n)
    {
        const char* thread = threads[n % 4];
        const int length = 10 + n % 90;
        int written = std::snprintf(part, sizeof part,
                                    "    <Part ID=\"PART_%05d\">\n"
                                    "      <Name>PART %05d</Name>\n"
                                    "      <PartNumber>PN-%05d</PartNumber>\n"
                                    "      <Supplier>Renold</Supplier>\n"
                                    "      <UpperConnector>%s</UpperConnector>\n"
                                    "      <TipRadius>%d.5</TipRadius>\n"
                                    "      <Length>%d</Length>\n"
                                    "      <Geometry>\n"
                                    "        <Element>\n"
                                    "          <Shape>Sphere</Shape>\n"
                                    "          <Material>%s</Material>\n"
                                    "        </Element>\n"
                                    "      </Geometry>\n",
                                    n, n, n, thread, n % 5, length, materials[n % 4]);
        out.write(part, written);
        if (n % 2 == 0)
        {
            written = std::snprintf(part, sizeof part,
                                    "      <LowerConnectors>\n"
                                    "        <LowerConnector>\n"
                                    "          <Number>1</Number>\n"
                                    "          <Connector>%s</Connector>\n"
                                    "          <Position>\n"
                                    "            <X>0</X>\n            <Y>0</Y>\n            <Z>-%d</Z>\n"
                                    "          </Position>\n"
                                    "          <Z>\n"
                                    "            <I>0</I>\n            <J>0</J>\n            <K>-1</K>\n"
                                    "          </Z>\n"
                                    "        </LowerConnector>\n"
                                    "      </LowerConnectors>\n",
                                    thread, length);
            out.write(part, written);
        }
        out << "    </Part>\n";
    }
    out << "  </Body>\n</PartsBox>\n";
    return static_cast<bool>(out.flush());
}

} // namespace vekXMLUTestPartsBox
