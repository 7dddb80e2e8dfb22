/*
 * Trims and joins the axis numbers into one line, writes it to a side file, and renames that over
 * the target only once writing and closing have both succeeded.
 */
#include "vekWriteStateFile.h"

#include <cstdio>

bool vekWriteStateFile(const std::string& file, const std::vector<std::string>& axes, std::string& line)
{
    line.clear();
    for (const std::string& axis : axes)
    {
        std::string number = axis;
        if (number.find('.') != std::string::npos)
        {
            // The decimal point stops the search, so "10.000" becomes "10." and then "10"; without
            // the test for a point, "10" would shrink to "1".
            number.erase(number.find_last_not_of('0') + 1);
            if (number.back() == '.')
                number.pop_back();
        }
        line += line.empty() ? number : " " + number;
    }
    const std::string text = line + "\n";
    const std::string partial = file + ".partial";
    std::FILE* out = std::fopen(partial.c_str(), "w");
    bool written = out != nullptr && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // Closing flushes buffered bytes, so a write error may show only here. fclose stands first so
    // that the file is closed even after a failed write.
    if (out != nullptr)
        written = std::fclose(out) == 0 && written;
    if (written && std::rename(partial.c_str(), file.c_str()) == 0)
        return true;
    std::remove(partial.c_str());
    return false;
}
