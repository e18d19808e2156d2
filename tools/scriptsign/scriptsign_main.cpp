// scriptsign: packs a folder of hot-fix scripts into a bundle that carries their signature.
//
//   scriptsign <folder> <private-key.pem> <out.bundle>
//
// Every file of the folder is a script, listed by its path with its SHA-256 digest in the signature asset
// (framework/crypto/script_signature.h), which the private Ed25519 key signs. The bundle is named after the
// output's file. The output depends only on the folder's contents and the key.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/bundle/bundle_writer.h"
#include "framework/crypto/script_signature.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

int Fail(std::string_view problem) {
  std::cerr << "scriptsign: " << problem << "\n";
  return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: scriptsign <folder> <private-key.pem> <out.bundle>\n";
    return kUsage;
  }
  const std::filesystem::path folder = argv[1];
  const std::filesystem::path keyFile = argv[2];
  const std::filesystem::path output = argv[3];

  std::ifstream keyStream(keyFile, std::ios::binary);
  if (!keyStream) return Fail("cannot read the key " + keyFile.string());
  const std::string key{std::istreambuf_iterator<char>(keyStream), std::istreambuf_iterator<char>()};

  auto contents = engine::ReadBundleFolder(folder);
  if (!contents) return Fail(contents.error());
  std::vector<Quillon::ScriptSignature::Script> scripts;
  for (const engine::BundleFile& file : contents.value().files) {
    if (file.name == Quillon::ScriptSignature::SIGNATURE_ASSET)
      return Fail(folder.string() + " already holds a file named " + file.name);
    scripts.push_back({file.name, file.bytes});
  }
  auto signature = Quillon::ScriptSignature::Write(scripts, key);
  if (!signature) return Fail(keyFile.string() + ": " + signature.error());
  const std::string& text = signature.value();
  contents.value().files.push_back(
      {std::string(Quillon::ScriptSignature::SIGNATURE_ASSET), {text.begin(), text.end()}});
  contents.value().name = output.filename().string();

  auto packed = engine::PackBundle(std::move(contents.value()));
  if (!packed) return Fail(folder.string() + ": " + packed.error());
  std::error_code error;
  if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path(), error);
  if (auto problem = engine::WriteBundleFile(output, packed.value().bytes)) return Fail(*problem);
  return 0;
}
