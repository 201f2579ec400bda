#pragma once
// File opening with the checks the standard streams leave to the system.

#include <cstdio>
#include <string>

namespace platform {

// Opens an existing regular file for binary reading. A folder, FIFO, socket or
// device counts as a file that cannot be opened (a FIFO would block forever).
// On failure returns null and, if asked, says why in `whyNot`.
std::FILE* OpenFileForReading(const std::string& path, std::string* whyNot = nullptr);

// Removes `path` if it is a regular file; never touches a device or a folder.
void RemoveIfRegularFile(const std::string& path);

}  // namespace platform
