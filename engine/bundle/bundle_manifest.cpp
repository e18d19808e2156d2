/*
 * Turns manifest text into a checked BundleManifest and back, and computes the content hash that
 * the manifest carries. Reading is one forward pass: a line walker cuts the text into records, and
 * the reader refuses the first record that breaks a rule, so a manifest it returns has passed
 * every check made here. Bundle, dependency and asset names all go through the same name check.
 * Writing checks nothing and trusts its caller to have done so. The hash is separate from both:
 * the reader only stores the number it finds, and comparing it with the assets' bytes is left to
 * whoever has them.
 */
#include "engine/bundle/bundle_manifest.h"

#include <array>
#include <charconv>
#include <set>

namespace engine {
namespace {

constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

// Accepts one spelling per number: "0" passes, "01" and the empty string do not. from_chars takes
// no sign for an unsigned type and reports values beyond 64 bits, so "-1" and
// "99999999999999999999" both fail.
std::optional<std::uint64_t> ParseDecimal(std::string_view digits) {
  if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars stops quietly at the first character that is not a digit, so "12x" would parse as
  // 12 without the comparison of end.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

std::optional<std::uint64_t> ParseHash(std::string_view hex) {
  if (hex.size() != 16) return std::nullopt;
  // from_chars would also take upper-case digits, and would stop early at other characters. After
  // this loop it cannot fail, since 16 hex digits fill exactly 64 bits.
  for (char c : hex) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
  }
  std::uint64_t value = 0;
  std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  return value;
}

// Walks the manifest line by line, keeping the line number for messages.
class ManifestLines {
 public:
  // Only a view is kept, so the text must outlive this object and every word and rest handed out
  // by Next.
  explicit ManifestLines(std::string_view text) : m_rest(text) {}

  [[nodiscard]] bool atEnd() const { return m_rest.empty(); }

  // The next line without its "\n", split into its record word and the rest; false when the text has no
  // more complete line.
  bool Next(std::string_view& word, std::string_view& rest) {
    std::size_t end = m_rest.find('\n');
    // A last line without "\n" counts as missing, so a manifest cut off in the middle of its hash
    // line is reported as ending too early.
    if (end == std::string_view::npos) return false;
    std::string_view line = m_rest.substr(0, end);
    m_rest.remove_prefix(end + 1);
    ++m_number;
    // Only the first space splits the line, so later ones stay in rest: "asset 3 a b.txt" gives
    // "asset" and "3 a b.txt". Without a space the whole line is the word and rest is empty.
    std::size_t space = line.find(' ');
    word = line.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    return true;
  }

  // A problem on the line last read, or with nextLine on the one after it.
  [[nodiscard]] std::string Problem(std::string_view what, bool nextLine = false) const {
    return std::string(kBundleManifestEntry) + " line " + std::to_string(m_number + (nextLine ? 1 : 0)) +
           ": " + std::string(what);
  }

