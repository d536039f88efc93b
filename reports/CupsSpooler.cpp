/*
 * Asks the CUPS server whether it answers and sends it PDF jobs, on worker threads so that the
 * caller can stop waiting at a limit. PrintServerSilence and SubmitCupsJob each hand RunOnWorker a
 * function that opens its own connection, then read the shared result under its mutex, because the
 * worker may still be running. A result not marked done means the limit passed first.
 */
#include "reports/CupsSpooler.h"

#include <cups/cups.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// One piece of work on a worker thread: the caller waits for it up to a limit,
// letting its own events (painting, timers) run meanwhile. The work owns what
// it needs, so a late finish after the caller has given up harms nothing.
struct TWorkerResult {
  // Guards the fields below; the worker fills them in together, so ok and reason count only once
  // done is set.
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  bool ok = false;
  QString reason;
};

// Worker and caller each hold a share of the result, so it lives until the later of them lets go.
// Running out of time does not stop the work.
std::shared_ptr<TWorkerResult> RunOnWorker(std::function<bool(QString&)> work, int limitMs) {
  auto result = std::make_shared<TWorkerResult>();
  try {
    std::thread([result, work] {
      QString reason;
      const bool ok = work(reason);
      // Locked only after the work has ended, so the caller can check done in the meantime.
      std::lock_guard<std::mutex> lock(result->mutex);
      result->ok = ok;
      result->reason = reason;
      result->done = true;
      result->finished.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the work runs here, bounded by its own time limit.
    result->ok = work(result->reason);
    result->done = true;
    return result;
  }
  QElapsedTimer waited;
  waited.start();
  std::unique_lock<std::mutex> lock(result->mutex);
  while (!result->done && waited.elapsed() < limitMs) {
    result->finished.wait_for(lock, std::chrono::milliseconds(20));
    if (result->done || !QCoreApplication::instance()) continue;
    // The worker needs the mutex to deliver its result, so it is released while events run.
    lock.unlock();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    lock.lock();
  }
  return result;
}

// A connection of our own to the server libcups would use, giving up on
// every wait after seconds.
http_t* Connect(int seconds) {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, seconds * 1000, nullptr);
  // Returning 0 from the callback tells libcups to give up instead of waiting for another period.
  if (http) httpSetTimeout(http, seconds, [](http_t*, void*) { return 0; }, nullptr);
  return http;
}

QString ServerName() {
  const char* server = cupsServer();
  return QString::fromUtf8(server ? server : "");
}

// The last answer of PrintServerSilence and when it was given.
QMutex silenceMutex;
// Empty when the last check found nothing to complain of. silenceMutex guards this and the timer,
// which is invalid until the first check, so that one always asks.
QString lastSilence;
QElapsedTimer lastAsked;
constexpr int RememberedMs = 30000;

}  // namespace

QString PrintServerSilence() {
  {
    // Released before the worker starts: the wait runs events, and a handler calling this function
    // again would block for good on a mutex its own thread holds.
    QMutexLocker lock(&silenceMutex);
    if (lastAsked.isValid() && lastAsked.elapsed() < RememberedMs) return lastSilence;
  }
  const auto result = RunOnWorker(
      [](QString& reason) {
        const QString server = ServerName();
        QElapsedTimer took;
        took.start();
        http_t* http = Connect(PrintServerAnswerSeconds);
        if (!http) {
          // Nothing listening (no socket, refused) is no server: no printers.
          if (took.elapsed() < PrintServerAnswerSeconds * 1000 - 100) return true;
          reason = QStringLiteral("the print server '%1' could not be reached within %2 seconds")
                       .arg(server)
                       .arg(PrintServerAnswerSeconds);
          return false;
        }
        // cupsDoRequest frees the request itself, which leaves only the response to delete.
        ipp_t* response = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
        // An early failure counts as an answer, since only a wait of about the whole limit means
        // silence. Were the limit 5 seconds, no response after 1 second would pass and after 4.9
        // would not.
        const bool answered = response != nullptr || took.elapsed() < PrintServerAnswerSeconds * 1000 - 100;
        ippDelete(response);
        httpClose(http);
        if (!answered)
          reason = QStringLiteral("the print server '%1' did not answer within %2 seconds")
                       .arg(server)
                       .arg(PrintServerAnswerSeconds);
        return answered;
      },
      // A little longer than the worker's own limits, which come first.
      (2 * PrintServerAnswerSeconds + 1) * 1000);
  QString silence;
  {
    std::lock_guard<std::mutex> lock(result->mutex);
    if (!result->done)
      silence = QStringLiteral("the print server '%1' did not answer within %2 seconds")
                    .arg(ServerName())
                    .arg(PrintServerAnswerSeconds);
    else if (!result->ok)
      silence = result->reason;
  }
  QMutexLocker lock(&silenceMutex);
  // Failures are remembered too, so a silent server does not cost the full wait at every call.
  lastSilence = silence;
  lastAsked.start();
  return silence;
}

