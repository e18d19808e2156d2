#include "engine/testing/loop_fixture.h"

#include <exception>

#include "engine/callback.h"
#include "engine/singleton.h"

namespace engine::testing {

SingletonsReset::SingletonsReset() { ResetAllSingletons(); }

SingletonsReset::~SingletonsReset() { ResetAllSingletons(); }

LoopFixture::LoopFixture() {
  loop.unhandledException.Add(
      Callback<void(std::exception_ptr)>::Bind(this, [this](std::exception_ptr failure) {
        try {
          std::rethrow_exception(failure);
        } catch (const std::exception& e) {
          failures.push_back(e.what());
        } catch (...) {
          failures.push_back("unknown failure");
        }
      }));
}

}  // namespace engine::testing
