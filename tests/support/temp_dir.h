// A private temporary directory for a test's files, removed with its contents.
#pragma once

#include <string>

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The whole contents of the file at PATH ("" when it cannot be read).
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& contents);

}  // namespace testing_support
