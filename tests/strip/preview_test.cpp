#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "strip/preview.h"

namespace {

TEST(Preview, PaintsEveryPixelOnceRowByRowFromTheTopEachRowLeftToRight) {
    const strip::Words stripWords = {};
    std::vector<std::pair<int, int>> order;
    strip::WalkPreview(stripWords, [&](int x, int y, unsigned long) { order.emplace_back(x, y); });
    ASSERT_EQ(order.size(), 8192u);
    for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_EQ(order[i], std::make_pair(static_cast<int>(i % 512), static_cast<int>(i / 512))) << "step " << i;
    }
}

}  // namespace
