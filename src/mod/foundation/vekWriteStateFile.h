#pragma once
// The position a conversion script keeps between starts of the program in the file it names
// (its scalar "l_IppState"), written by the program where the last line the machine completed
// ended: one line, the axes blank-separated and each written as the script prints a number
// (trailing zeros of the decimals and a bare decimal point dropped: "9.500000" as "9.5",
// "-9.000000" as "-9"). The file is replaced whole through "<file>.partial" renamed over it, so
// the next start never reads half of it. Answers false when it could not be written (the
// partial file is removed, the file left as it was); `line` gets the line meant, without its
// end, either way.

#include <string>
#include <vector>

bool vekWriteStateFile(const std::string& file, const std::vector<std::string>& axes, std::string& line);
