/*
 * Turns JSON values into typed component fields and keeps the table of component types, shared by
 * the whole process. ReadFields looks up each key in a FieldList, lets the field it finds read the
 * value, and collects the results; the codecs check and convert through the reader's Read
 * functions. A failure returns false up the call chain, and the first one leaves a message with
 * the file and the JSON path, which Scope objects build up as reading goes deeper. Component types
 * are found by name, by former name or by C++ type.
 */
#include "engine/component_registry.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/json.h"
#include "engine/log.h"

namespace engine {

// ---- FieldList ----

void FieldList::Add(std::string name, std::shared_ptr<const FieldInfo> field) {
  // Adding a name again replaces its field in place, so names stay unique and Find can stop at the
  // first match.
  for (auto& entry : fields_)
    if (entry.first == name) {
      entry.second = std::move(field);
      return;
    }
  fields_.emplace_back(std::move(name), std::move(field));
}

void FieldList::AddFormerName(std::string former, std::string_view current) {
  const FieldInfo* field = Find(current);
  assert(field && "a former name is added after the field it names");
  for (const auto& entry : fields_)
    if (entry.second.get() == field) {
      // The former name shares the same FieldInfo. Add takes the pointer by value, so the copy
      // exists before the vector can grow and invalidate `entry`; the loop must not continue after
      // this call for the same reason.
      Add(std::move(former), entry.second);
      return;
    }
}

const FieldInfo* FieldList::Find(std::string_view name) const {
  for (const auto& entry : fields_)
    if (entry.first == name) return entry.second.get();
  return nullptr;
}

// ---- FieldReader ----

// Built by appending: GCC 12 at -O3 warns falsely about "." + std::string(...).
FieldReader::Scope::Scope(FieldReader& r, std::string_view key) : r_(r) {
  // The key "speed" becomes the path part ".speed".
  std::string part;
  part.reserve(key.size() + 1);
  part += '.';
  part += key;
  r_.path_.push_back(std::move(part));
}

FieldReader::Scope::Scope(FieldReader& r, size_t index) : r_(r) {
  // Index 3 becomes "[3]", so nested parts join into a path such as "$.items[3].speed".
  std::string part = std::to_string(index);
  part.insert(part.begin(), '[');
  part += ']';
  r_.path_.push_back(std::move(part));
}

std::string FieldReader::path() const {
  std::string p = "$" + base_;
  for (const auto& part : path_) p += part;
  return p;
}

namespace {
// Keys and names come from the file as they are; a control character in one (a line break)
// is written as an escape, so the error stays one line.
std::string OneLine(std::string text) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Plain char may be signed; as unsigned, the bytes of UTF-8 text are 0x80 and up and pass
    // through unchanged instead of looking like control characters.
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7f) out += c;
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else out += std::string("\\u00") + hex[u >> 4] + hex[u & 15];
  }
  return out;
}
}  // namespace

bool FieldReader::Fail(std::string_view message) {
  // Only the first error is kept, so a caller further up that fails in turn cannot cover the
  // innermost cause. The constant false lets callers write "return Fail(...)".
  if (error_.empty()) error_ = OneLine(file_ + ": " + path() + ": " + std::string(message));
  return false;
}

bool FieldReader::Expected(std::string_view what, const Json& got) {
  return Fail("expected " + std::string(what) + ", got " + DescribeJson(got));
}

bool FieldReader::ReadBool(const Json& j, bool& out) {
  if (!j.is_boolean()) return Expected("true or false", j);
  out = j.get<bool>();
  return true;
}

bool FieldReader::ReadNumber(const Json& j, double& out) {
  if (!j.is_number()) return Expected("a number", j);
  out = j.get<double>();
  return true;
}

// Accepts a whole number written as a float, so 3.0 reads as 3 while 3.5 is refused.
bool FieldReader::ReadInteger(const Json& j, long long& out) {
  if (j.is_number_integer()) {
    out = j.get<long long>();
    return true;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // The limit lies just below 2^53 (about 9.007e15), up to which a double can hold every whole
    // number, and it keeps the cast within range of long long.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15) {
      out = static_cast<long long>(d);
      return true;
    }
  }
  return Expected("an integer", j);
}

bool FieldReader::ReadString(const Json& j, std::string& out) {
  if (!j.is_string()) return Expected("a string", j);
  out = j.get<std::string>();
  return true;
}

bool FieldReader::ReadArray(const Json& j, size_t& size) {
  if (!j.is_array()) return Expected("an array", j);
  size = j.size();
  return true;
}

// `i` must be below the size that ReadArray gave for the same value.
const Json& FieldReader::Element(const Json& j, size_t i) { return j[i]; }
bool FieldReader::IsNull(const Json& j) { return j.is_null(); }

namespace {
const char* KindName(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::Sprite: return "sprite";
    case ResourceKind::Sound: return "sound";
    case ResourceKind::Clip: return "clip";
    case ResourceKind::Template: return "template";
    case ResourceKind::Scene: return "scene";
  }
  return "resource";
}
}  // namespace

