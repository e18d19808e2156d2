// A 64 MiB download from the local content server into a file: HttpFile (as the patch updater uses it, its
// progress read once a millisecond as a frame loop would), against the curl command-line program fetching the
// same file into a file of its own, and the ratio of the two times (curl's over ours; goal: at least 0.8).
// The machine may be shared, so each iteration times one download of each back to back, in alternating
// order, and the ratio reported is the median of the per-pair ratios.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/pair_timing.h"
#include "framework/net/http_file.h"
#include "framework/net/testing/http_peer.h"

extern char** environ;

namespace {

constexpr std::size_t kFileBytes = 64u << 20;

std::string Pattern() {
  std::string bytes(kFileBytes, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131) >> 8);
  return bytes;
}

using bench::Median;
using bench::Seconds;

// False when the download did not bring the whole file.
bool DownloadWithHttpFile(const std::string& url, const std::string& path, double& progressSum) {
  Quillon::HttpFile file(url, path, false);
  while (file.keepWaiting()) {
    progressSum += file.progress();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return file.error().empty() && file.isDone();
}

bool DownloadWithCurl(const std::string& url, const std::string& path) {
  std::vector<std::string> args = {"curl", "--silent", "--fail", "--output", path, url};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool IsWhole(const std::string& path) {
  std::error_code error;
  return std::filesystem::file_size(path, error) == kFileBytes && !error;
}

void BM_Download64MiB(benchmark::State& state) {
  Quillon::testing::HttpPeer peer;
  peer.Put("/big.bin", Pattern());
  const std::string url = peer.Url("/big.bin");
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quillon-download-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string ours = (folder / "ours.bin").string();
  const std::string theirs = (folder / "curl.bin").string();
  double progressSum = 0;
  // One of each before timing: the server's first copy of the file, the page cache of the files.
  if (!DownloadWithCurl(url, theirs) || !IsWhole(theirs)) {
    state.SkipWithError("the curl program could not fetch the file (is it installed?)");
    std::filesystem::remove_all(folder);
    return;
  }
  if (!DownloadWithHttpFile(url, ours, progressSum)) {
    state.SkipWithError("HttpFile could not fetch the file");
    std::filesystem::remove_all(folder);
    return;
  }
  double oursSeconds = 0, curlSeconds = 0;
  std::vector<double> ratios;
  bool curlFirst = true;
  bool whole = true;
  for (auto _ : state) {
    double oursOne = 0, curlOne = 0;
    if (curlFirst) curlOne = Seconds([&] { whole &= DownloadWithCurl(url, theirs); });
    oursOne = Seconds([&] { whole &= DownloadWithHttpFile(url, ours, progressSum); });
    if (!curlFirst) curlOne = Seconds([&] { whole &= DownloadWithCurl(url, theirs); });
    curlFirst = !curlFirst;
    whole &= IsWhole(ours) && IsWhole(theirs);
    oursSeconds += oursOne;
    curlSeconds += curlOne;
    ratios.push_back(curlOne / oursOne);
    state.SetIterationTime(oursOne);
  }
  std::filesystem::remove_all(folder);
  if (!whole) {
    state.SkipWithError("a download did not bring the whole file");
    return;
  }
  const double downloads = static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileBytes));
  state.counters["curl_MiB_per_second"] = downloads * 64 / curlSeconds;
  state.counters["ratio_to_curl"] = Median(std::move(ratios));
  benchmark::DoNotOptimize(progressSum);
}

// Three runs of 10 pairs each; read the medians.
BENCHMARK(BM_Download64MiB)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
