/*
 * Finds and masks forbidden entries with a trie whose edges are UTF-16 code units. A query goes
 * through the shared WordsFilter, which first has its trie brought up to date with the config
 * tables and the language, then converts the text from UTF-8 and walks the trie from each start
 * position. Masking swaps one unit for one unit, so positions hold throughout, and the pass over
 * Chinese characters relies on this to put the others back. Words added by hand are kept beside
 * the trie, because a rebuild starts from an empty one.
 */
#include "game/shell/text/words_filter.h"

#include "engine/singleton.h"
#include "framework/core/utf16.h"
#include "framework/l10n/localization.h"
#include "game/config/conf_sensitive_word.h"
#include "game/config/conf_sensitive_word_cn.h"
#include "game/config/conf_special_character.h"
#include "game/config/conf_table.h"

namespace game {
namespace {

// Changes whenever one of the three tables is read again or the language changes.
std::uint64_t TablesStamp() {
  // The language is part of the stamp because it decides which word table feeds the trie, even
  // when no table was read again.
  const std::uint64_t locale = static_cast<std::uint64_t>(Quillon::Localization::GetLocale());
  return (ConfTable<ConfSpecialCharacter>::loads() * 1000003 + ConfTable<ConfSensitiveWord>::loads()) *
             1000003 +
         ConfTable<ConfSensitiveWordCN>::loads() * 31 + locale + 1;
}

}  // namespace

// Ideographs beyond U+FFFF arrive as two surrogates, which lie outside this range and so count as
// other characters.
bool IsChineseCodeUnit(char16_t unit) { return unit >= 0x4E00 && unit <= 0x9FBB; }

// Entries with a common prefix share its nodes: after "ab", adding "abc" creates one node only.
TrieNode* TrieNode::AddChild(char16_t c) {
  std::unique_ptr<TrieNode>& child = _values[c];
  if (!child) child = std::make_unique<TrieNode>();
  return child.get();
}

// Looks up without inserting, so a search never grows the trie; null means that no entry continues
// this way.
const TrieNode* TrieNode::TryGetValue(char16_t key) const {
  auto found = _values.find(key);
  return found == _values.end() ? nullptr : found->second.get();
}

// Adds to what the trie already holds, which lets Trie() call it once for the tables and once for
// the added words.
void TrieFilter::Init(const std::vector<std::string>& entries) {
  for (const std::string& entry : entries) {
    if (!entry.empty()) AddBadWord(entry);
  }
}

void TrieFilter::AddBadWord(std::string_view key) {
  const std::u16string units = Quillon::ToUtf16(key);
  if (units.empty()) return;
  TrieNode* node = this;
  for (char16_t unit : units) node = node->AddChild(unit);
  // An end node may have children: with "a" and "ab" both entered, the walk passes one end on its
  // way to the next.
  node->_end = true;
}

bool TrieFilter::HasBadWord(std::u16string_view text) const {
  for (std::size_t start = 0; start < text.size(); ++start) {
    const TrieNode* node = this;
    for (std::size_t at = start; at < text.size(); ++at) {
      node = node->TryGetValue(text[at]);
      if (!node) break;
      // The shortest entry settles the answer, so longer ones are not looked for.
      if (node->_end) return true;
    }
  }
  return false;
}

std::vector<std::u16string> TrieFilter::FindAllBadWord(std::u16string_view text) const {
  std::vector<std::u16string> found;
  for (std::size_t start = 0; start < text.size(); ++start) {
    const TrieNode* node = this;
    for (std::size_t at = start; at < text.size(); ++at) {
      node = node->TryGetValue(text[at]);
      if (!node) break;
      // The walk goes on past an end, so nested and repeated entries are all listed, by start and
      // then by length: "xaby" with "a" and "ab" gives "a", "ab".
      if (node->_end) found.emplace_back(text.substr(start, at - start + 1));
    }
  }
  return found;
}

std::u16string TrieFilter::ReplaceAllBadWord(std::u16string text, bool ignoreChar, char16_t mask) const {
  if (text.empty()) return text;
  std::vector<CharSign> others;
  std::u16string scanned;
  if (ignoreChar) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (IsChineseCodeUnit(text[i])) {
        scanned += text[i];
      } else {
        // Positions are those in the full text, stored in ascending order for the reinsertion
        // below.
        others.push_back({static_cast<std::int32_t>(i), text[i]});
      }
    }
    if (scanned.empty()) return text;
  } else {
    scanned = std::move(text);
  }

  std::size_t start = 0;
  while (start < scanned.size()) {
    const TrieNode* node = this;
    std::size_t markFrom = start;
    bool masked = false;
    std::size_t lastMasked = start;
    for (std::size_t at = start; at < scanned.size(); ++at) {
      node = node->TryGetValue(scanned[at]);
      if (!node) break;
      // Each longer entry from the same start extends the mask. Only units up to `at` are
      // overwritten, so the walk still reads the original units ahead: "abcd" with "a", "ab",
      // "abc" becomes "***d".
      if (node->_end) {
        for (std::size_t i = markFrom; i <= at; ++i) scanned[i] = mask;
        markFrom = at;
        lastMasked = at;
        masked = true;
      }
    }
    start = masked ? lastMasked + 1 : start + 1;
  }

  if (!ignoreChar) return scanned;
  // Going upwards, everything before a position is already back in place when its character goes
  // in. For "坏 人!" the masked "**" takes the space at 1, then "!" at 3, and reads "* *!".
  for (const CharSign& sign : others)
    scanned.insert(static_cast<std::size_t>(sign.Pos()), 1, sign.CharValue());
  return scanned;
}

