/*
 * Round-trips messages through a small prefix codec and records handler calls in one list, so that
 * both which handlers ran and their order can be checked. The steps share one processor: the
 * LoudGreeting handler is added only after the same message has passed unheard.
 */
#include "framework/net/msg_processor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace Quillon {
namespace {

struct Greeting {
  std::string text;
};
struct LoudGreeting : Greeting {};

// Payloads are "g:" or "l:" and the text.
class GreetingProcessor : public MsgProcessor {
 public:
  std::vector<std::uint8_t> Encode(const std::any& msg) override {
    // A message of any type but the two greetings makes the any_cast below throw
    // std::bad_any_cast.
    const bool loud = msg.type() == typeid(LoudGreeting);
    const std::string text = (loud ? "l:" : "g:") + (loud ? std::any_cast<const LoudGreeting&>(msg).text
                                                          : std::any_cast<const Greeting&>(msg).text);
    return {text.begin(), text.end()};
  }
  std::any Decode(std::span<const std::uint8_t> data) override {
    const std::string text(data.begin(), data.end());
    // Whatever lacks the "l:" prefix becomes a Greeting without its first two bytes; substr throws
    // std::out_of_range for payloads under two bytes.
    if (text.starts_with("l:")) return LoudGreeting{{text.substr(2)}};
    return Greeting{text.substr(2)};
  }
};

TEST(MsgProcessorTest, HandlersOfTheExactTypeRunInTheOrderOfAdding) {
  GreetingProcessor processor;
  std::vector<std::string> calls;
  processor.AddHandler<Greeting>([&](const Greeting& g) { calls.push_back("first " + g.text); });
  processor.AddHandler<Greeting>([&](const Greeting& g) { calls.push_back("second " + g.text); });

  processor.Handle(processor.Decode(processor.Encode(Greeting{"hi"})));
  processor.Handle(processor.Decode(processor.Encode(LoudGreeting{{"HEY"}})));  // no handler of its own type
  processor.Handle(std::string("not a message"));
  // Exactly two entries: neither the LoudGreeting nor the string added a call.
  EXPECT_THAT(calls, ::testing::ElementsAre("first hi", "second hi"));

  processor.AddHandler<LoudGreeting>([&](const LoudGreeting& g) { calls.push_back("loud " + g.text); });
  processor.Handle(processor.Decode(processor.Encode(LoudGreeting{{"HEY"}})));
  EXPECT_EQ(calls.back(), "loud HEY");
}

}  // namespace
}  // namespace Quillon
