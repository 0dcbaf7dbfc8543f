#pragma once
// World text shows rich text as plain runs: tags the 3D text cannot draw are dropped, their
// content kept. The UI draws the full rich text itself.
#include <string>

namespace tw::render {

// "<b>12</b><size=60%>.50</size>" -> "12.50"; a '<' that opens no tag stays.
std::string StripRichTextTags(const std::string& text);

}  // namespace tw::render
