#include "tools/protogen/code_writer.h"

namespace protogen {

void CodeWriter::Line(std::string_view text) {
  if (!text.empty()) m_text.append(static_cast<std::size_t>(m_indent), ' ');
  m_text.append(text);
  m_text += '\n';
}

void CodeWriter::Comment(std::string_view text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    Line(line.empty() ? std::string("//") : "// " + std::string(line));
    start = end + 1;
  }
}

}  // namespace protogen
