#pragma once

namespace velmora {

// Copies the whole content of the open file `from` into the empty file `to` through a buffer of
// a fixed size, however long the file. Holes of a sparse file stay holes where the file system
// can tell them (a huge file made by truncate costs neither time nor disk). Returns the error
// number of the step that failed, 0 on success.
int copyFileContent(int from, int to);

} // namespace velmora
