// The battle record file: its fixed layout, a round trip of three fighters with their messages, and files
// that are cut short, claim more than they hold, or exceed the limits.
#include "protocol/fight/battle_record_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/testing/allocation_counter.h"
#include "protocol/core/test_bytes.h"
#include "protocol/fight/fight.msg.h"

namespace pb {
namespace {

using test::Bytes;
using test::Hex;

// The id goes into both the base record and the position. With a one-byte id and no name the body
// is 12 bytes: 0A 02 18 07 for the base, then A2 01 05 08 07 18 E8 07 for the position. The
// offsets expected further down rest on that size, so setting another field here would shift them.
std::shared_ptr<DFightHuman> Fighter(std::int64_t id, std::string name = {}) {
  auto human = std::make_shared<DFightHuman>();
  auto base = std::make_shared<DHumanBase>();
  base->setHumanId(id);
  if (!name.empty()) base->setName(std::move(name));
  human->setDHumanBase(base);
  auto position = std::make_shared<DHumanPos>();
  position->setId(id);
  position->setHpMax(1000);
  human->setDHumanPos(position);
  return human;
}

TEST(BattleRecordFile, LayoutIsLittleEndianCountsLengthsTimesAndIds) {
  // Built by hand instead of through Fighter, so there is no position and the body stays at the
  // four bytes spelled out below.
  auto human = std::make_shared<DFightHuman>();
  human->setDHumanBase(std::make_shared<DHumanBase>());
  human->dHumanBase()->setHumanId(5);
  SCFightStart start;
  // A zero that was set is still written, as 10 00. The 08 00 before it is field 1, which is
  // written although nothing here sets it.
  start.setTmStart(0);
  const std::string bytes = EncodeBattleRecord({human}, {BattleRecordMessage::Of(1.5f, start)});
  EXPECT_EQ(Hex(bytes),
            "01 00 00 00 04 00 00 00 0A 02 18 05 "                           // one fighter of four bytes
            "01 00 00 00 00 00 C0 3F 90 23 00 00 04 00 00 00 08 00 10 00");  // 1.5 s, 9104, four bytes
  EXPECT_EQ(Hex(EncodeBattleRecord({}, {})), "00 00 00 00 00 00 00 00");
  // A missing fighter is an empty body.
  EXPECT_EQ(Hex(EncodeBattleRecord({nullptr}, {})), "01 00 00 00 00 00 00 00 00 00 00 00");
}

TEST(BattleRecordFile, ThreeFightersAndTheirMessagesRoundTrip) {
  // The ids cover a small one, a negative one, which takes ten bytes as a varint, and one beyond
  // 32 bits.
  const std::vector<std::shared_ptr<DFightHuman>> humans = {Fighter(7, "own"), Fighter(-3, "partner"),
                                                            Fighter(1'234'567'890'123)};
  SCFightEnter enter;
  enter.setBattleKey("bk");
  enter.setStageSn(305);
  SCFightEnd end;
  end.setEFightEnd(EFightEnd::EndWin);
  end.setNumCur(1);
  // The last entry is given directly as time, id and raw body. It brings in a negative time and an
  // id for which MsgFactory creates no object, so the record has to carry the body as plain bytes.
  const std::vector<BattleRecordMessage> messages = {
      BattleRecordMessage::Of(0, enter), BattleRecordMessage::Of(12.25f, end), {-1.0f, 9144, Bytes("08 05")}};
  const std::string bytes = EncodeBattleRecord(humans, messages);

  const BattleRecordResult read = DecodeBattleRecord(bytes);
  ASSERT_TRUE(read.ok()) << read.error();
  ASSERT_EQ(read.record().humans.size(), 3u);
  // The fighters are shared pointers, and comparing those would compare addresses, so each pair is
  // compared by its serialized bytes.
  for (std::size_t i = 0; i < humans.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Hex(read.record().humans[i]->Serialize()), Hex(humans[i]->Serialize()));
  }
  EXPECT_EQ(read.record().humans[1]->dHumanBase()->humanId(), -3);
  EXPECT_EQ(read.record().humans[2]->dHumanPos()->hpMax(), 1000);
  EXPECT_EQ(read.record().messages, messages);
  // Encoding the decoded record again must reproduce the file byte for byte, which also pins the
  // order of fighters and messages.
  EXPECT_EQ(EncodeBattleRecord(read.record().humans, read.record().messages), bytes);

