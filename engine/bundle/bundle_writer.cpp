/*
 * Packs files into a bundle's bytes and saves them. A folder can be read into BundleContents,
 * which PackBundle checks, sorts and describes in a manifest before the manifest and the assets go
 * into a zip archive built in memory. PackBundle applies the same name rules and the same limits
 * on counts and asset sizes as the manifest reader. Entry order, times and file modes are all
 * fixed, so they do not vary with the folder's listing order or the clock. Failures come back as
 * messages in the results, and the file at the target path is replaced only after its new content
 * has been written in full.
 */
#include "engine/bundle/bundle_writer.h"

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <system_error>

namespace engine {
namespace {

// 1980-01-01 00:00:00, the earliest time a zip entry can carry, so the output never depends on the clock.
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;
// A regular file with mode rw-r--r--. Zip keeps the Unix mode in the upper 16 bits of the external
// attributes, which is why Add shifts it by 16.
constexpr zip_uint32_t kUnixFileMode = 0100644;

std::string BundleWriterQuoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Builds a zip archive in memory; the archive's bytes come back from Finish.
class ZipMemoryWriter {
 public:
  // A constructor cannot return a failure, so it leaves m_zip null and the reason in m_error. Add
  // and Finish test m_zip, and Problem then reports that reason.
  ZipMemoryWriter() {
    zip_error_init(&m_error);
    m_output = zip_source_buffer_create(nullptr, 0, 0, &m_error);
    if (m_output == nullptr) return;
    m_zip = zip_open_from_source(m_output, ZIP_TRUNCATE, &m_error);
    if (m_zip == nullptr) {
      // A failed open does not take over the source, so it is still ours to free.
      zip_source_free(m_output);
      m_output = nullptr;
      return;
    }
    // The archive owns one reference and drops it on close; ours keeps the written bytes readable after that.
    zip_source_keep(m_output);
  }
  // After a successful Finish m_zip is null and only our own reference to the output is left to
  // drop. In every other case the archive is discarded first, unwritten, which releases its
  // reference.
  ~ZipMemoryWriter() {
    if (m_zip != nullptr) zip_discard(m_zip);
    if (m_output != nullptr) zip_source_free(m_output);
    zip_error_fini(&m_error);
  }
  ZipMemoryWriter(const ZipMemoryWriter&) = delete;
  ZipMemoryWriter& operator=(const ZipMemoryWriter&) = delete;

  // The bytes must stay alive until Finish.
  bool Add(const std::string& name, const void* data, std::size_t size) {
    if (m_zip == nullptr) return false;
    // The final 0 tells libzip not to free the data. It does not copy it either, and reads it only
    // when the archive is closed.
    zip_source_t* source = zip_source_buffer(m_zip, data, size, 0);
    if (source == nullptr) return false;
    zip_int64_t index = zip_file_add(m_zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // The archive takes ownership of the source only when the add succeeds, so it must be freed
      // here and must not be freed further down.
      zip_source_free(source);
      return false;
    }
    auto entry = static_cast<zip_uint64_t>(index);
    return zip_set_file_compression(m_zip, entry, ZIP_CM_DEFLATE, 9) == 0 &&
           zip_file_set_dostime(m_zip, entry, kDosTime, kDosDate, 0) == 0 &&
           zip_file_set_external_attributes(m_zip, entry, 0, ZIP_OPSYS_UNIX, kUnixFileMode << 16) == 0;
  }

  // Closing the archive is what compresses the entries and writes them to m_output; the bytes are
  // then read back from there. It works once: a second call finds m_zip null and fails.
  Result<std::vector<std::uint8_t>> Finish() {
    using Out = Result<std::vector<std::uint8_t>>;
    if (m_zip == nullptr) return Out::Failure(Problem());
    // When closing fails the archive still exists. Problem can therefore ask it for the reason,
    // and the destructor discards it.
    if (zip_close(m_zip) != 0) return Out::Failure(Problem());
    // A successful close has freed the archive, so the pointer must be cleared or the destructor
    // would discard it again.
    m_zip = nullptr;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(m_output, &stat) != 0 || zip_source_open(m_output) != 0) {
      return Out::Failure(zip_error_strerror(zip_source_error(m_output)));
    }
    std::vector<std::uint8_t> bytes(stat.size);
    zip_int64_t got = zip_source_read(m_output, bytes.data(), bytes.size());
    zip_source_close(m_output);
    // Covers both an error, reported as -1, and a short read.
    if (got != static_cast<zip_int64_t>(bytes.size())) return Out::Failure("cannot read the written archive");
    return bytes;
  }

