#pragma once
// The source name in a memory file's comment line keeps its bytes, except CR
// and LF, which become "?": a name can never break the file's structure.

#include <string>

namespace memory {

inline std::string CommentName(const std::string& sourceName) {
    std::string name = sourceName;
    for (char& c : name) {
        if (c == '\r' || c == '\n') c = '?';
    }
    return name;
}

}  // namespace memory
