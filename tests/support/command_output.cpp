/*
 * Gathers a shell command's output through a pipe, appending by byte count so that zero bytes
 * survive.
 */
#include "support/command_output.h"

#include <cstdio>

namespace dl::test {

std::string Output(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  pclose(p);
  return out;
}

}  // namespace dl::test
