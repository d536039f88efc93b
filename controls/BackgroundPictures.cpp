#include "controls/BackgroundPictures.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace {

struct TBackground {
  std::mutex lock;
  std::condition_variable drawn;
  // Started names: the picture once drawn, nothing while it is drawn.
  std::map<QString, std::optional<QImage>> pictures;
  std::vector<std::thread> threads;

  // The program does not end while a picture is half drawn.
  ~TBackground() {
    for (std::thread& thread : threads)
      if (thread.joinable()) thread.join();
  }
};

TBackground& Background() {
  static TBackground background;
  return background;
}

}  // namespace

void DrawPicturesInBackground(std::vector<std::pair<QString, std::function<QImage()>>> drawings) {
  TBackground& background = Background();
  {
    const std::lock_guard guard(background.lock);
    std::erase_if(drawings, [&](const auto& drawing) { return background.pictures.count(drawing.first) > 0; });
    if (drawings.empty()) return;
    for (const auto& drawing : drawings) background.pictures.emplace(drawing.first, std::nullopt);
  }
  const auto drawAll = [&background](std::vector<std::pair<QString, std::function<QImage()>>> work) {
    for (auto& [name, draw] : work) {
      QImage picture = draw();
      const std::lock_guard guard(background.lock);
      background.pictures[name] = std::move(picture);
      background.drawn.notify_all();
    }
  };
  try {
    const std::lock_guard guard(background.lock);
    background.threads.emplace_back(drawAll, drawings);
  } catch (const std::system_error&) {
    // No thread: the pictures are drawn here, before they are needed.
    drawAll(std::move(drawings));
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
