#pragma once
// The coroutine library's types under one name, engine::coro: C++20's <coroutine> where the
// standard library has it, else the Coroutines TS header (the libc++ that the WebAssembly
// compiler ships has only <experimental/coroutine>; the compiler finds either).
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
