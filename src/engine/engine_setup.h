#pragma once
// Everything the runtime's modules register (component types, frame hooks, the scene
// builder), in one call for the game, the tools and the tests. Safe to call again.
namespace engine {

void RegisterRuntime();

}  // namespace engine