  std::string Problem() {
    // Errors of an open archive are kept in the archive itself; m_error holds only those from
    // creating it.
    if (m_zip != nullptr) return zip_strerror(m_zip);
    return zip_error_strerror(&m_error);
  }

 private:
  zip_error_t m_error;
  zip_source_t* m_output = nullptr;
  zip_t* m_zip = nullptr;
};

Result<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path, std::uint64_t limit) {
  using Out = Result<std::vector<std::uint8_t>>;
  std::error_code error;
  std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return Out::Failure(path.string() + ": " + error.message());
  // Tested before the buffer is allocated, so an oversized file costs no memory.
  if (size > limit) return Out::Failure(path.string() + ": larger than " + std::to_string(limit) + " bytes");
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(size);
  // The size was taken before the file was opened. If the file has shrunk since, the read comes up
  // short; if it has grown, peek finds another byte. Either way it is refused rather than returned
  // in part. An empty file passes: reading zero bytes succeeds and peek is at the end.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)) ||
      in.peek() != std::char_traits<char>::eof()) {
    return Out::Failure(path.string() + ": cannot be read whole");
  }
  return bytes;
}

// One name per line, with blank lines and lines starting with "#" skipped. "  a.bundle \r\n#
// note\n\nb.bundle" gives "a.bundle" and "b.bundle"; the last line needs no line feed. A "#" later
// in a line belongs to the name. Names are not checked here, PackBundle does that.
std::vector<std::string> ParseDepsFile(std::string_view text) {
  std::vector<std::string> names;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (!line.empty() && line.front() != '#') names.emplace_back(line);
  }
  return names;
}

}  // namespace

// Takes the contents by value because it moves names out of them, sorts the files and finally adds
// the manifest to them.
Result<PackedBundle> PackBundle(BundleContents contents) {
  using Out = Result<PackedBundle>;
  PackedBundle packed;
  BundleManifest& manifest = packed.manifest;
  if (auto problem = BundleNameProblem(contents.name)) {
    return Out::Failure("bundle name " + BundleWriterQuoted(contents.name) + " refused: " + *problem);
  }
  manifest.name = contents.name;

  std::set<std::string> seen;
  for (auto& dependency : contents.dependencies) {
    if (auto problem = BundleNameProblem(dependency)) {
      return Out::Failure("dependency " + BundleWriterQuoted(dependency) + " refused: " + *problem);
    }
    if (dependency == manifest.name)
      return Out::Failure("bundle " + BundleWriterQuoted(manifest.name) + " depends on itself");
    // A repeated dependency is dropped and the first one keeps its place, since the order is the
    // load order. The set stores a copy, so moving the string afterwards is fine. The limit below
    // therefore counts distinct names.
    if (seen.insert(dependency).second) manifest.dependencies.push_back(std::move(dependency));
  }
  if (manifest.dependencies.size() > kMaxBundleDependencies) {
    return Out::Failure("more than " + std::to_string(kMaxBundleDependencies) + " dependencies");
  }

  auto& files = contents.files;
  if (files.size() > kMaxBundleAssets) {
    return Out::Failure("more than " + std::to_string(kMaxBundleAssets) + " assets");
  }
  // The same byte order that ReadBundleManifest demands. It also puts equal names side by side, so
  // comparing neighbours in the loop finds every duplicate.
  std::sort(files.begin(), files.end(),
            [](const BundleFile& a, const BundleFile& b) { return a.name < b.name; });
  std::uint64_t totalBytes = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const BundleFile& file = files[i];
    if (auto problem = BundleNameProblem(file.name)) {
      return Out::Failure("asset " + BundleWriterQuoted(file.name) + " refused: " + *problem);
    }
    if (file.name == kBundleManifestEntry) {
      return Out::Failure("asset " + BundleWriterQuoted(file.name) + " refused: reserved for the manifest");
    }
    if (i > 0 && files[i - 1].name == file.name)
      return Out::Failure("asset " + BundleWriterQuoted(file.name) + " given twice");
    if (file.bytes.size() > kMaxAssetBytes) {
      return Out::Failure("asset " + BundleWriterQuoted(file.name) + " larger than " +
                          std::to_string(kMaxAssetBytes) + " bytes");
    }
    totalBytes += file.bytes.size();
    if (totalBytes > kMaxBundleBytes) {
      return Out::Failure("assets larger than " + std::to_string(kMaxBundleBytes) + " bytes together");
    }
  }

  // Must run after the sort, because both the asset list and the hash follow the order of files,
  // and before the manifest joins files, or the manifest would list and hash itself.
  manifest = DescribeBundle(std::move(manifest.name), std::move(manifest.dependencies), files);
  std::string manifestText = WriteBundleManifest(manifest);

  // The manifest becomes the first entry of the archive, ahead of the sorted assets.
  files.insert(files.begin(),
               {std::string(kBundleManifestEntry), {manifestText.begin(), manifestText.end()}});
  auto bytes = WriteZipArchive(files);
  if (!bytes) return Out::Failure(bytes.error());
  packed.bytes = std::move(bytes.value());
  return packed;
}

