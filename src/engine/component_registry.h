#pragma once
// Component types by name, with their authored fields, so that templates and scenes
// written as JSON can add components and set their fields. Each module registers its own
// types once, in its RegisterXxx():
//
//   ComponentType::Register<Mover>("Mover")
//       .Field("speed", &Mover::speed)
//       .Field("sprite", &Mover::sprite)     // SpriteRef: must name an existing sprite
//       .Field("target", &Mover::target);    // Ref<Object>: "Child/Grand" inside the tree
//
// Field types read out of the box: bool, int, float, double, std::string, Vec2 ([x, y]),
// Vec3, Color ([r, g, b(, a)] in 0..1 or "#rrggbb(aa)"), enums with names registered by
// RegisterEnum, SpriteRef / SoundRef / ClipRef / TemplateRef, Ref<Object> and Ref<C> (a
// path inside the same template or scene: "" or "." is the template's root, "A/B" below
// it; in a scene the first part names a top-level object; null for none), std::vector of
// any of them, and plain structs registered with RegisterRecord. Other modules add value
// types by specialising FieldCodec<T>.
#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/json_fwd.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/resources.h"

namespace engine {

class ComponentType;

// The objects of one instance being built, by their place in the parsed tree.
class InstanceLinks {
 public:
  explicit InstanceLinks(Object* const* objects) : objects_(objects) {}
  Object* At(int node) const { return node < 0 ? nullptr : objects_[node]; }

 private:
  Object* const* objects_;
};

// What a loader knows about the tree it reads, for object paths.
class ObjectPaths {
 public:
  // The node a path names, or -1 with the reason in why.
  virtual int Resolve(std::string_view path, std::string& why) const = 0;
  virtual const std::vector<const ComponentType*>& ComponentsOn(int node) const = 0;
  virtual std::string NodePath(int node) const = 0;

 protected:
  ~ObjectPaths() = default;
};

// A field value read and checked once, set on each new instance.
class FieldValue {
 public:
  virtual ~FieldValue() = default;
  // owner: the Component* for component fields, the struct itself for record fields.
  virtual void Apply(void* owner, const InstanceLinks& links) const = 0;
};
using FieldValues = std::vector<std::unique_ptr<FieldValue>>;

class FieldReader;

// One authored field of a type: reads its JSON value into a FieldValue.
class FieldInfo {
 public:
  virtual ~FieldInfo() = default;
  // Null after reporting to the reader.
  virtual std::unique_ptr<FieldValue> Read(const Json& value, FieldReader& reader) const = 0;
};

class FieldList {
 public:
  void Add(std::string name, std::shared_ptr<const FieldInfo> field);  // replaces one of that name
  // Files written before a field was renamed keep working: the former name reads the same field.
  void AddFormerName(std::string former, std::string_view current);
  const FieldInfo* Find(std::string_view name) const;
  bool empty() const { return fields_.empty(); }
  const std::vector<std::pair<std::string, std::shared_ptr<const FieldInfo>>>& entries() const { return fields_; }

 private:
  std::vector<std::pair<std::string, std::shared_ptr<const FieldInfo>>> fields_;
};

// Reads authored values and remembers the first error with its JSON path.
class FieldReader {
 public:
  // base: where in the file reading starts (".children[0]"), after "$".
  FieldReader(std::string file, const ObjectPaths* paths, std::string base = {})
      : file_(std::move(file)), paths_(paths), base_(std::move(base)) {}

  // Each returns false after recording "expected WHAT, got VALUE" at the current path.
  bool Expected(std::string_view what, const Json& got);
  bool Fail(std::string_view message);
  bool failed() const { return !error_.empty(); }
  // "FILE: $.path: message"
  const std::string& error() const { return error_; }

