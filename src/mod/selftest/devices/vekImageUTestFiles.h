#pragma once
// Shared by the image tests: whole files as bytes, and scratch copies of them cut short or
// with a byte changed, for decoders that must refuse them.

#include <string>

namespace vekImageUTestFiles {

// The file's bytes; empty when it cannot be read.
std::string ReadBytes(const char* path);
// Writes the bytes as the whole file; false when it cannot be written.
bool WriteBytes(const char* path, const std::string& bytes);
// Whether the text holds the part (exact case).
bool Contains(const char* text, const char* part);

} // namespace vekImageUTestFiles
