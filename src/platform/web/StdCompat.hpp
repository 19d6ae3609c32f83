// StdCompat: what the browser build's C++ library lacks of what the game uses, so the same
// code compiles there unchanged: std::bit_cast, std::jthread (the part the game uses: a
// thread joined when it goes), and std::to_chars / std::from_chars for floating point. The build puts this header in front of every file (-include) and only
// where the library has no version of its own; the desktop's library is never replaced.
//
// The replacements lean on the C library's printf and strtod, which format and read exactly
// (correctly rounded, from the value's exact binary expansion) and, in the browser build,
// always in the C locale. The game's texts depend on these digits, so the Node run of the
// scenario scripts checks them against the desktop's.
#pragma once

#if defined(__EMSCRIPTEN__)

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <type_traits>

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
             is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

#if !defined(__cpp_lib_jthread)
class jthread {
public:
    jthread() noexcept = default;
    template <class F>
        requires(!is_same_v<remove_cvref_t<F>, jthread>)
    explicit jthread(F&& f) : thread_(std::forward<F>(f)) {}
    jthread(jthread&&) noexcept = default;
    jthread& operator=(jthread&& other) noexcept {
        join();
        thread_ = std::move(other.thread_);
        return *this;
    }
    ~jthread() { join(); }
    bool joinable() const noexcept { return thread_.joinable(); }
    void join() {
        if (thread_.joinable())
            thread_.join();
    }

private:
    thread thread_;
};
#endif

namespace greenrow_compat {

inline to_chars_result printed(char* first, char* last, const char* format, int precision,
                               double value) {
    char buf[1100];
    const int n = std::snprintf(buf, sizeof buf, format, precision, value);
    if (n < 0 || n >= static_cast<int>(sizeof buf) || n > last - first)
        return {last, errc::value_too_large};
    std::memcpy(first, buf, static_cast<size_t>(n));
    return {first + n, errc()};
}

// The extent from_chars would read: [-]digits[.digits][e[+-]digits], at least one digit.
inline const char* numberEnd(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-')
        ++p;
    const auto digits = [&] {
        const char* start = p;
        while (p != last && *p >= '0' && *p <= '9')
            ++p;
        return p != start;
    };
    bool any = digits();
    if (p != last && *p == '.') {
        ++p;
        any = digits() || any;
    }
    if (!any)
        return first;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* mantissaEnd = p;
        ++p;
        if (p != last && (*p == '+' || *p == '-'))
            ++p;
        if (!digits())
            p = mantissaEnd;
    }
    return p;
}

template <class Float>
from_chars_result parsed(const char* first, const char* last, Float& value) {
    const char* end = numberEnd(first, last);
    if (end == first)
        return {first, errc::invalid_argument};
    char buf[512];
    const size_t n = static_cast<size_t>(end - first);
    if (n >= sizeof buf)
        return {first, errc::invalid_argument};
    std::memcpy(buf, first, n);
    buf[n] = '\0';
    errno = 0;
    const Float v = is_same_v<Float, float> ? std::strtof(buf, nullptr) : std::strtod(buf, nullptr);
    // Out of range as from_chars means it: too large for the type, or so small it reads as
    // zero; a subnormal result is a value.
    if (std::isinf(v) || (errno == ERANGE && v == 0))
        return {end, errc::result_out_of_range};
    value = v;
    return {end, errc()};
}

} // namespace greenrow_compat

// Shortest scientific digits that read back to the same float, as the standard's does.
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    if (format != chars_format::scientific)
        return {last, errc::invalid_argument};
    for (int precision = 0; precision < 9; ++precision) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.*e", precision, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value || precision == 8)
            return greenrow_compat::printed(first, last, "%.*e", precision,
                                            static_cast<double>(value));
    }
    return {last, errc::invalid_argument};
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
    switch (format) {
    case chars_format::scientific:
        return greenrow_compat::printed(first, last, "%.*e", precision, value);
    case chars_format::fixed:
        return greenrow_compat::printed(first, last, "%.*f", precision, value);
    default:
        return {last, errc::invalid_argument};
    }
}

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return greenrow_compat::parsed(first, last, value);
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return greenrow_compat::parsed(first, last, value);
}

} // namespace std

#endif
