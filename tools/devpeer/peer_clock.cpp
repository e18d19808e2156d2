/*
 * Derives the peer's time from the steady clock: NowMs scales the real time elapsed since
 * construction by the rate and adds it to a start value that Advance shifts. The rate and the real
 * starting point are const, so the start value is the one thing the mutex has to guard. ParseStart
 * and ParseRate turn command line text into the values that Options takes, and report text they
 * can't use as an error.
 */
#include "tools/devpeer/peer_clock.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <string>

namespace devpeer {

namespace {

std::int64_t WallClockMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The digits of text[at, at + count) as a number, or -1.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  // ParseStart calls this before it knows the text's length, so a field beyond the end must give
  // -1 rather than be read.
  if (at + count > text.size()) return -1;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + count, value);
  return error == std::errc() && end == text.data() + at + count ? value : -1;
}

}  // namespace

PeerClock::PeerClock(Options options)
    : m_rate(options.rate), m_realStart(Steady::now()), m_startMs(options.startMs.value_or(WallClockMs())) {}

std::int64_t PeerClock::NowMs() const {
  const double realMs = std::chrono::duration<double, std::milli>(Steady::now() - m_realStart).count();
  std::lock_guard lock(m_mutex);
  // The scaled time is rounded down to a whole millisecond: at rate 2, 1500.7 ms of real time add
  // 3001.
  return m_startMs + static_cast<std::int64_t>(std::floor(realMs * m_rate));
}

void PeerClock::Advance(std::chrono::milliseconds span) {
  std::lock_guard lock(m_mutex);
  m_startMs += span.count();
}

engine::Result<std::int64_t> PeerClock::ParseStart(std::string_view text) {
  std::int64_t ms = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
  if (error == std::errc() && end == text.data() + text.size() && ms >= 0) return ms;
  // YYYY-MM-DDTHH:MM:SSZ
  const bool shaped = text.size() == 20 && text[4] == '-' && text[7] == '-' && text[10] == 'T' &&
                      text[13] == ':' && text[16] == ':' && text[19] == 'Z';
  std::tm time{};
  time.tm_year = Digits(text, 0, 4) - 1900;
  time.tm_mon = Digits(text, 5, 2) - 1;
  time.tm_mday = Digits(text, 8, 2);
  time.tm_hour = Digits(text, 11, 2);
  time.tm_min = Digits(text, 14, 2);
  time.tm_sec = Digits(text, 17, 2);
  // A field that Digits could not read fails here too, since -1 becomes year -1901 or month -2.
  if (!shaped || time.tm_year < 70 || time.tm_mon < 0 || time.tm_mon > 11 || time.tm_mday < 1 ||
      time.tm_mday > 31 || time.tm_hour < 0 || time.tm_hour > 23 || time.tm_min < 0 || time.tm_min > 59 ||
      time.tm_sec < 0 || time.tm_sec > 59)
    return engine::Error{"\"" + std::string(text) +
                         "\" is not a start time (milliseconds since 1970, or 2026-01-01T08:00:00Z)"};
  // timegm rewrites an impossible day as a real date: 2026-02-30 becomes 2 March, so tm_mday turns
  // from 30 into 2.
  const int day = time.tm_mday;
  const std::time_t seconds = timegm(&time);
  if (time.tm_mday != day)
    return engine::Error{"\"" + std::string(text) + "\" is not a start time: no such day"};
  return static_cast<std::int64_t>(seconds) * 1000;
}

engine::Result<double> PeerClock::ParseRate(std::string_view text) {
  double rate = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rate);
  // from_chars also reads "inf" and "nan", hence the test for a finite number.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(rate) || rate < 0)
    return engine::Error{"\"" + std::string(text) + "\" is not a clock rate (a number, 0 or more)"};
  return rate;
}

}  // namespace devpeer
