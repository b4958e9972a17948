/*
 * Brings each person's calendar on a CalDAV server in line with the roster's events, and words the
 * outcome for the user. The login and target are prepared first, then one publish object probes
 * the collection, reads what each calendar holds, makes missing calendars and sends the needed PUT
 * and DELETE requests. Held events are matched by UID and compared by a digest stored in the event
 * itself, so unchanged ones cost no request. A per-person state of failed and pending work runs
 * through all phases and decides at the end who is reported as not up to date.
 */
#include "publish/caldav_publish.h"

#include <cstdint>
#include <cstdio>
#include <map>

#include "platform/cp1252.h"
#include "platform/markup.h"
#include "platform/private_file.h"
#include "resources/dutyloom/strings.h"

namespace dl {

namespace {

// The property that carries a digest of an event's content, so that an event the server holds
// unchanged is recognised whatever the server did to the text's layout.
constexpr std::string_view kDigestProperty = "X-DUTYLOOM-DIGEST";

std::string Text(int id) {
  return std::string(res::String(id));
}

// The 64-bit FNV-1a hash as 16 hex digits, zero-padded, so that digests compare as plain strings.
// It detects changes and is no protection against forgery. The cast to unsigned char keeps bytes
// above 127 from being sign-extended into the hash.
std::string Digest(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char out[20];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
  return out;
}

// Resolves the five named entities, numeric references and CDATA sections in one pass over the
// text. Output is never scanned again, so "&amp;lt;" gives "&lt;" and not "<".
std::string XmlUnescape(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, 9, "<![CDATA[") == 0) {
      size_t end = text.find("]]>", i + 9);
      // An unterminated section runs to the end of the text; i then passes the size and the loop
      // ends.
      if (end == std::string_view::npos) end = text.size();
      out.append(text.substr(i + 9, end - i - 9));
      i = end + 3;
      continue;
    }
    if (text[i] != '&') {
      out += text[i++];
      continue;
    }
    size_t semi = text.find(';', i);
    // An ampersand with no semicolon after it is kept as an ordinary character.
    if (semi == std::string_view::npos) {
      out += text[i++];
      continue;
    }
    std::string_view name = text.substr(i + 1, semi - i - 1);
    if (name == "amp")
      out += '&';
    else if (name == "lt")
      out += '<';
    else if (name == "gt")
      out += '>';
    else if (name == "quot")
      out += '"';
    else if (name == "apos")
      out += '\'';
    else if (!name.empty() && name[0] == '#') {
      bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
      uint32_t cp = 0;
      // "&#x41;" gives 4 * 16 + 1 = 65, the letter A. Reading stops at the first character that is
      // no digit of the base, or once the value has passed 0x10FFFF, which keeps the
      // multiplication within 32 bits.
      for (char c : name.substr(hex ? 2 : 1)) {
        int digit = c >= '0' && c <= '9'          ? c - '0'
                    : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                  : -1;
        if (digit < 0 || cp > 0x10FFFF) break;
        cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
      }
      AppendUtf8(out, cp);
    } else {
      // An unknown entity is copied as it stands, with its ampersand and semicolon.
      out.append(text.substr(i, semi - i + 1));
    }
    i = semi + 1;
  }
  return out;
}

// One resource of a multistatus answer.
struct DavResource {
  std::string href;
  std::string etag;
  std::string calendarData;
};

