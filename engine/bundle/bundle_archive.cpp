/*
 * Opens a zip file or a block of bytes as a bundle archive, validates it against its manifest, and
 * reads entries from it in pieces. Both open functions store the zip handle and end in Check,
 * which fills in the manifest, entry indices and short names or gives an error that starts with
 * the source. FindAsset turns a name into an asset index, from which a BundleEntryReader can be
 * built. Readers share ownership of the archive, so its zip handle stays open while one exists.
 */
#include "engine/bundle/bundle_archive.h"

#include <zip.h>

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr std::uint64_t kChunkBytes = 64u << 10;

std::string ZipErrorText(zip_error_t* error) {
  // The consistency check reports a repeated entry name as an existing file; say what it means here.
  if (zip_error_code_zip(error) == ZIP_ER_EXISTS) return "two entries have the same name";
  return zip_error_strerror(error);
}

// zip_open reports a bare code, so this wraps it in a zip_error_t to share the wording above. The
// text must be copied before zip_error_fini, which frees the string it came from.
std::string ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = ZipErrorText(&error);
  zip_error_fini(&error);
  return text;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

Result<std::shared_ptr<BundleArchive>> BundleArchive::OpenFile(const std::string& path) {
  std::shared_ptr<BundleArchive> archive(new BundleArchive());
  archive->m_source = path;
  int code = 0;
  archive->m_zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (archive->m_zip == nullptr) {
    return Result<std::shared_ptr<BundleArchive>>::Failure(path + ": not a readable zip archive (" +
                                                           ZipErrorText(code) + ")");
  }
  return Check(std::move(archive));
}

Result<std::shared_ptr<BundleArchive>> BundleArchive::OpenMemory(std::vector<std::uint8_t> bytes) {
  std::shared_ptr<BundleArchive> archive(new BundleArchive());
  archive->m_source = "memory";
  // The zip source reads m_memory in place (the 0 passed below leaves ownership here), so the
  // bytes move into the archive before the source is made and must stay unchanged while m_zip is
  // open.
  archive->m_memory = std::move(bytes);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source =
      zip_source_buffer_create(archive->m_memory.data(), archive->m_memory.size(), 0, &error);
  if (source != nullptr) {
    archive->m_zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    // zip_open_from_source takes over the source only on success; after a failure it still has to
    // be freed here.
    if (archive->m_zip == nullptr) zip_source_free(source);
  }
  if (archive->m_zip == nullptr) {
    std::string text = ZipErrorText(&error);
    zip_error_fini(&error);
    return Result<std::shared_ptr<BundleArchive>>::Failure("memory: not a readable zip archive (" + text +
                                                           ")");
  }
  zip_error_fini(&error);
  return Check(std::move(archive));
}

// Needs m_zip open. It reads the manifest in full but no asset data, so damaged asset bytes pass
// here and surface when a reader reaches them.
Result<std::shared_ptr<BundleArchive>> BundleArchive::Check(std::shared_ptr<BundleArchive> archive) {
  using Out = Result<std::shared_ptr<BundleArchive>>;
  auto fail = [&](const std::string& what) { return Out::Failure(archive->m_source + ": " + what); };

  zip_int64_t count = zip_get_num_entries(archive->m_zip, 0);
  // The one extra entry is the manifest itself.
  if (count < 0 || static_cast<std::uint64_t>(count) > kMaxBundleAssets + 1) {
    return fail("more than " + std::to_string(kMaxBundleAssets) + " assets");
  }
  std::map<std::string, zip_stat_t, std::less<>> entries;
  for (zip_int64_t index = 0; index < count; ++index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // zip_stat_index marks in valid which fields it filled, so each is tested before use.
    // ZIP_FL_ENC_RAW gives names as stored, without conversion, so they are compared byte for byte
    // with the manifest's.
    if (zip_stat_index(archive->m_zip, index, ZIP_FL_ENC_RAW, &stat) != 0 ||
        (stat.valid & ZIP_STAT_NAME) == 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
      return fail("unreadable entry " + std::to_string(index));
    }
    std::string name = stat.name;
    if (auto problem = BundleNameProblem(name))
      return fail("entry " + Quoted(name) + " refused: " + *problem);
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
      return fail("entry " + Quoted(name) + " is encrypted");
    }
    if (!(stat.valid & ZIP_STAT_COMP_METHOD) ||
        (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE)) {
      return fail("entry " + Quoted(name) + " uses an unsupported compression");
    }
    if (!entries.emplace(name, stat).second) return fail("entry " + Quoted(name) + " appears twice");
  }

  auto manifestEntry = entries.find(kBundleManifestEntry);
  if (manifestEntry == entries.end()) return fail("no " + std::string(kBundleManifestEntry));
  const zip_stat_t& manifestStat = manifestEntry->second;
  if (manifestStat.size > kMaxManifestBytes) {
    return fail(std::string(kBundleManifestEntry) + " is larger than " + std::to_string(kMaxManifestBytes) +
                " bytes");
  }
  std::string text;
  BundleEntryReader reader(archive, manifestStat.index, std::string(kBundleManifestEntry), manifestStat.size);
  if (!reader.Read(manifestStat.size,
                   [&](std::span<const std::uint8_t> chunk) { text.append(chunk.begin(), chunk.end()); })) {
    // The reader's error already starts with the source, which fail would add again.
    return Out::Failure(reader.error());
  }
  auto manifest = ReadBundleManifest(text);
  if (!manifest) return fail(manifest.error());
  archive->m_manifest = std::move(manifest.value());

  for (const auto& asset : archive->m_manifest.assets) {
    auto entry = entries.find(asset.name);
    if (entry == entries.end()) return fail("asset " + Quoted(asset.name) + " is missing from the archive");
    if (entry->second.size != asset.size) {
      return fail("asset " + Quoted(asset.name) + " is " + std::to_string(entry->second.size) +
                  " bytes in the archive but " + std::to_string(asset.size) + " in " +
                  std::string(kBundleManifestEntry));
    }
    // Entry indices follow manifest order, so m_entryIndex[i] belongs to assets[i]. emplace keeps
    // an existing key: with a/Login.txt at 0 and b/Login.txt at 1, "Login" stays 0.
    archive->m_entryIndex.push_back(entry->second.index);
    archive->m_shortNames.emplace(ShortName(asset.name), static_cast<int>(archive->m_entryIndex.size() - 1));
  }
  if (entries.size() != archive->m_manifest.assets.size() + 1) {
    for (const auto& [name, stat] : entries) {
      // By full name: an extra entry named like a listed asset's short name is still unlisted.
      if (name != kBundleManifestEntry && archive->FindAssetByPath(name) < 0) {
        return fail("entry " + Quoted(name) + " is not listed in " + std::string(kBundleManifestEntry));
      }
    }
  }
  return archive;
}

