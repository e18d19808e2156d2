#include "engine/media/presentation.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/loop.h"
#include "engine/media/camera.h"
#include "engine/media/gui.h"
#include "engine/singleton.h"

namespace engine {

namespace {
struct PresentationState {
  std::uint64_t attachedLoop = 0;
  std::vector<WeakRef<Camera>> cameras;  // in the order they woke; gone ones are dropped at each presentation
};
}  // namespace

void Presentation::AttachToCurrentLoop() {
  Loop* loop = Loop::Current();
  auto& state = Singleton<PresentationState>::Instance();
  if (!loop || state.attachedLoop == loop->serial()) return;
  state.attachedLoop = loop->serial();
  loop->AddFrameService(&Presentation::Present);
}

void Presentation::AddCamera(Camera* camera) {
  Singleton<PresentationState>::Instance().cameras.emplace_back(camera);
  AttachToCurrentLoop();
}

void Presentation::Present() {
  auto& known = Singleton<PresentationState>::Instance().cameras;
  std::erase_if(known, [](const WeakRef<Camera>& camera) { return !camera; });
  std::vector<WeakRef<Camera>> order;
  for (const auto& camera : known) {
    if (camera->isActiveAndEnabled()) order.push_back(camera);
  }
  std::stable_sort(order.begin(), order.end(), [](const WeakRef<Camera>& a, const WeakRef<Camera>& b) {
    return a->depth() < b->depth();
  });
  // A camera's hooks may destroy cameras or wake new ones; each renders only while it is still live.
  for (const auto& camera : order) {
    if (Camera* live = camera.Get(); live && live->isActiveAndEnabled()) live->Render();
  }
  GUI::PaintOverlay();
}

}  // namespace engine
