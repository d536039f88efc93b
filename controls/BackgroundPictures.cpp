#include "controls/BackgroundPictures.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace {

using TDrawing = std::pair<QString, std::function<QImage()>>;

// One thread draws every picture asked for, in the order asked, and ends when
// there is nothing left to draw.
struct TBackground {
  std::mutex lock;
  std::condition_variable drawn;
  // Started names: the picture once drawn, nothing while it waits or is drawn.
  std::map<QString, std::optional<QImage>> pictures;
  std::deque<TDrawing> queue;
  std::thread worker;
  bool working = false;

  // The program does not end while a picture is half drawn.
  ~TBackground() {
    if (worker.joinable()) worker.join();
  }

  // Draws what is queued; called with the lock held, returns with it held.
  void DrawQueued(std::unique_lock<std::mutex>& guard) {
    while (!queue.empty()) {
      TDrawing drawing = std::move(queue.front());
      queue.pop_front();
      guard.unlock();
      QImage picture = drawing.second();
      guard.lock();
      pictures[drawing.first] = std::move(picture);
      drawn.notify_all();
    }
  }
};

TBackground& Background() {
  static TBackground background;
  return background;
}

}  // namespace

void DrawPicturesInBackground(std::vector<std::pair<QString, std::function<QImage()>>> drawings) {
  TBackground& background = Background();
  std::unique_lock guard(background.lock);
  for (auto& drawing : drawings) {
    if (!background.pictures.emplace(drawing.first, std::nullopt).second) continue;  // started before
    background.queue.push_back(std::move(drawing));
  }
  if (background.working || background.queue.empty()) return;
  // The last thread has ended (or is about to: it holds nothing more).
  if (background.worker.joinable()) background.worker.join();
  background.working = true;
  try {
    background.worker = std::thread([&background] {
      std::unique_lock workerGuard(background.lock);
      background.DrawQueued(workerGuard);
      background.working = false;
    });
  } catch (const std::system_error&) {
    // No thread: the pictures are drawn here, before they are needed.
    background.DrawQueued(guard);
    background.working = false;
  }
}

QImage TakeBackgroundPicture(const QString& name) {
  TBackground& background = Background();
  std::unique_lock guard(background.lock);
  const auto found = background.pictures.find(name);
  if (found == background.pictures.end()) return {};
  background.drawn.wait(guard, [&] { return found->second.has_value(); });
  QImage picture = std::move(*found->second);
  // Forgotten, but the name stays taken: it is not drawn again.
  found->second = QImage();
  return picture;
}
