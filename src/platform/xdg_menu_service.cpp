#include "platform/xdg_menu_service.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/markup.h"

namespace dl {

namespace {

constexpr std::string_view kVendor = "dutyloom-";

// The bytes a name part keeps as they are. '-' separates the group's part from the item's and
// '_' starts an escape, so both are escaped themselves: that keeps every name part, and every
// pair of them, one-to-one with the names they stand for.
bool IsNameCharacter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether text is well-formed UTF-8 without control characters.
bool IsCleanUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7f) return false;
    size_t more = c < 0x80                ? 0
                  : c >= 0xc2 && c < 0xe0 ? 1
                  : c >= 0xe0 && c < 0xf0 ? 2
                  : c >= 0xf0 && c < 0xf5 ? 3
                                          : 4;
    if (more == 4 || (more > 0 && i + more >= text.size())) return false;
    for (size_t k = 1; k <= more; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return false;
    }
    i += more + 1;
  }
  return true;
}

// A value of a desktop entry key: backslashes and a leading space written as escapes, so that the
// value reads back as the text.
std::string EscapeValue(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\\') {
      out += "\\\\";
    } else if (c == ' ' && i == 0) {
      out += "\\s";
    } else {
      out += c;
    }
  }
  return out;
}

// One argument of an Exec line: always in double quotes, with the characters the rules reserve
// inside quotes escaped and a literal percent sign doubled.
std::string QuoteExecArgument(std::string_view argument) {
  std::string out = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '%') {
      out += "%%";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Makes a directory and every missing one above it.
int MakeDirectories(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0) {
      struct stat st;
      if (errno != EEXIST) return errno;
      if (::stat(part.c_str(), &st) != 0) return errno;
      if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    }
    if (slash == std::string::npos) return 0;
  }
}

// The icon files a program may bring and the theme folder each goes to.
struct IconSize {
  const char* extension;
  const char* folder;
};
constexpr IconSize kIconSizes[] = {{".svg", "scalable"}, {".png", "48x48"}};

// Reads a whole regular file into bytes; false when it cannot be opened or read.
bool ReadWholeFile(FileSystem& files, const std::string& path, std::string& bytes) {
  if (!files.exists(path) || files.isDirectory(path)) return false;
  FileHandle file = files.open(path, OpenMode::Read);
  if (file == kNoFile) return false;
  bytes.clear();
  char buffer[16384];
  int64_t got;
  while ((got = files.read(file, buffer, sizeof buffer)) > 0) bytes.append(buffer, got);
  files.close(file);
  return got == 0;
}

// The types a shared-mime-info package declares, each a clean "media/subtype"; empty when one
// is not, so that a damaged package is never installed.
std::vector<std::string> PackageTypes(const std::string& package) {
  std::vector<std::string> types;
  const std::string opening = "<mime-type type=\"";
  for (size_t at = package.find(opening); at != std::string::npos; at = package.find(opening, at)) {
    at += opening.size();
    size_t end = package.find('"', at);
    if (end == std::string::npos) return {};
    std::string type = package.substr(at, end - at);
    size_t slash = type.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == type.size()) return {};
    for (char c : type) {
      bool fine = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '/' || c == '-' || c == '.' || c == '+' || c == '_';
      if (!fine) return {};
    }
    types.push_back(type);
  }
  return types;
}

