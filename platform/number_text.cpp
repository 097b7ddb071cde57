// Reading and writing decimal numbers (see number_text.h).
#include "platform/number_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace latchkey::platform {

std::optional<double> readDecimalWithStrtod(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::string copy(text);  // strtod wants the end of the text marked
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    // Too large or too small to hold, as std::from_chars counts it.
    if (errno == ERANGE) return std::nullopt;
    return value;
}

std::string writeShortestWithSnprintf(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buf[64];
    // 17 significant digits always read back exactly; the first precision that does is the shortest.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    return buf;
}

#if defined(__cpp_lib_to_chars)

std::optional<double> readDecimal(std::string_view text) {
    double value = 0;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, value);
    if (ec != std::errc() || end != last) return std::nullopt;
    return value;
}

std::string writeShortest(double value) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "nan";
    return std::string(buf, end);
}

#else

std::optional<double> readDecimal(std::string_view text) { return readDecimalWithStrtod(text); }
std::string writeShortest(double value) { return writeShortestWithSnprintf(value); }

#endif

}  // namespace latchkey::platform
