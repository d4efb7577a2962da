/*
 * Guards calls to std::function objects, since invoking an empty one throws
 * std::bad_function_call.
 */
#pragma once

#include <functional>
#include <utility>

namespace vantry {

// Calls a callback only when it is set.
struct SafetyAction {
    static void SafeInvoke(const std::function<void()>& action) {
        if (action) action();
    }
    // A is deduced from both parameters, so the argument's type must match the callback's exactly.
    template <class A>
    static void SafeInvoke(const std::function<void(A)>& action, A arg) {
        if (action) action(std::move(arg));
    }
    template <class A, class B>
    static void SafeInvoke(const std::function<void(A, B)>& action, A arg1, B arg2) {
        if (action) action(std::move(arg1), std::move(arg2));
    }
};

}  // namespace vantry