// Runs a program found on the search path and waits for it, its output discarded; a program
// that is not there is passed over.
void RunIfPresent(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t child = ::fork();
  if (child < 0) return;
  if (child == 0) {
    int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

std::vector<std::string> XdgMenuService::writtenFolders() const {
  std::vector<std::string> folders;
  if (!dataHome_.empty()) {
    folders = {applicationsDirectory(), directoriesDirectory(), iconsDirectory(),
               dataHome_ + "/mime/packages"};
  }
  if (!configHome_.empty()) folders.push_back(menusDirectory());
  if (!commandHome_.empty()) folders.push_back(commandHome_);
  return folders;
}

XdgMenuService::XdgMenuService(FileSystem& files, std::string dataHome, std::string configHome,
                               std::string commandHome)
    : files_(files),
      dataHome_(std::move(dataHome)),
      configHome_(std::move(configHome)),
      commandHome_(std::move(commandHome)) {}

std::string XdgMenuService::CommandHome(const std::string& home) {
  return home.empty() || home[0] != '/' ? std::string() : home + "/.local/bin";
}

bool XdgMenuService::linkCommand(const std::string& name, const std::string& program) {
  if (commandHome_.empty() || name.empty() || name == "." || name == ".." ||
      name.find('/') != std::string::npos || !IsCleanUtf8(name)) {
    return true;
  }
  if (int error = MakeDirectories(commandHome_); error != 0) return fail(error);
  // A folder someone else owns is not the user's to put commands in.
  struct stat folder;
  if (::stat(commandHome_.c_str(), &folder) != 0 || folder.st_uid != ::getuid()) return true;
  std::string link = commandHome_ + "/" + name;
  struct stat st;
  if (::lstat(link.c_str(), &st) == 0) {
    // Only a link to a program of the same name, an earlier installation's, is replaced.
    if (!S_ISLNK(st.st_mode)) {
      report(MenuServiceReport::Kind::CommandTaken, link);
      return true;
    }
    std::string target(static_cast<size_t>(st.st_size) + 1, '\0');
    ssize_t got = ::readlink(link.c_str(), target.data(), target.size());
    if (got < 0) return fail(errno);
    target.resize(static_cast<size_t>(got));
    size_t slash = target.find_last_of('/');
    if (target.substr(slash == std::string::npos ? 0 : slash + 1) != name) {
      report(MenuServiceReport::Kind::CommandTaken, link);
      return true;
    }
    if (target == program) {
      report(MenuServiceReport::Kind::Link, link, program);
      return true;
    }
  } else if (errno != ENOENT) {
    return fail(errno);
  }
  // The new link is made aside and renamed over the old, so the command is never missing.
  std::string fresh = link + ".dutyloom-new";
  ::unlink(fresh.c_str());
  if (::symlink(program.c_str(), fresh.c_str()) != 0) return fail(errno);
  if (::rename(fresh.c_str(), link.c_str()) != 0) {
    int error = errno;
    ::unlink(fresh.c_str());
    return fail(error);
  }
  report(MenuServiceReport::Kind::Link, link, program);
  return true;
}

void XdgMenuService::report(MenuServiceReport::Kind kind, const std::string& path,
                            const std::string& other) {
  if (report_) report_(MenuServiceReport{kind, path, other});
}

void XdgMenuService::refreshDesktop() {
  if (dataHome_.empty()) return;
  // The caches are the desktop's to rebuild; where its tools are missing, the files are still
  // read by whatever looks without a cache.
  RunIfPresent({"update-mime-database", dataHome_ + "/mime"});
  RunIfPresent({"update-desktop-database", applicationsDirectory()});
}

std::string XdgMenuService::DataHome(const std::string& xdgDataHome, const std::string& home) {
  if (!xdgDataHome.empty() && xdgDataHome[0] == '/') return xdgDataHome;
  if (home.empty() || home[0] != '/') return std::string();
  return home + "/.local/share";
}

std::string XdgMenuService::ConfigHome(const std::string& xdgConfigHome, const std::string& home) {
  if (!xdgConfigHome.empty() && xdgConfigHome[0] == '/') return xdgConfigHome;
  if (home.empty() || home[0] != '/') return std::string();
  return home + "/.config";
}

std::string XdgMenuService::FileNamePart(std::string_view name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : name) {
    auto c = static_cast<unsigned char>(ch);
    if (IsNameCharacter(c)) {
      out += ch;
    } else {
      out += '_';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string XdgMenuService::ExecValue(const std::string& path, bool executable) {
  // Some launchers look for the program under its name as written, before a doubled percent
  // sign is made single again; a program whose path holds one is started through env.
  std::string launcher = !executable                           ? "xdg-open "
                         : path.find('%') != std::string::npos ? "env "
                                                               : "";
  std::string line = launcher + QuoteExecArgument(path);
  // The quoted line is itself a string value, whose backslashes are escaped once more.
  return EscapeValue(line);
}

bool XdgMenuService::fail(int error) {
  lastError_ = static_cast<uint32_t>(error);
  return false;
}

Conversation XdgMenuService::connect(std::string_view service, std::string_view topic) {
  auto is = [](std::string_view a, const char* b) {
    return a.size() == std::strlen(b) && ::strncasecmp(a.data(), b, a.size()) == 0;
  };
  if (!is(service, "PROGMAN") || !is(topic, "PROGMAN")) {
    fail(ECONNREFUSED);
    return kNoConversation;
  }
  if (dataHome_.empty() || configHome_.empty()) {
    fail(ENOENT);
    return kNoConversation;
  }
  for (const std::string& directory :
       {applicationsDirectory(), directoriesDirectory(), menusDirectory()}) {
    if (int error = MakeDirectories(directory); error != 0) {
      fail(error);
      return kNoConversation;
    }
  }
  open_ = next_++;
  return open_;
}

void XdgMenuService::disconnect(Conversation conversation) {
  if (conversation == open_) open_ = kNoConversation;
}

bool XdgMenuService::execute(Conversation conversation, std::string_view command, int) {
  if (conversation == kNoConversation || conversation != open_) return fail(ENOTCONN);
  // The whole text is read before anything runs, so a malformed tail runs nothing.
  struct Command {
    std::string name;
    std::vector<std::string> arguments;
  };
  std::vector<Command> commands;
  size_t i = 0;
  auto at = [&](char c) { return i < command.size() && command[i] == c; };
  while (i < command.size()) {
    Command c;
    if (!at('[')) return fail(EINVAL);
    ++i;
    while (i < command.size() &&
           ((command[i] >= 'a' && command[i] <= 'z') || (command[i] >= 'A' && command[i] <= 'Z'))) {
      c.name += command[i++];
    }
    if (c.name.empty() || !at('(')) return fail(EINVAL);
    ++i;
    while (!at(')')) {
      std::string argument;
      if (at('"')) {
        for (++i;; ++i) {
          if (i >= command.size()) return fail(EINVAL);
          if (command[i] == '"') {
            if (i + 1 < command.size() && command[i + 1] == '"') {
              argument += '"';
              ++i;
              continue;
            }
            ++i;
            break;
          }
          argument += command[i];
        }
        if (!IsCleanUtf8(argument)) return fail(EINVAL);
      } else {
        while (i < command.size() && command[i] >= '0' && command[i] <= '9')
          argument += command[i++];
        if (argument.empty()) return fail(EINVAL);
      }
      c.arguments.push_back(std::move(argument));
      if (at(',')) {
        ++i;
        if (at(')')) return fail(EINVAL);
      } else if (!at(')')) {
        return fail(EINVAL);
      }
    }
    ++i;
    if (!at(']')) return fail(EINVAL);
    ++i;
    commands.push_back(std::move(c));
  }
  if (commands.empty()) return fail(EINVAL);
  for (const Command& c : commands) {
    if (!run(c.name, c.arguments)) return false;
  }
  return true;
}

bool XdgMenuService::run(const std::string& name, const std::vector<std::string>& arguments) {
  auto is = [&](const char* wanted) { return ::strcasecmp(name.c_str(), wanted) == 0; };
  if (is("CreateGroup") && arguments.size() == 1) return createGroup(arguments[0]);
  if (is("ShowGroup") && !arguments.empty() && arguments.size() <= 2) return true;
  if (is("AddItem") && !arguments.empty() && arguments.size() <= 2) {
    return addItem(arguments[0], arguments.size() > 1 ? arguments[1] : std::string());
  }
  return fail(EINVAL);
}

bool XdgMenuService::createGroup(const std::string& name) {
  if (name.empty()) return fail(EINVAL);
  std::string id = std::string(kVendor) + FileNamePart(name);
  std::string entry = "[Desktop Entry]\nType=Directory\nName=" + EscapeValue(name) + "\n";
  std::string menu =
      "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
      " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
      "<Menu>\n"
      "  <Name>Applications</Name>\n"
      "  <Menu>\n"
      "    <Name>" +
      EscapeMarkup(name) +
      "</Name>\n"
      "    <Directory>" +
      id +
      ".directory</Directory>\n"
      "    <Include>\n"
      "      <Category>X-" +
      id +
      "</Category>\n"
      "    </Include>\n"
      "  </Menu>\n"
      "</Menu>\n";
  // The group is made afresh: the items an earlier installation of it left go, and the items of
  // every other group stay, since their names begin with another group's part. The group's own
  // files are needed while any of its items is left.
  std::string prefix = id + "-";
  std::string items = applicationsDirectory() + "/" + prefix;
  if (!writeFile(directoriesDirectory() + "/" + id + ".directory", entry,
                 MenuServiceReport::Kind::Shared, items)) {
    return false;
  }
  if (!writeFile(menusDirectory() + "/" + id + ".menu", menu, MenuServiceReport::Kind::Shared,
                 items)) {
    return false;
  }
  for (const std::string& file : files_.listDirectory(applicationsDirectory())) {
    if (file.compare(0, prefix.size(), prefix) == 0 && file.size() > prefix.size() + 8 &&
        file.compare(file.size() - 8, 8, ".desktop") == 0) {
      if (files_.remove(applicationsDirectory() + "/" + file) != 0) return fail(errno);
    }
  }
  currentGroup_ = name;
  return true;
}

bool XdgMenuService::addItem(const std::string& commandLine, const std::string& description) {
  if (currentGroup_.empty()) return fail(ENOENT);
  size_t slash = commandLine.find_last_of('/');
  if (commandLine.empty() || commandLine[0] != '/' || slash + 1 == commandLine.size()) {
    return fail(EINVAL);
  }
  std::string bare = commandLine.substr(slash + 1);
  struct stat st;
  bool executable = ::stat(commandLine.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                    ::access(commandLine.c_str(), X_OK) == 0;
  // The comment says where the item leads, which the name does not; a program is shown only
  // while it is there to run; and the main category puts the group's items where an office
  // program is looked for in menus that show no merged groups.
  // A program brings its own icon beside it, in desktop/ under its bare name; the entry then names
  // the copies made in the icon theme every desktop falls back on. The class its windows carry
  // comes the same way, since nothing else tells it.
  std::string entryName = ItemFileName(currentGroup_, bare);
  std::string iconName = entryName.substr(0, entryName.size() - 8);
  // The icons and the type package serve the entry: they are needed while it is there.
  std::string entryPath = applicationsDirectory() + "/" + entryName;
  bool hasIcon = false;
  std::string windowClass;
  std::vector<std::string> mimeTypes;
  if (executable) {
    std::string folder = commandLine.substr(0, slash) + "/desktop/" + bare;
    for (const IconSize& size : kIconSizes) {
      std::string bytes;
      if (!ReadWholeFile(files_, folder + size.extension, bytes)) continue;
      std::string directory = iconsDirectory() + "/" + size.folder + "/apps";
      if (int error = MakeDirectories(directory); error != 0) return fail(error);
      if (!writeFile(directory + "/" + iconName + size.extension, bytes,
                     MenuServiceReport::Kind::Shared, entryPath)) {
        return false;
      }
      hasIcon = true;
    }
    // A program that opens files of its own types brings their package: it goes into the
    // user's type database and the entry offers the program for those types.
    std::string package;
    if (ReadWholeFile(files_, folder + ".mime.xml", package)) {
      mimeTypes = PackageTypes(package);
      if (!mimeTypes.empty()) {
        std::string directory = dataHome_ + "/mime/packages";
        if (int error = MakeDirectories(directory); error != 0) return fail(error);
        if (!writeFile(directory + "/" + iconName + ".xml", package,
                       MenuServiceReport::Kind::Shared, entryPath)) {
          return false;
        }
      }
    }
    // A program that wants to be a command names it; it is linked on the user's command path.
    std::string command;
    if (ReadWholeFile(files_, folder + ".command", command)) {
      while (!command.empty() && (command.back() == '\n' || command.back() == '\r'))
        command.pop_back();
      if (!linkCommand(command, commandLine)) return false;
    }
    // The class its windows carry, one line, lets the desktop tie them to the entry.
    std::string line;
    if (ReadWholeFile(files_, folder + ".wmclass", line)) {
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
      if (!line.empty() && IsCleanUtf8(line)) windowClass = line;
    }
  }
  std::string entry =
      "[Desktop Entry]\nType=Application\nName=" +
      EscapeValue(description.empty() ? bare : description) +
      "\nComment=" + EscapeValue(commandLine) + "\nExec=" + ExecValue(commandLine, executable) +
      (mimeTypes.empty() ? std::string() : " %f") +
      (executable ? "\nTryExec=" + EscapeValue(commandLine) : std::string()) +
      (hasIcon ? "\nIcon=" + iconName : std::string()) +
      (windowClass.empty() ? std::string() : "\nStartupWMClass=" + EscapeValue(windowClass)) +
      "\nTerminal=false\nCategories=Office;X-" + std::string(kVendor) +
      FileNamePart(currentGroup_) + ";\n";
  if (!mimeTypes.empty()) {
    entry += "MimeType=";
    for (const std::string& type : mimeTypes) entry += type + ";";
    entry += "\n";
  }
  if (!writeFile(entryPath, entry)) return false;
  if (!removeOldEntry(bare, commandLine)) return false;
  if (!mimeTypes.empty()) refreshDesktop();
  return true;
}

bool XdgMenuService::removeOldEntry(const std::string& bare, const std::string& commandLine) {
  std::string path = applicationsDirectory() + "/" + OldItemFileName(bare);
  std::string text;
  if (!ReadWholeFile(files_, path, text)) return true;
  // Only an entry that starts this very program goes: one of the old naming that starts a
  // program elsewhere belongs to another installation.
  size_t at = text.find("\nExec=");
  if (at == std::string::npos) return true;
  at += 6;
  std::string exec = text.substr(at, text.find('\n', at) - at);
  if (exec.size() > 3 && exec.compare(exec.size() - 3, 3, " %f") == 0) exec.resize(exec.size() - 3);
  if (exec != ExecValue(commandLine, true) && exec != ExecValue(commandLine, false)) return true;
  if (files_.remove(path) != 0) return fail(errno);
  return true;
}

bool XdgMenuService::writeFile(const std::string& path, const std::string& text,
                               MenuServiceReport::Kind kind, const std::string& neededWhile) {
  errno = 0;
  Replacement replacement = files_.beginReplace(path);
  if (replacement.handle == kNoFile) return fail(errno != 0 ? errno : EACCES);
  int64_t written =
      files_.write(replacement.handle, text.data(), static_cast<int64_t>(text.size()));
  if (written != static_cast<int64_t>(text.size())) {
    int error = written < 0 && errno != 0 ? errno : ENOSPC;
    files_.abandonReplace(replacement);
    return fail(error);
  }
  errno = 0;
  if (files_.commitReplace(replacement) != ReplaceFailure::None)
    return fail(errno != 0 ? errno : EIO);
  report(kind, path, neededWhile);
  return true;
}

std::string XdgMenuService::ItemFileName(std::string_view group, std::string_view item) {
  return std::string(kVendor) + FileNamePart(group) + "-" + FileNamePart(item) + ".desktop";
}

std::string XdgMenuService::OldItemFileName(std::string_view item) {
  std::string out(kVendor);
  for (char ch : item) {
    auto c = static_cast<unsigned char>(ch);
    if (IsNameCharacter(c) || c == '-' || c == '_') {
      out += ch;
    } else {
      out += FileNamePart(std::string_view(&ch, 1));
    }
  }
  return out + ".desktop";
}

}  // namespace dl
