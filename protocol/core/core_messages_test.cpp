// Wire forms of the transport, tutorial guide and shell notice messages.
#include <gtest/gtest.h>

#include <functional>

#include "protocol/core/guide.msg.h"
#include "protocol/core/system.msg.h"
#include "protocol/core/test_bytes.h"
#include "protocol/core/transport.msg.h"
#include "protocol/msg_def.h"
#include "protocol/msg_parser.h"

namespace pb {
namespace {

using test::Bytes;
using test::Hex;

struct EncodedCase {
  const char* what;
  std::function<std::string()> encode;
  std::string hex;
};

template <class T, class Fill>
std::function<std::string()> Encoded(Fill fill) {
  return [fill] {
    T message;
    fill(message);
    return message.Serialize();
  };
}

TEST(CoreMessages, GoldenBytes) {
  const EncodedCase cases[] = {
      {"SCTimeoutMsg 1116", Encoded<SCTimeoutMsg>([](auto& m) { m.setMsgId(1116); }), "08 DC 08"},
      {"SCTimeoutMsg 0 still writes its required field", Encoded<SCTimeoutMsg>([](auto&) {}), "08 00"},
      {"SCSysMsg: one field 2 of wire type 5 per float", Encoded<SCSysMsg>([](auto& m) {
         m.setSysMsgId(218);
         m.paramA() = {1.5f, 30.0f};
         m.paramB() = {3};
       }),
       "08 DA 01 15 00 00 C0 3F 15 00 00 F0 41 18 03"},
      {"SCSysMsg with an empty finished text", Encoded<SCSysMsg>([](auto& m) { m.setMsg(""); }),
       "08 00 4A 00"},
      {"SCMsgACK", Encoded<SCMsgACK>([](auto& m) {
         m.setMsgSeqCS(5);
         m.setMsgIdCS(1001);
       }),
       "08 05 10 E9 07"},
      {"CSMsgSeq", Encoded<CSMsgSeq>([](auto& m) { m.setMsgSeqSC(300); }), "08 AC 02"},
      {"SCHumanKick", Encoded<SCHumanKick>([](auto& m) { m.setReason(20); }), "08 14"},
      {"SCHumanKick unset", Encoded<SCHumanKick>([](auto&) {}), ""},
      {"CSMsgPing", Encoded<CSMsgPing>([](auto&) {}), ""},
      {"SCMsgPong", Encoded<SCMsgPong>([](auto&) {}), ""},
      {"CSClearGuideStatus", Encoded<CSClearGuideStatus>([](auto&) {}), ""},
      {"CSChangeGuideStatus", Encoded<CSChangeGuideStatus>([](auto& m) {
         m.setOrderIndex(1);
         m.setCurFunctionId(2);
         m.setFuncIndex(3);
       }),
       "08 01 10 02 18 03"},
      {"SCLoginSoftGuide", Encoded<SCLoginSoftGuide>([](auto& m) {
         m.setLoginPrice(true);
         m.setLottery(false);
       }),
       "08 01 20 00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Hex(c.encode()), c.hex);
  }
}

TEST(CoreMessages, SysMsgFinishedTextAbsentOrEmpty) {
  auto absent = MsgParser::Parse(MsgDef::SCSysMsg, Bytes("08 DA 01")).As<SCSysMsg>();
  ASSERT_NE(absent, nullptr);
  EXPECT_EQ(absent->sysMsgId(), 218);
  EXPECT_EQ(absent->msg(), "");
  EXPECT_FALSE(absent->msgSpecified());
  EXPECT_TRUE(absent->paramC().empty());

  auto empty = MsgParser::Parse(MsgDef::SCSysMsg, Bytes("08 DA 01 4A 00")).As<SCSysMsg>();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->msg(), "");
  EXPECT_TRUE(empty->msgSpecified());
}

TEST(CoreMessages, ReceivedNoticesDecodeIntoTheirClasses) {
  auto kick = MsgParser::Parse(MsgDef::SCHumanKick, "").As<SCHumanKick>();
  ASSERT_NE(kick, nullptr);
  EXPECT_EQ(kick->reason(), 0);

  auto ack = MsgParser::Parse(MsgDef::SCMsgACK, Bytes("08 05 10 E9 07")).As<SCMsgACK>();
  ASSERT_NE(ack, nullptr);
  EXPECT_EQ(ack->msgSeqCS(), 5);
  EXPECT_EQ(ack->msgIdCS(), 1001);

  auto guide = MsgParser::Parse(MsgDef::SCLoginSoftGuide, Bytes("18 01")).As<SCLoginSoftGuide>();
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(guide->relation());
  EXPECT_FALSE(guide->questDaily());
  EXPECT_NE(MsgParser::Parse(MsgDef::SCClearGuideStatus, Bytes("08 01")).As<SCClearGuideStatus>(), nullptr);
}

}  // namespace
}  // namespace pb
