// The probe-path file reader on any bytes. Invariant: a path that reads writes a document
// that reads back without a problem to a path of the same values (every item's kind, name,
// guid, flags and numbers, exactly), which writes the same document again.

#include "vekFuzzCheck.h"
#include "vekProbePath.h"
#include "vekProbePathIO.h"
#include "vekProbePathResult.h"
#include "vekProbePathValues.h"
#include "vekXMLDoc.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

namespace
{
// The path read from the file, null when none; status gets the result's status.
std::unique_ptr<vekProbePath> ReadFile(const std::string& path, int& status, vekString& errors)
{
    vekProbePathIO io;
    vekProbePath* read = nullptr;
    vekProbePathResult* result = io.Read(path.c_str(), "", read);
    status = result->GetStatus();
    errors = result->GetErrors();
    result->Release();
    return std::unique_ptr<vekProbePath>(read);
}

// The path written into the file; its text.
std::string WriteFile(const vekProbePath& path, const std::string& file)
{
    vekProbePathIO io;
    std::unique_ptr<vekXMLDoc> document(io.Write(path));
    FuzzCheck(document->Save(file.c_str()), "a written path saves");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = FuzzScratchName("path.xml");
    const std::string output = FuzzScratchName("path-written.xml");
    {
        std::ofstream file(input, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    int status = 0;
    vekString errors;
    const std::unique_ptr<vekProbePath> path = ReadFile(input, status, errors);
    if (path)
    {
        const std::string first = WriteFile(*path, output);
        const std::unique_ptr<vekProbePath> again = ReadFile(output, status, errors);
        if (status != 0)
            std::fprintf(stderr, "Written:\n%s\nProblems: %s\n", first.c_str(), errors.GetString());
        FuzzCheck(again != nullptr && status == 0, "a written path reads back without a problem");
        const vekString values = vekProbePathValues(*path);
        const vekString valuesAgain = vekProbePathValues(*again);
        if (!(valuesAgain.CompareWithCase(values)))
            std::fprintf(stderr, "Read:\n%s\nRead back:\n%s\n", values.GetString(), valuesAgain.GetString());
        FuzzCheck(valuesAgain.CompareWithCase(values), "a written path reads back to the same values");
        const std::string second = WriteFile(*again, output);
        if (second != first)
            std::fprintf(stderr, "Written:\n%s\nRead and written again:\n%s\n", first.c_str(), second.c_str());
        FuzzCheck(second == first, "a path read back writes the same document");
    }
    std::remove(input.c_str());
    std::remove(output.c_str());
    return 0;
}
