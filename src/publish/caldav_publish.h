#pragma once
// Publishing the people's calendars to a CalDAV server: one calendar a person in a collection,
// one resource an event, and only what changed is sent.
#include <functional>
#include <string>
#include <vector>

#include "export/icalendar_export.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/http.h"
#include "publish/publish_target.h"

namespace dl {

// How a publish went: what it did, and when it failed, why and whom it left behind.
struct PublishReport {
  enum class Failure {
    None,
    WrongLogin,    // the server refused the user name or password
    NoCollection,  // no such collection, or no right to it
    Unreachable,
    TimedOut,
    Insecure,      // the server's certificate did not verify
    EventRefused,  // the server refused an event: refusedPerson, refusedDate
    ServerFailed,  // any other answer the program cannot go on from: status
    Cancelled,
  };
  int calendars = 0;  // calendars brought up to date
  int added = 0, changed = 0, removed = 0, unchanged = 0;
  Failure failure = Failure::None;
  int status = 0;
  std::string refusedPerson;
  CivilDate refusedDate;
  // The people whose calendars are not up to date, in name order.
  std::vector<std::string> notUpToDate;
};

// Told how many of the calendars are done out of how many; returning false cancels the publish.
using PublishProgress = std::function<bool(int done, int total)>;

// The limits every publish keeps: requests at once and the time each may take. A server on this
// computer gets one request at a time: there is no network delay for parallel requests to hide,
// and they only contend for its storage (a local radicale takes half as long again with four).
constexpr int kPublishParallel = 4;
constexpr int kPublishTimeoutMs = 30000;

// Brings each person's calendar "<collection><stem>/" up to date: makes it when missing, puts
// new events with If-None-Match, changed ones with If-Match and the server's ETag, sends none
// that the server holds unchanged, and deletes the events this roster published before (its
// UIDs, dated from first to last) that it no longer has. Anything else in a calendar is never
// touched. The password goes only into the requests' Authorization header.
PublishReport PublishCalendars(Http& http, const PublishTarget& target, const Login& login,
                               const std::vector<PersonEvents>& people, const CivilDate& first,
                               const CivilDate& last, const UtcTime& stamp,
                               std::string_view programVersion, const PublishProgress& progress);

// Reads the collection's URL and the login for its server from ~/.netrc (found through the
// HOME of files' environment); empty when both are had, else the line that says why not. The
// password is taken from nowhere else.
std::string PreparePublish(FileSystem& files, const std::string& url, PublishTarget* target,
                           Login* login);

// The line that tells what a publish did: calendars, events added, changed, removed, unchanged.
std::string PublishSummaryLine(const PublishReport& report);
// The line that tells why a publish failed and who is not up to date; url names the collection.
std::string PublishFailureLine(const PublishReport& report, std::string_view url);

}  // namespace dl