 private:
  std::string_view m_rest;
  int m_number = 0;
};

}  // namespace

// Checks run in a fixed order and the first failure is the one reported. The empty check must stay
// first because front() and back() need at least one character.
std::optional<std::string> BundleNameProblem(std::string_view name) {
  if (name.empty()) return "empty name";
  if (name.size() > kMaxNameBytes) return "name longer than " + std::to_string(kMaxNameBytes) + " bytes";
  for (char c : name) {
    // The cast matters where char is signed: bytes of a UTF-8 sequence would be negative there,
    // compare below 0x20 and be refused as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "name contains a control character";
    if (c == '\\') return R"(name contains "\")";
  }
  // Matches two dots anywhere, not just a whole ".." segment, so "a..b" is refused too.
  if (name.find("..") != std::string_view::npos) return "name contains \"..\"";
  if (name.front() == '/') return "name starts with \"/\"";
  if (name.back() == '/') return "name ends with \"/\"";
  if (name.find("//") != std::string_view::npos) return "name has an empty segment";
  // The four tests cover a "." segment alone, first, last and in the middle. A dot that only
  // begins a longer segment, as in ".hidden", passes.
  if (name == "." || name.starts_with("./") || name.ends_with("/.") ||
      name.find("/./") != std::string_view::npos)
    return "name has a \".\" segment";
  return std::nullopt;
}

Result<BundleManifest> ReadBundleManifest(std::string_view text) {
  using Out = Result<BundleManifest>;
  if (text.size() > kMaxManifestBytes) {
    return Out::Failure(std::string(kBundleManifestEntry) + " is larger than " +
                        std::to_string(kMaxManifestBytes) + " bytes");
  }
  ManifestLines lines(text);
  std::string_view word, rest;
  auto missing = [&](std::string_view what) {
    return Out::Failure(lines.Problem("ends before the " + std::string(what) + " record", true));
  };
  auto badName = [&](std::string_view name, std::string_view problem) {
    return Out::Failure(lines.Problem("\"" + std::string(name) + "\" refused: " + std::string(problem)));
  };

  if (!lines.Next(word, rest)) return missing("bundle");
  if (word != "bundle") return Out::Failure(lines.Problem("expected \"bundle <version>\""));
  auto version = ParseDecimal(rest);
  if (!version) return Out::Failure(lines.Problem("bad format version"));
  if (*version != kBundleFormatVersion) {
    return Out::Failure(lines.Problem("unknown format version " + std::string(rest)));
  }

  BundleManifest manifest;
  if (!lines.Next(word, rest)) return missing("name");
  if (word != "name") return Out::Failure(lines.Problem("expected \"name <bundle name>\""));
  if (auto problem = BundleNameProblem(rest)) return badName(rest, *problem);
  manifest.name = rest;

  // Holds views into text rather than into manifest.dependencies, whose strings can move when that
  // vector grows.
  std::set<std::string_view> dependencies;
  std::uint64_t totalBytes = 0;
  for (;;) {
    if (!lines.Next(word, rest)) return missing("hash");
    if (word == "dep") {
      if (!manifest.assets.empty()) return Out::Failure(lines.Problem(R"("dep" after the first "asset")"));
      if (auto problem = BundleNameProblem(rest)) return badName(rest, *problem);
      if (rest == manifest.name) return Out::Failure(lines.Problem("the bundle depends on itself"));
      if (!dependencies.insert(rest).second) {
        return Out::Failure(lines.Problem("dependency \"" + std::string(rest) + "\" listed twice"));
      }
      if (dependencies.size() > kMaxBundleDependencies) {
        return Out::Failure(
            lines.Problem("more than " + std::to_string(kMaxBundleDependencies) + " dependencies"));
      }
      manifest.dependencies.emplace_back(rest);
    } else if (word == "asset") {
      std::size_t space = rest.find(' ');
      if (space == std::string_view::npos)
        return Out::Failure(lines.Problem("expected \"asset <size> <name>\""));
      auto size = ParseDecimal(rest.substr(0, space));
      std::string_view name = rest.substr(space + 1);
      if (!size) return Out::Failure(lines.Problem("bad asset size"));
      // Checked before adding to the total. With each size at most 64 MiB and the total refused
      // once it passes 512 MiB, the sum cannot overflow.
      if (*size > kMaxAssetBytes) {
        return Out::Failure(lines.Problem("asset larger than " + std::to_string(kMaxAssetBytes) + " bytes"));
      }
      totalBytes += *size;
      if (totalBytes > kMaxBundleBytes) {
        return Out::Failure(
            lines.Problem("assets larger than " + std::to_string(kMaxBundleBytes) + " bytes together"));
      }
      if (auto problem = BundleNameProblem(name)) return badName(name, *problem);
      if (name == kBundleManifestEntry) return badName(name, "reserved for the manifest");
      // Requiring each name to be greater than the one before proves both order and uniqueness
      // without a set. An equal name only gets a different message.
      if (!manifest.assets.empty() && !(manifest.assets.back().name < name)) {
        return Out::Failure(lines.Problem(manifest.assets.back().name == name
                                              ? "asset \"" + std::string(name) + "\" listed twice"
                                              : "assets out of order at \"" + std::string(name) + "\""));
      }
      // Runs before the push, so exactly kMaxBundleAssets entries are accepted and the next one is
      // refused.
      if (manifest.assets.size() == kMaxBundleAssets) {
        return Out::Failure(lines.Problem("more than " + std::to_string(kMaxBundleAssets) + " assets"));
      }
      manifest.assets.push_back({std::string(name), *size});
    } else if (word == "hash") {
      auto hash = ParseHash(rest);
      if (!hash) return Out::Failure(lines.Problem("expected 16 lower-case hex digits"));
      manifest.contentHash = *hash;
      break;
    } else {
      return Out::Failure(lines.Problem("unknown record \"" + std::string(word) + "\""));
    }
  }
  // Any byte left over is refused, even one that does not form a complete line.
  if (!lines.atEnd()) return Out::Failure(lines.Problem("text after the \"hash\" record", true));
  return manifest;
}

std::string WriteBundleManifest(const BundleManifest& manifest) {
  std::string text = "bundle " + std::to_string(kBundleFormatVersion) + "\nname " + manifest.name + "\n";
  for (const auto& dependency : manifest.dependencies) text += "dep " + dependency + "\n";
  for (const auto& asset : manifest.assets)
    text += "asset " + std::to_string(asset.size) + " " + asset.name + "\n";
  text += "hash " + BundleHashText(manifest.contentHash) + "\n";
  return text;
}

std::string BundleHashText(std::uint64_t hash) {
  std::array<char, 16> hex{};
  auto [end, ec] = std::to_chars(hex.begin(), hex.end(), hash, 16);
  std::string digits(hex.begin(), end);
  // to_chars writes no leading zeros, but ParseHash insists on 16 digits. For example
  // 0x123456789abcde gives 14 digits and gets two zeros in front.
  return std::string(16 - digits.size(), '0') + digits;
}

// The NUL and the size mark where the name and the content end. Without them an asset "a" holding
// "bc" and an asset "ab" holding "c" would both feed "abc" and hash alike. Nothing here checks
// that size bytes really follow through Add.
void BundleContentHash::BeginAsset(std::string_view name, std::uint64_t size) {
  Add({reinterpret_cast<const std::uint8_t*>(name.data()), name.size()});
  std::array<std::uint8_t, 9> header{};  // NUL, then the size little-endian
  for (int i = 0; i < 8; ++i) header[1 + i] = static_cast<std::uint8_t>(size >> (8 * i));
  Add(header);
}

// The state advances byte by byte, so splitting an asset's bytes over several calls gives the same
// value as one call. The multiplication wraps modulo 2^64, as FNV-1a requires.
void BundleContentHash::Add(std::span<const std::uint8_t> bytes) {
  for (std::uint8_t byte : bytes) {
    m_hash ^= byte;
    m_hash *= kFnvPrime;
  }
}

}  // namespace engine
