// The screen as recorded state: its size and density (the device's facts), full-screen flag and the
// resolutions the platform supports.
#pragma once

#include <vector>

namespace engine {

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 60;
};

class Screen {
 public:
  static int width();
  static int height();
  // 0 when unknown.
  static float dpi();
  static Resolution currentResolution();
  // Asks for a render resolution (recorded; the screen's own size stays the device's).
  static void SetResolution(int width, int height, bool fullScreen);
  static bool fullScreen();
  static void setFullScreen(bool fullScreen);
  static std::vector<Resolution> resolutions();
  static void setResolutions(std::vector<Resolution> resolutions);  // the platform's
};

}  // namespace engine
