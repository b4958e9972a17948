#pragma once
// Requests to a web server, such as a calendar server, sent several at a time.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dl {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One request: the method (any token, such as PUT or REPORT), the absolute URL, the headers
// besides those the transport adds itself, and the body.
struct HttpRequest {
  std::string method;
  std::string url;
  HttpHeaders headers;
  std::string body;
};

// What came back for one request. A request that got no answer has status 0 and says why.
struct HttpResponse {
  enum class Failure {
    None,         // the server answered, with status
    Unreachable,  // no connection: no such host, connection refused, or it broke off
    TimedOut,     // no complete answer within the time limit
    Insecure,     // the server's certificate did not verify
    Cancelled,    // not sent, or abandoned, because the caller cancelled
  };
  int status = 0;
  Failure failure = Failure::None;
  HttpHeaders headers;
  std::string body;

  // The value of the first header of that name, compared without case; empty when none.
  std::string header(std::string_view name) const;
};

// Sends requests over kept-alive connections.
class Http {
 public:
  virtual ~Http() = default;
  // Called once a request has its response, with its index; returning false cancels the rest.
  using Progress = std::function<bool(size_t index, const HttpResponse& response)>;
  // Sends every request, at most parallel of them at once and each within timeoutMs, and gives
  // their responses in the order of the requests. After a cancel, the requests not answered yet
  // end with Failure::Cancelled.
  virtual std::vector<HttpResponse> exchange(const std::vector<HttpRequest>& requests, int parallel,
                                             int timeoutMs, const Progress& progress) = 0;
};

}  // namespace dl
