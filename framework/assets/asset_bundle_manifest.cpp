/*
 * Turns manifest text into checked entries and back, and works out each bundle's full dependency
 * list once, so that later queries are simple lookups. Read handles what can be judged line by
 * line and passes the entries to FromEntries, which checks how they relate and has
 * CloseDependencies order them. Entries built in code go through the same FromEntries checks.
 * Closures and the name index refer to entries by position, so the order of the entries must not
 * change once a manifest is built.
 */
#include "framework/assets/asset_bundle_manifest.h"

#include <algorithm>
#include <set>
#include <utility>

namespace Quillon {

namespace {

using engine::Result;

// The dependency closure of every entry as entry indexes, deepest first, in entry order; the text of a
// problem when there is a cycle or a closure beyond the bound. Entries are taken once all they depend on is
// done (no recursion, so a long chain costs no stack).
std::string CloseDependencies(const std::vector<AssetBundleManifest::Entry>& entries,
                              std::vector<std::vector<int>>& closures) {
  // The keys are views of the entry names, so the entries must stay in place while this runs. The
  // at() calls below rely on FromEntries having checked that every dependency is listed.
  std::map<std::string_view, int> indexOf;
  for (std::size_t i = 0; i < entries.size(); ++i) indexOf.emplace(entries[i].name, static_cast<int>(i));
  std::vector<std::vector<int>> dependents(entries.size());
  // How many direct dependencies of each entry are still open. An entry becomes ready when its
  // number reaches zero.
  std::vector<std::size_t> waitingFor(entries.size());
  std::vector<int> ready;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    waitingFor[i] = entries[i].dependencies.size();
    for (const std::string& dependency : entries[i].dependencies) {
      dependents[indexOf.at(dependency)].push_back(static_cast<int>(i));
    }
    if (waitingFor[i] == 0) ready.push_back(static_cast<int>(i));
  }
  closures.assign(entries.size(), {});
  std::size_t doneCount = 0;
  while (!ready.empty()) {
    const int at = ready.back();
    ready.pop_back();
    ++doneCount;
    // An entry is taken after its dependencies, so their closures are complete here. If ui needs
    // atlas and config, and both need fonts, atlas adds fonts and atlas, then config adds itself
    // alone: fonts, atlas, config.
    std::vector<int>& all = closures[at];
    std::set<int> seen;
    for (const std::string& dependency : entries[at].dependencies) {
      const int index = indexOf.at(dependency);
      for (const int deeper : closures[index]) {
        if (seen.insert(deeper).second) all.push_back(deeper);
      }
      // Added after its own closure, which is what puts deeper bundles first.
      if (seen.insert(index).second) all.push_back(index);
    }
    // Checked before any dependent builds on this closure, so the lists being merged stay within
    // the bound even when the manifest is going to be refused.
    if (all.size() > engine::kMaxBundleDependencies) {
      return entries[at].name + " needs more than " + std::to_string(engine::kMaxBundleDependencies) +
             " bundles";
    }
    for (const int dependent : dependents[at]) {
      // Works because FromEntries refuses a dependency listed twice: each listing counts once in
      // waitingFor and is taken off once here.
      if (--waitingFor[dependent] == 0) ready.push_back(dependent);
    }
  }
  // An entry on a cycle, or one that needs such an entry, never reaches zero and is never taken.
  // The first one still waiting in entry order is named.
  if (doneCount < entries.size()) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (waitingFor[i] != 0) return "dependency cycle through " + entries[i].name;
    }
  }
  return {};
}

// Empty for a valid name. Otherwise the reason is followed by the name in quotes, as in: name
// contains ".." "../a".
std::string NameProblem(std::string_view name) {
  const auto problem = engine::BundleNameProblem(name);
  return problem ? *problem + " \"" + std::string(name) + "\"" : std::string();
}

}  // namespace

