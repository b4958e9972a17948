#pragma once
// A fresh directory under the system's temporary directory, removed with everything in it when
// the object goes.
#include <string>

namespace dl::test {

class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::string& path() const { return path_; }
  // The path of a name inside the directory.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  // Writes a file's bytes, replacing what it held.
  void write(const std::string& name, const std::string& bytes) const;
  // A file's bytes; empty when it cannot be read.
  std::string read(const std::string& name) const;

 private:
  std::string path_;
};

}  // namespace dl::test
