#pragma once

#include <string>
#include <vector>

namespace velmora::qtview {

// A text that the program composes from a pattern and pieces known only at run time: "%1",
// "%2" ... in the pattern (Windows-1251) stand for the pieces, as text::fill puts them in.
struct ComposedText
{
    const char* context;
    std::string pattern;
};

// Every such pattern of the program, with the context it is shown in: the translation matches
// the composed texts against them.
const std::vector<ComposedText>& composedTexts();

} // namespace velmora::qtview
