#pragma once
// Requests to web servers through Qt Network, certificates verified against the system's.
#include "platform/http.h"

class QNetworkAccessManager;

namespace dl::qt {

// One connection manager for the program's life, so that connections to a server are kept
// alive from one exchange to the next. Redirects are not followed: a request is answered by the
// server it names, and its credentials go nowhere else.
class QtHttp : public Http {
 public:
  QtHttp();
  ~QtHttp() override;
  std::vector<HttpResponse> exchange(const std::vector<HttpRequest>& requests, int parallel,
                                     int timeoutMs, const Progress& progress) override;

 private:
  QNetworkAccessManager* manager_;
};

}  // namespace dl::qt
