/*
 * Turns a typed URL into a checked publish target, finds the matching login in netrc text and
 * encodes that login for a request header. ReadPublishUrl splits the URL and refuses what it
 * cannot use; the host and user it stores have the form NetrcLogin compares with, a lower-case
 * name without port or brackets. NetrcLogin works on the flat word list from NetrcWords, so line
 * breaks between keys and values carry no meaning. The functions share no state and report failure
 * through their return values.
 */
#include "publish/publish_target.h"

#include <cctype>
#include <cstdint>
#include <vector>

namespace dl {

namespace {

// The cast to unsigned char is required: std::tolower is undefined for negative char values other
// than EOF.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Whether a host, as written in a URL, is this computer itself.
bool IsLoopback(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  // A dotted IPv4 address in 127.0.0.0/8, each part a number of at most 255.
  int parts = 0;
  size_t i = 0;
  int first = -1;
  // The <= gives a trailing dot one more, empty part, which is then refused; with < "127.0.0.1."
  // would pass as four parts.
  while (i <= host.size()) {
    size_t end = host.find('.', i);
    if (end == std::string::npos) end = host.size();
    std::string_view part(host.data() + i, end - i);
    // Three digits at most also keep value from overflowing.
    if (part.empty() || part.size() > 3) return false;
    int value = 0;
    for (char c : part) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    if (value > 255) return false;
    if (parts == 0) first = value;
    ++parts;
    i = end + 1;
  }
  // Short forms such as "127.1" have only two parts and do not count as loopback.
  return parts == 4 && first == 127;
}

// The words of a netrc file: runs of characters between white space, a quoted word taken whole.
std::vector<std::string> NetrcWords(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isspace(c)) {
      ++i;
      continue;
    }
    std::string word;
    // Inside quotes a backslash makes the next character literal, so \" does not end the word. An
    // empty pair of quotes still yields a word, which lets an entry state an empty password. A
    // missing closing quote takes the rest of the text.
    if (c == '"') {
      ++i;
      while (i < text.size() && text[i] != '"') {
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        word += text[i++];
      }
      ++i;
    } else {
      while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) {
        word += text[i++];
      }
    }
    if (word == "macdef") {
      // A macro runs to the first empty line.
      size_t end = text.find("\n\n", i);
      // Without an empty line the macro swallows everything that remains, so no word in its body
      // can pass for an entry.
      i = end == std::string_view::npos ? text.size() : end + 2;
      continue;
    }
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace

PublishUrlCheck ReadPublishUrl(std::string_view url, PublishTarget* target) {
  *target = PublishTarget();
  size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) return PublishUrlCheck::Malformed;
  std::string scheme = Lower(url.substr(0, schemeEnd));
  if (scheme != "https" && scheme != "http") return PublishUrlCheck::Malformed;
  std::string_view rest = url.substr(schemeEnd + 3);
  // A query or fragment ends the authority even without a slash, so that it lands in path and is
  // refused there.
  size_t pathStart = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, pathStart);
  std::string_view path = pathStart == std::string_view::npos ? "/" : rest.substr(pathStart);
  if (path.find_first_of("?#") != std::string_view::npos) return PublishUrlCheck::Malformed;
  for (char c : path) {
    // Characters outside printable ASCII must come percent-encoded.
    unsigned char u = static_cast<unsigned char>(c);
    if (u <= ' ' || u >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\')
      return PublishUrlCheck::Malformed;
  }

  // The last '@' separates the host, so a user name may itself contain one.
  size_t at = authority.rfind('@');
  bool hasPassword = false;
  if (at != std::string_view::npos) {
    std::string_view userInfo = authority.substr(0, at);
    hasPassword = userInfo.find(':') != std::string_view::npos;
    // Emptied before it is stored, so the password never reaches target.
    if (hasPassword) userInfo = std::string_view();
    target->user = std::string(userInfo);
    authority = authority.substr(at + 1);
  }
  std::string hostPort = Lower(authority);
  std::string host = hostPort;
  std::string port;
  size_t colon = hostPort.rfind(':');
  // A ']' after the last colon means that colon belongs to an IPv6 address: "[::1]" has no port,
  // while "[::1]:5232" splits into "[::1]" and "5232".
  if (colon != std::string::npos && hostPort.find(']', colon) == std::string::npos) {
    host = hostPort.substr(0, colon);
    port = hostPort.substr(colon + 1);
    if (port.empty() || port.size() > 5) return PublishUrlCheck::Malformed;
    for (char c : port) {
      if (c < '0' || c > '9') return PublishUrlCheck::Malformed;
    }
  }
  if (host.empty() || host.find_first_of(" /\\\"<>") != std::string::npos)
    return PublishUrlCheck::Malformed;
  if (target->user.find_first_of(" /\\\"<>") != std::string::npos)
    return PublishUrlCheck::Malformed;
  std::string bareHost =
      host.size() > 2 && host.front() == '[' ? host.substr(1, host.size() - 2) : host;
  // Tested after the host checks, so HasPassword always comes with a host to name.
  if (hasPassword) {
    // Only the host is kept, so that the message can name the server without the password.
    *target = PublishTarget();
    target->host = bareHost;
    return PublishUrlCheck::HasPassword;
  }
  // Takes host with its brackets, since IsLoopback compares with "[::1]".
  if (scheme == "http" && !IsLoopback(host)) return PublishUrlCheck::Insecure;

  target->origin = scheme + "://" + hostPort;
  target->collection = std::string(path);
  // path is never empty here, so back() is valid.
  if (target->collection.back() != '/') target->collection += '/';
  target->host = bareHost;
  target->loopback = IsLoopback(host);
  return PublishUrlCheck::Accepted;
}

