#include "link/backends/hidapi/HidReportDescriptor.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace {

enum ItemType : int { Main = 0, Global = 1 };
enum MainTag : int { Input = 8, Output = 9 };
enum GlobalTag : int { ReportSize = 7, ReportId = 8, ReportCount = 9, Push = 10, Pop = 11 };
constexpr std::uint8_t kLongItem = 0xFE;

struct GlobalState {
    std::uint32_t reportSize = 0;
    std::uint32_t reportCount = 0;
    std::uint32_t reportId = 0;
};

struct ReportBits {
    std::uint64_t input = 0;
    std::uint64_t output = 0;
};

std::uint32_t itemValue(const std::uint8_t* data, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= std::uint32_t(data[i]) << (8 * i);
    return value;
}

std::uint16_t byteLength(std::uint64_t bits) {
    if (bits == 0)
        return 0;
    return std::uint16_t(std::min<std::uint64_t>((bits + 7) / 8 + 1, 0xFFFF));
}

} // namespace

std::optional<HidCapabilities> HidReportDescriptor::reportLengths(const QByteArray& descriptor) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(descriptor.constData());
    const std::size_t size = std::size_t(descriptor.size());
    GlobalState state;
    std::vector<GlobalState> stack;
    std::map<std::uint32_t, ReportBits> reports;
    std::size_t at = 0;
    while (at < size) {
        const std::uint8_t prefix = bytes[at];
        if (prefix == kLongItem) {
            if (at + 2 >= size)
                return std::nullopt;
            at += 3 + bytes[at + 1];
            continue;
        }
        const int dataSize = (prefix & 3) == 3 ? 4 : prefix & 3;
        if (at + 1 + std::size_t(dataSize) > size)
            return std::nullopt;
        const std::uint32_t value = itemValue(bytes + at + 1, dataSize);
        const int type = (prefix >> 2) & 3;
        const int tag = prefix >> 4;
        at += 1 + std::size_t(dataSize);
        const std::uint64_t bits = std::uint64_t(state.reportSize) * state.reportCount;
        if (type == Main && tag == Input)
            reports[state.reportId].input += bits;
        else if (type == Main && tag == Output)
            reports[state.reportId].output += bits;
        else if (type == Global && tag == ReportSize)
            state.reportSize = value;
        else if (type == Global && tag == ReportCount)
            state.reportCount = value;
        else if (type == Global && tag == ReportId)
            state.reportId = value;
        else if (type == Global && tag == Push)
            stack.push_back(state);
        else if (type == Global && tag == Pop && !stack.empty()) {
            state = stack.back();
            stack.pop_back();
        }
    }
    HidCapabilities lengths;
    for (const auto& [id, report] : reports) {
        lengths.inputReportLength = std::max(lengths.inputReportLength, byteLength(report.input));
        lengths.outputReportLength =
            std::max(lengths.outputReportLength, byteLength(report.output));
    }
    return lengths;
}