bool SubmitCupsJob(const TCupsJob& job, QString& error) {
  // CUPS names a printer instance as queue/instance and the job goes to the queue: "office/draft"
  // gives "office".
  const QString queue = job.Printer.section(u'/', 0, 0);
  // Job and queue are captured by value, because the worker may still be sending the PDF after
  // this function has returned.
  const auto result = RunOnWorker(
      [job, queue](QString& reason) {
        const QByteArray name = queue.toUtf8(), title = job.Title.toUtf8();
        const auto refused = [&](const QString& why) {
          reason = QStringLiteral("the printer '%1' refused the job: %2").arg(queue, why);
          return false;
        };
        http_t* http = Connect(PrintServerJobSeconds);
        if (!http)
          return refused(QStringLiteral("the print server '%1' cannot be reached: %2")
                             .arg(ServerName(), QString::fromUtf8(cupsLastErrorString())));
        int count = 0;
        cups_option_t* options = nullptr;
        const QByteArray copies = QByteArray::number(job.Copies), media = job.Media.toUtf8();
        // cupsAddOption copies the strings, may move the array and returns the new count, so count
        // and options must be carried from call to call.
        if (!media.isEmpty()) count = cupsAddOption("media", media.constData(), count, &options);
        if (job.Copies != 1) count = cupsAddOption("copies", copies.constData(), count, &options);
        if (job.Copies > 1)
          count = cupsAddOption("multiple-document-handling",
                                job.CollateCopies ? "separate-documents-collated-copies"
                                                  : "separate-documents-uncollated-copies",
                                count, &options);
        if (job.Duplex) count = cupsAddOption("sides", "two-sided-long-edge", count, &options);
        bool ok = false;
        // Zero means no job was created, so there is nothing to cancel. Otherwise the steps below
        // run in order and the first to fail skips the rest.
        const int id = cupsCreateJob(http, name.constData(), title.constData(), count, options);
        if (id == 0) {
          refused(QString::fromUtf8(cupsLastErrorString()));
        } else if (cupsStartDocument(http, name.constData(), id, title.constData(), CUPS_FORMAT_PDF, 1) !=
                       HTTP_STATUS_CONTINUE ||
                   cupsWriteRequestData(http, job.Pdf.constData(), static_cast<size_t>(job.Pdf.size())) !=
                       HTTP_STATUS_CONTINUE ||
                   cupsFinishDocument(http, name.constData()) != IPP_STATUS_OK) {
          // libcups keeps its last error per thread, so it is read here on the worker, and before
          // the cancel request can replace it.
          refused(QString::fromUtf8(cupsLastErrorString()));
          // Without this the half-sent job would stay behind on the server.
          cupsCancelJob2(http, name.constData(), id, 0);
        } else {
          ok = true;
        }
        cupsFreeOptions(count, options);
        httpClose(http);
        return ok;
      },
      (PrintServerJobSeconds + 5) * 1000);
  std::lock_guard<std::mutex> lock(result->mutex);
  if (!result->done) {
    error = QStringLiteral("the printer '%1' refused the job: the print server '%2' did not answer within %3 seconds")
                .arg(queue, ServerName())
                .arg(PrintServerJobSeconds);
    return false;
  }
  // On success error keeps whatever the caller had in it. True means the server took the whole
  // document, not that it has been printed.
  if (!result->ok) error = result->reason;
  return result->ok;
}
