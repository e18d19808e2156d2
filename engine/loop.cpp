/*
 * Drives one world through the fixed phases of a frame, and keeps the current loop in a global
 * that nested loops save and restore. Exceptions from services, quit listeners and the world end
 * up in Report, which counts them and tells the listeners. A quit asked for during a frame waits
 * until the frame has ended.
 */
#include "engine/loop.h"

#include <algorithm>
#include <atomic>

#include "engine/bundle_loads.h"

namespace engine {
namespace {

Loop* g_current = nullptr;
// Incremented before use, so the first loop gets serial 1.
std::atomic<std::uint64_t> g_lastSerial{0};
// Read from any thread (a socket worker's log line asks whether it is on the main thread).
std::atomic<std::thread::id> g_mainThread{};

}  // namespace

Loop::Loop(Clock& clock)
    : m_clock(clock),
      m_time(clock),
      m_world(std::make_unique<World>(m_time, [this](std::exception_ptr failure) { Report(failure); })),
      m_previous(g_current),
      m_serial(++g_lastSerial),
      m_thread(std::this_thread::get_id()) {
  g_current = this;
  g_mainThread = m_thread;
  // Registered first, so bundle loads are pumped before any service added later.
  AddFrameService(&BundleLoads::Update);
}

Loop::~Loop() {
  // The world goes while this is still the current loop, so hooks that run during its destruction
  // can still find it.
  m_world.reset();
  if (g_current == this) {
    g_current = m_previous;
    g_mainThread = m_previous ? m_previous->m_thread : std::thread::id();
  }
}

Loop* Loop::Current() { return g_current; }

bool Loop::IsMainThread() {
  // Read once, so both comparisons see the same value even if another thread's loop changes it. A
  // default id means that there is no loop.
  const std::thread::id main = g_mainThread;
  return main != std::thread::id() && main == std::this_thread::get_id();
}

void Loop::Step() {
  m_time.BeginFrame();
  RunFrameServices();
  m_time.EnterPhase(FramePhase::Start);
  m_world->RunStartPhase();
  m_time.EnterPhase(FramePhase::Update);
  m_world->RunUpdatePhase();
  m_time.EnterPhase(FramePhase::Routines);
  m_world->routines().ResumeDue();
  m_time.EnterPhase(FramePhase::LateUpdate);
  m_world->RunLateUpdatePhase();
  m_time.EnterPhase(FramePhase::EndOfFrame);
  m_world->routines().ResumeEndOfFrame();
  m_time.EnterPhase(FramePhase::Destroy);
  m_world->RunDestroyPhase();
  m_time.EndFrame();
  if (m_quitRequested) RaiseQuit();
}

int Loop::RunFrames(int count, double frameSeconds) {
  int run = 0;
  while (run < count && !m_quitRequested) {
    // The wait is measured from the start of the last frame, so time spent in that frame is not
    // added to the interval. It comes before the first frame too.
    m_clock.WaitUntil(m_time.ClockTimeAt(m_time.frameStartRealTime() + frameSeconds));
    Step();
    ++run;
  }
  return run;
}

int Loop::Run(std::optional<int> maxFrames) {
  int run = 0;
  while (!m_quitRequested && (!maxFrames || run < *maxFrames)) {
    // Read again for each frame, so a changed rate takes effect at the next wait. A rate of 0 or
    // less means no wait, and the first frame starts at once.
    int rate = m_time.targetRate();
    if (rate > 0 && run > 0) {
      m_clock.WaitUntil(m_time.ClockTimeAt(m_time.frameStartRealTime() + 1.0 / rate));
    }
    Step();
    ++run;
  }
  Quit();
  return run;
}

void Loop::Quit() {
  m_quitRequested = true;
  if (!m_time.inFrame()) RaiseQuit();
}

void Loop::RaiseQuit() {
  if (m_quitRaised) return;
  // Set before the listeners run, so one that calls Quit does not raise the event again.
  m_quitRaised = true;
  try {
    applicationQuit.Invoke();
  } catch (...) {
    Report(std::current_exception());
  }
}

void Loop::RunFrameServices() {
  // Services added or removed by a service take effect next frame.
  m_runningServices = true;
  // The count is taken beforehand so that added services wait a frame, and indexing stays valid
  // when an addition makes the vector reallocate.
  for (std::size_t i = 0, count = m_services.size(); i < count; ++i) {
    try {
      m_services[i]->run();
    } catch (...) {
      Report(std::current_exception());
    }
  }
  m_runningServices = false;
  std::erase_if(m_services, [](const auto& service) { return service->removed; });
}

int Loop::AddFrameService(std::function<void()> service) {
  int id = m_nextServiceId++;
  m_services.push_back(std::make_unique<FrameService>(FrameService{id, std::move(service)}));
  return id;
}

void Loop::RemoveFrameService(int id) {
  if (m_runningServices) {
    for (auto& service : m_services) {
      // Only marked, because erasing would shift the indexes of the running loop; a marked service
      // whose turn is still to come runs once more.
      if (service->id == id) service->removed = true;
    }
    return;
  }
  std::erase_if(m_services, [id](const auto& service) { return service->id == id; });
}

void Loop::Report(std::exception_ptr failure) {
  ++m_failureCount;
  try {
    unhandledException.Invoke(failure);
  } catch (...) {
    // A listener that fails on a failure has nowhere left to report to.
  }
}

}  // namespace engine