  // What follows the last message record is not read.
  const BattleRecordResult trailing = DecodeBattleRecord(bytes + "tail");
  ASSERT_TRUE(trailing.ok()) << trailing.error();
  EXPECT_EQ(trailing.record().messages, messages);
}

TEST(BattleRecordFile, AFileThatDoesNotHoldWhatItClaimsFailsWithTheOffset) {
  // Fighters of 12 bytes at 4, 20 and 36; the message count at 52, its record of 14 bytes at 56.
  const std::string good = EncodeBattleRecord({Fighter(7), Fighter(8), Fighter(9)}, {{0.5f, 9138, "xy"}});
  // The error is matched as a substring, so a case may leave out the offset or the end of the
  // text.
  struct Case {
    const char* what;
    std::string bytes;
    std::string error;
  };
  // The offsets follow from the layout: 4 + 3 * (4 + 12) = 52 for the message count, and 56 + 12 +
  // 2 = 70 bytes in all. A cut at 45 leaves 5 bytes after the third fighter's length, which ends
  // at 40. A cut at 62 leaves 6 bytes for a message whose time, id and length alone need 12, so
  // the count is refused before the record is read.
  const Case cases[] = {
      {"empty file", "", "at byte 0: fighter record count: the file ends inside it"},
      {"cut inside the first count", Bytes("03 00"), "at byte 0: fighter record count: the file ends"},
      {"cut inside the last fighter", good.substr(0, 45),
       "at byte 36: fighter record 3 of 3: its length of 12 bytes runs past the end (5 left)"},
      {"cut inside the message count", good.substr(0, 54),
       "at byte 52: message record count: the file ends inside it"},
      {"cut inside a message's id", good.substr(0, 62),
       "at byte 52: message record count of 1 cannot fit in the 6 bytes"},
      {"cut inside a message's body", good.substr(0, good.size() - 1),
       "message record 1 of 1: its length of 2 bytes runs past the end (1 left)"},
      {"fighter longer than the file", Bytes("01 00 00 00 10 00 00 00 0A 02 18 05"),
       "at byte 4: fighter record 1 of 1: its length of 16 bytes runs past the end (4 left)"},
      {"fighter length beyond the limit", Bytes("01 00 00 00 00 00 00 7F"),
       "at byte 4: fighter record 1 of 1: its length of 2130706432 bytes exceeds the limit"},
      {"negative fighter length", Bytes("01 00 00 00 FF FF FF FF"),
       "at byte 4: fighter record 1 of 1: negative"},
      {"negative count", Bytes("FF FF FF FF"), "at byte 0: fighter record count is negative: -1"},
      {"count beyond what the file can hold", Bytes("00 00 00 10 00 00 00 00"),
       "at byte 0: fighter record count of 268435456 cannot fit in the 4 bytes left"},
      {"message count beyond what the file can hold",
       Bytes("00 00 00 00 02 00 00 00 00 00 00 00 00 00 00 00 00"),
       "at byte 4: message record count of 2 cannot fit in the 9 bytes left"},
      {"fighter body that does not decode", Bytes("01 00 00 00 02 00 00 00 0A 05 00 00 00 00"),
       "at byte 4: fighter record 1 of 1: field 1: its length of 5 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const BattleRecordResult read = DecodeBattleRecord(c.bytes);
    EXPECT_FALSE(read.ok());
    EXPECT_NE(read.error().find(c.error), std::string::npos) << read.error();
    // A failure hands out no partial record. The file cut inside the message count has three
    // complete fighters before the cut, and none of them may come back.
    EXPECT_TRUE(read.record().humans.empty());
    EXPECT_TRUE(read.record().messages.empty());
  }
}

TEST(BattleRecordFile, LimitsBoundTheFileAndEachBody) {
  const std::string bytes = EncodeBattleRecord({Fighter(7)}, {{0, 9138, std::string(100, 'x')}});
  EXPECT_TRUE(DecodeBattleRecord(bytes).ok());

  // The file is 4 + 16 + 4 + 12 + 100 = 136 bytes. Each call names one limit and leaves the others
  // at their defaults, so the error can be traced to that limit.
  const BattleRecordResult file = DecodeBattleRecord(bytes, {.maxFileBytes = 64});
  EXPECT_NE(file.error().find("exceeds the limit of 64"), std::string::npos) << file.error();
  const BattleRecordResult body = DecodeBattleRecord(bytes, {.maxBodyBytes = 99});
  EXPECT_NE(body.error().find("message record 1 of 1: its length of 100 bytes exceeds the limit of 99"),
            std::string::npos)
      << body.error();
  // A fighter that would take more memory than its decoding limit allows.
  const BattleRecordResult fighter = DecodeBattleRecord(bytes, {.fighter = {.maxDecodedBytes = 16}});
  EXPECT_NE(fighter.error().find("at byte 4: fighter record 1 of 1: "), std::string::npos) << fighter.error();
}

// Overwrites four existing bytes, lowest first, so callers append them before the call. The value
// 64 becomes 40 00 00 00.
void PutUint32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Files of the largest size whose records are each within their own bounds: what the whole file may
// take once read is bounded, by its fighter count and by one budget shared by every record.
TEST(BattleRecordFile, TheWholeFileIsBoundedNotOnlyEachRecord) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  const BattleRecordLimits limits;
  {
    SCOPED_TRACE("64 MiB of empty fighter records");
    std::string bytes(limits.maxFileBytes, '\0');
    // Takes the two counts off the size and divides by the four bytes of a zero length: (67108864
    // - 8) / 4 = 16777214 records. The last four zero bytes then serve as a message count of 0.
    const auto fighters = static_cast<std::uint32_t>((bytes.size() - 8) / 4);
    PutUint32(bytes, 0, fighters);
    // Created after the input is built, so the 64 MiB of the file itself stay out of the peak.
    // Staying under 1 MiB shows that the count is refused before space is made for the fighters.
    const engine::testing::PeakAllocation peak;
    const BattleRecordResult counted = DecodeBattleRecord(bytes);
    EXPECT_NE(counted.error().find("at byte 0: fighter record count of 16777214 exceeds the limit of 64"),
              std::string::npos)
        << counted.error();
    EXPECT_LT(peak.Bytes(), kMiB);
    RecordProperty("emptyFightersPeakBytes", std::to_string(peak.Bytes()));
    const engine::testing::PeakAllocation uncounted;
    // Lifting the fighter count limit lets the same file get past the first check, so the shared
    // memory budget has to stop it.
    const BattleRecordResult budgeted =
        DecodeBattleRecord(bytes, {.maxFighters = std::numeric_limits<std::size_t>::max()});
    EXPECT_NE(budgeted.error().find("the file's records would take more than 67108864 bytes decoded"),
              std::string::npos)
        << budgeted.error();
    EXPECT_LE(uncounted.Bytes(), limits.maxDecodedBytes + kMiB);
    RecordProperty("emptyFightersUncountedPeakBytes", std::to_string(uncounted.Bytes()));
  }
  {
    SCOPED_TRACE("64 fighters of 200,000 empty card records each");
    std::string card;
    // The length is passed because the text ends in a zero byte, which would otherwise be dropped
    // as the terminator. AA 01 is the tag 21 * 8 + 2 = 170 as a varint.
    for (int i = 0; i < 200000; ++i) card += std::string("\xAA\x01\x00", 3);  // dCardEducate, field 21, empty
    std::string bytes(4, '\0');
    PutUint32(bytes, 0, 64);
    // Each fighter is 600,000 bytes plus its length, so the file is 38,400,264 bytes, below the
    // size limit, and its count of 64 just meets the fighter limit. Only the memory of the decoded
    // records is left to refuse it.
    for (int i = 0; i < 64; ++i) {
      bytes.append(4, '\0');
      PutUint32(bytes, bytes.size() - 4, static_cast<std::uint32_t>(card.size()));
      bytes += card;
    }
    bytes.append(4, '\0');
    // One of them alone is within its own decoding limit.
    std::string one(4, '\0');
    // A file with the first fighter alone: a count of 1, its length and body copied from the large
    // file, and a message count of 0. That it decodes shows the refusal below comes from the sum
    // of the fighters and not from a malformed body.
    PutUint32(one, 0, 1);
    one += bytes.substr(4, 4 + card.size()) + std::string(4, '\0');
    EXPECT_TRUE(DecodeBattleRecord(one, {.minDecodedBytes = limits.maxDecodedBytes}).ok());
    const engine::testing::PeakAllocation peak;
    const BattleRecordResult result = DecodeBattleRecord(bytes);
    EXPECT_NE(result.error().find("would take more than"), std::string::npos) << result.error();
    EXPECT_LE(peak.Bytes(), limits.maxDecodedBytes + kMiB);
    RecordProperty("fullFightersPeakBytes", std::to_string(peak.Bytes()));
  }
}

}  // namespace
}  // namespace pb
