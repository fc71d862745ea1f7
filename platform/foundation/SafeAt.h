#pragma once
// Guarded element reads of std::vector: the element at an index, or none past the end, in place of a read that
// would run off the list. The platform's free-form values have their own (Value::safeAt).
//
// safeAt(list, i) gives a pointer to the element, null when i is outside the list (a negative index of a signed
// type included); safeValueAt(list, i) gives a copy of it, a default value past the end (null for smart
// pointers, which is what lists of views, images and models mostly hold).
#include <concepts>
#include <cstddef>
#include <vector>

namespace platform {

template <class T, class A, std::integral I>
const T* safeAt(const std::vector<T, A>& list, I index) {
    if constexpr (std::signed_integral<I>) {
        if (index < 0) return nullptr;
    }
    auto i = static_cast<std::size_t>(index);
    return i < list.size() ? &list[i] : nullptr;
}

template <class T, class A, std::integral I>
T* safeAt(std::vector<T, A>& list, I index) {
    return const_cast<T*>(safeAt(static_cast<const std::vector<T, A>&>(list), index));
}

template <class T, class A, std::integral I>
T safeValueAt(const std::vector<T, A>& list, I index) {
    const T* element = safeAt(list, index);
    return element ? *element : T{};
}

}  // namespace platform
