#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// A vector of plain values whose first N live inside it: a short list costs no
// allocation and sits next to its owner in memory. Beyond N it moves to the heap.
template <class T, std::size_t N>
class InlineVector {
    static_assert(std::is_trivially_copyable_v<T> && std::is_default_constructible_v<T>, "plain values only");

public:
    InlineVector() = default;
    InlineVector(const InlineVector&) = delete;
    InlineVector& operator=(const InlineVector&) = delete;
    InlineVector(InlineVector&& other) noexcept { *this = std::move(other); }
    InlineVector& operator=(InlineVector&& other) noexcept {
        std::copy(other.m_inline, other.m_inline + N, m_inline);
        m_heap = std::move(other.m_heap);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, N);
        return *this;
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T* begin() { return data(); }
    T* end() { return data() + m_size; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + m_size; }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }

    // Like a vector's, it may move every element.
    void push_back(const T& value) {
        if (m_size == m_capacity) {
            grow();
        }
        data()[m_size++] = value;
    }
    // Drops the elements the predicate picks; the others keep their order.
    template <class Predicate>
    void eraseIf(Predicate picked) {
        m_size = static_cast<std::size_t>(std::remove_if(begin(), end(), picked) - begin());
    }

private:
    T* data() { return m_heap ? m_heap.get() : m_inline; }
    const T* data() const { return m_heap ? m_heap.get() : m_inline; }
    void grow() {
        auto bigger = std::make_unique<T[]>(m_capacity * 2);
        std::copy(begin(), end(), bigger.get());
        m_heap = std::move(bigger);
        m_capacity *= 2;
    }

    T m_inline[N] = {};
    std::unique_ptr<T[]> m_heap;
    std::size_t m_size = 0;
    std::size_t m_capacity = N;
};

}  // namespace engine