// The first fitting machine entry wins, wherever the default entry stands. login is left untouched
// when the result is false.
bool NetrcLogin(std::string_view text, std::string_view host, std::string_view user, Login* login) {
  std::vector<std::string> words = NetrcWords(text);
  std::string wantedHost = Lower(host);
  bool found = false;
  Login fallback;
  bool haveFallback = false;
  size_t i = 0;
  while (i < words.size()) {
    bool isDefault = words[i] == "default";
    if (words[i] != "machine" && !isDefault) {
      ++i;
      continue;
    }
    std::string machine;
    if (!isDefault) {
      if (i + 1 >= words.size()) break;
      machine = Lower(words[i + 1]);
      i += 2;
    } else {
      i += 1;
    }
    Login entry;
    bool hasPassword = false;
    // Each value is consumed along with its key, so a password that reads "machine" does not start
    // a new entry. Unknown words are stepped over one at a time.
    while (i < words.size() && words[i] != "machine" && words[i] != "default") {
      if (i + 1 < words.size() && words[i] == "login") {
        entry.user = words[i + 1];
        i += 2;
      } else if (i + 1 < words.size() && words[i] == "password") {
        entry.password = words[i + 1];
        hasPassword = true;
        i += 2;
      } else {
        ++i;
      }
    }
    // Judged only after the whole entry is read, so login and password may come in either order.
    // When a user is wanted, an entry without a login name is passed over.
    if (!hasPassword || (!user.empty() && entry.user != user)) continue;
    if (isDefault) {
      // Held back, because a matching machine entry may still follow.
      if (!haveFallback) fallback = entry;
      haveFallback = true;
    } else if (machine == wantedHost && !found) {
      *login = entry;
      found = true;
    }
  }
  if (!found && haveFallback) {
    *login = fallback;
    found = true;
  }
  if (found && !user.empty()) login->user = std::string(user);
  return found;
}

// Base64 turns three bytes into four characters: user "a" with password "b" makes "a:b" and so
// "Basic YTpi".
std::string BasicAuthorization(const Login& login) {
  static const char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string in = login.user + ":" + login.password;
  std::string out = "Basic ";
  size_t i = 0;
  for (; i + 2 < in.size(); i += 3) {
    // Without the unsigned casts, a byte above 127 could be sign-extended and overwrite its
    // neighbours' bits.
    uint32_t n = (static_cast<unsigned char>(in[i]) << 16) |
                 (static_cast<unsigned char>(in[i + 1]) << 8) |
                 static_cast<unsigned char>(in[i + 2]);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  // One or two bytes left over are padded to four characters: "a:" becomes "YTo=". A length
  // divisible by three takes neither branch.
  if (i + 1 == in.size()) {
    uint32_t n = static_cast<unsigned char>(in[i]) << 16;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += "==";
  } else if (i + 2 == in.size()) {
    uint32_t n =
        (static_cast<unsigned char>(in[i]) << 16) | (static_cast<unsigned char>(in[i + 1]) << 8);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += '=';
  }
  return out;
}

}  // namespace dl
