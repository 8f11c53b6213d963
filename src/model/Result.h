#pragma once
// Result: a value, or the reason there is none. Decoders hand back errors this way instead of
// throwing, so stored or received text can never take the game down.
#include <optional>
#include <string>
#include <utility>

namespace tg {

template <class T>
class Result {
public:
    static Result Ok(T value) {
        Result r;
        r._value = std::move(value);
        return r;
    }
    static Result Fail(std::string error) {
        Result r;
        r._error = std::move(error);
        return r;
    }

    bool ok() const { return _value.has_value(); }
    explicit operator bool() const { return ok(); }
    // Only valid when ok().
    T& value() { return *_value; }
    const T& value() const { return *_value; }
    // Why there is no value; empty when ok().
    const std::string& error() const { return _error; }

private:
    Result() = default;
    std::optional<T> _value;
    std::string _error;
};

}  // namespace tg
