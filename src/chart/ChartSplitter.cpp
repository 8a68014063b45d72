#include "chart/ChartSplitter.h"

#include <algorithm>
#include <numeric>

int ChartSplitter::clampY(int y, int areaTop, int areaBottom) {
    return std::clamp(y, areaTop + kEdgeRoom,
                      std::max(areaTop + kEdgeRoom, areaBottom - kEdgeRoom));
}

int ChartSplitter::shareAbove(int y, int areaTop, int areaHeight, int marginTop, int marginBottom) {
    const int height = areaHeight - marginTop - marginBottom;
    return height > 0 ? (y - areaTop - marginTop) * 1000 / height : 0;
}

std::vector<int> ChartSplitter::dragShares(std::vector<int> shares, int k, int above) {
    const int count = int(shares.size());
    if (k < 0 || k + 1 >= count)
        return shares;
    // At most 999, so that the graphs below never divide by zero.
    const int sumAbove =
        std::max(1, std::min(999, std::accumulate(shares.begin(), shares.begin() + k + 1, 0)));
    for (int i = 0; i <= k; ++i)
        shares[size_t(i)] = std::max(kLeastShare, shares[size_t(i)] * above / sumAbove);
    for (int i = k + 1; i + 1 < count; ++i)
        shares[size_t(i)] =
            std::min(kMostShareBelow, shares[size_t(i)] * (1000 - above) / (1000 - sumAbove));
    shares.back() = 1000 - above;
    return shares;
}
