#pragma once
// An installer over fakes, started from /media/disk/setup, with helpers to write its script,
// answer its directory dialog and see what its copy did.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "resources/setup/dialogs.h"
#include "setup/setup.h"
#include "support/fake_dde_client.h"
#include "support/fake_platform.h"

namespace dl::test {

// The fake file system with a record of the bytes each read of a file was asked for and got.
class ReadRecordingFileSystem : public FakeFileSystem {
 public:
  FileHandle open(const std::string& path, OpenMode mode) override {
    FileHandle h = FakeFileSystem::open(path, mode);
    if (h != kNoFile) paths[h] = path;
    return h;
  }
  int64_t read(FileHandle file, void* buffer, int64_t count) override {
    int64_t n = FakeFileSystem::read(file, buffer, count);
    reads[paths[file]].push_back(n);
    return n;
  }
  // The results of the reads of each file, in order.
  std::map<std::string, std::vector<int64_t>> reads;

 private:
  std::map<FileHandle, std::string> paths;
};

inline std::string Lines(std::string_view a, std::string_view b = "", std::string_view c = "") {
  return std::string(a) + "\r\n" + std::string(b) + "\r\n" + std::string(c);
}

struct SetupFixture {
  SetupFixture() {
    files.modulePath = "/media/disk/setup";
    files.directories["/media/disk"] = true;
    files.directories["/home/user"] = true;
    files.env["HOME"] = "/home/user";
    files.addFile("/media/disk/setup", "installer");
    setup.SetupProgramName = "SETUP";
    setup.SetupDirectory = "/media/disk/";
    writeScript();
  }

  // Sets a value of the installation script, which is written out again with its PROGRAM
  // section first and the other sections in the order they were first given.
  void script(std::string_view section, std::string_view key, std::string value) {
    for (auto& [name, values] : sections) {
      if (name != section) continue;
      for (auto& entry : values) {
        if (entry.first == key) {
          entry.second = std::move(value);
          writeScript();
          return;
        }
      }
      values.emplace_back(std::string(key), std::move(value));
      writeScript();
      return;
    }
    sections.push_back({std::string(section), {{std::string(key), std::move(value)}}});
    writeScript();
  }
  // The script's text, as script() writes it.
  std::string scriptText() const {
    std::string text;
    for (const auto& [name, values] : sections) {
      text += "[" + name + "]\r\n";
      for (const auto& [key, value] : values) text += key + "=" + value + "\r\n";
    }
    return text;
  }
  void writeScript() { files.addFile("/media/disk/SETUP.inf", scriptText()); }
  // Lists files of the distribution in FILES, each with its contents.
  void distribute(const std::vector<std::pair<std::string, std::string>>& list) {
    script("FILES", "no_files", std::to_string(list.size()));
    for (size_t k = 0; k < list.size(); ++k) {
      script("FILES", std::to_string(k), list[k].first);
      files.addFile("/media/disk/" + list[k].first, list[k].second);
    }
  }
  // The next directory dialog is answered with OK after the text is typed.
  void answerDirectory(std::string text) {
    dialogs.expect([text](FakeDialog& d, DialogEvents& e) {
      e.onInit(d);
      d.type(res::setup::kDirEdit, text);
      e.onCommand(d, res::setup::kDirOk);
    });
  }
  // The paths of the files under a directory.
  std::vector<std::string> filesUnder(const std::string& directory) const {
    std::vector<std::string> found;
    for (const auto& [path, data] : files.files) {
      if (path.compare(0, directory.size() + 1, directory + "/") == 0) found.push_back(path);
    }
    return found;
  }

  std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> sections{
      {"PROGRAM", {}}};
  FakeWindow window;
  FakeDialogHost dialogs;
  FakeMessageBoxes boxes;
  ReadRecordingFileSystem files;
  FakeProfile profile;
  FakeDdeClient dde;
  Setup setup{SetupPlatform{window, dialogs, boxes, files, profile, dde}};
};

}  // namespace dl::test
