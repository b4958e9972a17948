#pragma once
// The program-group service of the desktop: the group and item commands of an installer carried
// out as freedesktop menu files. CreateGroup writes a directory entry and a merged menu whose
// submenu shows the group's category; AddItem writes an application entry in that category;
// a program's icon, found beside it in desktop/, goes into the hicolor theme under the entry's
// name, with its window class, file types and command link; ShowGroup has nothing to do and
// succeeds. Every file it writes is reported, so that an installer can keep a record of them.
#include <functional>
#include <string>
#include <vector>

#include "platform/dde_client.h"
#include "platform/file_system.h"

namespace dl {

// One thing the service did to the user's files, as reported to whoever records an installation.
struct MenuServiceReport {
  enum class Kind {
    File,          // a file written whole at path
    Shared,        // a file that serves others and that another installation may write with
                   // the same bytes: needed while any file whose path begins with other is left
                   // (a group's files by its entries, an icon or a type package by its entry)
    Link,          // a link made at path to the program other
    CommandTaken,  // the command name at path belongs to something else, so no link was made
  };
  Kind kind = Kind::File;
  std::string path;
  std::string other;
  bool operator==(const MenuServiceReport&) const = default;
};

class XdgMenuService : public DdeClient {
 public:
  // The service over two base directories: where desktop entries go (the data home) and where
  // menus go (the configuration home), both full paths; every file is replaced through files.
  // The command folder, where one is given, receives links to the programs that ask for one.
  XdgMenuService(FileSystem& files, std::string dataHome, std::string configHome,
                 std::string commandHome = std::string());

  // Answers service and topic "PROGMAN" once its menu directories exist or could be made.
  Conversation connect(std::string_view service, std::string_view topic) override;
  // Takes UTF-8 commands of the form [Name("argument","argument")], one or more in a row, with
  // every argument quoted and a quote inside one doubled; a bare number may stand for the last
  // argument. The files are written at once, so the time limit never comes into play.
  bool execute(Conversation conversation, std::string_view command, int timeoutMs) override;
  // The errno of the failed file operation, or EINVAL for a command outside the grammar.
  uint32_t lastError() override { return lastError_; }
  void disconnect(Conversation conversation) override;
  // The service never ends a conversation by itself.
  void setDisconnectNotification(std::function<void(Conversation)> notify) override {}
  // Called with every file written, link made and command name found taken, as it happens; an
  // empty function stops the calls.
  void setReportNotification(std::function<void(const MenuServiceReport&)> report) {
    report_ = std::move(report);
  }
  // Rebuilds the desktop's caches of file types and application entries from the files, where
  // its tools are installed; a removal calls it as an installation of file types does.
  void refreshDesktop();

  // The menu locations of the user: $XDG_DATA_HOME and $XDG_CONFIG_HOME where they hold full
  // paths, else ~/.local/share and ~/.config; empty when there is no home either.
  static std::string DataHome(const std::string& xdgDataHome, const std::string& home);
  static std::string ConfigHome(const std::string& xdgConfigHome, const std::string& home);
  // The user's own command folder, ~/.local/bin; empty without a full home path.
  static std::string CommandHome(const std::string& home);

  // The part of a file name that stands for a group or item name: ASCII letters and digits
  // kept, every other byte written as '_' and two hexadecimal digits.
  static std::string FileNamePart(std::string_view name);
  // The name of the application entry of an item, by the group it belongs to and the bare name
  // of the file it starts, so that groups never take each other's items.
  static std::string ItemFileName(std::string_view group, std::string_view item);
  // The name that entries had before they carried their group: the item's bare name with
  // letters, digits, '-' and '_' kept and every other byte as '_' and two hexadecimal digits.
  static std::string OldItemFileName(std::string_view item);
  // The Exec value of a desktop entry that runs the program at path (or, for a file that is not
  // a program, opens it), quoted and escaped by the desktop entry rules.
  static std::string ExecValue(const std::string& path, bool executable);

  // Every folder the service writes files or links in.
  std::vector<std::string> writtenFolders() const;

  std::string applicationsDirectory() const { return dataHome_ + "/applications"; }
  std::string directoriesDirectory() const { return dataHome_ + "/desktop-directories"; }
  std::string iconsDirectory() const { return dataHome_ + "/icons/hicolor"; }
  std::string menusDirectory() const { return configHome_ + "/menus/applications-merged"; }

 private:
  bool run(const std::string& name, const std::vector<std::string>& arguments);
  bool createGroup(const std::string& name);
  bool addItem(const std::string& commandLine, const std::string& description);
  // Replaces a whole file through the file system's replace and reports it; false with
  // lastError_ set.
  bool writeFile(const std::string& path, const std::string& text,
                 MenuServiceReport::Kind kind = MenuServiceReport::Kind::File,
                 const std::string& neededWhile = std::string());
  // Removes the entry of the old naming that starts the same program, so that a reinstalled
  // item is not in the menu twice.
  bool removeOldEntry(const std::string& bare, const std::string& commandLine);
  void report(MenuServiceReport::Kind kind, const std::string& path,
              const std::string& other = std::string());
  // Links the command name to the program in the command folder unless the folder is not the
  // user's or the name is taken by anything but an earlier link to a program of that name.
  bool linkCommand(const std::string& name, const std::string& program);
  bool fail(int error);

  FileSystem& files_;
  std::string dataHome_;
  std::string configHome_;
  std::string commandHome_;
  Conversation open_ = kNoConversation;
  Conversation next_ = 1;
  // The group that AddItem puts its items into: the one created last.
  std::string currentGroup_;
  uint32_t lastError_ = 0;
  std::function<void(const MenuServiceReport&)> report_;
};

}  // namespace dl
