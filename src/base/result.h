// How every step that can fail reports back: a value, or why there is none.
// One convention from the readers up to main: a failure is a value that
// travels up, never an exception, a null pointer or a flag beside a string.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace dw {

// Why a step failed, as the user is told it: `what` names the thing and the
// reason ("site/index.html: Permission denied"); `error` is the errno behind
// it, where there is one.
struct Failure {
  std::string what;
  int error = 0;
};

// A value of type T, or the failure E that stands in its place.
template <typename T, typename E = Failure>
class [[nodiscard]] Result {
  static_assert(!std::is_same_v<T, E>, "a result's value and failure differ in type");

 public:
  Result(T value) : held_(std::in_place_index<0>, std::move(value)) {}
  Result(E failure) : held_(std::in_place_index<1>, std::move(failure)) {}

  bool ok() const { return held_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(held_); }
  const T& value() const& { return std::get<0>(held_); }
  T&& value() && { return std::get<0>(std::move(held_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  const E& failure() const& { return std::get<1>(held_); }
  E&& failure() && { return std::get<1>(std::move(held_)); }

 private:
  std::variant<T, E> held_;
};

// A step that gives nothing back but may fail.
template <typename E>
class [[nodiscard]] Result<void, E> {
 public:
  Result() = default;
  Result(E failure) : failure_(std::move(failure)) {}

  bool ok() const { return !failure_.has_value(); }
  explicit operator bool() const { return ok(); }

  const E& failure() const& { return *failure_; }
  E&& failure() && { return *std::move(failure_); }

 private:
  std::optional<E> failure_;
};

using Status = Result<void>;

}  // namespace dw