// The tag's local name, without its namespace prefix; empty for a declaration or a comment.
std::string_view LocalName(std::string_view tag) {
  // "C:calendar-data" gives "calendar-data", and attributes are cut off with the first blank. The
  // caller has to strip the slash of an ending tag first, since a slash ends the name here.
  size_t end = tag.find_first_of(" \t\r\n/>");
  std::string_view name = tag.substr(0, end);
  size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The resources of a multistatus body with the properties the program asks for. It reads only
// the elements it needs and skips any other, whatever namespace prefixes the server chose.
std::vector<DavResource> ReadMultistatus(std::string_view xml) {
  std::vector<DavResource> resources;
  DavResource current;
  bool inResponse = false;
  // The wanted element now open, as a view into xml or a literal-free slice of it; empty between
  // such elements.
  std::string_view field;
  size_t fieldStart = 0;
  size_t i = 0;
  while ((i = xml.find('<', i)) != std::string_view::npos) {
    if (xml.compare(i, 9, "<![CDATA[") == 0) {
      size_t end = xml.find("]]>", i);
      // Jumping over the whole section keeps any "<" inside calendar text from being taken for a
      // tag.
      i = end == std::string_view::npos ? xml.size() : end + 3;
      continue;
    }
    size_t close = xml.find('>', i);
    if (close == std::string_view::npos) break;
    std::string_view tag = xml.substr(i + 1, close - i - 1);
    bool ending = !tag.empty() && tag[0] == '/';
    bool empty = !tag.empty() && tag.back() == '/';
    std::string_view name = LocalName(ending ? tag.substr(1) : tag);
    if (!ending && name == "response") {
      current = DavResource();
      inResponse = true;
    } else if (ending && name == "response" && inResponse) {
      resources.push_back(std::move(current));
      // Elements outside a response are ignored, and a response cut off before its end tag is
      // never added.
      inResponse = false;
    } else if (inResponse && !ending && !empty &&
               (name == "href" || name == "getetag" || name == "calendar-data")) {
      // Only the position is noted here; the text is sliced when the matching end tag arrives.
      // Self-closing elements are passed over, because no end tag would follow them.
      field = name;
      fieldStart = close + 1;
    } else if (inResponse && ending && name == field) {
      // Unescaping comes after the slicing, so markup that was escaped in the value cannot disturb
      // the search for tags.
      std::string value = XmlUnescape(xml.substr(fieldStart, i - fieldStart));
      if (field == "href") current.href = value;
      if (field == "getetag") current.etag = value;
      if (field == "calendar-data") current.calendarData = value;
      field = std::string_view();
    }
    i = close + 1;
  }
  return resources;
}

// The value of a property of an event's text, its folds undone; empty when it has none.
std::string PropertyValue(std::string_view ics, std::string_view property) {
  // The first loop rebuilds the text with folds removed and each line break, CRLF or a single
  // character, reduced to one newline. The second then looks at whole logical lines.
  std::string unfolded;
  for (size_t i = 0; i < ics.size(); ++i) {
    if ((ics[i] == '\r' || ics[i] == '\n')) {
      size_t next = i + (ics[i] == '\r' && i + 1 < ics.size() && ics[i + 1] == '\n' ? 2 : 1);
      if (next < ics.size() && (ics[next] == ' ' || ics[next] == '\t')) {
        // This stands on the blank that marks the fold, and the loop's own increment steps over
        // it, so "ab", CRLF, blank, "cd" becomes "abcd".
        i = next;
        continue;
      }
      unfolded += '\n';
      // Steps over the second half of a CRLF, which would otherwise count as another line break.
      if (next == i + 2) ++i;
      continue;
    }
    unfolded += ics[i];
  }
  size_t start = 0;
  while (start < unfolded.size()) {
    size_t end = unfolded.find('\n', start);
    if (end == std::string::npos) end = unfolded.size();
    std::string_view line(unfolded.data() + start, end - start);
    // The character after the name must be a colon or a semicolon, so that a longer property name
    // with the same beginning does not match. The comparison is case-sensitive and the first
    // matching line with a colon wins.
    if (line.size() > property.size() && line.compare(0, property.size(), property) == 0 &&
        (line[property.size()] == ':' || line[property.size()] == ';')) {
      // Parameters may stand between the name and the value: "UID;X=1:abc" gives "abc".
      size_t colon = line.find(':');
      if (colon != std::string_view::npos) return std::string(line.substr(colon + 1));
    }
    start = end + 1;
  }
  return std::string();
}

// 5 March 2024 gives "20240305". With four-digit years the text order is the date order, which the
// removal of old events relies on for its range check.
std::string DateValue(const CivilDate& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", d.year, d.month, d.day);
  return text;
}

std::string DateText(const CivilDate& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

// What the server holds of one event of ours.
struct HeldEvent {
  std::string url;
  std::string etag;
  // Empty when the event carries no digest; it then equals no computed digest, and the event is
  // sent again as changed.
  std::string digest;
};

// One request of a calendar's publish with what it stands for.
struct Step {
  // Steps and requests are appended in pairs, so the answer to request k is explained by step k.
  enum class Kind { Add, Change, Remove } kind;
  size_t person;
  CivilDate date;
};

// The state of one person's calendar through the publish.
struct CalendarState {
  std::string url;
  bool missing = false;
  // Set by any request that fails for this calendar. Set before planning, it keeps the calendar
  // out of the plan altogether.
  bool failed = false;
  // Work still open: 1 as a placeholder until the events are planned, then the number of requests
  // not yet answered with success.
  int pending = 0;
  std::map<std::string, HeldEvent> held;  // by UID
};

HttpRequest Request(const Login& login, std::string method, std::string url) {
  HttpRequest r;
  r.method = std::move(method);
  r.url = std::move(url);
  r.headers.emplace_back("Authorization", BasicAuthorization(login));
  return r;
}

bool Success(int status) {
  return status >= 200 && status < 300;
}

// The failure of a request that got no answer, or of an answer the program cannot go on from.
void NoteFailure(PublishReport& report, const HttpResponse& response) {
  // The first failure is the one reported; later ones, often consequences of it, leave the report
  // alone.
  if (report.failure != PublishReport::Failure::None) return;
  switch (response.failure) {
    case HttpResponse::Failure::Unreachable:
      report.failure = PublishReport::Failure::Unreachable;
      return;
    case HttpResponse::Failure::TimedOut:
      report.failure = PublishReport::Failure::TimedOut;
      return;
    case HttpResponse::Failure::Insecure:
      report.failure = PublishReport::Failure::Insecure;
      return;
    case HttpResponse::Failure::Cancelled:
      report.failure = PublishReport::Failure::Cancelled;
      return;
    case HttpResponse::Failure::None:
      break;
  }
  // From here on the server did answer, and its status decides the kind of failure.
  report.status = response.status;
  if (response.status == 401) {
    report.failure = PublishReport::Failure::WrongLogin;
  } else if (response.status == 403 || response.status == 404) {
    report.failure = PublishReport::Failure::NoCollection;
  } else {
    report.failure = PublishReport::Failure::ServerFailed;
  }
}

// The full event text is requested along with the etag, because both the UID and the digest are
// read out of that text.
constexpr const char* kCalendarQuery =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<C:calendar-query xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\">"
    "<D:prop><D:getetag/><C:calendar-data/></D:prop>"
    "<C:filter><C:comp-filter name=\"VCALENDAR\"><C:comp-filter name=\"VEVENT\"/>"
    "</C:comp-filter></C:filter></C:calendar-query>";

}  // namespace

namespace {

// One publish, phase by phase: the collection probed, what each calendar holds, the missing
// calendars made, then every event to add, change or remove sent in one stream of requests.
class Publish {
 public:
  // Keeps references to all its arguments, which must therefore outlive the object. A loopback
  // server gets one request at a time.
  Publish(Http& http, const PublishTarget& target, const Login& login,
          const std::vector<PersonEvents>& people, const PublishProgress& progress)
      : http_(http),
        target_(target),
        login_(login),
        people_(people),
        progress_(progress),
        parallel_(target.loopback ? 1 : kPublishParallel),
        states_(people.size()) {
    for (size_t p = 0; p < people_.size(); ++p) {
      states_[p].url = target_.origin + target_.collection + people_[p].stem + "/";
      // Counts as unfinished until the plan replaces it, so a publish that stops early names this
      // person as not up to date.
      states_[p].pending = 1;
    }
  }

  // The phases depend on each other: the plan needs what the calendars hold, and events can be put
  // only into calendars that exist. Each way out passes through finish() exactly once.
  PublishReport run(const CivilDate& first, const CivilDate& last, const UtcTime& stamp,
                    std::string_view programVersion) {
    if (!tell()) return cancelled();
    if (!probeCollection()) return finish();
    std::vector<size_t> missing = readCalendars();
    makeCalendars(missing);
    // A cancel during reading or making stops here, before any event is planned or sent.
    if (cancelled_) return cancelled();
    planEvents(first, last, stamp, programVersion);
    if (!tell()) return cancelled();
    sendEvents();
    // A failure noted before the cancel is kept as the reported reason.
    if (cancelled_ && report_.failure == PublishReport::Failure::None) {
      report_.failure = PublishReport::Failure::Cancelled;
    }
    for (CalendarState& s : states_) {
      if (!s.failed && s.pending == 0) ++report_.calendars;
    }
    return finish();
  }

 private:
  // What the user's progress answered, once told how far the publish came: false once cancelled.
  bool tell() {
    // Once the user has cancelled, the callback is not asked again and the answer stays false.
    if (progress_ && !cancelled_ && !progress_(done_, static_cast<int>(people_.size()))) {
      cancelled_ = true;
    }
    return !cancelled_;
  }

  PublishReport cancelled() {
    report_.failure = PublishReport::Failure::Cancelled;
    return finish();
  }

  // The report, naming everybody whose calendar is not up to date.
  PublishReport finish() {
    // Appends to the report, so it may run only once in a publish.
    for (size_t p = 0; p < people_.size(); ++p) {
      if (states_[p].failed || states_[p].pending != 0) {
        report_.notUpToDate.push_back(people_[p].person);
      }
    }
    return report_;
  }

  // The collection itself first, so that a wrong login or a wrong URL is one clear failure.
  bool probeCollection() {
    HttpRequest probe = Request(login_, "PROPFIND", target_.origin + target_.collection);
    // Depth 0 asks about the collection alone and not about the calendars in it.
    probe.headers.emplace_back("Depth", "0");
    probe.headers.emplace_back("Content-Type", "application/xml; charset=utf-8");
    probe.body =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<D:propfind xmlns:D=\"DAV:\"><D:prop><D:resourcetype/></D:prop></D:propfind>";
    HttpResponse answer = http_.exchange({probe}, 1, kPublishTimeoutMs, nullptr)[0];
    if (answer.failure == HttpResponse::Failure::None && answer.status == 207) return true;
    NoteFailure(report_, answer);
    // With the collection out of reach no calendar can be updated, so finish() names everybody.
    for (CalendarState& s : states_) s.failed = true;
    return false;
  }

  // What each calendar holds, by UID; the people whose calendar is missing.
  std::vector<size_t> readCalendars() {
    // One query for each person in the order of people_, so that answer p belongs to state p.
    std::vector<HttpRequest> queries;
    for (const CalendarState& s : states_) {
      HttpRequest r = Request(login_, "REPORT", s.url);
      r.headers.emplace_back("Depth", "1");
      r.headers.emplace_back("Content-Type", "application/xml; charset=utf-8");
      r.body = kCalendarQuery;
      queries.push_back(std::move(r));
    }
    std::vector<HttpResponse> held = http_.exchange(
        queries, parallel_, kPublishTimeoutMs, [&](size_t, const HttpResponse&) { return tell(); });
    std::vector<size_t> missing;
    for (size_t p = 0; p < people_.size(); ++p) {
      CalendarState& s = states_[p];
      const HttpResponse& r = held[p];
      // A 404 is no failure here: the calendar is still to be made. Its held map stays empty, so
      // each of the person's events will be planned as an addition.
      if (r.failure == HttpResponse::Failure::None && r.status == 404) {
        s.missing = true;
        missing.push_back(p);
        continue;
      }
      if (r.failure != HttpResponse::Failure::None || r.status != 207) {
        NoteFailure(report_, r);
        s.failed = true;
        continue;
      }
      for (DavResource& resource : ReadMultistatus(r.body)) {
        std::string uid = PropertyValue(resource.calendarData, "UID");
        // Without a UID the resource cannot be matched to an event, so it is left untouched.
        if (uid.empty()) continue;
        std::string url = resource.href;
        // A server may answer with a path only; the origin is put before it to get a URL that can
        // be requested. Other forms are used as they came.
        if (!url.empty() && url[0] == '/') url = target_.origin + url;
        s.held[uid] = {url, resource.etag, PropertyValue(resource.calendarData, kDigestProperty)};
      }
    }
    return missing;
  }

  // Makes the missing calendars, each with its display name.
  void makeCalendars(const std::vector<size_t>& missing) {
    if (missing.empty() || cancelled_) return;
    std::vector<HttpRequest> makes;
    for (size_t p : missing) {
      HttpRequest make = Request(login_, "MKCALENDAR", states_[p].url);
      make.headers.emplace_back("Content-Type", "application/xml; charset=utf-8");
      make.body =
          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
          "<C:mkcalendar xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\">"
          "<D:set><D:prop><D:displayname>" +
          EscapeMarkup(people_[p].calendarName) +
          "</D:displayname><C:supported-calendar-component-set><C:comp name=\"VEVENT\"/>"
          "</C:supported-calendar-component-set></D:prop></D:set></C:mkcalendar>";
      makes.push_back(std::move(make));
    }
    std::vector<HttpResponse> made = http_.exchange(
        makes, parallel_, kPublishTimeoutMs, [&](size_t, const HttpResponse&) { return tell(); });
    for (size_t k = 0; k < made.size(); ++k) {
      // Answer k belongs to missing[k], not to person k. A calendar that could not be made is
      // marked failed, so no events are planned for it.
      if (made[k].failure != HttpResponse::Failure::None || !Success(made[k].status)) {
        NoteFailure(report_, made[k]);
        states_[missing[k]].failed = true;
      }
    }
  }

  // The requests for one person's events: a PUT for each new or changed one.
  void planPuts(size_t p, std::map<std::string, bool>& current, const UtcTime& stamp,
                std::string_view programVersion) {
    CalendarState& s = states_[p];
    const PersonEvents& person = people_[p];
    for (const CalendarEvent& event : person.events) {
      // Noted for unchanged events too; otherwise the removal step would take them for events the
      // roster no longer has.
      current[event.uid] = true;
      // Taken from the body alone, before the time stamp is added. A digest over the finished text
      // would follow the stamp from run to run and could make unchanged events look changed.
      std::string digest = Digest(event.body);
      auto it = s.held.find(event.uid);
      if (it != s.held.end() && it->second.digest == digest) {
        ++report_.unchanged;
        continue;
      }
      std::string eventText = CalendarEventText(event, stamp);
      // The digest goes in before the event's end, where every property of the event stands.
      eventText.insert(eventText.size() - std::string_view("END:VEVENT\r\n").size(),
                       std::string(kDigestProperty) + ":" + digest + "\r\n");
      HttpRequest put;
      if (it == s.held.end()) {
        put = Request(login_, "PUT", s.url + event.uid + ".ics");
        // Makes the server refuse the PUT if something already exists at this URL, so an addition
        // never overwrites.
        put.headers.emplace_back("If-None-Match", "*");
        steps_.push_back({Step::Kind::Add, p, event.date});
      } else {
        // Uses the address the server gave for the event, which need not be the one built from its
        // UID.
        put = Request(login_, "PUT", it->second.url);
        // Makes the server refuse the PUT if the event has changed since it was read.
        put.headers.emplace_back("If-Match", it->second.etag);
        steps_.push_back({Step::Kind::Change, p, event.date});
      }
      put.headers.emplace_back("Content-Type", "text/calendar; charset=utf-8");
      put.body = CalendarText(person.calendarName, eventText, programVersion);
      requests_.push_back(std::move(put));
    }
  }

  // The requests that remove the roster's own events it no longer has: its UIDs, in its dates.
  void planRemovals(size_t p, const std::map<std::string, bool>& current, const CivilDate& first,
                    const CivilDate& last) {
    // The program's UIDs are eight date digits followed by this suffix. With the stem "ab" the
    // suffix is "-ab@dutyloom", 12 characters, so a UID has 20. Events with any other UID, such as
    // ones entered by hand, are never removed.
    std::string suffix = "-" + people_[p].stem + "@dutyloom";
    std::string from = DateValue(first), to = DateValue(last);
    for (const auto& [uid, event] : states_[p].held) {
      // The length is tested first, so comparing from position 8 stays within the string.
      if (current.count(uid) != 0 || uid.size() != 8 + suffix.size() ||
          uid.compare(8, std::string::npos, suffix) != 0) {
        continue;
      }
      std::string day = uid.substr(0, 8);
      // Only digits may pass, which makes the text comparison a date comparison and lets std::stoi
      // below succeed. Both end dates belong to the range.
      if (day.find_first_not_of("0123456789") != std::string::npos || day < from || day > to) {
        continue;
      }
      HttpRequest remove = Request(login_, "DELETE", event.url);
      if (!event.etag.empty()) remove.headers.emplace_back("If-Match", event.etag);
      CivilDate date{std::stoi(day.substr(0, 4)), std::stoi(day.substr(4, 2)),
                     std::stoi(day.substr(6, 2))};
      steps_.push_back({Step::Kind::Remove, p, date});
      requests_.push_back(std::move(remove));
    }
  }

  // Every event to add, change or remove, for every calendar that can be reached.
  void planEvents(const CivilDate& first, const CivilDate& last, const UtcTime& stamp,
                  std::string_view programVersion) {
    for (size_t p = 0; p < people_.size(); ++p) {
      if (states_[p].failed) continue;
      std::map<std::string, bool> current;
      planPuts(p, current, stamp, programVersion);
      planRemovals(p, current, first, last);
      // The placeholder goes, so that the loop below can count this person's real requests from
      // zero.
      states_[p].pending = 0;
    }
    for (const Step& step : steps_) ++states_[step.person].pending;
    // Calendars with nothing to send are finished already and count as progress before the first
    // answer.
    for (CalendarState& s : states_) {
      if (!s.failed && s.pending == 0) ++done_;
    }
  }

  // Takes in the answer to request k: counted when done, else the calendar is not up to date.
  bool answered(size_t k, const HttpResponse& r) {
    const Step& step = steps_[k];
    CalendarState& s = states_[step.person];
    // A 404 to a DELETE counts as success, since the event is gone as wanted.
    bool ok = r.failure == HttpResponse::Failure::None &&
              (Success(r.status) || (step.kind == Step::Kind::Remove && r.status == 404));
    if (ok) {
      if (step.kind == Step::Kind::Add) ++report_.added;
      if (step.kind == Step::Kind::Change) ++report_.changed;
      if (step.kind == Step::Kind::Remove) ++report_.removed;
      // A failed request never lowers pending, so a calendar with one failure cannot reach zero.
      if (--s.pending == 0 && !s.failed) ++done_;
    } else {
      s.failed = true;
      // A 412 here, for example, is reported as a refused event with its person and date. A 401
      // concerns the login and not the event, so it goes the general way, as do requests without
      // an answer.
      if (r.failure == HttpResponse::Failure::None && r.status != 401 &&
          report_.failure == PublishReport::Failure::None) {
        report_.failure = PublishReport::Failure::EventRefused;
        report_.status = r.status;
        report_.refusedPerson = people_[step.person].person;
        report_.refusedDate = step.date;
      } else {
        NoteFailure(report_, r);
      }
    }
    return tell();
  }

  void sendEvents() {
    // Answers are matched by their index k and not by arrival, as several requests may be under
    // way at once.
    http_.exchange(requests_, parallel_, kPublishTimeoutMs,
                   [&](size_t k, const HttpResponse& r) { return answered(k, r); });
  }

  Http& http_;
  const PublishTarget& target_;
  const Login& login_;
  const std::vector<PersonEvents>& people_;
  const PublishProgress& progress_;
  const int parallel_;
  std::vector<CalendarState> states_;
  std::vector<HttpRequest> requests_;
  // Parallel to requests_: the two must grow together, one entry each.
  std::vector<Step> steps_;
  PublishReport report_;
  // Calendars completely up to date so far, the number the progress callback is told.
  int done_ = 0;
  bool cancelled_ = false;
};

}  // namespace

PublishReport PublishCalendars(Http& http, const PublishTarget& target, const Login& login,
                               const std::vector<PersonEvents>& people, const CivilDate& first,
                               const CivilDate& last, const UtcTime& stamp,
                               std::string_view programVersion, const PublishProgress& progress) {
  // The temporary object lives until run() has returned, so its references to the arguments stay
  // valid throughout.
  return Publish(http, target, login, people, progress).run(first, last, stamp, programVersion);
}

// Returns an empty string when the publish can go ahead, otherwise the message to show. The URL is
// read first because the login is looked up by the host and user it yields.
std::string PreparePublish(FileSystem& files, const std::string& url, PublishTarget* target,
                           Login* login) {
  switch (ReadPublishUrl(url, target)) {
    case PublishUrlCheck::Accepted:
      break;
    case PublishUrlCheck::Malformed:
      return Text(res::kPublishMalformedUrl) + url;
    case PublishUrlCheck::Insecure:
      return Text(res::kPublishInsecureUrl) + url;
    case PublishUrlCheck::HasPassword:
      // The URL is not repeated: it holds the password.
      return Text(res::kPublishPasswordInUrl) + target->host;
  }
  std::string netrc = files.environment("HOME") + "/.netrc";
  std::string text;
  switch (ReadPrivateFile(netrc, &text)) {
    case PrivateFileRead::Read:
    // A missing file is no error of its own; the lookup below then decides, and its message names
    // the host.
    case PrivateFileRead::Missing:
      break;
    case PrivateFileRead::OpenToOthers:
      return Text(res::kPublishNetrcOpen) + netrc;
    case PrivateFileRead::Unreadable:
      return Text(res::kPublishNetrcUnreadable) + netrc;
  }
  if (!NetrcLogin(text, target->host, target->user, login))
    return Text(res::kPublishNoLogin) + target->host;
  return std::string();
}

std::string PublishSummaryLine(const PublishReport& report) {
  char text[160];
  // The resource text is the format itself, so its placeholders must take these five counts in
  // this order. Output beyond 159 characters is cut.
  std::snprintf(text, sizeof text, std::string(Text(res::kPublishSummary)).c_str(),
                report.calendars, report.added, report.changed, report.removed, report.unchanged);
  return text;
}

// Gives an empty line when nothing failed. Otherwise the cause comes first, with the URL where the
// target as a whole is concerned, and the people left behind follow.
std::string PublishFailureLine(const PublishReport& report, std::string_view url) {
  std::string line;
  switch (report.failure) {
    case PublishReport::Failure::None:
      return line;
    case PublishReport::Failure::WrongLogin:
      line = Text(res::kPublishWrongLogin) + std::string(url);
      break;
    case PublishReport::Failure::NoCollection:
      line = Text(res::kPublishNoCollection) + std::string(url);
      break;
    case PublishReport::Failure::Unreachable:
      line = Text(res::kPublishUnreachable) + std::string(url);
      break;
    case PublishReport::Failure::TimedOut:
      line = Text(res::kPublishTimedOut) + std::string(url);
      break;
    case PublishReport::Failure::Insecure:
      line = Text(res::kPublishInsecure) + std::string(url);
      break;
    case PublishReport::Failure::EventRefused:
      // After the person's name this reads like "2024-03-05 (412)": the event's date, then the
      // server's status.
      line = Text(res::kPublishEventRefused) + report.refusedPerson + " " +
             DateText(report.refusedDate) + " (" + std::to_string(report.status) + ")";
      break;
    case PublishReport::Failure::ServerFailed:
      line = Text(res::kPublishServerFailed) + std::to_string(report.status);
      break;
    case PublishReport::Failure::Cancelled:
      // The summary follows because requests answered before the cancel have already changed the
      // calendars.
      line = Text(res::kPublishCancelled) + PublishSummaryLine(report);
      break;
  }
  if (!report.notUpToDate.empty()) {
    line += Text(res::kPublishNotUpToDate);
    for (size_t i = 0; i < report.notUpToDate.size(); ++i) {
      if (i) line += ", ";
      line += report.notUpToDate[i];
    }
  }
  return line;
}

}  // namespace dl
