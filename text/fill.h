#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace velmora::text {

// A message built from a pattern and the pieces only known at run time (a file name, a number):
// "%1" .. "%9" stand for the pieces in order. The pattern stays whole in the source, so that the
// front end can find it in its catalogue and show the message in the user's language with the
// same pieces. A piece is put in as it is, even when it holds a "%2" of its own.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> pieces);

} // namespace velmora::text