// Collects all the names before looking at any dependency, so a bundle may depend on one listed
// after it. Self-references, unlisted names and repeats must be ruled out before CloseDependencies
// runs, as it relies on that.
Result<AssetBundleManifest> AssetBundleManifest::FromEntries(std::vector<Entry> entries) {
  using Out = Result<AssetBundleManifest>;
  if (entries.size() > MAX_BUNDLES)
    return Out::Failure("more than " + std::to_string(MAX_BUNDLES) + " bundles");
  std::set<std::string_view> names;
  for (const Entry& entry : entries) {
    if (auto problem = NameProblem(entry.name); !problem.empty()) return Out::Failure(problem);
    if (!names.insert(entry.name).second) return Out::Failure("bundle listed twice: " + entry.name);
  }
  for (const Entry& entry : entries) {
    if (entry.dependencies.size() > engine::kMaxBundleDependencies) {
      return Out::Failure(entry.name + " has more than " + std::to_string(engine::kMaxBundleDependencies) +
                          " dependencies");
    }
    std::set<std::string_view> seen;
    for (const std::string& dependency : entry.dependencies) {
      if (dependency == entry.name) return Out::Failure(entry.name + " depends on itself");
      if (!names.contains(dependency)) return Out::Failure(entry.name + " depends on unlisted " + dependency);
      if (!seen.insert(dependency).second)
        return Out::Failure(entry.name + " lists " + dependency + " twice");
    }
  }
  AssetBundleManifest manifest;
  if (auto problem = CloseDependencies(entries, manifest.m_allDependencies); !problem.empty()) {
    return Out::Failure(problem);
  }
  // Walks the entries in order, which keeps the variants in manifest order and makes each index
  // match its closure.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    manifest.m_indexOf.emplace(entries[i].name, static_cast<int>(i));
    if (entries[i].variant) manifest.m_variants.push_back(entries[i].name);
  }
  // Moved last, since the loop above still reads the names. The move keeps the order, so the
  // stored indexes stay right.
  manifest.m_entries = std::move(entries);
  return manifest;
}

// Consumes the text from the front one line at a time and stops at the first problem. Repeated
// names, unlisted dependencies and cycles are left to FromEntries, so those errors carry no line
// number.
Result<AssetBundleManifest> AssetBundleManifest::Read(std::string_view text) {
  using Out = Result<AssetBundleManifest>;
  if (text.size() > engine::kMaxManifestBytes) {
    return Out::Failure(std::string(ASSET_NAME) + ": larger than " +
                        std::to_string(engine::kMaxManifestBytes) + " bytes");
  }
  std::vector<Entry> entries;
  int lineNumber = 0;
  const auto problem = [&](const std::string& what) {
    return Out::Failure(std::string(ASSET_NAME) + " line " + std::to_string(lineNumber) + ": " + what);
  };
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    ++lineNumber;
    // The last line needs its line feed too, so a text cut off in the middle of a name is refused
    // instead of yielding a shorter name.
    if (end == std::string_view::npos) return problem("line not ended by a line feed");
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    // Splits at the first space only. Further spaces stay in the value and reach the checks below
    // with it.
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return problem("expected a record word and a value");
    const std::string_view word = line.substr(0, space);
    const std::string_view value = line.substr(space + 1);
    if (lineNumber == 1) {
      if (word != "manifest" || value != "1") return problem("expected \"manifest 1\"");
      continue;
    }
    if (word == "bundle" || word == "variant") {
      // Checked before adding, so the list never grows past the limit while reading.
      if (entries.size() >= MAX_BUNDLES)
        return problem("more than " + std::to_string(MAX_BUNDLES) + " bundles");
      if (auto name = NameProblem(value); !name.empty()) return problem(name);
      entries.push_back(Entry{std::string(value), word == "variant", {}});
    } else if (word == "dep") {
      if (entries.empty()) return problem("a dependency before any bundle");
      if (auto name = NameProblem(value); !name.empty()) return problem(name);
      if (entries.back().dependencies.size() >= engine::kMaxBundleDependencies) {
        return problem("more than " + std::to_string(engine::kMaxBundleDependencies) + " dependencies");
      }
      // A dependency belongs to the bundle or variant line most recently read.
      entries.back().dependencies.emplace_back(value);
    } else {
      return problem("unknown record \"" + std::string(word) + "\"");
    }
  }
  if (lineNumber == 0) return Out::Failure(std::string(ASSET_NAME) + ": empty");
  auto manifest = FromEntries(std::move(entries));
  if (!manifest) return Out::Failure(std::string(ASSET_NAME) + ": " + manifest.error());
  return manifest;
}

// Writes the form that Read accepts, keeping the order of entries and dependencies, so a text that
// was read comes back the same.
std::string AssetBundleManifest::Write() const {
  std::string text = "manifest 1\n";
  for (const Entry& entry : m_entries) {
    text += entry.variant ? "variant " : "bundle ";
    text += entry.name;
    text += '\n';
    for (const std::string& dependency : entry.dependencies) {
      text += "dep ";
      text += dependency;
      text += '\n';
    }
  }
  return text;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view assetBundleName) const {
  std::vector<std::string> names;
  const auto found = m_indexOf.find(assetBundleName);
  if (found == m_indexOf.end()) return names;
  // The stored closure is already in load order, so the indexes are just turned into names.
  for (const int index : m_allDependencies[found->second]) names.push_back(m_entries[index].name);
  return names;
}

bool AssetBundleManifest::HasAssetBundle(std::string_view assetBundleName) const {
  return m_indexOf.contains(assetBundleName);
}

}  // namespace Quillon
