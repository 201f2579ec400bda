#pragma once
// A decoded picture as rows of marks, '#' where a pixel is dark, so that a
// failure shows the picture.

#include <string>
#include <vector>

#include "image/picture.h"

namespace fixture {

inline std::vector<std::string> Darkness(const image::Picture& picture) {
    std::vector<std::string> darkness;
    for (int y = 0; y < picture.height; ++y) {
        std::string marks;
        for (int x = 0; x < picture.width; ++x) marks += picture.IsDark(x, y) ? '#' : '.';
        darkness.push_back(marks);
    }
    return darkness;
}

}  // namespace fixture