  bool ReadBool(const Json& j, bool& out);
  bool ReadNumber(const Json& j, double& out);
  bool ReadInteger(const Json& j, long long& out);
  bool ReadString(const Json& j, std::string& out);
  bool ReadArray(const Json& j, size_t& size);  // checks j is an array
  static const Json& Element(const Json& j, size_t i);
  static bool IsNull(const Json& j);
  // A name that must exist among the resources of that kind ("" and null read as none).
  bool ReadResourceName(const Json& j, ResourceKind kind, std::string& out);
  // An object path inside the tree (null reads as -1).
  bool ReadObjectPath(const Json& j, int& node);
  template <class C> bool RequireComponent(int node) {
    return node < 0 || HasComponent(node, typeid(C), [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; });
  }
  // Every key of a JSON object through the list; unknown keys are errors except `skip`.
  bool ReadFields(const Json& j, const FieldList& list, FieldValues& out, std::string_view typeName,
                  const std::vector<std::string_view>& skip = {});

  // The JSON path grows while a nested value is read.
  class Scope {
   public:
    Scope(FieldReader& r, std::string_view key);
    Scope(FieldReader& r, size_t index);
    ~Scope() { r_.path_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FieldReader& r_;
  };
  std::string path() const;
  const std::string& file() const { return file_; }

 private:
  bool HasComponent(int node, const std::type_info& type, bool (*is)(const Component&));
  std::string file_;
  const ObjectPaths* paths_;
  std::string base_;
  std::vector<std::string> path_;
  std::string error_;
};

// How one value type is read and set. Stored is what a parsed template keeps.
template <class T> struct PlainCodec {
  using Stored = T;
  static void Apply(const T& stored, T& out, const InstanceLinks&) { out = stored; }
};

// Names of an enum's values as authored.
template <class E> struct EnumNames {
  static std::vector<std::pair<std::string, E>>& list() {
    static std::vector<std::pair<std::string, E>> names;
    return names;
  }
};
template <class E> void RegisterEnum(std::vector<std::pair<std::string, E>> names) {
  EnumNames<E>::list() = std::move(names);
}

// Fields of a plain struct used as a field value (or a list element).
template <class T> struct RecordFields {
  static FieldList& list() {
    static FieldList fields;
    return fields;
  }
};

// Unspecialised: a plain struct registered with RegisterRecord.
template <class T> struct FieldCodec {
  static_assert(std::is_class_v<T>, "no FieldCodec for this field type");
  using Stored = FieldValues;
  static bool Read(const Json& j, Stored& out, FieldReader& r) {
    if (RecordFields<T>::list().empty()) return r.Fail(std::string("type ") + typeid(T).name() + " has no registered fields");
    return r.ReadFields(j, RecordFields<T>::list(), out, "record");
  }
  static void Apply(const Stored& stored, T& out, const InstanceLinks& links) {
    for (const auto& v : stored) v->Apply(&out, links);
  }
};

#define CHIPFALL_PLAIN_CODEC(T)                                  \
  template <> struct FieldCodec<T> : PlainCodec<T> {            \
    static bool Read(const Json& j, T& out, FieldReader& r);    \
  }
CHIPFALL_PLAIN_CODEC(bool);
CHIPFALL_PLAIN_CODEC(int);
CHIPFALL_PLAIN_CODEC(float);
CHIPFALL_PLAIN_CODEC(double);
CHIPFALL_PLAIN_CODEC(std::string);
CHIPFALL_PLAIN_CODEC(Vec2);
CHIPFALL_PLAIN_CODEC(Vec3);
CHIPFALL_PLAIN_CODEC(Color);
CHIPFALL_PLAIN_CODEC(SpriteRef);
CHIPFALL_PLAIN_CODEC(SoundRef);
CHIPFALL_PLAIN_CODEC(ClipRef);
CHIPFALL_PLAIN_CODEC(TemplateRef);
#undef CHIPFALL_PLAIN_CODEC

template <class E>
  requires std::is_enum_v<E>
struct FieldCodec<E> : PlainCodec<E> {
  static bool Read(const Json& j, E& out, FieldReader& r) {
    std::string name;
    if (!r.ReadString(j, name)) return false;
    for (const auto& [n, v] : EnumNames<E>::list())
      if (n == name) {
        out = v;
        return true;
      }
    std::string names;
    for (const auto& entry : EnumNames<E>::list()) names += (names.empty() ? "" : ", ") + entry.first;
    return r.Expected("one of " + (names.empty() ? std::string("(no names registered)") : names), j);
  }
};

template <> struct FieldCodec<Ref<Object>> {
  using Stored = int;
  static bool Read(const Json& j, int& node, FieldReader& r) { return r.ReadObjectPath(j, node); }
  static void Apply(int node, Ref<Object>& out, const InstanceLinks& links) { out = links.At(node); }
};

template <class C> struct FieldCodec<Ref<C>> {
  using Stored = int;
  static bool Read(const Json& j, int& node, FieldReader& r) {
    return r.ReadObjectPath(j, node) && r.template RequireComponent<C>(node);
  }
  static void Apply(int node, Ref<C>& out, const InstanceLinks& links) {
    Object* o = links.At(node);
    out = o ? o->template Get<C>() : nullptr;
  }
};

template <class T> struct FieldCodec<std::vector<T>> {
  using Stored = std::vector<typename FieldCodec<T>::Stored>;
  static bool Read(const Json& j, Stored& out, FieldReader& r) {
    size_t n = 0;
    if (!r.ReadArray(j, n)) return false;
    out.clear();
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
      FieldReader::Scope at(r, i);
      typename FieldCodec<T>::Stored item{};
      if (!FieldCodec<T>::Read(FieldReader::Element(j, i), item, r)) return false;
      out.push_back(std::move(item));
    }
    return true;
  }
  static void Apply(const Stored& stored, std::vector<T>& out, const InstanceLinks& links) {
    out.assign(stored.size(), T{});
    for (size_t i = 0; i < stored.size(); ++i) {
      if constexpr (std::is_same_v<T, bool>) {
        out[i] = stored[i];
      } else {
        FieldCodec<T>::Apply(stored[i], out[i], links);
      }
    }
  }
};

namespace detail {
// A data member of Owner, reached from the owner pointer given to Apply (a Base*).
template <class Base, class Owner, class T>
class MemberField final : public FieldInfo {
 public:
  explicit MemberField(T Owner::*member) : member_(member) {}
  std::unique_ptr<FieldValue> Read(const Json& j, FieldReader& r) const override {
    auto v = std::make_unique<Value>(member_);
    if (!FieldCodec<T>::Read(j, v->stored, r)) return nullptr;
    return v;
  }

