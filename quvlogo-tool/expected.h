// A value or the error that stopped it, for the helpers of quvlogo-tool: the subset of C++23's
// std::expected that they use.
#pragma once

#include <optional>
#include <utility>
#include <variant>

namespace quv {

template <typename E> struct Unexpected
{
    E error;
};

// Lets Unexpected{message} deduce E from its argument, so a std::string message gives
// Unexpected<std::string>.
template <typename E> Unexpected(E) -> Unexpected<E>;

template <typename T, typename E> class [[nodiscard]] Expected
{
public:
    // Building by index rather than by type keeps the two alternatives apart even when T and E are
    // the same type. Both constructors are implicit, so a function can return a value or an
    // Unexpected directly.
    Expected(T value) : m_value(std::in_place_index<0>, std::move(value)) {}
    Expected(Unexpected<E> failure) : m_value(std::in_place_index<1>, std::move(failure.error)) {}

    bool has_value() const { return m_value.index() == 0; }
    explicit operator bool() const { return has_value(); }
    // Only when has_value() is true; otherwise std::get throws std::bad_variant_access.
    T& operator*() { return std::get<0>(m_value); }
    const T& operator*() const { return std::get<0>(m_value); }
    T* operator->() { return &std::get<0>(m_value); }
    const T* operator->() const { return &std::get<0>(m_value); }
    const E& error() const { return std::get<1>(m_value); }

private:
    std::variant<T, E> m_value;
};

template <typename E> class [[nodiscard]] Expected<void, E>
{
public:
    Expected() = default;
    Expected(Unexpected<E> failure) : m_error(std::move(failure.error)) {}

    // An empty optional means success; call error() only after a failure.
    bool has_value() const { return !m_error; }
    explicit operator bool() const { return has_value(); }
    const E& error() const { return *m_error; }

private:
    std::optional<E> m_error;
};

} // namespace quv
