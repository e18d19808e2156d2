// Google Benchmark's console report followed by ratios between cases: every run's real time is kept by
// name (with repetitions, the median's), and the printer given at construction writes the ratios from them.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  using Seconds = std::map<std::string, double>;  // by run name
  using Printer = std::function<void(std::ostream& out, const Seconds& seconds)>;

  explicit RatioReporter(Printer printer)
      : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular), m_printer(std::move(printer)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      if (run.error_occurred || (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median"))
        continue;
      m_seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    m_printer(GetOutputStream(), m_seconds);
  }

 private:
  Printer m_printer;
  Seconds m_seconds;
};

// Writes "  what: measured / reference" when both runs were kept.
inline void PrintRatio(std::ostream& out, const RatioReporter::Seconds& seconds, const char* measured,
                       const char* reference, const char* what) {
  const auto m = seconds.find(measured);
  const auto r = seconds.find(reference);
  if (m == seconds.end() || r == seconds.end() || r->second <= 0) return;
  out << "  " << what << ": " << m->second / r->second << "\n";
}

}  // namespace bench
