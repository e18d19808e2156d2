/*
 * Size and density come straight from the device's facts, while the full-screen flag, the
 * requested resolution and the supported list sit in one shared state. A request changes what
 * currentResolution reports, but not width or height.
 */
#include "engine/media/screen.h"

#include <optional>

#include "engine/device.h"
#include "engine/singleton.h"

namespace engine {

namespace {
struct ScreenState {
  bool fullScreen = true;
  std::optional<Resolution> rendered;  // asked for by the game
  std::vector<Resolution> resolutions;
};
ScreenState& SharedScreenState() { return Singleton<ScreenState>::Instance(); }
}  // namespace

int Screen::width() { return Device::ScreenFacts().width; }
int Screen::height() { return Device::ScreenFacts().height; }
float Screen::dpi() { return Device::ScreenFacts().dpi; }
Resolution Screen::currentResolution() {
  // Until a resolution is asked for, this is the device's size at 60; after SetResolution(1280,
  // 720, true) it is 1280 x 720 on any device.
  return SharedScreenState().rendered ? *SharedScreenState().rendered : Resolution{width(), height(), 60};
}
void Screen::SetResolution(int width, int height, bool fullScreen) {
  SharedScreenState().rendered = Resolution{width, height, 60};
  SharedScreenState().fullScreen = fullScreen;
}
bool Screen::fullScreen() { return SharedScreenState().fullScreen; }
void Screen::setFullScreen(bool fullScreen) { SharedScreenState().fullScreen = fullScreen; }
std::vector<Resolution> Screen::resolutions() {
  // An unset or emptied list still yields one entry, the current resolution.
  if (SharedScreenState().resolutions.empty()) return {currentResolution()};
  return SharedScreenState().resolutions;
}
void Screen::setResolutions(std::vector<Resolution> resolutions) {
  SharedScreenState().resolutions = std::move(resolutions);
}

}  // namespace engine
