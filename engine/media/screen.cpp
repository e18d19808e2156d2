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
ScreenState& State() { return Singleton<ScreenState>::Instance(); }
}  // namespace

int Screen::width() { return Device::Facts().screenWidth; }
int Screen::height() { return Device::Facts().screenHeight; }
float Screen::dpi() { return Device::Facts().screenDpi; }
Resolution Screen::currentResolution() {
  return State().rendered ? *State().rendered : Resolution{width(), height(), 60};
}
void Screen::SetResolution(int width, int height, bool fullScreen) {
  State().rendered = Resolution{width, height, 60};
  State().fullScreen = fullScreen;
}
bool Screen::fullScreen() { return State().fullScreen; }
void Screen::setFullScreen(bool fullScreen) { State().fullScreen = fullScreen; }
std::vector<Resolution> Screen::resolutions() {
  if (State().resolutions.empty()) return {currentResolution()};
  return State().resolutions;
}
void Screen::setResolutions(std::vector<Resolution> resolutions) {
  State().resolutions = std::move(resolutions);
}

}  // namespace engine
