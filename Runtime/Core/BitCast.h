#pragma once
// std::bit_cast for the standard libraries that lack it (libc++ 14); both
// compilers have the builtin it is made of.
#include <type_traits>

namespace rt {

template <class To, class From> constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                  std::is_trivially_copyable_v<From>);
    return __builtin_bit_cast(To, from);
}

} // namespace rt
