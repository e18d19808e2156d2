// Checks of one schema folder's classes within the whole catalogue, for the tests of each block library:
// the class names of its files, read from protoc's classes of them (protocol_reference), that each is a
// class of ours, and that each server message parses an empty body into its class.
#pragma once

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

#include "protocol/core/msgbase_reader.h"
#include "protocol/msg_factory.h"
#include "protocol/msg_parser.h"

namespace pb::test {

inline std::set<std::string> SchemaClassNames(std::initializer_list<const char*> files) {
  std::set<std::string> names;
  for (const char* file : files) {
    const auto* descriptor = google::protobuf::DescriptorPool::generated_pool()->FindFileByName(file);
    EXPECT_NE(descriptor, nullptr) << file;
    if (descriptor == nullptr) continue;
    for (int i = 0; i < descriptor->message_type_count(); ++i)
      names.insert(descriptor->message_type(i)->name());
  }
  return names;
}

// Each is a class of ours, so the catalogue-wide cross-check against protoc's classes reaches it.
inline void ExpectOursAndProtocs(const std::set<std::string>& names) {
  const std::set<std::string_view> ours(MsgFactory::ClassNames().begin(), MsgFactory::ClassNames().end());
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(ours.contains(name)) << "the cross-check would not reach it";
    auto object = MsgFactory::Create(name);
    ASSERT_NE(object, nullptr);
    // Records carry no id.
    EXPECT_EQ(object->_msgid() == 0, name.starts_with("D"));
  }
}

struct BlockIds {
  int ids = 0;
  int serverToClient = 0;
};

// The messages among the names, counted; each server message parses an empty body into its class.
inline BlockIds ExpectServerIdsParseEmptyBodies(const std::set<std::string>& names) {
  BlockIds counted;
  for (const MsgInfo& info : MsgFactory::Messages()) {
    if (!names.contains(std::string(info.name))) continue;
    SCOPED_TRACE(std::string(info.name));
    ++counted.ids;
    EXPECT_EQ(MsgFactory::Create(info.msgid)->_msgid(), info.msgid);
    EXPECT_EQ(info.serverToClient, info.name.starts_with("SC"));
    if (!info.serverToClient) continue;
    ++counted.serverToClient;
    const ParseResult parsed = MsgParser::Parse(info.msgid, std::string_view());
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    if (!parsed.ok()) continue;
    EXPECT_EQ(parsed.message()->_msgid(), info.msgid);
    EXPECT_EQ(parsed.As<MsgbaseReader>(), nullptr);
  }
  return counted;
}

}  // namespace pb::test
