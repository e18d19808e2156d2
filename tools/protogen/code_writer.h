// Collects generated source text line by line, with indentation and comments.
#pragma once

#include <string>
#include <string_view>

namespace protogen {

class CodeWriter {
 public:
  // One line at the current indentation; an empty line stays empty.
  void Line(std::string_view text = {});
  // A comment of one or more lines, each led by "// ".
  void Comment(std::string_view text);
  void Indent() { m_indent += 2; }
  void Outdent() { m_indent -= 2; }

  const std::string& text() const { return m_text; }

 private:
  std::string m_text;
  int m_indent = 0;
};

}  // namespace protogen