// Checks nothing: files must already be sorted by name and free of duplicates for the result to be
// a manifest the reader accepts. With no files the hash is its starting value.
BundleManifest DescribeBundle(std::string name, std::vector<std::string> dependencies,
                              const std::vector<BundleFile>& files) {
  BundleManifest manifest{std::move(name), std::move(dependencies), {}, 0};
  BundleContentHash hash;
  for (const BundleFile& file : files) {
    manifest.assets.push_back({file.name, file.bytes.size()});
    hash.BeginAsset(file.name, file.bytes.size());
    hash.Add(file.bytes);
  }
  manifest.contentHash = hash.value();
  return manifest;
}

// Writes the entries in the order given and does not look at their names or expect a manifest
// among them. The writer only borrows each entry's bytes, which works because entries outlives the
// call to Finish.
Result<std::vector<std::uint8_t>> WriteZipArchive(const std::vector<BundleFile>& entries) {
  using Out = Result<std::vector<std::uint8_t>>;
  ZipMemoryWriter writer;
  for (const BundleFile& entry : entries) {
    if (!writer.Add(entry.name, entry.bytes.data(), entry.bytes.size())) {
      return Out::Failure("cannot add " + BundleWriterQuoted(entry.name) +
                          " to the archive: " + writer.Problem());
    }
  }
  auto bytes = writer.Finish();
  if (!bytes) return Out::Failure("cannot write the archive: " + bytes.error());
  return bytes;
}

Result<BundleContents> ReadBundleFolder(const std::filesystem::path& folder) {
  using Out = Result<BundleContents>;
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return Out::Failure(folder.string() + ": not a folder");
  // The bundle's name is not filled in here, and PackBundle refuses an empty one, so it has to be
  // set in between.
  BundleContents contents;
  std::filesystem::recursive_directory_iterator it(folder, error), end;
  // The order of a directory listing is unspecified, which does no harm as PackBundle sorts. If
  // opening the folder or stepping through it fails, error ends the loop and is reported after it.
  for (; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    // generic_string uses "/" on every platform, as bundle names require: "screens/login.txt" for
    // that file below folder, also on Windows.
    std::string name = it->path().lexically_relative(folder).generic_string();
    if (auto problem = BundleNameProblem(name)) {
      return Out::Failure(folder.string() + ": file " + BundleWriterQuoted(name) + " refused: " + *problem);
    }
    // The dependency list is small text and gets the manifest's limit; every other file gets the
    // limit of an asset.
    auto bytes = ReadWholeFile(it->path(), name == kBundleDepsFile ? kMaxManifestBytes : kMaxAssetBytes);
    if (!bytes) return Out::Failure(bytes.error());
    if (name == kBundleDepsFile) {
      contents.dependencies =
          ParseDepsFile({reinterpret_cast<const char*>(bytes.value().data()), bytes.value().size()});
    } else {
      contents.files.push_back({std::move(name), std::move(bytes.value())});
    }
  }
  if (error) return Out::Failure(folder.string() + ": " + error.message());
  return contents;
}

// Returns nothing on success and a message on failure. The temporary file sits beside the target,
// so the rename stays within one folder, and a failed write leaves an existing file at path
// untouched.
std::optional<std::string> WriteBundleFile(const std::filesystem::path& path,
                                           const std::vector<std::uint8_t>& bytes) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    // The inner block closes the stream before the rename, which Windows would refuse for a file
    // still open. The flush is explicit because the destructor would swallow a late write error,
    // such as a full disk.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())) ||
        !out.flush()) {
      return temporary.string() + ": cannot be written";
    }
  }
  std::error_code error;
  // Replaces a file already at path, so an existing bundle need not be deleted first.
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return path.string() + ": cannot be written (" + error.message() + ")";
  }
  return std::nullopt;
}

}  // namespace engine
