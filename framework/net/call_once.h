// A routine's answer to its caller, given exactly once: with the routine's result, or with a fallback when
// the routine ends (is stopped, or its owner goes) without giving one. A callback whose target is gone is
// skipped, with the log line of GeneralUtils::IsCallbackValid.
#pragma once

#include <type_traits>
#include <utility>

#include "engine/callback.h"
#include "framework/core/general_utils.h"

namespace Quillon {

template <class Arg>
class CallOnce {
 public:
  using Callback = engine::Callback<void(Arg)>;
  using Value = std::decay_t<Arg>;

  CallOnce(Callback callback, Value fallback)
      : m_callback(std::move(callback)), m_fallback(std::move(fallback)) {}
  ~CallOnce() { (*this)(m_fallback); }
  CallOnce(const CallOnce&) = delete;
  CallOnce& operator=(const CallOnce&) = delete;

  void operator()(Arg value) {
    if (m_called) return;
    m_called = true;
    Callback callback = std::move(m_callback);
    if (GeneralUtils::IsCallbackValid(callback)) callback(std::forward<Arg>(value));
  }
  bool called() const { return m_called; }

 private:
  Callback m_callback;
  Value m_fallback;
  bool m_called = false;
};

}  // namespace Quillon
