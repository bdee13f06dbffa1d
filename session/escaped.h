#pragma once

#include <string>
#include <string_view>

namespace velmora::session {

// Bytes as one line of plain ASCII a terminal shows as it stands: printable ASCII as it is, \r \n
// \t \\ and \" as those escapes, every other byte as \xHH.
std::string escapedBytes(std::string_view bytes);

// Bytes as readable text in UTF-8: valid UTF-8 as it is, anything else as Windows-1251, the way
// the log window shows a received line.
std::string readableText(std::string_view bytes);

// Bytes as hexadecimal pairs separated by blanks ("4F 4B 0D 0A").
std::string hexPairs(std::string_view bytes);

// Text in double quotes as JSON writes a string: control characters escaped. Text that is not
// UTF-8 is taken as readableText() takes it.
std::string jsonString(std::string_view text);

// Text for an XML attribute or element: the five special characters as entities, a control
// character XML 1.0 cannot hold as the text "\xHH". Text that is not UTF-8 is taken as
// readableText() takes it.
std::string xmlText(std::string_view text);

} // namespace velmora::session
