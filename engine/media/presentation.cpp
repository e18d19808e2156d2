#include "engine/media/presentation.h"

#include <algorithm>
#include <cstdint>

#include "engine/loop.h"
#include "engine/media/camera.h"
#include "engine/media/gui.h"
#include "engine/singleton.h"

namespace engine {

namespace {
struct PresentationState {
  std::uint64_t attachedLoop = 0;
};
}  // namespace

void Presentation::AttachToCurrentLoop() {
  Loop* loop = Loop::Current();
  auto& state = Singleton<PresentationState>::Instance();
  if (!loop || state.attachedLoop == loop->serial()) return;
  state.attachedLoop = loop->serial();
  loop->AddFrameService(&Presentation::Present);
}

void Presentation::Present() {
  std::vector<Camera*> cameras = Camera::allCameras();
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  std::vector<WeakRef<Camera>> order(cameras.begin(), cameras.end());
  for (const auto& camera : order) {
    if (Camera* live = camera.Get(); live && live->isActiveAndEnabled()) live->Render();
  }
  GUI::PaintOverlay();
}

}  // namespace engine
