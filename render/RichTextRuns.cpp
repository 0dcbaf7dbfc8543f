/*
 * Copies text while dropping whatever has the shape of a tag, with no list of known names.
 */
#include "render/RichTextRuns.h"

#include <cctype>

namespace tw::render {

std::string StripRichTextTags(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      size_t close = text.find('>', i + 1);
      size_t nameStart = i + 1 + (i + 1 < text.size() && text[i + 1] == '/' ? 1 : 0);
      // A further '<' before the '>' rules a tag out, so in x<y followed by a real tag only the
      // tag goes.
      bool isTag = close != std::string::npos && close > nameStart &&
                   std::isalpha(static_cast<unsigned char>(text[nameStart])) &&
                   text.find('<', i + 1) > close;
      if (isTag) {
        i = close;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace tw::render
