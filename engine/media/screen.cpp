#include "engine/media/screen.h"

#include "engine/device.h"
#include "engine/singleton.h"

namespace engine {

namespace {
struct ScreenState {
  bool fullScreen = true;
  std::vector<Resolution> resolutions;
};
ScreenState& State() { return Singleton<ScreenState>::Instance(); }
}  // namespace

int Screen::width() { return Device::Facts().screenWidth; }
int Screen::height() { return Device::Facts().screenHeight; }
float Screen::dpi() { return Device::Facts().screenDpi; }
Resolution Screen::currentResolution() { return {width(), height(), 60}; }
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
