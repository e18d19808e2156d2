// The sensitive-word filter: one trie of forbidden entries (the special characters, then the sensitive
// words of the current language) keyed by UTF-16 code unit, asked whether a text holds an entry, which
// entries it holds, and how it reads with every entry masked. Matching compares code units exactly (no case
// or width folding). The words come from the config tables: the filter builds itself from them on first use
// and again whenever they are read anew or the language changes, so a use before the tables load does not
// keep an empty filter. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class TrieNode {
 public:
  bool _end = false;
  std::map<char16_t, std::unique_ptr<TrieNode>> _values;

  TrieNode* AddChild(char16_t c);
  const TrieNode* TryGetValue(char16_t key) const;
};

class TrieFilter : public TrieNode {
 public:
  struct CharSign {
    std::int32_t _pos = 0;
    char16_t _charValue = 0;
    std::int32_t Pos() const { return _pos; }
    char16_t CharValue() const { return _charValue; }
  };

  void Init(const std::vector<std::string>& entries);
  void AddBadWord(std::string_view key);
  bool HasBadWord(std::u16string_view text) const;
  std::vector<std::u16string> FindAllBadWord(std::u16string_view text) const;
  // One masking pass; with ignoreChar only the Chinese characters are scanned and the others put back.
  std::u16string ReplaceAllBadWord(std::u16string text, bool ignoreChar, char16_t mask) const;
};

class WordsFilter {
 public:
  static WordsFilter& Inst();

  bool HasBadWord(std::string_view text);
  // Two passes: the whole text, then its Chinese characters alone (entries split by other characters).
  std::string ReplaceAllBadWord(std::string_view text, char16_t mask);
  std::vector<std::string> GetAllBadWord(std::string_view text);
  void AddendWord(std::string_view newWord);
  void AddendWordByList(const std::vector<std::string>& wordList);

  void Reset();

 private:
  // The trie, rebuilt when the tables were read again or the language changed since it was built.
  TrieFilter& Trie();

  TrieFilter _trieFilter;
  std::vector<std::string> m_added;  // the entries added by hand, kept across rebuilds
  std::uint64_t m_builtFrom = 0;     // a stamp of the tables and language it was built from
  bool m_built = false;
};

// A code unit of the CJK unified ideographs the filter's second pass keeps (U+4E00 to U+9FBB).
bool IsChineseCodeUnit(char16_t unit);

}  // namespace game