 private:
  struct Value final : FieldValue {
    explicit Value(T Owner::*m) : member(m) {}
    void Apply(void* owner, const InstanceLinks& links) const override {
      FieldCodec<T>::Apply(stored, static_cast<Owner*>(static_cast<Base*>(owner))->*member, links);
    }
    T Owner::*member;
    typename FieldCodec<T>::Stored stored{};
  };
  T Owner::*member_;
};

// A setter of Owner, for fields that have logic behind them.
template <class Base, class Owner, class T>
class SetterField final : public FieldInfo {
 public:
  using Setter = void (Owner::*)(T);
  explicit SetterField(Setter setter) : setter_(setter) {}
  std::unique_ptr<FieldValue> Read(const Json& j, FieldReader& r) const override {
    auto v = std::make_unique<Value>(setter_);
    if (!FieldCodec<std::decay_t<T>>::Read(j, v->stored, r)) return nullptr;
    return v;
  }

 private:
  using V = std::decay_t<T>;
  struct Value final : FieldValue {
    explicit Value(Setter s) : setter(s) {}
    void Apply(void* owner, const InstanceLinks& links) const override {
      V value{};
      FieldCodec<V>::Apply(stored, value, links);
      (static_cast<Owner*>(static_cast<Base*>(owner))->*setter)(std::move(value));
    }
    Setter setter;
    typename FieldCodec<V>::Stored stored{};
  };
  Setter setter_;
};

template <class Base, class Owner>
class FieldsBuilder {
 public:
  explicit FieldsBuilder(FieldList& list) : list_(list) {}
  template <class F, class M>
  FieldsBuilder& Field(std::string fieldName, F M::*member) {
    static_assert(!std::is_function_v<F>, "Field takes a data member; use Setter for a method");
    static_assert(std::is_base_of_v<M, Owner>, "the member must belong to the registered type");
    F Owner::*own = member;
    last_ = fieldName;
    list_.Add(std::move(fieldName), std::make_shared<MemberField<Base, Owner, F>>(own));
    return *this;
  }
  // The field added last is also read under the name it had before.
  FieldsBuilder& FormerName(std::string former) {
    list_.AddFormerName(std::move(former), last_);
    return *this;
  }
  template <class V, class M>
  FieldsBuilder& Setter(std::string fieldName, void (M::*setter)(V)) {
    static_assert(std::is_base_of_v<M, Owner>, "the setter must belong to the registered type");
    void (Owner::*own)(V) = setter;
    last_ = fieldName;
    list_.Add(std::move(fieldName), std::make_shared<SetterField<Base, Owner, V>>(own));
    return *this;
  }
  // Takes over the fields registered for a base component type.
  template <class B>
  FieldsBuilder& Inherit();

