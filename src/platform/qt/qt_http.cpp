/*
 * Sends a batch of requests with a limited number in flight and returns one response per request,
 * in the same order. The call blocks its caller but runs a local event loop, in which Qt delivers
 * the finished signals that drive the work. Each finished reply fills its response, reports
 * progress and makes room for the next waiting request, until none is left or the progress
 * callback returns false and cancels the rest.
 */
#include "platform/qt/qt_http.h"

#include <QBuffer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include <memory>

namespace dl::qt {

namespace {

HttpResponse::Failure FailureOf(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::NoError:
      return HttpResponse::Failure::None;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
      // A transfer timeout aborts the reply, which reports itself as cancelled; a cancel of
      // ours is told apart by the caller.
      return HttpResponse::Failure::TimedOut;
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::InsecureRedirectError:
      return HttpResponse::Failure::Insecure;
    default:
      return HttpResponse::Failure::Unreachable;
  }
}

}  // namespace

QtHttp::QtHttp() : manager_(new QNetworkAccessManager) {
  manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

QtHttp::~QtHttp() {
  delete manager_;
}

std::vector<HttpResponse> QtHttp::exchange(const std::vector<HttpRequest>& requests, int parallel,
                                           int timeoutMs, const Progress& progress) {
  std::vector<HttpResponse> responses(requests.size());
  if (requests.empty()) return responses;
  QEventLoop loop;
  size_t next = 0;
  size_t finished = 0;
  int running = 0;
  bool cancelled = false;
  std::vector<QPointer<QNetworkReply>> replies(requests.size());
  std::vector<bool> started(requests.size(), false);
  std::vector<std::unique_ptr<QBuffer>> bodies(requests.size());

  // Declared ahead of finish because the two lambdas call each other.
  std::function<void()> startMore;
  auto finish = [&](size_t index) {
    QNetworkReply* reply = replies[index];
    HttpResponse& response = responses[index];
    QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Tested first, since an aborted reply reports OperationCanceledError, which FailureOf would
    // turn into TimedOut.
    if (cancelled) {
      response.failure = HttpResponse::Failure::Cancelled;
    } else if (status.isValid()) {
      // Any answer of the server counts, an error status too: the caller reads it.
      response.status = status.toInt();
      for (const auto& pair : reply->rawHeaderPairs()) {
        response.headers.emplace_back(pair.first.toStdString(), pair.second.toStdString());
      }
      QByteArray data = reply->readAll();
      response.body.assign(data.constData(), static_cast<size_t>(data.size()));
    } else {
      response.failure = FailureOf(reply->error());
    }
    // Deletion waits for the event loop, because this runs inside the reply's own signal.
    reply->deleteLater();
    --running;
    ++finished;
    if (!cancelled && progress && !progress(index, response)) {
      // Set before the aborts: abort() emits finished at once and so re-enters finish, where the
      // flag stops further progress calls and new requests.
      cancelled = true;
      for (const QPointer<QNetworkReply>& other : replies) {
        if (other && other->isRunning()) other->abort();
      }
    }
    startMore();
    if (finished == requests.size() || (cancelled && running == 0)) loop.quit();
  };
  startMore = [&]() {
    // With five requests and parallel 2, requests 0 and 1 start first, then each finished one lets
    // in the next.
    while (!cancelled && running < parallel && next < requests.size()) {
      size_t index = next++;
      const HttpRequest& r = requests[index];
      QNetworkRequest request(QUrl(QString::fromStdString(r.url), QUrl::StrictMode));
      request.setTransferTimeout(timeoutMs);
      for (const auto& [name, value] : r.headers) {
        request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
      }
      // The reply reads its body from this buffer while sending, so the buffer must outlive the
      // transfer.
      bodies[index] = std::make_unique<QBuffer>();
      bodies[index]->setData(QByteArray::fromStdString(r.body));
      bodies[index]->open(QIODevice::ReadOnly);
      QNetworkReply* reply = manager_->sendCustomRequest(
          request, QByteArray::fromStdString(r.method), bodies[index].get());
      replies[index] = reply;
      started[index] = true;
      ++running;
      QObject::connect(reply, &QNetworkReply::finished, &loop, [&, index]() { finish(index); });
    }
  };
  startMore();
  if (running > 0) loop.exec();
  // Requests still waiting at a cancel have no reply, so finish never marked them.
  for (size_t i = 0; i < requests.size(); ++i) {
    if (!started[i]) responses[i].failure = HttpResponse::Failure::Cancelled;
  }
  return responses;
}

}  // namespace dl::qt
