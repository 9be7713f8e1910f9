#pragma once
// What an operation that can fail returns: its value, or a message saying what went wrong.
// Messages meant for the user are French; the window that asked shows them. Result<void> is
// the same for an operation that has nothing to return.
//
//     Result<Bytes> Read(...) { ...; if (bad) return Failure{"..."}; return bytes; }
//     if (const Result<Bytes> bytes = Read(...); !bytes) Show(bytes.Message()); else Use(*bytes);
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace pebblecast {

// The failing side of a Result.
struct Failure {
    std::string message;
};

template <class T>
class Result;

namespace result_detail {
inline const std::string kNoMessage;

// What a Result<T> can be made from as its value: not a failure, not another Result.
template <class U, class T>
concept ValueFor =
    std::is_convertible_v<U&&, T> && !std::is_same_v<std::remove_cvref_t<U>, Failure> &&
    !std::is_same_v<std::remove_cvref_t<U>, Result<T>>;
}  // namespace result_detail

template <class T>
class [[nodiscard]] Result {
public:
    // From anything the value can be made of (`return bytes;` where T is an optional).
    template <result_detail::ValueFor<T> U = T>
    Result(U&& value) : m_state(std::in_place_index<0>, std::forward<U>(value)) {}
    Result(Failure failure) : m_state(std::in_place_index<1>, std::move(failure)) {}

    bool Ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return Ok(); }
    // The value; only when Ok.
    T& operator*() { return std::get<0>(m_state); }
    const T& operator*() const { return std::get<0>(m_state); }
    T* operator->() { return &std::get<0>(m_state); }
    const T* operator->() const { return &std::get<0>(m_state); }
    // What went wrong; empty when Ok.
    const std::string& Message() const {
        return Ok() ? result_detail::kNoMessage : std::get<1>(m_state).message;
    }

private:
    std::variant<T, Failure> m_state;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : m_failure(std::move(failure)) {}

    bool Ok() const { return !m_failure; }
    explicit operator bool() const { return Ok(); }
    const std::string& Message() const {
        return m_failure ? m_failure->message : result_detail::kNoMessage;
    }

private:
    std::optional<Failure> m_failure;
};

}  // namespace pebblecast