 private:
  FieldList& list_;
  std::string last_;
};
}  // namespace detail

template <class T> detail::FieldsBuilder<T, T> RegisterRecord() {
  return detail::FieldsBuilder<T, T>(RecordFields<T>::list());
}

// A registered component type: its name, how to add one, its authored fields.
class ComponentType {
 public:
  // Idempotent: registering again adds or replaces fields of the same type.
  template <class T> static detail::FieldsBuilder<Component, T> Register(std::string typeName) {
    static_assert(std::is_base_of_v<Component, T>, "a component type derives from Component");
    Component& (*add)(Object&) = nullptr;
    Component* (*make)() = nullptr;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      add = [](Object& o) -> Component& { return o.Add<T>(); };
      make = []() -> Component* { return new T(); };
    }
    ComponentType& type = Enter(std::move(typeName), typeid(T), add, make);
    return detail::FieldsBuilder<Component, T>(type.fields_);
  }

  // Files written before a type was renamed keep working: Find also answers to its former
  // names (a current name always wins over a former one).
  template <class T> static void AddFormerName(std::string former) { AddFormerName(typeid(T), std::move(former)); }
  static const ComponentType* Find(std::string_view typeName);
  template <class T> static const ComponentType* Of() { return Find(typeid(T)); }
  static const ComponentType* Find(const std::type_info& type);
  static std::vector<std::string> Names();

  const std::string& name() const { return name_; }
  const FieldList& fields() const { return fields_; }
  bool creatable() const { return add_ != nullptr; }
  Component& AddTo(Object& object) const {
    assert(add_ && "abstract component types cannot be added");
    return add_(object);
  }
  // Whether a component of this type is also a C (exactly, or derived from it).
  template <class C> bool Is() const {
    return Is(typeid(C), [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; });
  }
  bool Is(const std::type_info& type, bool (*is)(const Component&)) const;

 private:
  ComponentType(std::string name, const std::type_info& type) : name_(std::move(name)), type_(type) {}
  static void AddFormerName(const std::type_info& type, std::string former);
  static ComponentType& Enter(std::string name, const std::type_info& type, Component& (*add)(Object&),
                              Component* (*make)());
  std::string name_;
  std::type_index type_;
  Component& (*add_)(Object&) = nullptr;
  Component* (*make_)() = nullptr;
  std::vector<std::string> formerNames_;
  FieldList fields_;
};

template <class Base, class Owner>
template <class B>
detail::FieldsBuilder<Base, Owner>& detail::FieldsBuilder<Base, Owner>::Inherit() {
  static_assert(std::is_same_v<Base, Component> && std::is_base_of_v<B, Owner>, "Inherit takes a base component type");
  const ComponentType* base = ComponentType::Of<B>();
  assert(base && "register the base component type first");
  if (base)
    for (const auto& [n, f] : base->fields().entries()) list_.Add(n, f);
  return *this;
}

}  // namespace engine
