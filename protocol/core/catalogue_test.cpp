// The whole message catalogue: the ids that MsgDef declares, MsgFactory lists and MsgParser maps, each
// once; every class of the schema files in the cross-check with protoc's classes; and a seed of the
// message fuzz target in every block (schema file) that has messages.
#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/build_paths.h"
#include "protocol/core/msgbase_reader.h"
#include "protocol/msg_def.h"
#include "protocol/msg_factory.h"
#include "protocol/msg_parser.h"

namespace pb {
namespace {

namespace fs = std::filesystem;
using google::protobuf::DescriptorPool;
using google::protobuf::FileDescriptor;

constexpr int kCatalogueIds = 535;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The constants that protogen wrote into MsgDef, by name.
std::vector<std::pair<std::string, std::int32_t>> MsgDefConstants() {
  const std::string header = ReadFile(fs::path(build_paths::kProtocolGenDir) / "protocol" / "msg_def.h");
  static const std::regex kConstant(R"(static constexpr std::int32_t (\w+) = (-?\d+);)");
  std::vector<std::pair<std::string, std::int32_t>> constants;
  for (auto it = std::sregex_iterator(header.begin(), header.end(), kConstant); it != std::sregex_iterator();
       ++it) {
    constants.emplace_back((*it)[1].str(), std::stoi((*it)[2].str()));
  }
  return constants;
}

// protoc's view of every schema file of the message folders, by its name relative to the schema folder.
std::vector<const FileDescriptor*> SchemaFiles() {
  const fs::path schema = fs::path(build_paths::kProjectSourceDir) / "protocol" / "schema";
  std::vector<std::string> names;
  for (const char* folder : {"core", "fight", "cards", "social"}) {
    for (const auto& entry : fs::directory_iterator(schema / folder)) {
      if (entry.path().extension() == ".proto") names.push_back(fs::relative(entry.path(), schema).string());
    }
  }
  std::sort(names.begin(), names.end());
  std::vector<const FileDescriptor*> files;
  for (const auto& name : names) {
    const FileDescriptor* file = DescriptorPool::generated_pool()->FindFileByName(name);
    EXPECT_NE(file, nullptr) << name << " is not among protoc's classes";
    if (file != nullptr) files.push_back(file);
  }
  return files;
}

// The schema file of a message class.
std::string FileOf(std::string_view className) {
  const auto* type =
      DescriptorPool::generated_pool()->FindMessageTypeByName("pbref." + std::string(className));
  return type == nullptr ? std::string() : type->file()->name();
}

TEST(Catalogue, MsgDefMsgFactoryAndMsgParserHoldEachOf535IdsOnce) {
  const auto constants = MsgDefConstants();
  EXPECT_EQ(constants.size(), static_cast<std::size_t>(kCatalogueIds));
  std::set<std::int32_t> ids;
  std::set<std::string> names;
  for (const auto& [name, id] : constants) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(ids.insert(id).second) << "id " << id << " twice";
    EXPECT_TRUE(names.insert(name).second) << "name twice";
    EXPECT_EQ(MsgFactory::NameOf(id), name);
  }

  const auto messages = MsgFactory::Messages();
  ASSERT_EQ(messages.size(), static_cast<std::size_t>(kCatalogueIds));
  std::set<std::string_view> listedNames;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    const MsgInfo& info = messages[i];
    SCOPED_TRACE(std::string(info.name));
    if (i > 0) {
      EXPECT_LT(messages[i - 1].msgid, info.msgid) << "ascending, so no id twice";
    }
    EXPECT_TRUE(listedNames.insert(info.name).second);
    EXPECT_TRUE(ids.contains(info.msgid)) << "not in MsgDef";
    EXPECT_EQ(MsgFactory::Create(info.msgid)->_msgid(), info.msgid);
    EXPECT_EQ(MsgFactory::Create(info.name)->_msgid(), info.msgid);
    // A server message parses into its class; a client request parses as the generic reader.
    const ParseResult parsed = MsgParser::Parse(info.msgid, std::string_view());
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(parsed.message()->_msgid(), info.serverToClient ? info.msgid : 0);
    EXPECT_EQ(parsed.As<MsgbaseReader>() != nullptr, !info.serverToClient);
  }

  // The ids of each folder's blocks.
  std::map<std::string, int> perFolder;
  for (const MsgInfo& info : messages) {
    const std::string file = FileOf(info.name);
    ++perFolder[file.substr(0, file.find('/'))];
  }
  EXPECT_EQ(perFolder,
            (std::map<std::string, int>{{"cards", 148}, {"core", 133}, {"fight", 144}, {"social", 110}}));

  // The constants are the classes' ids.
  static_assert(MsgDef::SCMsgACK == 102 && MsgDef::CSChat == 1501 && MsgDef::SCUnionBossFightResult == 1761 &&
                MsgDef::SCRankContestFinalHuman == 4508 && MsgDef::SCFightStageEntry == 9162);
}

// The cross-check compares every class that MsgFactory names with protoc's class of that name, so it
// reaches the whole catalogue when those names are exactly the classes of the schema files.
TEST(Catalogue, CrossCheckReachesEveryClassOfTheSchemaFiles) {
  std::set<std::string> schemaClasses;
  for (const FileDescriptor* file : SchemaFiles()) {
    for (int i = 0; i < file->message_type_count(); ++i) {
      EXPECT_TRUE(schemaClasses.insert(file->message_type(i)->name()).second)
          << file->message_type(i)->name();
    }
  }
  const std::set<std::string> ours(MsgFactory::ClassNames().begin(), MsgFactory::ClassNames().end());
  EXPECT_EQ(ours, schemaClasses);
  // 535 messages and 145 records.
  EXPECT_EQ(schemaClasses.size(), 680u);
}

// Every block with messages has a seed under one of its ids, a server message's where it has one, so the
// fuzzer starts inside each block's decoder.
TEST(Catalogue, MessageFuzzSeedsReachEveryBlock) {
  std::set<std::int32_t> seeded;
  for (const auto& entry :
       fs::directory_iterator(fs::path(build_paths::kProjectSourceDir) / "fuzz" / "corpus" / "msg_parser")) {
    const std::string input = ReadFile(entry.path());
    if (input.size() < 4) continue;
    std::uint32_t id;
    std::memcpy(&id, input.data(), 4);
    seeded.insert(static_cast<std::int32_t>(id));
  }
  struct Block {
    bool hasServerMessage = false;
    bool seeded = false;
  };
  std::map<std::string, Block> blocks;
  for (const MsgInfo& info : MsgFactory::Messages()) {
    Block& block = blocks[FileOf(info.name)];
    block.hasServerMessage |= info.serverToClient;
  }
  for (const MsgInfo& info : MsgFactory::Messages()) {
    Block& block = blocks[FileOf(info.name)];
    if (seeded.contains(info.msgid) && (info.serverToClient || !block.hasServerMessage)) block.seeded = true;
  }
  EXPECT_FALSE(blocks.contains("")) << "a message without its schema file";
  for (const auto& [file, block] : blocks) EXPECT_TRUE(block.seeded) << file << " has no seed";
}

}  // namespace
}  // namespace pb
