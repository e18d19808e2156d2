// Tables of message cases that every block's tests share: fixed byte forms both ways, unset enumeration
// members, and field numbers that a class skips.
#pragma once

#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "protocol/core/msg_base.h"
#include "protocol/core/test_bytes.h"

namespace pb::test {

// A filled object and the bytes it writes.
struct GoldenCase {
  std::string name;
  std::function<std::unique_ptr<msg_base>()> filled;
  std::function<std::unique_ptr<msg_base>()> blank;
  std::string hex;
};

template <class T>
GoldenCase Golden(std::string name, std::function<void(T&)> fill, std::string hex) {
  return {std::move(name),
          [fill] {
            auto message = std::make_unique<T>();
            fill(*message);
            return message;
          },
          [] { return std::make_unique<T>(); }, std::move(hex)};
}

// What each filled object writes, and that decoding those bytes gives members that write them again.
inline void ExpectGolden(const std::vector<GoldenCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Hex(c.filled()->Serialize()), c.hex);
    auto decoded = c.blank();
    ASSERT_TRUE(decoded->Decode(Bytes(c.hex)).ok());
    // Every field landed in a declared member, which writes it back unchanged.
    EXPECT_EQ(decoded->extensionObject(), nullptr);
    EXPECT_EQ(Hex(decoded->Serialize()), c.hex);
  }
}

struct UnsetEnumCase {
  std::string name;
  // Checks a new object and turns its set flag on; returns what it then writes.
  std::function<std::string()> check;
  std::string writtenOnceFlagged;
};

// While unset the member reads `unset`, reports not set and is not written; turning its set flag on
// stores `unset`, which is then written.
template <class T, class E>
UnsetEnumCase UnsetEnum(std::string name, E (T::*read)() const, bool (T::*specified)() const,
                        void (T::*setSpecified)(bool), E unset, std::string writtenOnceFlagged) {
  return {std::move(name),
          [=] {
            T m;
            EXPECT_EQ((m.*read)(), unset);
            EXPECT_FALSE((m.*specified)());
            T decoded;
            EXPECT_TRUE(decoded.Decode(m.Serialize()).ok());
            EXPECT_FALSE((decoded.*specified)());
            (m.*setSpecified)(true);
            EXPECT_EQ((m.*read)(), unset);
            return m.Serialize();
          },
          std::move(writtenOnceFlagged)};
}

inline void ExpectUnsetEnums(const std::vector<UnsetEnumCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Hex(c.check()), c.writtenOnceFlagged);
  }
}

// A body holding one number that the class skips: it lands in the extension holder and is written again
// after the declared fields.
struct GapCase {
  std::string name;
  std::function<std::unique_ptr<msg_base>()> blank;
  std::string body;
  int skipped;
  std::string writtenAgain;
};

template <class T>
GapCase Gap(std::string name, std::string body, int skipped, std::string writtenAgain) {
  return {std::move(name), [] { return std::make_unique<T>(); }, std::move(body), skipped,
          std::move(writtenAgain)};
}

inline void ExpectGaps(const std::vector<GapCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = c.blank();
    ASSERT_TRUE(m->Decode(Bytes(c.body)).ok());
    ASSERT_NE(m->extensionObject(), nullptr);
    ASSERT_EQ(m->extensionObject()->field_count(), 1);
    EXPECT_EQ(m->extensionObject()->field(0).number(), c.skipped);
    EXPECT_EQ(Hex(m->Serialize()), c.writtenAgain);
  }
}

}  // namespace pb::test
