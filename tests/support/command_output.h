#pragma once
// Running a shell command from a test, for the tools that inspect what the program wrote
// (pdfinfo, pdftotext, the program itself as a process).
#include <string>

namespace dl::test {

// What the command printed on its standard output; empty when it could not be started.
std::string Output(const std::string& command);

}  // namespace dl::test
