/*
 * Exercises the signed script list from end to end: writing, reading back, checking the signature
 * and matching bytes, then altered and malformed texts. The fixture makes a private key and the
 * same two scripts anew for every test, so nothing carries over between them. The tests keep two
 * kinds of failure apart: a text of the wrong form fails in Parse, while a well-formed text with
 * changed content parses and fails only in IsSignedBy.
 */
#include "framework/crypto/script_signature.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/crypto/ed25519.h"

namespace Quillon {
namespace {

using ::testing::HasSubstr;

std::vector<std::uint8_t> ScriptSignatureBytes(std::string_view text) { return {text.begin(), text.end()}; }

class ScriptSignatureTest : public ::testing::Test {
 protected:
  std::vector<std::uint8_t> PublicKey(const std::string& pem) { return Ed25519::PublicKeyOf(pem).value(); }

  const std::string m_key = Ed25519::GeneratePrivateKeyPem();
  const std::vector<ScriptSignature::Script> m_scripts = {
      {"MainHotfix.lua", ScriptSignatureBytes("function clearHotfix() end")},
      {"fix/Util.lua", ScriptSignatureBytes("return {}")}};
};

TEST_F(ScriptSignatureTest, ASignedListReadsBackAndBindsEachScriptToItsBytes) {
  auto text = ScriptSignature::Write(m_scripts, m_key);
  ASSERT_TRUE(text) << text.error();
  EXPECT_TRUE(text.value().starts_with("script-signature 1\n"));
  // In byte order of the paths.
  EXPECT_LT(text.value().find(" MainHotfix.lua\n"), text.value().find(" fix/Util.lua\n"));
  auto parsed = ScriptSignature::Parse(text.value());
  ASSERT_TRUE(parsed) << parsed.error();

  EXPECT_TRUE(parsed.value().IsSignedBy(PublicKey(m_key)));
  EXPECT_FALSE(parsed.value().IsSignedBy(PublicKey(Ed25519::GeneratePrivateKeyPem())));
  EXPECT_TRUE(parsed.value().Matches("MainHotfix.lua", m_scripts[0].bytes));
  // Path and bytes have to agree: first a listed path with other bytes, then the right bytes under
  // a path that is not listed.
  EXPECT_FALSE(
      parsed.value().Matches("MainHotfix.lua", ScriptSignatureBytes("function clearHotfix() os.exit() end")));
  EXPECT_FALSE(parsed.value().Matches("Other.lua", m_scripts[0].bytes));
  EXPECT_TRUE(parsed.value().Lists("fix/Util.lua"));
  EXPECT_FALSE(parsed.value().Lists("ScriptSignature.sig"));
}

TEST_F(ScriptSignatureTest, AnyChangeToTheListedTextBreaksTheSignature) {
  const std::string text = ScriptSignature::Write(m_scripts, m_key).value();
  const std::string other =
      ScriptSignature::Write({{"MainHotfix.lua", ScriptSignatureBytes("print('changed')")}, m_scripts[1]},
                             m_key)
          .value();
  // The first file's digest line of another signed list, with this list's signature.
  std::string swapped = other.substr(0, other.find("\nsignature ")) + text.substr(text.find("\nsignature "));
  // Four letters replace four, giving "EvilHotfix.lua" on a digest line that is still well formed,
  // so only the signature can show the change.
  std::string renamed = text;
  renamed.replace(renamed.find("MainHotfix.lua"), 4, "Evil");
  for (const std::string& changed : {swapped, renamed}) {
    auto parsed = ScriptSignature::Parse(changed);
    // Parsing has to succeed here, or the check below would not reach the signature.
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_FALSE(parsed.value().IsSignedBy(PublicKey(m_key)));
  }
}

TEST_F(ScriptSignatureTest, RefusesMalformedContainersWithTheLine) {
  const std::string digest(64, 'a');
  // 128 zeros decode to 64 bytes, which is all Parse asks of a signature, so these cases need no
  // key.
  const std::string signature = "signature " + std::string(128, '0') + "\n";
  // The reason is a part of the message expected. A digest followed by a space alone makes 65
  // characters, one short of the least line, and the path of 256 letters is one byte over the
  // bound.
  struct Case {
    std::string text;
    const char* reason;
  } cases[] = {
      {"", "empty"},
      {"script-signature 2\n" + signature, "line 1: not a script signature of version 1"},
      {"script-signature 1\n" + digest + " a.lua\n", "no signature line"},
      {"script-signature 1\n" + digest + " a.lua", "line 2: the line does not end"},
      {"script-signature 1\n" + digest + " a.lua\n" + signature + digest + " b.lua\n",
       "line 4: text after the signature"},
      {"script-signature 1\n" + digest + " a.lua\n" + digest + " a.lua\n" + signature,
       "line 3: the path is listed twice"},
      {"script-signature 1\n" + std::string(64, 'A') + " a.lua\n" + signature, "64 lower-case hex digits"},
      {"script-signature 1\n" + digest + "a.lua\n" + signature, "expected a digest, a space and a path"},
      {"script-signature 1\n" + digest + " \n" + signature, "expected a digest, a space and a path"},
      {"script-signature 1\n" + digest + " a\r.lua\n" + signature, "control character"},
      {"script-signature 1\n" + digest + " " + std::string(256, 'p') + "\n" + signature, "longer than 255"},
      {"script-signature 1\nsignature 00\n", "line 2: the signature is not 128 hex digits"},
      {std::string(ScriptSignature::MAX_BYTES + 1, 'x'), "larger than"},
  };
  std::string many = "script-signature 1\n";
  // The <= gives 4097 paths, one too many, and their numbers keep them distinct. At no more than
  // 70 bytes a line the text stays under MAX_BYTES, so the count is the bound that refuses it.
  for (std::size_t i = 0; i <= ScriptSignature::MAX_FILES; ++i)
    many += digest + " " + std::to_string(i) + "\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    auto parsed = ScriptSignature::Parse(c.text);
    ASSERT_FALSE(parsed);
    EXPECT_THAT(parsed.error(), HasSubstr(c.reason));
  }
  auto tooMany = ScriptSignature::Parse(many + signature);
  ASSERT_FALSE(tooMany);
  EXPECT_THAT(tooMany.error(), HasSubstr("more than 4096 scripts"));
}

}  // namespace
}  // namespace Quillon