WordsFilter& WordsFilter::Inst() { return engine::Singleton<WordsFilter>::Instance(); }

// Drops the words added by hand as well; the next use rebuilds from the tables alone.
void WordsFilter::Reset() {
  _trieFilter = TrieFilter();
  m_added.clear();
  m_built = false;
  m_builtFrom = 0;
}

TrieFilter& WordsFilter::Trie() {
  const std::uint64_t stamp = TablesStamp();
  if (m_built && stamp == m_builtFrom) return _trieFilter;
  // Starting afresh is what makes words that left the tables, or belong to the other language,
  // stop matching.
  _trieFilter = TrieFilter();
  std::vector<std::string> entries;
  for (const auto& row : ConfSpecialCharacter::array()) entries.push_back(row->charater());
  if (Quillon::Localization::GetLocale() == Quillon::Locale::zhCN) {
    for (const auto& row : ConfSensitiveWordCN::array()) entries.push_back(row->word());
  } else {
    for (const auto& row : ConfSensitiveWord::array()) entries.push_back(row->word());
  }
  _trieFilter.Init(entries);
  _trieFilter.Init(m_added);
  m_builtFrom = stamp;
  m_built = true;
  return _trieFilter;
}

// Finds unbroken entries only: "坏 人" passes here although ReplaceAllBadWord masks it.
bool WordsFilter::HasBadWord(std::string_view text) {
  if (text.empty()) return false;
  return Trie().HasBadWord(Quillon::ToUtf16(text));
}

std::string WordsFilter::ReplaceAllBadWord(std::string_view text, char16_t mask) {
  TrieFilter& trie = Trie();
  std::u16string once = trie.ReplaceAllBadWord(Quillon::ToUtf16(text), false, mask);
  return Quillon::ToUtf8(trie.ReplaceAllBadWord(std::move(once), true, mask));
}

std::vector<std::string> WordsFilter::GetAllBadWord(std::string_view text) {
  std::vector<std::string> found;
  for (const std::u16string& entry : Trie().FindAllBadWord(Quillon::ToUtf16(text)))
    found.push_back(Quillon::ToUtf8(entry));
  return found;
}

void WordsFilter::AddendWord(std::string_view newWord) {
  // Recorded before Trie() is called, which may rebuild from m_added; adding the word again then
  // only marks the same end node.
  m_added.emplace_back(newWord);
  Trie().AddBadWord(newWord);
}

void WordsFilter::AddendWordByList(const std::vector<std::string>& wordList) {
  for (const std::string& word : wordList) AddendWord(word);
}

}  // namespace game
