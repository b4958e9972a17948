// The collection's URL with its safe transports, the login from a netrc file, and the
// Authorization header made from it.
#include "publish/publish_target.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/private_file.h"
#include "support/temp_directory.h"

namespace dl::test {
namespace {

TEST(PublishUrl, AcceptsHttpsAnywhereAndHttpOnlyOnThisComputer) {
  struct Case {
    const char* url;
    PublishUrlCheck check;
    const char* origin = nullptr;
    const char* collection = nullptr;
    const char* host = nullptr;
    const char* user = nullptr;
  };
  const Case cases[] = {
      {"https://dav.example.org/dav/ward7/", PublishUrlCheck::Accepted, "https://dav.example.org",
       "/dav/ward7/", "dav.example.org", ""},
      // The collection always ends with a slash, and the host is compared without case.
      {"HTTPS://Nurse@DAV.example.org:8443/ward7", PublishUrlCheck::Accepted,
       "https://dav.example.org:8443", "/ward7/", "dav.example.org", "Nurse"},
      {"https://dav.example.org", PublishUrlCheck::Accepted, "https://dav.example.org", "/",
       "dav.example.org", ""},
      {"http://127.0.0.1:5232/nurse/", PublishUrlCheck::Accepted, "http://127.0.0.1:5232",
       "/nurse/", "127.0.0.1", ""},
      {"http://127.1.2.3/x/", PublishUrlCheck::Accepted, "http://127.1.2.3", "/x/", "127.1.2.3",
       ""},
      {"http://localhost:5232/", PublishUrlCheck::Accepted, "http://localhost:5232", "/",
       "localhost", ""},
      {"http://[::1]:5232/a/", PublishUrlCheck::Accepted, "http://[::1]:5232", "/a/", "::1", ""},
      // Plain http to anything that only looks like this computer crosses a network.
      {"http://dav.example.org/dav/", PublishUrlCheck::Insecure},
      {"http://127.0.0.1.example.org/", PublishUrlCheck::Insecure},
      {"http://128.0.0.1/", PublishUrlCheck::Insecure},
      {"http://127.0.0.256/", PublishUrlCheck::Insecure},
      {"http://localhost@dav.example.org/", PublishUrlCheck::Insecure},
      {"http://[::2]/", PublishUrlCheck::Insecure},
      {"https://nurse:secret@dav.example.org/", PublishUrlCheck::HasPassword, "", "",
       "dav.example.org"},
      {"http://nurse:@127.0.0.1/", PublishUrlCheck::HasPassword, "", "", "127.0.0.1"},
      {"ftp://dav.example.org/", PublishUrlCheck::Malformed},
      {"dav.example.org/ward7/", PublishUrlCheck::Malformed},
      {"https:///ward7/", PublishUrlCheck::Malformed},
      {"https://dav.example.org:84x3/", PublishUrlCheck::Malformed},
      {"https://dav.example.org/ward 7/", PublishUrlCheck::Malformed},
      {"https://dav.example.org/ward7/?x=1", PublishUrlCheck::Malformed},
      {"https://dav.example.org/caf\xC3\xA9/", PublishUrlCheck::Malformed},
      {"https://dav.example.org/caf%C3%A9/", PublishUrlCheck::Accepted, "https://dav.example.org",
       "/caf%C3%A9/", "dav.example.org", ""},
  };
  for (const Case& c : cases) {
    PublishTarget target;
    ASSERT_EQ(ReadPublishUrl(c.url, &target), c.check) << c.url;
    if (c.check == PublishUrlCheck::Accepted) {
      EXPECT_EQ(target.origin, c.origin) << c.url;
      EXPECT_EQ(target.collection, c.collection) << c.url;
      EXPECT_EQ(target.user, c.user) << c.url;
      EXPECT_EQ(target.loopback, std::string(c.origin).rfind("https", 0) != 0) << c.url;
    }
    if (c.host) {
      EXPECT_EQ(target.host, c.host) << c.url;
    }
    // Nothing of a password is kept anywhere.
    EXPECT_EQ(target.user.find("secret"), std::string::npos) << c.url;
  }
}

TEST(Netrc, FindsTheMachinesLoginOrTheDefault) {
  const char* text =
      "# a comment is just words\n"
      "machine other.example.org login amy password one\n"
      "macdef init\n"
      "machine dav.example.org login mallory password macro\n"
      "\n"
      "machine DAV.example.org\n"
      "  login nurse\n"
      "  password \"two words\"\n"
      "machine dav.example.org login matron password three\n"
      "default login guest password four\n";
  struct Case {
    const char* host;
    const char* user;
    bool found;
    const char* wantUser = nullptr;
    const char* wantPassword = nullptr;
  };
  const Case cases[] = {
      {"dav.example.org", "", true, "nurse", "two words"},
      {"dav.example.org", "matron", true, "matron", "three"},
      // A user the file has no entry for takes no other user's password.
      {"dav.example.org", "mallory", false},
      {"other.example.org", "", true, "amy", "one"},
      {"elsewhere.example.org", "", true, "guest", "four"},
      {"elsewhere.example.org", "guest", true, "guest", "four"},
      {"elsewhere.example.org", "amy", false},
  };
  for (const Case& c : cases) {
    Login login;
    ASSERT_EQ(NetrcLogin(text, c.host, c.user, &login), c.found) << c.host << " " << c.user;
    if (!c.found) continue;
    EXPECT_EQ(login.user, c.wantUser) << c.host << " " << c.user;
    EXPECT_EQ(login.password, c.wantPassword) << c.host << " " << c.user;
  }
  Login login;
  EXPECT_FALSE(NetrcLogin("machine dav.example.org login nurse\n", "dav.example.org", "", &login));
  EXPECT_FALSE(NetrcLogin("", "dav.example.org", "", &login));
}

TEST(Netrc, BasicAuthorizationEncodesEveryLength) {
  EXPECT_EQ(BasicAuthorization({"Aladdin", "open sesame"}), "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
  EXPECT_EQ(BasicAuthorization({"a", "b"}), "Basic YTpi");
  EXPECT_EQ(BasicAuthorization({"ab", "c"}), "Basic YWI6Yw==");
  EXPECT_EQ(BasicAuthorization({"ab", "cd"}), "Basic YWI6Y2Q=");
  EXPECT_EQ(BasicAuthorization({"\xC3\xA9", "\xFF"}), "Basic w6k6/w==");
}

TEST(PrivateFile, ReadsOnlyAFileItsOwnerAloneMayUse) {
  TempDirectory dir;
  dir.write("netrc", "machine a login b password c\n");
  const std::pair<mode_t, PrivateFileRead> cases[] = {
      {0600, PrivateFileRead::Read},         {0400, PrivateFileRead::Read},
      {0640, PrivateFileRead::OpenToOthers}, {0604, PrivateFileRead::OpenToOthers},
      {0620, PrivateFileRead::OpenToOthers}, {0601, PrivateFileRead::OpenToOthers},
  };
  for (const auto& [mode, want] : cases) {
    ASSERT_EQ(::chmod((dir / "netrc").c_str(), mode), 0);
    std::string text = "left over";
    EXPECT_EQ(ReadPrivateFile(dir / "netrc", &text), want) << std::oct << mode;
    EXPECT_EQ(text, want == PrivateFileRead::Read ? "machine a login b password c\n" : "")
        << std::oct << mode;
  }
  std::string text;
  EXPECT_EQ(ReadPrivateFile(dir / "none", &text), PrivateFileRead::Missing);
  EXPECT_EQ(ReadPrivateFile(dir.path(), &text), PrivateFileRead::Unreadable);
}

}  // namespace
}  // namespace dl::test
