#pragma once
// A neighbour who may write to a folder and watches it: the moment a writer's temporary file
// for a chosen target appears, it deletes the file and puts a symbolic link to a file of its
// choice at the name, hoping that the writer's rename will put the link in the target's place.
#include <atomic>
#include <string>
#include <thread>

namespace dl::test {

class TemporaryNameRacer {
 public:
  // Starts watching `directory` (through inotify) for the temporary files of the target named
  // `targetName`; every one that appears is swapped for a link to `linkTo`.
  TemporaryNameRacer(const std::string& directory, const std::string& targetName,
                     const std::string& linkTo);
  // Stops watching.
  ~TemporaryNameRacer();
  TemporaryNameRacer(const TemporaryNameRacer&) = delete;
  TemporaryNameRacer& operator=(const TemporaryNameRacer&) = delete;

  // Whether the watch could be set up.
  bool watching() const { return inotify_ >= 0; }
  // Stops watching and says how many temporary files it deleted and replaced by the link.
  int stop();

 private:
  void run();

  std::string directory_, prefix_, linkTo_;
  int inotify_ = -1;
  int stop_ = -1;  // an eventfd that ends the watch
  std::atomic<int> swaps_{0};
  std::thread thread_;
};

}  // namespace dl::test
