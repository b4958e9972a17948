#pragma once
// Where calendars are published and who publishes them: the collection's URL, checked for a
// safe transport, and the login from the user's password file.
#include <string>
#include <string_view>

namespace dl {

// A calendar collection on a server.
struct PublishTarget {
  std::string origin;      // "https://host:port", without any user name
  std::string collection;  // the absolute path of the collection, ending with "/"
  std::string host;        // as the password file names machines, lower case
  std::string user;        // the user name the URL gives; empty when it gives none
  bool loopback = false;   // the server is this computer itself
};

enum class PublishUrlCheck {
  Accepted,
  Malformed,    // not an absolute http or https URL with a host
  Insecure,     // plain http to a host other than this computer
  HasPassword,  // a password in the URL
};

// Reads a collection's URL. Plain http is accepted only for loopback addresses (127.0.0.0/8,
// ::1 and "localhost"), so that a password never crosses a network in the clear.
PublishUrlCheck ReadPublishUrl(std::string_view url, PublishTarget* target);

// A user name and password for one server.
struct Login {
  std::string user;
  std::string password;
};

// The login for host in the text of a password file in the netrc format: the entry of that
// machine (with the user name wanted, when one is), else the default entry; false when neither
// gives a password. Macro definitions are skipped.
bool NetrcLogin(std::string_view text, std::string_view host, std::string_view user, Login* login);

// The value of an Authorization header for basic authentication.
std::string BasicAuthorization(const Login& login);

}  // namespace dl
