/*
 * Ties a uniquely named directory to an object's lifetime, with read and write reaching the files
 * in it by name through operator/.
 */
#include "support/temp_directory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace dl::test {

TempDirectory::TempDirectory() {
  // mkdtemp overwrites the six X's in place, so pattern must be writable and holds the real path
  // only after the call.
  std::string pattern = (std::filesystem::temp_directory_path() / "dutyloom-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary directory");
  path_ = pattern;
}

TempDirectory::~TempDirectory() {
  // With an error_code, a failed removal is not thrown as a filesystem_error out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempDirectory::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(*this / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDirectory::read(const std::string& name) const {
  std::ifstream in(*this / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace dl::test
