/*
 * Keeps one process-wide, sorted list of screen sizes behind a mutex. Reading and adding both
 * insert through Add, which relies on CompareTo for the order and on Equals to refuse duplicates.
 * Readers get a copy, so they can walk it without holding the lock.
 */
#include "framework/graphics/graphics_resolution.h"

#include <algorithm>
#include <mutex>

#include "engine/media/screen.h"
#include "engine/singleton.h"

namespace Quillon {

namespace {
struct ResolutionList {
  std::mutex lock;
  std::vector<GraphicsResolution> resolutions;
  // Takes the lock itself, so it must not be called while the lock is held: std::mutex is not
  // recursive.
  void Reset() {
    std::lock_guard guard(lock);
    resolutions.clear();
  }
};
ResolutionList& List() { return engine::Singleton<ResolutionList>::Instance(); }

// The caller holds the lock. lower_bound finds the first entry not below the new one, so a
// duplicate can only be there: 1280x1024 lands between 1280x720 and 1920x1080.
bool Add(std::vector<GraphicsResolution>& resolutions, int width, int height) {
  const GraphicsResolution entry(width, height);
  const auto at = std::lower_bound(resolutions.begin(), resolutions.end(), entry,
                                   [](const auto& a, const auto& b) { return a.CompareTo(&b) < 0; });
  if (at != resolutions.end() && at->Equals(&entry)) return false;
  resolutions.insert(at, entry);
  return true;
}
}  // namespace

GraphicsResolution::GraphicsResolution(int width, int height)
    : m_x(width), m_y(height), m_aspectRatio(static_cast<float>(width) / static_cast<float>(height)) {}

std::vector<GraphicsResolution> GraphicsResolution::list() {
  ResolutionList& list = List();
  std::lock_guard guard(list.lock);
  // Sizes added earlier make the list non-empty, and then the engine is not asked.
  if (list.resolutions.empty()) {
    for (const engine::Resolution& supported : engine::Screen::resolutions())
      Add(list.resolutions, supported.width, supported.height);
  }
  return list.resolutions;
}

bool GraphicsResolution::add(int width, int height) {
  ResolutionList& list = List();
  std::lock_guard guard(list.lock);
  return Add(list.resolutions, width, height);
}

GraphicsResolution GraphicsResolution::current() {
  const engine::Resolution now = engine::Screen::currentResolution();
  return {now.width, now.height};
}

void GraphicsResolution::Clear() { List().Reset(); }

int GraphicsResolution::CompareTo(const GraphicsResolution* other) const {
  if (!other) return 1;
  if (m_x != other->m_x) return m_x < other->m_x ? -1 : 1;
  if (m_y != other->m_y) return m_y < other->m_y ? -1 : 1;
  return 0;
}

// For 1920x1080 this is 6647 + 17 * 1920 + 1080 = 40367. The aspect ratio stays out, as in Equals,
// so equal sizes hash alike.
std::int32_t GraphicsResolution::GetHashCode() const {
  // Wraps as 32-bit arithmetic does.
  const std::uint32_t hash =
      (23u * 17u + static_cast<std::uint32_t>(m_x)) * 17u + static_cast<std::uint32_t>(m_y);
  return static_cast<std::int32_t>(hash);
}

}  // namespace Quillon
