#include "engine/templates.h"

namespace engine {

struct Template::Parsed {
  std::string name, file;
  size_t count = 0;
};
Template::Template(std::unique_ptr<const Parsed> parsed) : parsed_(std::move(parsed)) {}
Template::~Template() = default;
const std::string& Template::name() const { return parsed_->name; }
const std::string& Template::file() const { return parsed_->file; }
size_t Template::objectCount() const { return parsed_->count; }

Result<const Template*> Templates::Get(std::string_view name) { return Error{"template " + std::string(name) + ": loader not ready"}; }
Result<Object*> Templates::Instantiate(std::string_view name, Object*) { return Error{"template " + std::string(name) + ": loader not ready"}; }
void Templates::ClearCache() {}
void RegisterTemplates() {}

}  // namespace engine