BundleArchive::~BundleArchive() {
  if (m_zip != nullptr) zip_discard(m_zip);
}

// Binary search, which needs the manifest's assets sorted by name in byte order; gives -1 when
// nothing matches.
int BundleArchive::FindAssetByPath(std::string_view path) const {
  const auto& assets = m_manifest.assets;
  auto it =
      std::lower_bound(assets.begin(), assets.end(), path,
                       [](const BundleAssetEntry& entry, std::string_view key) { return entry.name < key; });
  return it != assets.end() && it->name == path ? static_cast<int>(it - assets.begin()) : -1;
}

int BundleArchive::FindAsset(std::string_view name) const {
  if (const int byPath = FindAssetByPath(name); byPath >= 0) return byPath;
  auto shortName = m_shortNames.find(name);
  return shortName == m_shortNames.end() ? -1 : shortName->second;
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, keeping the whole path.
// "tables/Stage.bytes.txt" gives "Stage.bytes"; ".hidden" has its dot at 0 and stays whole. The
// result points into path and must not outlive it.
std::string_view BundleArchive::ShortName(std::string_view path) {
  std::string_view file = path.substr(path.rfind('/') + 1);
  std::size_t dot = file.rfind('.');
  return dot == 0 || dot == std::string_view::npos ? file : file.substr(0, dot);
}

// at() throws std::out_of_range for a bad index, so a -1 from FindAsset must be handled before
// this.
BundleEntryReader::BundleEntryReader(const std::shared_ptr<BundleArchive>& archive, int assetIndex)
    : BundleEntryReader(archive, archive->m_entryIndex.at(assetIndex),
                        archive->m_manifest.assets.at(assetIndex).name,
                        archive->m_manifest.assets.at(assetIndex).size) {}

BundleEntryReader::BundleEntryReader(std::shared_ptr<BundleArchive> archive, std::uint64_t zipIndex,
                                     std::string name, std::uint64_t size)
    : m_archive(std::move(archive)), m_zipIndex(zipIndex), m_name(std::move(name)), m_size(size) {}

BundleEntryReader::~BundleEntryReader() {
  if (m_file != nullptr) zip_fclose(m_file);
}

// Returns false so that Read can end with it. Callers build the message from m_file before the
// call, since this closes it.
bool BundleEntryReader::Fail(const std::string& error) {
  m_error = m_archive->source() + ": " + Quoted(m_name) + " " + error;
  m_done = true;
  if (m_file != nullptr) {
    zip_fclose(m_file);
    m_file = nullptr;
  }
  return false;
}

// Delivers up to maxBytes and keeps its place for the next call. True means no error so far, not
// completion; once done, further calls repeat the outcome. For 300,000 bytes and a budget of
// 100,000, a call asks for 65,536 and then 34,464 bytes, and the third call also runs the end
// check. Chunks given to sink are unverified until that check. An empty entry goes straight to it.
bool BundleEntryReader::Read(std::uint64_t maxBytes, const Sink& sink) {
  if (m_done) return m_error.empty();
  if (m_file == nullptr) {
    m_file = zip_fopen_index(m_archive->m_zip, m_zipIndex, 0);
    if (m_file == nullptr)
      return Fail(std::string("cannot be read (") + zip_strerror(m_archive->m_zip) + ")");
  }
  std::array<std::uint8_t, kChunkBytes> chunk;
  while (maxBytes > 0 && m_bytesRead < m_size) {
    std::uint64_t want = std::min({maxBytes, m_size - m_bytesRead, kChunkBytes});
    zip_int64_t got = zip_fread(m_file, chunk.data(), want);
    if (got < 0) return Fail(std::string("cannot be read (") + zip_file_strerror(m_file) + ")");
    if (got == 0)
      return Fail("ends after " + std::to_string(m_bytesRead) + " of " + std::to_string(m_size) + " bytes");
    m_bytesRead += static_cast<std::uint64_t>(got);
    maxBytes -= static_cast<std::uint64_t>(got);
    sink({chunk.data(), static_cast<std::size_t>(got)});
  }
  if (m_bytesRead < m_size) return true;
  // Reading past the end proves the entry is no longer than listed and lets the zip layer check its CRC.
  zip_int64_t extra = zip_fread(m_file, chunk.data(), 1);
  if (extra < 0) return Fail(std::string("cannot be read (") + zip_file_strerror(m_file) + ")");
  if (extra > 0) return Fail("is longer than " + std::to_string(m_size) + " bytes");
  zip_fclose(m_file);
  m_file = nullptr;
  m_done = true;
  return true;
}

}  // namespace engine
