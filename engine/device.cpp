/*
 * Holds one process-wide set of device facts behind a mutex. The first read fills it by querying
 * the host, and later reads return copies of the cached result. Set replaces the whole set, and
 * after a reset the next read queries the host again.
 */
#include "engine/device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/singleton.h"

namespace engine {
namespace {

struct DeviceState {
  using KeptByResetAll = void;
  std::mutex mutex;
  std::optional<DeviceFacts> facts;

  void Reset() {
    std::lock_guard lock(mutex);
    facts.reset();
  }
};

DeviceState& SharedDeviceState() { return Singleton<DeviceState>::Instance(); }

// A file that cannot be opened yields an empty string, which Examine takes as having no machine
// id.
std::string FirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// A stable identifier that does not reveal the machine id it is derived from.
std::string UniqueIdentifier(const std::string& seed) {
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
  // Unsigned, so that bytes above 127 are not sign-extended before the xor.
  for (unsigned char c : "card_client:" + seed) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  // Sixteen zero-padded hex digits and the terminating null.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace

DeviceFacts Device::Facts() {
  DeviceState& state = SharedDeviceState();
  std::lock_guard lock(state.mutex);
  // Examine runs under the lock, so concurrent first readers share one result. It must not call
  // Facts or ScreenFacts, since the mutex is not recursive.
  if (!state.facts) state.facts = Examine();
  return *state.facts;
}

DeviceScreenFacts Device::ScreenFacts() {
  DeviceState& state = SharedDeviceState();
  std::lock_guard lock(state.mutex);
  if (!state.facts) state.facts = Examine();
  return {state.facts->screenWidth, state.facts->screenHeight, state.facts->screenDpi};
}

void Device::Set(DeviceFacts facts) {
  DeviceState& state = SharedDeviceState();
  std::lock_guard lock(state.mutex);
  state.facts = std::move(facts);
}

void Device::Reset() { Singleton<DeviceState>::Reset(); }

DeviceFacts Device::Examine() {
  DeviceFacts facts;
#ifndef NDEBUG
  facts.developmentBuild = true;
#endif
  utsname host{};
  // When uname fails, these strings stay empty.
  if (uname(&host) == 0) {
    facts.deviceName = host.nodename;
    facts.deviceModel = host.machine;
    facts.operatingSystem = std::string(host.sysname) + " " + host.release;
    facts.processorType = host.machine;
  }
  // hardware_concurrency may answer 0 when the count is unknown.
  facts.processorCount = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  long pages = sysconf(_SC_PHYS_PAGES);
  long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages > 0 && pageSize > 0) {
    // Widened before multiplying: 4194304 pages of 4096 bytes are 17179869184 bytes, which an int
    // cannot hold, but 16384 megabytes fit.
    facts.systemMemorySize = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
  }
  std::string machineId = FirstLine("/etc/machine-id");
  facts.deviceUniqueIdentifier = UniqueIdentifier(machineId.empty() ? facts.deviceName : machineId);
  facts.graphicsDeviceName = "Null Device";
  facts.graphicsDeviceVendor = "None";
  facts.graphicsDeviceVersion = "Null";
  return facts;
}

}  // namespace engine
