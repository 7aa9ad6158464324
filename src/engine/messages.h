#pragma once
// Named messages and notifications.
//
// A component type binds its message handlers by name in one table; Object::Send looks the
// name up on each component of the object. A message carries no argument or one of any
// type; a handler taking a different type does not answer it.
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/ref.h"

namespace engine {

class Component;

class MessageTable {
 public:
  template <class T, class... Methods>
  static MessageTable Of(std::pair<const char*, Methods>... handlers) {
    MessageTable table;
    (table.Add<T>(handlers.first, handlers.second), ...);
    return table;
  }

  // Calls the handler for name, if any; true when one answered.
  bool Dispatch(Component& c, std::string_view name, const std::any* arg) const {
    auto it = handlers_.find(name);
    return it != handlers_.end() && it->second(c, arg);
  }

 private:
  using Handler = std::function<bool(Component&, const std::any*)>;

  template <class T, class M>
  void Add(const char* name, M method) {
    static_assert(std::is_member_function_pointer_v<M>);
    handlers_.emplace(name, [method](Component& c, const std::any* arg) {
      return Invoke(static_cast<T&>(c), method, arg);
    });
  }

  template <class T, class R>
  static bool Invoke(T& target, R (T::*method)(), const std::any*) {
    (target.*method)();
    return true;
  }
  template <class T, class R, class A>
  static bool Invoke(T& target, R (T::*method)(A), const std::any* arg) {
    using Arg = std::remove_cvref_t<A>;
    if (!arg) return false;
    if (const Arg* value = std::any_cast<Arg>(arg)) {
      (target.*method)(*value);
      return true;
    }
    return false;
  }

  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Handler, NameHash, std::equal_to<>> handlers_;
};

template <class M>
std::pair<const char*, M> On(const char* name, M method) {
  return {name, method};
}

// A list of listeners. A listener added with an owner goes away when the owner is removed;
// listeners added while the list is being invoked are first called on the next Invoke.
template <class... Args>
class Notification {
 public:
  using Listener = std::function<void(Args...)>;

  int Add(Listener listener) { return Add(Handle{}, std::move(listener), false); }
  int Add(const Live& owner, Listener listener) { return Add(owner.handle(), std::move(listener), true); }
  void Remove(int id) {
    std::erase_if(listeners_, [id](const Item& i) { return i.id == id; });
  }
  void Clear() { listeners_.clear(); }
  size_t size() const { return listeners_.size(); }

  void Invoke(Args... args) {
    std::vector<Item> snapshot = listeners_;
    bool dead = false;
    for (auto& item : snapshot) {
      if (item.owned && !HandleTable::Resolve(item.owner)) {
        dead = true;
        continue;
      }
      if (!Contains(item.id)) continue;  // removed by an earlier listener
      item.listener(args...);
    }
    if (dead)
      std::erase_if(listeners_, [](const Item& i) { return i.owned && !HandleTable::Resolve(i.owner); });
  }

 private:
  struct Item {
    int id;
    Handle owner;
    bool owned;
    Listener listener;
  };
  int Add(Handle owner, Listener listener, bool owned) {
    listeners_.push_back(Item{nextId_, owner, owned, std::move(listener)});
    return nextId_++;
  }
  bool Contains(int id) const {
    for (const auto& i : listeners_)
      if (i.id == id) return true;
    return false;
  }
  std::vector<Item> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
