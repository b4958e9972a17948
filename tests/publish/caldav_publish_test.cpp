// Publishing to a CalDAV server held in memory: what is sent, what is left alone, and how each
// failure is told.
#include "publish/caldav_publish.h"

#include <gtest/gtest.h>

#include <map>

namespace dl::test {
namespace {

const UtcTime kStamp{2026, 12, 24, 9, 5, 3};
const Login kLogin{"nurse", "secret"};
constexpr const char* kOrigin = "https://dav.example.org";

std::string XmlText(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<')
      out += "&lt;";
    else if (c == '&')
      out += "&amp;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// A CalDAV server in memory: calendars of resources with ETags. It checks the login and the
// conditions of PUT and DELETE as a server must, and records every request.
class FakeCalDav : public Http {
 public:
  struct Resource {
    std::string etag;
    std::string data;
  };
  std::map<std::string, std::map<std::string, Resource>> calendars;  // by path
  std::map<std::string, std::string> displayNames;
  std::string collection = "/dav/";
  std::vector<HttpRequest> log;
  // An answer forced on a request instead of the server's own; nullopt lets the server answer.
  std::function<std::optional<HttpResponse>(const HttpRequest&)> forced;
  int maxParallel = 0, timeoutMs = 0;

  std::vector<HttpResponse> exchange(const std::vector<HttpRequest>& requests, int parallel,
                                     int timeout, const Progress& progress) override {
    maxParallel = std::max(maxParallel, parallel);
    timeoutMs = timeout;
    std::vector<HttpResponse> out(requests.size());
    bool cancelled = false;
    for (size_t i = 0; i < requests.size(); ++i) {
      if (cancelled) {
        out[i].failure = HttpResponse::Failure::Cancelled;
        continue;
      }
      log.push_back(requests[i]);
      std::optional<HttpResponse> f = forced ? forced(requests[i]) : std::nullopt;
      out[i] = f ? *f : answer(requests[i]);
      if (progress && !progress(i, out[i])) cancelled = true;
    }
    return out;
  }

  std::vector<std::string> methods() const {
    std::vector<std::string> out;
    for (const HttpRequest& r : log) out.push_back(r.method);
    return out;
  }
  int count(const std::string& method) const {
    int n = 0;
    for (const HttpRequest& r : log) n += r.method == method;
    return n;
  }

 private:
  HttpResponse answer(const HttpRequest& r) {
    HttpResponse response;
    std::string header;
    for (const auto& [name, value] : r.headers) {
      if (name == "Authorization") header = value;
    }
    if (header != BasicAuthorization(kLogin)) return Status(401);
    EXPECT_EQ(r.url.rfind(kOrigin, 0), 0u) << r.url;
    std::string path = r.url.substr(std::string(kOrigin).size());
    std::string calendar = path.substr(0, path.find_last_of('/') + 1);
    std::string name = path.substr(calendar.size());
    if (r.method == "PROPFIND") return Status(path == collection ? 207 : 404);
    if (r.method == "MKCALENDAR") {
      if (calendars.count(path)) return Status(405);
      calendars[path];
      size_t start = r.body.find("<D:displayname>") + 15;
      displayNames[path] = r.body.substr(start, r.body.find("</D:displayname>") - start);
      return Status(201);
    }
    auto it = calendars.find(calendar);
    if (it == calendars.end()) return Status(404);
    auto& resources = it->second;
    if (r.method == "REPORT") {
      response.status = 207;
      response.body =
          "<?xml version=\"1.0\"?><multistatus xmlns=\"DAV:\" xmlns:C=\"urn:ietf:"
          "params:xml:ns:caldav\">";
      for (const auto& [n, res] : resources) {
        response.body += "<response><href>" + calendar + n + "</href><propstat><prop><getetag>" +
                         XmlText(res.etag) + "</getetag><C:calendar-data>" + XmlText(res.data) +
                         "</C:calendar-data></prop><status>HTTP/1.1 200 OK</status></propstat>"
                         "</response>";
      }
      response.body += "</multistatus>";
      return response;
    }
    std::string ifMatch, ifNoneMatch;
    for (const auto& [n, value] : r.headers) {
      if (n == "If-Match") ifMatch = value;
      if (n == "If-None-Match") ifNoneMatch = value;
    }
    auto held = resources.find(name);
    if (ifNoneMatch == "*" && held != resources.end()) return Status(412);
    if (!ifMatch.empty() && (held == resources.end() || held->second.etag != ifMatch))
      return Status(412);
    if (r.method == "PUT") {
      bool created = held == resources.end();
      resources[name] = {"\"" + std::to_string(++etags_) + "\"", r.body};
      return Status(created ? 201 : 204);
    }
    if (r.method == "DELETE") {
      if (held == resources.end()) return Status(404);
      resources.erase(held);
      return Status(204);
    }
    return Status(405);
  }
  static HttpResponse Status(int status) {
    HttpResponse r;
    r.status = status;
    return r;
  }
  int etags_ = 0;
};

CalendarEvent Event(int day, const std::string& stem, const std::string& summary) {
  CivilDate date{1996, 3, day};
  char uid[64];
  std::snprintf(uid, sizeof uid, "199603%02d-%s@dutyloom", day, stem.c_str());
  return {uid, date,
          FoldCalendarLine("DTSTART;VALUE=DATE:199603" + std::to_string(day)) +
              FoldCalendarLine("SUMMARY:" + summary)};
}

std::vector<PersonEvents> Roster() {
  return {{0, "Ann", "Ann", "June: Ann", {Event(5, "Ann", "D"), Event(6, "Ann", "N")}},
          {1, "Bob", "Bob", "June: Bob", {Event(5, "Bob", "E"), Event(7, "Bob", "E")}},
          {3, "Cy", "Cy", "June: Cy", {Event(9, "Cy", "D")}}};
}

struct Publisher {
  FakeCalDav server;
  PublishTarget target{kOrigin, "/dav/", "dav.example.org", ""};
  PublishReport run(const std::vector<PersonEvents>& people, PublishProgress progress = nullptr,
                    Login login = kLogin) {
    return PublishCalendars(server, target, login, people, {1996, 3, 5}, {1996, 3, 11}, kStamp,
                            "5.07", progress);
  }
};

std::string Counts(const PublishReport& r) {
  return std::to_string(r.calendars) + " " + std::to_string(r.added) + " " +
         std::to_string(r.changed) + " " + std::to_string(r.removed) + " " +
         std::to_string(r.unchanged);
}

TEST(CalDavPublish, SendsOnlyWhatChangedAndLeavesOtherEventsAlone) {
  Publisher p;
  PublishReport first = p.run(Roster());
  EXPECT_EQ(first.failure, PublishReport::Failure::None);
  EXPECT_EQ(Counts(first), "3 5 0 0 0");
  EXPECT_EQ(PublishSummaryLine(first),
            "published 3 calendars: 5 events added, 0 changed, 0 removed, 0 unchanged");
  EXPECT_EQ(p.server.displayNames["/dav/Bob/"], "June: Bob");
  EXPECT_EQ(p.server.maxParallel, 4);
  EXPECT_EQ(p.server.timeoutMs, 30000);
  for (const HttpRequest& r : p.server.log) {
    for (const auto& [name, value] : r.headers) {
      if (r.method == "PUT" && name == "If-None-Match") {
        EXPECT_EQ(value, "*");
      }
      EXPECT_EQ(value.find("secret"), std::string::npos) << "the password in the clear";
    }
  }
  const std::string& put = p.server.calendars["/dav/Ann/"]["19960306-Ann@dutyloom.ics"].data;
  EXPECT_NE(put.find("BEGIN:VCALENDAR\r\n"), std::string::npos);
  EXPECT_NE(put.find("UID:19960306-Ann@dutyloom\r\nDTSTAMP:20261224T090503Z\r\n"),
            std::string::npos);
  EXPECT_NE(put.find("SUMMARY:N\r\n"), std::string::npos);

  p.server.log.clear();
  EXPECT_EQ(Counts(p.run(Roster())), "3 0 0 0 5");
  EXPECT_EQ(p.server.count("PUT") + p.server.count("DELETE") + p.server.count("MKCALENDAR"), 0);

  // Another client's event, one of Bob's own UIDs outside the roster's dates, and a look-alike
  // of another person's stem: none of them is the roster's to remove.
  auto& bob = p.server.calendars["/dav/Bob/"];
  bob["other.ics"] = {"\"x1\"", "BEGIN:VEVENT\r\nUID:19960307-Bob@elsewhere\r\nEND:VEVENT\r\n"};
  bob["old.ics"] = {"\"x2\"", "BEGIN:VEVENT\r\nUID:19960212-Bob@dutyloom\r\nEND:VEVENT\r\n"};
  bob["kin.ics"] = {"\"x3\"", "BEGIN:VEVENT\r\nUID:19960306-Bob-2@dutyloom\r\nEND:VEVENT\r\n"};
  std::string annEtag = p.server.calendars["/dav/Ann/"]["19960306-Ann@dutyloom.ics"].etag;
  std::vector<PersonEvents> changed = Roster();
  changed[0].events[1] = Event(6, "Ann", "LATE");
  changed[1].events.pop_back();
  changed.push_back({4, "Dee", "Dee", "June: Dee", {Event(8, "Dee", "N")}});
  p.server.log.clear();
  PublishReport third = p.run(changed);
  EXPECT_EQ(third.failure, PublishReport::Failure::None);
  EXPECT_EQ(Counts(third), "4 1 1 1 3");
  EXPECT_EQ(bob.size(), 4u);
  EXPECT_EQ(bob.count("19960307-Bob@dutyloom.ics"), 0u);
  EXPECT_EQ(bob.count("other.ics") + bob.count("old.ics") + bob.count("kin.ics"), 3u);
  for (const HttpRequest& r : p.server.log) {
    if (r.method != "PUT" || r.url.find("/Ann/") == std::string::npos) continue;
    ASSERT_EQ(r.headers.size(), 3u);
    EXPECT_EQ(r.headers[1], (std::pair<std::string, std::string>{"If-Match", annEtag}));
  }
  EXPECT_NE(p.server.calendars["/dav/Ann/"]["19960306-Ann@dutyloom.ics"].data.find("SUMMARY:LATE"),
            std::string::npos);

  // A server on this computer is sent one request at a time.
  Publisher local;
  local.target.loopback = true;
  local.server.maxParallel = 0;
  EXPECT_EQ(Counts(local.run(Roster())), "3 5 0 0 0");
  EXPECT_EQ(local.server.maxParallel, 1);
}

TEST(CalDavPublish, EachFailureSaysWhatHappenedAndWhoIsNotUpToDate) {
  auto status = [](int s) {
    HttpResponse r;
    r.status = s;
    return r;
  };
  auto failure = [](HttpResponse::Failure f) {
    HttpResponse r;
    r.failure = f;
    return r;
  };
  struct Case {
    const char* name;
    std::function<std::optional<HttpResponse>(const HttpRequest&)> forced;
    std::string line;
    const char* counts;
  };
  using Req = const HttpRequest&;
  const Case cases[] = {
      {"wrong login", [&](Req) { return std::optional(status(401)); },
       "the calendar server refused the user name or password: URL; not up to date: Ann, Bob, "
       "Cy",
       "0 0 0 0 0"},
      {"no collection",
       [&](Req r) { return r.method == "PROPFIND" ? std::optional(status(404)) : std::nullopt; },
       "no such calendar collection, or no right to it: URL; not up to date: Ann, Bob, Cy",
       "0 0 0 0 0"},
      {"unreachable",
       [&](Req) { return std::optional(failure(HttpResponse::Failure::Unreachable)); },
       "the calendar server cannot be reached: URL; not up to date: Ann, Bob, Cy", "0 0 0 0 0"},
      {"untrusted certificate",
       [&](Req) { return std::optional(failure(HttpResponse::Failure::Insecure)); },
       "the calendar server's certificate is not trusted: URL; not up to date: Ann, Bob, Cy",
       "0 0 0 0 0"},
      {"one event refused",
       [&](Req r) {
         return r.method == "PUT" && r.url.find("19960307-Bob") != std::string::npos
                    ? std::optional(status(403))
                    : std::nullopt;
       },
       "the calendar server refused the event of Bob 1996-03-07 (403); not up to date: Bob",
       "2 4 0 0 0"},
      {"an event times out",
       [&](Req r) {
         return r.method == "PUT" && r.url.find("Cy") != std::string::npos
                    ? std::optional(failure(HttpResponse::Failure::TimedOut))
                    : std::nullopt;
       },
       "the calendar server did not answer in time: URL; not up to date: Cy", "2 4 0 0 0"},
      {"a calendar not made",
       [&](Req r) {
         return r.method == "MKCALENDAR" && r.url.find("Ann") != std::string::npos
                    ? std::optional(status(507))
                    : std::nullopt;
       },
       "the calendar server failed with status 507; not up to date: Ann", "2 3 0 0 0"},
  };
  for (const Case& c : cases) {
    Publisher p;
    p.server.forced = c.forced;
    PublishReport report = p.run(Roster());
    EXPECT_NE(report.failure, PublishReport::Failure::None) << c.name;
    EXPECT_EQ(PublishFailureLine(report, "URL"), c.line) << c.name;
    EXPECT_EQ(Counts(report), c.counts) << c.name;
  }
}

TEST(CalDavPublish, ACancelStopsTheRequestsAndReportsWhatWasDone) {
  Publisher p;
  std::vector<std::pair<int, int>> seen;
  PublishReport report = p.run(Roster(), [&](int done, int total) {
    seen.emplace_back(done, total);
    return done < 1;
  });
  EXPECT_EQ(report.failure, PublishReport::Failure::Cancelled);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), (std::pair<int, int>{0, 3}));
  EXPECT_EQ(seen.back().first, 1);
  EXPECT_EQ(report.calendars, 1);
  EXPECT_EQ(report.notUpToDate, (std::vector<std::string>{"Bob", "Cy"}));
  EXPECT_EQ(PublishFailureLine(report, "URL"),
            "publishing cancelled after it published 1 calendars: 2 events added, 0 changed, 0 "
            "removed, 0 unchanged; not up to date: Bob, Cy");
  // Nothing was sent after the cancel: Bob's and Cy's events are not on the server.
  EXPECT_TRUE(p.server.calendars["/dav/Bob/"].empty());
  EXPECT_TRUE(p.server.calendars["/dav/Cy/"].empty());
}

}  // namespace
}  // namespace dl::test