bool FieldReader::ReadResourceName(const Json& j, ResourceKind kind, std::string& out) {
  // Cleared first, so null means "no resource" and a failed read does not leave the old name
  // behind.
  out.clear();
  if (j.is_null()) return true;
  if (!j.is_string()) return Expected(std::string("a ") + KindName(kind) + " name", j);
  std::string name = j.get<std::string>();
  // An empty name also counts as none. Any other must already be known to Resources, so the
  // resources have to be registered before the data that names them is read.
  if (!name.empty() && !Resources::Has(kind, name)) return Fail(std::string("no ") + KindName(kind) + " named \"" + name + "\"");
  out = std::move(name);
  return true;
}

bool FieldReader::ReadObjectPath(const Json& j, int& node) {
  // True with node -1 means the path was null and refers to nothing; callers have to tell that
  // apart from a resolved node.
  node = -1;
  if (j.is_null()) return true;
  if (!j.is_string()) return Expected("an object path", j);
  if (!paths_) return Fail("object paths are not allowed here");
  std::string why;
  std::string text = j.get<std::string>();
  // A negative result means the path did not resolve, and `why` then supplies the reason for the
  // message.
  node = paths_->Resolve(text, why);
  if (node < 0) return Fail("bad object path \"" + text + "\": " + why);
  return true;
}

// Needs paths_ and a resolved node, so it belongs after a ReadObjectPath that gave 0 or more. A
// component also counts when it passes `is`, which lets a reference ask for a base type.
bool FieldReader::HasComponent(int node, const std::type_info& type, bool (*is)(const Component&)) {
  for (const ComponentType* t : paths_->ComponentsOn(node))
    if (t->Is(type, is)) return true;
  // The asked type may not be registered itself, in which case the message falls back to the C++
  // type name.
  const ComponentType* wanted = ComponentType::Find(type);
  std::string where = paths_->NodePath(node);
  return Fail("object \"" + where + "\" has no " + (wanted ? wanted->name() : std::string(type.name())) + " component");
}

bool FieldReader::ReadFields(const Json& j, const FieldList& list, FieldValues& out, std::string_view typeName,
                             const std::vector<std::string_view>& skip) {
  // Stops at the first bad field, and `out` then still holds the values read before it, so a
  // caller should use `out` only when this returns true.
  if (!j.is_object()) return Expected("an object", j);
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    // Skipped keys are neither read nor reported as unknown; handling them is up to the caller.
    if (std::ranges::find(skip, std::string_view(key)) != skip.end()) continue;
    // Entered before the lookup, so the error for an unknown field also shows the key in its path.
    Scope at(*this, key);
    const FieldInfo* field = list.Find(key);
    if (!field) return Fail(std::string(typeName) + " has no field \"" + key + "\"");
    std::unique_ptr<FieldValue> value = field->Read(it.value(), *this);
    if (!value) return false;
    out.push_back(std::move(value));
  }
  return true;
}

// ---- built-in codecs ----

bool FieldCodec<bool>::Read(const Json& j, bool& out, FieldReader& r) { return r.ReadBool(j, out); }

bool FieldCodec<int>::Read(const Json& j, int& out, FieldReader& r) {
  long long v = 0;
  if (!r.ReadInteger(j, v)) return false;
  // Read as long long first, so 3000000000 is refused here instead of wrapping to a negative int.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return r.Expected("a 32-bit integer", j);
  out = static_cast<int>(v);
  return true;
}

bool FieldCodec<float>::Read(const Json& j, float& out, FieldReader& r) {
  double v = 0;
  if (!r.ReadNumber(j, v)) return false;
  out = static_cast<float>(v);
  return true;
}

bool FieldCodec<double>::Read(const Json& j, double& out, FieldReader& r) { return r.ReadNumber(j, out); }
bool FieldCodec<std::string>::Read(const Json& j, std::string& out, FieldReader& r) { return r.ReadString(j, out); }

