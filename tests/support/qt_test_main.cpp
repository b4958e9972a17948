// The Qt tests share one QApplication on the offscreen platform, in a home of their own: Qt and
// its file dialogs keep settings, history and caches under the user's home and XDG directories,
// and a test run must neither read the user's nor write into them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <cstdlib>

#include "support/temp_directory.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  dl::test::TempDirectory home;
  const struct {
    const char *variable, *folder;
  } places[] = {
      {"HOME", "home"},
      {"XDG_CONFIG_HOME", "config"},
      {"XDG_DATA_HOME", "data"},
      {"XDG_CACHE_HOME", "cache"},
      {"XDG_STATE_HOME", "state"},
      {"XDG_RUNTIME_DIR", "runtime"},
  };
  for (const auto& place : places) {
    std::string path = home / place.folder;
    // The runtime directory must be the user's alone, or Qt refuses it.
    if (::mkdir(path.c_str(), 0700) != 0) return 2;
    setenv(place.variable, path.c_str(), 1);
  }
  int result;
  {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  return result;
}