namespace {
// `out` needs room for `max` floats. Entries beyond the array's length are left alone, so a
// caller's defaults survive, and a failure can leave some entries written, which is why the codecs
// pass local arrays.
bool ReadFloats(const Json& j, float* out, size_t min, size_t max, const char* expected, FieldReader& r) {
  if (!j.is_array() || j.size() < min || j.size() > max) return r.Expected(expected, j);
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return r.Expected(expected, j);
    out[i] = j[i].get<float>();
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool FieldCodec<Vec2>::Read(const Json& j, Vec2& out, FieldReader& r) {
  float v[2];
  if (!ReadFloats(j, v, 2, 2, "[x, y]", r)) return false;
  out = {v[0], v[1]};
  return true;
}

bool FieldCodec<Vec3>::Read(const Json& j, Vec3& out, FieldReader& r) {
  float v[3];
  if (!ReadFloats(j, v, 3, 3, "[x, y, z]", r)) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

bool FieldCodec<Color>::Read(const Json& j, Color& out, FieldReader& r) {
  const char* expected = "a colour as [r, g, b(, a)] or \"#rrggbb(aa)\"";
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // The sizes are "#" plus six or eight digits.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return r.Expected(expected, j);
    float c[4] = {1, 1, 1, 1};
    // Runs three times for seven characters and four times for nine, so alpha stays 1 when it is
    // left out. "#ff8000" gives 255/255 = 1, 128/255 = about 0.5, 0 and alpha 1.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
      if (hi < 0 || lo < 0) return r.Expected(expected, j);
      c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  // With three numbers the fourth entry keeps its 1, which makes the colour opaque.
  float c[4] = {1, 1, 1, 1};
  if (!ReadFloats(j, c, 3, 4, expected, r)) return false;
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

bool FieldCodec<SpriteRef>::Read(const Json& j, SpriteRef& out, FieldReader& r) {
  return r.ReadResourceName(j, ResourceKind::Sprite, out.name);
}
bool FieldCodec<SoundRef>::Read(const Json& j, SoundRef& out, FieldReader& r) {
  return r.ReadResourceName(j, ResourceKind::Sound, out.name);
}
bool FieldCodec<ClipRef>::Read(const Json& j, ClipRef& out, FieldReader& r) {
  return r.ReadResourceName(j, ResourceKind::Clip, out.name);
}
bool FieldCodec<TemplateRef>::Read(const Json& j, TemplateRef& out, FieldReader& r) {
  return r.ReadResourceName(j, ResourceKind::Template, out.name);
}

// ---- ComponentType ----

namespace {
// Entries are held by pointer, so the addresses handed out by Enter and Find stay valid when the
// vector grows. The local static is built on first use, so types can register during static
// initialisation.
std::vector<std::unique_ptr<ComponentType>>& Types() {
  static std::vector<std::unique_ptr<ComponentType>> types;
  return types;
}
}  // namespace

ComponentType& ComponentType::Enter(std::string name, const std::type_info& type, Component& (*add)(Object&),
                                    Component* (*make)()) {
  auto& types = Types();
  // The C++ type identifies an entry: registering it again returns the existing one with its first
  // name and functions, and warns only if the name differs.
  for (auto& t : types)
    if (t->type_ == std::type_index(type)) {
      if (t->name_ != name) Log::Warning("Component type " + t->name_ + " registered again as " + name + "; keeping " + t->name_);
      return *t;
    }
  // Find looks at former names too, so a new type taking another's old name is also reported. The
  // entry is added in either case and can still be found by its C++ type.
  if (const ComponentType* clash = Find(name))
    Log::Warning("Two component types are registered as " + clash->name_ + "; templates get the first");
  std::unique_ptr<ComponentType> entry(new ComponentType(std::move(name), type));
  entry->add_ = add;
  entry->make_ = make;
  types.push_back(std::move(entry));
  return *types.back();
}

void ComponentType::AddFormerName(const std::type_info& type, std::string former) {
  for (auto& t : Types())
    if (t->type_ == std::type_index(type)) {
      // A former name already present is not added twice, so registration can be repeated.
      if (std::ranges::find(t->formerNames_, former) == t->formerNames_.end()) t->formerNames_.push_back(std::move(former));
      return;
    }
  assert(false && "a former name is added after its type is registered");
}

const ComponentType* ComponentType::Find(std::string_view typeName) {
  // Current names of all types are tried before any former name, so an old name cannot hide the
  // type that bears it now.
  for (const auto& t : Types())
    if (t->name_ == typeName) return t.get();
  for (const auto& t : Types())
    if (std::ranges::find(t->formerNames_, typeName) != t->formerNames_.end()) return t.get();
  return nullptr;
}

const ComponentType* ComponentType::Find(const std::type_info& type) {
  for (const auto& t : Types())
    if (t->type_ == std::type_index(type)) return t.get();
  return nullptr;
}

std::vector<std::string> ComponentType::Names() {
  std::vector<std::string> names;
  for (const auto& t : Types()) names.push_back(t->name_);
  // Sorted, so the result does not depend on the order of registration.
  std::ranges::sort(names);
  return names;
}

bool ComponentType::Is(const std::type_info& type, bool (*is)(const Component&)) const {
  if (type_ == std::type_index(type)) return true;
  // Without a make function only the exact type matches, and base types are not recognised.
  if (!make_) return false;
  // Only a real instance can answer a cast; loading asks this once per reference.
  std::unique_ptr<Component> probe(make_());
  // The probe is made without an object and destroyed on return, so a component's constructor and
  // destructor must not use object(). Their side effects do happen: a Camera enters and leaves the
  // camera list, and an AudioSource uses up an id.
  return is(*probe);
}

}  // namespace engine
